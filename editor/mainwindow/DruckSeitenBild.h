#pragma once

#include <QPicture>
#include <QSize>
#include <QWidget>

// One page of the print preview: the page's recorded drawing replayed at
// the widget's size, so only the pages in view are painted.
class DruckSeitenBild : public QWidget {
public:
    DruckSeitenBild(const QPicture &seite, QSize seitenPixel, QWidget *eltern);

    const QPicture &seite() const { return m_seite; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPicture m_seite;
    QSize m_seitenPixel;
};
