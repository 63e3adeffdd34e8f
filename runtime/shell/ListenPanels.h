#pragma once

#include <QImage>
#include <QObject>
#include <QRect>

#include <cstdint>
#include <utility>
#include <vector>

class QFrame;
class QLabel;
class QWidget;

namespace qvx::rt {

class Hauptzyklus;
class SpsBereiche;
class TNewImageButton;
class TPaintBox;
class tProjekt;
class tSprache;

// The alarm, history and message panels of the main form: full-size panels
// over the process picture, at most one shown at a time. The lists paint
// themselves into the panels' paint boxes; the panels pass pointer and button
// actions to the lists, write the alarm header and the column titles and move
// the scroll indicators. While a panel is shown the picture's sheet is hidden
// and the cycle's PanelZustand names the panel.
class ListenPanels : public QObject {
    Q_OBJECT
public:
    // Panel states of Hauptzyklus::PanelZustand.
    enum Zustand { Bild = 0, Alarme = 1, Historie = 2, Meldungen = 3 };

    // Creates the panels, hidden, on the form.
    ListenPanels(QWidget *form, const tSprache *sprache);
    ~ListenPanels() override;

    // Gives the active-alarm list and the history their paint boxes and callbacks.
    void alarmeVerbinden(tProjekt &projekt);
    // Gives the journal its panel and paint box.
    void journalVerbinden(tProjekt &projekt);
    // The cycle whose panel state and picture the panels switch, and the PLC
    // areas that take the operator's acknowledgements.
    void verbinden(Hauptzyklus &zyklus, SpsBereiche &bereiche);
    // Places the three panels over the client area.
    void platzieren(const QRect &flaeche);
    // The normal cursor, or none (full screen), on the three panels.
    void cursorZeigen(bool an);
    // One of the three panels is shown.
    bool sichtbar() const;
    // The alarm panel shown over the picture, or the picture again.
    void alarmpanelZeigen(bool an);
    // Brings the shown panel to the front.
    void nachVorne();

    void ShowNormalPicture();
    void ShowAlarmPanel();
    void ShowHistoryPanel();
    void ShowMeldungPanel();
    // The alarm list sized to its box and painted; the header updated.
    void AlarmDraw();
    // The history sized to its box and painted.
    void SetAlarmMessage();
    // A key code to the active-alarm list.
    void AlarmHandle(uint16_t &action);
    // Moves a scroll indicator in its track.
    static void scrollPos(QFrame *shape, QFrame *track, int MaxHeight, int StartViewPos, int ViewHeight);

    // ---- controls ----
    QFrame *Alarmpanel = nullptr;
    TPaintBox *AlarmBox = nullptr;
    QLabel *AlarmKopf = nullptr;
    TNewImageButton *ImageButton10 = nullptr, *ImageButton3 = nullptr, *ImageButton7 = nullptr;
    TNewImageButton *ImageButton4 = nullptr, *ButtonListUp = nullptr, *ButtonListDown = nullptr;
    QFrame *Shape1 = nullptr, *Panel13 = nullptr;

    QFrame *HistoryPanel = nullptr;
    TPaintBox *HistoryBox = nullptr;
    QLabel *Panel2 = nullptr;
    QLabel *Label9 = nullptr, *Label10 = nullptr, *Label11 = nullptr, *Label12 = nullptr;
    TNewImageButton *ImageButton15 = nullptr, *ImageButton13 = nullptr, *ImageButton14 = nullptr;
    TNewImageButton *BtnHistoryUp = nullptr, *BtnHistoryDown = nullptr;
    QFrame *Shape9 = nullptr, *Panel15 = nullptr;

    QFrame *MeldungsPanel = nullptr;
    TPaintBox *MeldungBox = nullptr;
    QLabel *Panel1 = nullptr;
    QLabel *Label13 = nullptr, *Label14 = nullptr, *Label15 = nullptr, *Label16 = nullptr, *Label17 = nullptr;
    TNewImageButton *ImageButton9 = nullptr, *ImageButton2 = nullptr, *ImageButton6 = nullptr;
    TNewImageButton *BtnMeldungUp = nullptr, *BtnMeldungDown = nullptr;
    QFrame *Shape12 = nullptr, *Panel19 = nullptr;

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    // One panel's parts, for creating and placing them alike.
    struct Teile {
        QFrame *panel = nullptr;
        TPaintBox *box = nullptr;
        QLabel *kopf = nullptr;
        std::vector<std::pair<QLabel *, int>> titel;  // column titles and their x in the box
        TNewImageButton *hoch = nullptr, *runter = nullptr;
        std::vector<TNewImageButton *> aktionen;  // top to bottom below the track
        QFrame *shape = nullptr, *track = nullptr;
    };
    struct Namen {
        const char *panel, *box, *kopf;
        std::vector<std::pair<const char *, int>> titel;
        const char *hoch, *runter;
        std::vector<std::pair<const char *, QImage>> aktionen;  // name, picture
        const char *shape, *track;
    };
    static Teile panelAnlegen(QWidget *form, const Namen &namen);
    static void anordnen(const Teile &t, const QRect &flaeche);
    void zeigen(Zustand zustand);
    void texteSetzen();
    void bildZeigen(TPaintBox *box, const QImage &bild);
    void listeTaste(uint16_t code);
    void historieTaste(uint16_t code);
    void meldungTaste(uint16_t code);
    QString text(const struct LaufzeitText &lt) const;

    Teile m_alarm, m_historie, m_meldung;
    const tSprache *m_sprache;
    tProjekt *m_projekt = nullptr;
    Hauptzyklus *m_zyklus = nullptr;
    bool m_malen = false;
};

} // namespace qvx::rt
