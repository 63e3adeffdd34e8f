#pragma once

#include "Anzeigetakt.h"
#include "LadeAnzeige.h"

#include <QWidget>

class QLabel;
class QProgressBar;
class QTimer;

namespace qvx::rt {

class tSprache;

// The start window: a borderless window on top of all others, centred on the
// screen, with the product name and version and a progress gauge that the
// readers drive while the project loads. Its own timer closes it after 5 s.
// Changes are painted at once, but at most every 40 ms: a reader calls it
// for every line, and each paint waits on the display.
class TRTStart : public QWidget, public LadeAnzeige {
    Q_OBJECT
public:
    static constexpr int Breite = 350;
    static constexpr int Hoehe = 243;
    static constexpr int Schliesszeit = 5000;

    explicit TRTStart(QWidget *parent = nullptr);

    // The language texts, once they exist; none: the built-in ones.
    void setSprache(const tSprache *sprache) override { m_sprache = sprache; }

    void fortschrittOn() override;
    void fortschrittOff() override;
    void setminvalue(int wert) override;
    void setmaxvalue(int wert) override;
    void setactvalue(int wert) override;
    void settext(const QString &text) override;

    // The fixed texts of the program.
    static QString produktname();
    static QString versionstext();

    QProgressBar *Fortschritt = nullptr;
    QLabel *Text = nullptr;
    QLabel *Produkt = nullptr;
    QLabel *Version = nullptr;

    // The gauge's position last asked for (shown by the next paint).
    int position() const { return m_position; }

private:
    void zeitAbgelaufen();
    // Paints the window now when the last paint is 40 ms ago.
    void malen();

    QTimer *m_timer = nullptr;
    const tSprache *m_sprache = nullptr;
    qvx::Anzeigetakt m_takt;
    int m_position = 0;
};

} // namespace qvx::rt
