#pragma once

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

private:
    void zeitAbgelaufen();

    QTimer *m_timer = nullptr;
    const tSprache *m_sprache = nullptr;
};

} // namespace qvx::rt
