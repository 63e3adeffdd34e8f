#pragma once

#include <QWidget>

#include <functional>

// A surface that its owner paints: each paint event calls `zeichnen`.
class tPaintBox : public QWidget {
    Q_OBJECT
public:
    using Zeichnen = std::function<void(QPainter &painter)>;

    explicit tPaintBox(QWidget *parent = nullptr, Zeichnen zeichnen = {});
    void setZeichnen(Zeichnen zeichnen);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Zeichnen m_zeichnen;
};
