#pragma once

#include <QFrame>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QToolButton;

namespace qvx::rt {

class Hauptzyklus;
struct LaufzeitText;
class PlcExchange;
struct TSettings;
class tProjekt;
class tSprache;

// The communication debug panel of the main form: timing and error counters
// of the PLC link, the process's own figures, the logged-on user, the LEDs,
// the pending write orders and the staged read blocks, the driver traces,
// and two buttons that step through the pictures. It is refreshed only while
// the setting DebugMode is on; the traces collect always.
class TDebugPanel : public QFrame {
    Q_OBJECT
public:
    static constexpr int Breite = 572;
    static constexpr int Hoehe = 537;
    static constexpr int MaxTraceZeilen = 1000;
    static constexpr int ListenZeilen = 20;

    // What the panel shows, owned by the main form.
    struct Quellen {
        const PlcExchange *exchange = nullptr;
        const tProjekt *projekt = nullptr;
        Hauptzyklus *zyklus = nullptr;
        TSettings *settings = nullptr;
        const tSprache *sprache = nullptr;
        std::function<int32_t()> HBZaehler;
        // Seconds until the automatic log-off; none when it is not known.
        std::function<std::optional<int>()> logoutSekunden;
    };

    explicit TDebugPanel(QWidget *parent = nullptr);

    void verbinden(const Quellen &quellen);
    // Shown and enabled exactly when `an` (the setting DebugMode).
    virtual void schalten(bool an);
    virtual bool eingeschaltet() const { return m_an; }
    // Refreshes the panel; nothing while DebugMode is off.
    virtual void DebugUpdate();
    // A trace line of the communication thread, kept while hidden too.
    virtual void ComTaskDebug(const QString &text);
    // The LED word: bits 0 to 15 the keys F1 to F16, bit 16 the "I" LED.
    void LEDsSetzen(uint32_t ledWort);

    // Next and previous picture, skipping those the user may not see.
    void Button1Click();
    void Button2Click();
    // Closes the panel: DebugMode off in memory only.
    void ImageButton1Click();

    // The listing lines of a write order and a read block.
    static QString auftragsZeile(uint8_t art, uint16_t adrHi, uint16_t adrLo, uint16_t anzahl, int steuerungsTyp);
    static QString blockZeile(uint16_t adrHi, uint16_t adrLo, uint16_t anzahl, int steuerungsTyp);

    QFrame *Panel5 = nullptr;
    QLabel *Titel = nullptr;
    QFrame *Shape3 = nullptr;
    QLabel *Label1 = nullptr, *L1 = nullptr, *L2 = nullptr, *L3 = nullptr;
    QLabel *Label6 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *AktEingabefeld = nullptr;
    QLabel *Label18 = nullptr, *Label19 = nullptr, *Label21 = nullptr, *Label20 = nullptr;
    QLabel *Label2 = nullptr, *Label3 = nullptr, *Label8 = nullptr, *Label7 = nullptr;
    std::array<QCheckBox *, 17> Leds{};  // f1led ... F16Led, Iled
    QToolButton *ImageButton11 = nullptr, *ImageButton12 = nullptr, *ImageButton1 = nullptr;
    QGroupBox *GroupBox2 = nullptr, *GroupBox3 = nullptr;
    QPlainTextEdit *Memo1 = nullptr, *Memo3 = nullptr, *DebugMemo = nullptr;
    QFrame *Panel9 = nullptr;

    bool DebugMausState = false;
    int DebugMaus_x = 0;
    int DebugMaus_y = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void aufbauen();
    void zeilenAufbauen(QWidget *flaeche);
    void ledsAufbauen(QWidget *flaeche);
    void listenAufbauen(QWidget *flaeche);
    void leistenAufbauen();
    void zahlenZeigen();
    void benutzerZeigen();
    void prozessZeigen();
    void listenZeigen();
    QString benutzerBlock() const;
    void bildSchritt(int richtung);
    bool darfSehen(int bildnummer) const;
    int steuerungsTyp() const;
    QString text(const LaufzeitText &lt) const;

    Quellen m_q;
    bool m_an = false;
};

} // namespace qvx::rt
