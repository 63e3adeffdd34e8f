#pragma once

#include <QIcon>
#include <QIconEngine>
#include <QImage>
#include <QSize>

#include <functional>
#include <memory>

// An icon of a known size whose image is drawn on its first paint: size
// hints of a view cost no drawing. Paints as a QIcon of the drawn image.
class VorschauSymbol : public QIconEngine {
public:
    using Zeichnen = std::function<QImage()>;

    VorschauSymbol(QSize groesse, Zeichnen zeichnen);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine *clone() const override;
    bool isNull() override;

private:
    // The drawn image as an icon, shared by the clones.
    struct Bild {
        Zeichnen zeichnen;
        QIcon icon;
        bool gezeichnet = false;
    };
    QIcon &icon();

    QSize m_groesse;
    std::shared_ptr<Bild> m_bild;
};
