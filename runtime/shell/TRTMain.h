#pragma once

#include "HauptformDienste.h"
#include "Laufzeitordner.h"
#include "PlcExchange.h"
#include "PlcReadEvent.h"
#include "Tastenwiederholung.h"

#include <QStringList>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QTimer;
class TComm;

namespace qvx::rt {

struct DialogKontext;
struct SettingsBericht;
class Hauptzyklus;
class LadeAnzeige;
class Ladebericht;
class ListenPanels;
class RTBildUmgebung;
class Seitenports;
class TDebugPanel;
class Nachtippsperre;
class Tastenbehandlung;
struct Ttaste;
class TKommunikation;
class TNewImageButton;
class TPaintBox;
class TitelZiehen;
class TZeichenblatt;
class teinausobj;
class TzEditObj;
class SpsBereiche;
class tProjekt;
class tSprache;
class tadrmaster;
class tfonts;

// The runtime's main form: its creation loads the whole target image and
// starts the communication with the PLC; every read report runs the main
// cycle; its destruction stops everything in order and restores the desktop
// shell. Full screen unless the developer word ends the command line.
class TRTMain : public QWidget, public HauptformDienste {
    Q_OBJECT
public:
    // The emulated front panels that have a layout.
    static constexpr int LayoutBasic10 = 5;
    static constexpr int LayoutBasic12 = 6;

    // `argumente`: the command line without the program name. `startfenster`:
    // the progress display of the start window while the project loads, or none.
    explicit TRTMain(const QStringList &argumente, LadeAnzeige *startfenster = nullptr, QWidget *parent = nullptr);
    ~TRTMain() override;

    // There was no project file: the message was shown and the program is to end.
    bool abgebrochen() const { return m_abgebrochen; }
    // Shows the form full screen or as a window.
    void anzeigen();

    // ---- project and picture files ----
    void projekt_laden();
    void MeldungInsertVonProjekt(uint16_t nummer, const QString &text);
    int BildLaden(int BildNummer);

    // ---- main cycle ----
    void daten_holen();
    void _main();
    void first_eingabe();
    void ActivateBild();
    void DeActivateBild();
    int GetBildObjektIndex(int Bildnummer) const;
    bool bild_vorhanden(int bildnummer) const;
    void NeueBildnummerholen();
    void ProzessBildPaint();
    // Runtime function 0..11 of soft keys and touch keys (2, 3, 4: the list
    // panels; 0, 1, 5 to 11: the user and menu dialogs and the debug panel).
    Q_INVOKABLE void Laufzeitfunktion(int nummer);
    // What the user and menu dialogs ask of this form.
    DialogKontext dialogKontext();
    // Ends the runtime: every modal dialog above the form closes as cancelled
    // and every event loop is left; the form is freed by the program once its
    // main loop has returned, never from inside a dialog's loop.
    void beenden();
    // An end from outside the menu (a termination signal, the window system)
    // journalled as the menu's way out journals; once, and not after the
    // menu's own end, which has done so.
    void stoppJournalisieren();
    bool endet() const { return m_endet; }

    // ---- start-up helpers ----
    bool ChangeResolution(int breite, int hoehe, int bitsProPixel);
    void HideFrontPanel();
    void LayoutFrontPanel(int layout);
    // The front panel hidden and laid out again for the terminal type.
    void FrontPanelNeu();
    void PlaceFrontPanelKey(TNewImageButton *button, int left, int top);
    // Screen on and the screen-off countdown restarted.
    void TriggerHB();

    // ---- timers ----
    void Timer1Timer();
    void LEDTimerTimer();
    void CursorTimerTimer();
    void VrTimer1Timer();

    // ---- keys ----
    // A key of the keyboard or front panel by its virtual-key code; Key
    // becomes 0 when the form took it.
    void FormKeyDown(uint16_t &Key, Qt::KeyboardModifiers Shift);
    void FormKeyUp(uint16_t &Key, Qt::KeyboardModifiers Shift);
    void FormKeyPress(QChar &Key);
    // The OnMousePress / OnMouseRelaise events of the front-panel buttons.
    void BtnKeyPress(TNewImageButton *Sender);
    void BtnKeyRelaise(TNewImageButton *Sender);
    Qt::KeyboardModifiers GetShiftState() const;
    bool SoftkeyFreigabe(const Ttaste &taste) const;
    // The keyboard hook of the program; true swallows the event.
    bool tastaturhaken(const QKeyEvent &event);
    // The focus to the previous (-1) or next (1) visible input object of the
    // shown picture, wrapping round; it stays when there is no other.
    void fokusBewegen(int richtung);
    Tastenbehandlung *tasten() const { return m_tasten.get(); }
    const Tastenwiederholung *wiederholung() const { return m_wiederholung.get(); }
    Qt::KeyboardModifiers fShift;  // the shift state of the front panel's modifier buttons

    // ---- I/O and LED panel ----
    // The LED word / the output word (with the key table state) to the panel.
    void IOSendLedVar();
    void IOSendOutVar();
    // Bits 0..15 of the LED word, then sent; the "I" LED (bit 16), not sent.
    void Set_LED(uint16_t value);
    void SetI_LED(bool on);
    Seitenports *seitenports() const { return m_seitenports.get(); }

    // ---- HauptformDienste ----
    bool listenpanelSichtbar() const override;
    void listenpanelsNachVorne() override;
    void alarmpanelZeigen(bool an) override;
    bool debugpanelSichtbar() const override;
    void debugpanelSchalten(bool an) override;
    void debugpanelAktualisieren() override;
    void prozessbildAusgeben(const QRegion &bereich) override;
    void hauptformNeuZeichnen() override;
    bool fehlerpanelSichtbar() const override;
    void fehlerpanelNachVorne(const QString &titel) override;
    void fehlerpanelZeigen(const QString &text) override;
    void fehlerpanelVerbergen() override;
    QString treiber_name() const override;

    // ---- what the form owns ----
    tProjekt *projekt() const { return m_projekt.get(); }
    tadrmaster *adrmaster() const { return m_adrmaster.get(); }
    Hauptzyklus *zyklus() const { return m_zyklus.get(); }
    TKommunikation *kommunikation() const { return m_kommunikation.get(); }
    PlcExchange &exchange() { return m_exchange; }
    const tSprache *sprache() const { return m_sprache.get(); }
    const Ladebericht *ladebericht() const { return m_bericht.get(); }
    SpsBereiche *bereiche() const { return m_transfer.get(); }
    ListenPanels *panels() const { return m_panels.get(); }

    // ---- state ----
    uint8_t KeyTableState = 0;
    bool Fullscreen = true;
    bool TimerRunning = false;
    bool Cursortimerrunning = false;
    bool LEDTimerRunning = false;
    uint16_t _250msSignal = 0;
    uint16_t _500msSignal = 0;
    uint16_t _1000msSignal = 0;
    uint32_t OutOutVar = 32;
    bool IORunning = false;
    bool keydownstate = false;
    bool HBAn = true;
    int32_t HBZaehler = 15000;
    int TransferblockTimer = 0;     // software timer of 1400 ms
    int HalbsekundenTimer = 0;      // software timer of 500 ms
    QString Terminaltyp;
    // A dialog of the main form is open: no blinking, no automatic log-off, no redraw.
    bool DialogOffen = false;
    bool m_dialogWarOffen = false;  // at the previous LED tick
    qint64 m_hintergrundBild = 0;   // the background image that holds the gradient fill
    QSize m_hintergrundGroesse;
    uint32_t LEDOutVar = 0;  // bits 0..15 the LEDs of F1..F16, bit 16 the "I" LED
    uint16_t s250 = 0, s500 = 0, S1000 = 0;  // the blink signals of the previous tick

    // ---- controls ----
    TPaintBox *PaintBox1 = nullptr;   // the background behind everything
    TPaintBox *ProzessBild = nullptr; // the shown picture
    QFrame *ErrorPanel = nullptr;
    QLabel *Panel11 = nullptr;        // its title
    QLabel *Panel12 = nullptr;        // its text
    TDebugPanel *DebugPanel = nullptr;
    std::array<TNewImageButton *, 16> BtnKeyF{};
    std::array<TNewImageButton *, 12> BtnKeyS{};
    std::array<TNewImageButton *, 10> BtnKeyNum{};
    TNewImageButton *BtnKeyWindows = nullptr, *BtnKeyComputer = nullptr, *BtnKeyInfo = nullptr;
    TNewImageButton *BtnKeyMenue = nullptr, *BtnKeyDelete = nullptr, *BtnKeyHome = nullptr;
    TNewImageButton *BtnKeyShift = nullptr, *BtnKeyAlt = nullptr, *BtnKeyControl = nullptr;
    TNewImageButton *BtnKeyNumDot = nullptr, *BtnKeyNumMinus = nullptr;
    TNewImageButton *BtnKeyUp = nullptr, *BtnKeyLeft = nullptr, *BtnKeyRight = nullptr, *BtnKeyDown = nullptr;
    TNewImageButton *BtnKeyTab = nullptr, *BtnKeyESC = nullptr, *BtnKeyEnter = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *LEDTimer = nullptr;
    QTimer *CursorTimer = nullptr;
    QTimer *VrTimer1 = nullptr;

public slots:
    // The read event of the communication thread.
    void OnRead(const qvx::rt::PlcReadEvent &event);
    void ComTaskDebug(const QString &text);

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Every key of the form's window comes here before any control sees it.
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    // A key stroke of the window: a press, a repeat of a held key, a release.
    void tasteAusfuehren(Tastenwiederholung::Art art, const Tastenwiederholung::Taste &taste);
    // The window system asked to close the form: runtime function 9, once
    // at a time.
    void schliessenErbeten();
    void FormCreate();
    void FormDestroy();
    static void dialogeSchliessen();
    void steuerelementeAnlegen();
    void tastenAnlegen();
    TNewImageButton *taste(const QString &name, int breite, int hoehe);
    QList<TNewImageButton *> alleTasten() const;
    void bildschirmEinrichten();
    void vollbildEinrichten();
    void fensterEinrichten();
    bool emuliert() const;
    // Problems found before the report existed: fonts skipped, no "history",
    // settings that could not be read.
    void startproblemeMelden(const Laufzeitordner::Ergebnis &ordner, const SettingsBericht &einstellungen);
    // Once at start: the settings that could not be read, by their names.
    void einstellungenMelden(const SettingsBericht &einstellungen);
    void ordnerfehlerZeigen();
    void ladeberichtZeigen();
    void ProzessBildMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void ProzessBildMouseMove(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void ProzessBildMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y);
    void PaintBox1Paint();
    QPoint bildpunkt(int x, int y) const;
    // A mouse event of the picture paint box, in picture coordinates, to the shown picture's sheet.
    void mausZumBild(bool druckOderLoslassen, int x, int y,
                     const std::function<void(TZeichenblatt &, const QPoint &)> &weitergeben);
    void flaecheAnpassen();
    // Steps of the LED timer.
    void fokusBlinken();
    void automatischAbmelden();
    void bildschirmRegel();
    void blinksignaleWeiter();
    bool infoLed() const;
    void titelSetzen();
    void bildschirmSchalten();
    void ledsAusgeben();

    QStringList m_argumente;
    LadeAnzeige *m_startfenster;
    bool m_abgebrochen = false;
    bool m_endet = false;  // the runtime was asked to end
    bool m_stoppJournalisiert = false;
    bool m_schliessenGefragt = false;  // a close request is being answered
    QString m_ordnerfehler;
    bool m_layout = false;  // an emulated front panel is laid out
    bool m_anzeigeAn = true;  // the display as last switched
    PlcExchange m_exchange;
    std::unique_ptr<tfonts> m_fonts;
    std::unique_ptr<tSprache> m_sprache;
    std::unique_ptr<tProjekt> m_projekt;
    std::unique_ptr<tadrmaster> m_adrmaster;
    std::unique_ptr<SpsBereiche> m_transfer;
    std::unique_ptr<ListenPanels> m_panels;
    std::unique_ptr<Seitenports> m_seitenports;
    std::unique_ptr<Hauptzyklus> m_zyklus;
    std::unique_ptr<RTBildUmgebung> m_umgebung;
    std::unique_ptr<Ladebericht> m_bericht;
    std::unique_ptr<TKommunikation> m_kommunikation;
    std::unique_ptr<TitelZiehen> m_titelzug;  // drags the error panel by its title
    std::unique_ptr<Tastenbehandlung> m_tasten;
    std::unique_ptr<Nachtippsperre> m_nachtippsperre;  // touches meant for a dialog just closed
    std::unique_ptr<Tastenwiederholung> m_wiederholung;  // the key events of the window, repeats told apart

    // ---- barcode scanner ----
public:
    // Opens the scanner port with the scanner settings; BarOpen records the result.
    bool BarPortOpen(int port);
    // The scanner step of the LED timer (while BarOpen): the waiting
    // characters go to the focused barcode field, a carriage return writes
    // the code and moves the focus on.
    void BarcodeLesen();
    bool BarOpen = false;
    std::unique_ptr<TComm> BarComPort;
    QString BarcodeString;  // the characters collected so far, at most 200

private:
    // The focused object when it takes barcodes, else the next visible input
    // object that does (the focus moves there); none when no object does.
    teinausobj *barcodeobjekt();
    void fokusSetzen(TzEditObj *objekt);
    // Drops what waits on the reopened scanner port and the code begun.
    void scannerLeeren();
};

} // namespace qvx::rt
