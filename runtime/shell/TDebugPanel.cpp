/*
 * Builds and refreshes a fixed-size debug panel that shows PLC link figures, the logged-on user,
 * process figures, queued orders, staged blocks and a trace, and that can step through the
 * pictures. The constructor lays out the widgets once; verbinden then hands over the data sources,
 * and schalten shows or hides the panel. DebugUpdate is the refresh path: it needs the settings
 * with DebugMode on and the exchange, while the other sources may be missing and are replaced by
 * zeros or dashes. The arrow buttons go through bildSchritt, which asks darfSehen before it
 * changes the picture. An event filter on the top and bottom strips lets the mouse drag the panel.
 */
#include "TDebugPanel.h"

#include "Hauptzyklus.h"
#include "LaufzeitText.h"
#include "PlcExchange.h"
#include "ProcessList.h"
#include "TBildUmgebung.h"
#include "TSettings.h"
#include "TZeichenblatt.h"
#include "tProjekt.h"
#include "tSprache.h"
#include "tUserList.h"
#include "udeclare.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolButton>

#include <unistd.h>

namespace qvx::rt {

namespace {

// Title strip and bottom bar are cut out of the panel's height; the widgets between them are
// placed relative to that middle area, so y = 5 there is y = 33 on the panel.
constexpr int TitelHoehe = 28;
constexpr int LeistenHoehe = 55;
constexpr int ZeilenSchrift = 11;
constexpr int ZahlBreite = 7;
constexpr int PlcBenutzerEbene = 1;  // word of the transfer block with the PLC's user level

QFont courier()
{
    QFont f(QStringLiteral("Courier New"));
    // Pixels, not points: the rows are laid out at fixed 15-pixel steps, so the text must not grow
    // with the screen's resolution.
    f.setPixelSize(ZeilenSchrift);
    return f;
}

// Control type 1 shows both address words, the high one first; with any other type the high word
// is left out of the text.
QString adresse(uint16_t adrHi, uint16_t adrLo, int steuerungsTyp)
{
    if (steuerungsTyp == 1)
        return QStringLiteral("A=") + wort_zu_text_nullen(adrHi, 3) + QLatin1Char(',') +
               wort_zu_text_nullen(adrLo, 3) + QLatin1Char(' ');
    return QStringLiteral("A=") + wort_zu_text_nullen(adrLo, 5) + QLatin1Char(' ');
}

QString zeile(const char *muster, double wert, int breite)
{
    return prozent_zahl_einsetzen(QString::fromLatin1(muster), breite, 0, wert);
}

// Writes only a changed text, so a refresh with the same figures leaves the label alone.
void setzen(QLabel *label, const QString &text)
{
    if (label->text() != text)
        label->setText(text);
}

} // namespace

// Starts explicitly hidden, as a child widget would otherwise appear together with its parent. No
// sources are connected yet, so the title is built from the default text until verbinden runs.
TDebugPanel::TDebugPanel(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("DebugPanel"));
    aufbauen();
    hide();
    setEnabled(false);
}

// ---------------------------------------------------------------- layout

void TDebugPanel::aufbauen()
{
    setFixedSize(Breite, Hoehe);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    // Qt style sheets write the :: of a namespace as --. The selector must follow the class and
    // namespace names, or the white background no longer applies.
    setStyleSheet(QStringLiteral("qvx--rt--TDebugPanel { background: white; }"));
    auto *flaeche = new QWidget(this);
    flaeche->setGeometry(0, TitelHoehe, Breite, Hoehe - TitelHoehe - LeistenHoehe);
    zeilenAufbauen(flaeche);
    ledsAufbauen(flaeche);
    listenAufbauen(flaeche);
    leistenAufbauen();
}

void TDebugPanel::zeilenAufbauen(QWidget *flaeche)
{
    // Label rows are 240 to 260 pixels from the left edge at most, which keeps them clear of the
    // first list at x = 267.
    auto label = [flaeche](const char *name, int top, int hoehe = 15) {
        auto *l = new QLabel(flaeche);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(courier());
        l->setGeometry(10, top, 250, hoehe);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return l;
    };
    Label1 = label("Label1", 5);
    L1 = label("L1", 20);
    L2 = label("L2", 35);
    L3 = label("L3", 50);
    Label6 = label("Label6", 65);
    Label4 = label("Label4", 80);
    Label5 = label("Label5", 95);
    AktEingabefeld = label("AktEingabefeld", 110);
    Label18 = label("Label18", 126);
    Label19 = label("Label19", 141);
    Label21 = label("Label21", 156);
    Label20 = label("Label20", 171);
    // Taller than the other rows because benutzerBlock writes four lines into it; it ends at 184 +
    // 58 = 242, just above Label3.
    Label2 = label("Label2", 184, 58);
    Label3 = label("Label3", 244);
    Label3->setText(QStringLiteral("LED's  F1-F16 + I"));
    Label8 = label("Label8", 281);
    Label8->setText(QStringLiteral("Picture / Bild"));
    Label7 = label("Label7", 283);
    // Replaces the row geometry from the helper: the picture number sits between the two arrow
    // buttons, which cover x = 169 to 195 and 234 to 260.
    Label7->setGeometry(199, 283, 34, 15);
    Label7->setAlignment(Qt::AlignCenter);
}

void TDebugPanel::ledsAufbauen(QWidget *flaeche)
{
    for (size_t k = 0; k < Leds.size(); ++k) {
        auto *box = new QCheckBox(flaeche);
        const bool i = k == 16;
        box->setObjectName(i ? QStringLiteral("Iled") : k == 0 ? QStringLiteral("f1led")
                                                               : QStringLiteral("F%1Led").arg(k + 1));
        box->setGeometry(8 + 14 * int(k), 258, 14, 16);
        // The boxes are pure indicators: ignoring the mouse and refusing focus keeps the operator
        // from toggling them by click or by key.
        box->setAttribute(Qt::WA_TransparentForMouseEvents);
        box->setFocusPolicy(Qt::NoFocus);
        Leds[k] = box;
    }
    auto knopf = [flaeche](const char *name, Qt::ArrowType pfeil, int left) {
        auto *b = new QToolButton(flaeche);
        b->setObjectName(QString::fromLatin1(name));
        b->setArrowType(pfeil);
        b->setGeometry(left, 277, 26, 24);
        return b;
    };
    ImageButton11 = knopf("ImageButton11", Qt::LeftArrow, 169);
    ImageButton12 = knopf("ImageButton12", Qt::RightArrow, 234);
    // The button numbers run against the screen order: the left arrow goes back through
    // Button2Click, the right one forward through Button1Click.
    connect(ImageButton11, &QToolButton::clicked, this, &TDebugPanel::Button2Click);
    connect(ImageButton12, &QToolButton::clicked, this, &TDebugPanel::Button1Click);
}

void TDebugPanel::listenAufbauen(QWidget *flaeche)
{
    // Creates a frame and its list as siblings, so the list's position counts from the area and
    // not from the frame. The list is created second and therefore lies on top. Both frames end at
    // y = 291 whatever their top is; the list is handed back through the reference.
    auto gruppe = [flaeche](const char *name, const char *memo, int left, int top, QPlainTextEdit *&liste) {
        auto *g = new QGroupBox(flaeche);
        g->setObjectName(QString::fromLatin1(name));
        g->setGeometry(left, top, 150, 291 - top);
        liste = new QPlainTextEdit(flaeche);
        liste->setObjectName(QString::fromLatin1(memo));
        liste->setGeometry(left + 4, 21, 142, 274 - 8);
        liste->setReadOnly(true);
        liste->setFont(courier());
        liste->setLineWrapMode(QPlainTextEdit::NoWrap);
        liste->setFrameShape(QFrame::NoFrame);
        return g;
    };
    GroupBox2 = gruppe("GroupBox2", "Memo1", 267, 4, Memo1);
    GroupBox3 = gruppe("GroupBox3", "Memo3", 417, 5, Memo3);
    GroupBox2->setTitle(QStringLiteral(" Dynamic Blocks "));
    GroupBox3->setTitle(QStringLiteral(" Static Blocks "));
    DebugMemo = new QPlainTextEdit(flaeche);
    DebugMemo->setObjectName(QStringLiteral("DebugMemo"));
    DebugMemo->setGeometry(10, 312, 551, 128);
    DebugMemo->setReadOnly(true);
    DebugMemo->setFont(courier());
    // Bounds the trace: once the limit is reached, each appended line drops the oldest one.
    DebugMemo->setMaximumBlockCount(MaxTraceZeilen);
}

void TDebugPanel::leistenAufbauen()
{
    Panel5 = new QFrame(this);
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setGeometry(0, 0, Breite, TitelHoehe);
    // The selector names this frame, so the orange background is not passed on to the label and
    // lamp inside it.
    Panel5->setStyleSheet(QStringLiteral("QFrame#Panel5 { background: #FF8000; }"));
    Panel5->setCursor(Qt::SizeAllCursor);
    Titel = new QLabel(Panel5);
    Titel->setObjectName(QStringLiteral("Titel"));
    Titel->setGeometry(6, 0, Breite - 40, TitelHoehe);
    Titel->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    Titel->setText(QLatin1Char(' ') + text(LaufzeitTexte::T10700));
    Shape3 = new QFrame(Panel5);
    Shape3->setObjectName(QStringLiteral("Shape3"));
    Shape3->setGeometry(Breite - 25, 3, 22, 22);

    Panel9 = new QFrame(this);
    Panel9->setObjectName(QStringLiteral("Panel9"));
    Panel9->setGeometry(0, Hoehe - LeistenHoehe, Breite, LeistenHoehe);
    Panel9->setStyleSheet(QStringLiteral("QFrame#Panel9 { border-top: 3px solid #FFD680; }"));
    Panel9->setCursor(Qt::SizeAllCursor);
    ImageButton1 = new QToolButton(Panel9);
    ImageButton1->setObjectName(QStringLiteral("ImageButton1"));
    ImageButton1->setText(QStringLiteral("X"));
    ImageButton1->setGeometry(Breite - 50, 10, 40, 36);
    connect(ImageButton1, &QToolButton::clicked, this, &TDebugPanel::ImageButton1Click);
    // Both strips report their mouse events to eventFilter. A press on the title label is not
    // accepted by the label and travels on to Panel5, so it starts a drag too.
    for (QFrame *leiste : {Panel5, Panel9})
        leiste->installEventFilter(this);
}

// ---------------------------------------------------------------- state

void TDebugPanel::verbinden(const Quellen &quellen)
{
    // The pointers in the sources are kept, so the objects behind them must outlive their use
    // here. The title is set again because a language may be available only now.
    m_q = quellen;
    Titel->setText(QLatin1Char(' ') + text(LaufzeitTexte::T10700));
}

// Switches visibility and input together but leaves DebugMode alone; without that setting a
// visible panel is not refreshed. Raising puts it above its sibling widgets.
void TDebugPanel::schalten(bool an)
{
    m_an = an;
    setVisible(an);
    setEnabled(an);
    if (an && parentWidget())
        raise();
}

// Appends even while the panel is hidden, so the latest lines are there when it is opened. It
// touches a widget and must run in the GUI thread.
void TDebugPanel::ComTaskDebug(const QString &zeile)
{
    DebugMemo->appendPlainText(zeile);
}

void TDebugPanel::LEDsSetzen(uint32_t ledWort)
{
    for (size_t k = 0; k < Leds.size(); ++k)
        Leds[k]->setChecked((ledWort >> k) & 1U);
}

void TDebugPanel::ImageButton1Click()
{
    // Clearing the shared setting also stops DebugUpdate, which would otherwise go on filling a
    // hidden panel.
    if (m_q.settings)
        m_q.settings->DebugMode = false;
    schalten(false);
}

// ---------------------------------------------------------------- refresh

void TDebugPanel::DebugUpdate()
{
    // The steps below use the exchange without checking it again, so this test has to stay ahead
    // of them.
    if (!m_q.settings || !m_q.settings->DebugMode || !m_q.exchange)
        return;
    zahlenZeigen();
    benutzerZeigen();
    prozessZeigen();
    listenZeigen();
}

void TDebugPanel::zahlenZeigen()
{
    // One copy serves the whole refresh, so the lamp and the figures below describe the same
    // moment.
    const PlcLinkHealth h = m_q.exchange->health();
    Shape3->setStyleSheet(h.ThreadLaeuft ? QStringLiteral("background: #00C000; border-radius: 11px;")
                                         : QStringLiteral("background: #E00000; border-radius: 11px;"));
    // Repeats the lamp's state as a property, readable without parsing the style sheet.
    Shape3->setProperty("gruen", h.ThreadLaeuft);
    setzen(Label1, zeile("Picture refresh time : % ms ", Bildaufbauzeit, ZahlBreite));
    setzen(L1, zeile("Data circle time     : % ms", h.Zykluszeit, ZahlBreite));
    setzen(L2, zeile("Protocol time        : % ms", h.Schrittzeit, ZahlBreite));
    setzen(L3, zeile("Visu circle time     : % ms", m_q.zyklus ? m_q.zyklus->Hauptzykluszeit : 0, ZahlBreite));
    setzen(Label6, QStringLiteral("Protocol cycles      : ") + int_zu_text_breite(h.Schrittzaehler, ZahlBreite));
    setzen(Label4, QStringLiteral("Error in a Row       : ") + int_zu_text_breite(h.FehlerInFolge, ZahlBreite));
    setzen(Label5, QStringLiteral("Tatal error          : ") + int_zu_text_breite(h.FehlerGesamt, ZahlBreite));
    setzen(AktEingabefeld, zeile("Input field Number   :     % ", m_q.zyklus ? m_q.zyklus->FokusFeldNummer : 0, 3));
    setzen(Label7, QString::number(m_q.zyklus ? m_q.zyklus->AktBildNummer : 0));
}

void TDebugPanel::benutzerZeigen()
{
    setzen(Label2, benutzerBlock());
}

QString TDebugPanel::benutzerBlock() const
{
    const tUserItem *benutzer = m_q.projekt && m_q.projekt->Benutzer ? m_q.projekt->Benutzer->CurrentUser : nullptr;
    QStringList zeilen;
    if (benutzer) {
        // The name comes from the project's user list, but level and logout time have their own
        // sources; each can be absent and then shows dashes although a user is logged on.
        const std::optional<int> ebene = TBildUmgebung::aktuell().angemeldeteEbene();
        const std::optional<int> abmelden = m_q.logoutSekunden ? m_q.logoutSekunden() : std::nullopt;
        zeilen << QStringLiteral("Logged in User       : \"") + benutzer->Benutzername + QLatin1Char('"')
               << QStringLiteral("Level of user        : ") +
                      (ebene ? int_zu_text_breite(*ebene, 3) : QStringLiteral("---"))
               << QStringLiteral("Auto Logout time     : ") +
                      (abmelden ? int_zu_text_breite(*abmelden, 5) : QStringLiteral("---")) + QStringLiteral(" s");
    } else {
        zeilen << QStringLiteral("Logged in User       : \"---\"") << QStringLiteral("Level of user        : ---")
               << QStringLiteral("Auto Logout time     : --- s");
    }
    const int32_t hb = m_q.HBZaehler ? m_q.HBZaehler() : 0;
    // The counter is divided by ten to give seconds, and the integer division drops the rest: 129
    // shows as 12 s.
    zeilen << QStringLiteral("Monitor off in       : ") + int_zu_text_breite(hb / 10, 5) + QStringLiteral(" s");
    return zeilen.join(QLatin1Char('\n'));
}

// The process's own figures stand where the panel showed its GDI and USER counts.
void TDebugPanel::prozessZeigen()
{
    const ProcessFigures f = ProcessList::ownFigures();
    setzen(Label18, zeile("Threads              : % ", f.threads, 5));
    setzen(Label19, zeile("Open files           : % ", f.openFiles, 5));
    setzen(Label21, zeile("Resident memory      : % kB", double(f.residentKb), ZahlBreite));
    setzen(Label20, zeile("Process id           : % ", getpid(), ZahlBreite));
}

// Both listings come from copies taken under the exchange's lock, so a
// refresh never has to skip them.
void TDebugPanel::listenZeigen()
{
    const int typ = steuerungsTyp();
    QStringList auftraege;
    const auto ring = m_q.exchange->ringEntries();
    // The limit counts slots looked at, not lines shown: inactive orders are skipped but still use
    // up a place.
    for (int k = 0; k < ListenZeilen && k < int(ring.size()); ++k) {
        const WriteOrder &o = ring[size_t(k)];
        if (o.aktiv)
            auftraege << auftragsZeile(o.Art, o.AdrHi, o.AdrLo, o.Anzahl, typ);
    }
    QStringList bloecke;
    const PlcBlockTable tabelle = m_q.exchange->stagedBlocks();
    // ListenZeilen must not exceed the table's size; unlike the ring loop above, this one does not
    // check it.
    for (int k = 0; k < ListenZeilen; ++k) {
        const PlcBlock &b = tabelle[size_t(k)];
        if (b.aktiv)
            bloecke << blockZeile(b.AdrHi, b.AdrLo, b.Anzahl, typ);
    }
    const QString a = auftraege.join(QLatin1Char('\n')), b = bloecke.join(QLatin1Char('\n'));
    // Setting the text resets the scroll position and selection, so an unchanged listing is left
    // as the reader has it.
    if (Memo1->toPlainText() != a)
        Memo1->setPlainText(a);
    if (Memo3->toPlainText() != b)
        Memo3->setPlainText(b);
}

// Art 1 is marked with >, any other with <; the number in brackets is the order's count.
QString TDebugPanel::auftragsZeile(uint8_t art, uint16_t adrHi, uint16_t adrLo, uint16_t anzahl, int steuerungsTyp)
{
    return (art == 1 ? QStringLiteral("> ") : QStringLiteral("< ")) + adresse(adrHi, adrLo, steuerungsTyp) +
           QLatin1Char('[') + int_zu_text_breite(anzahl, 2) + QLatin1Char(']');
}

QString TDebugPanel::blockZeile(uint16_t adrHi, uint16_t adrLo, uint16_t anzahl, int steuerungsTyp)
{
    return QStringLiteral("<= ") + adresse(adrHi, adrLo, steuerungsTyp) + QStringLiteral("L=") +
           int_zu_text_breite(anzahl, 3);
}

// ---------------------------------------------------------------- pictures

void TDebugPanel::Button1Click()
{
    bildSchritt(+1);
}

void TDebugPanel::Button2Click()
{
    bildSchritt(-1);
}

// From the shown picture's place in BilderIdx (0 when it is not there) to
// the next or previous one the user may see, going round at the ends.
void TDebugPanel::bildSchritt(int richtung)
{
    if (!m_q.projekt || !m_q.zyklus)
        return;
    const auto &idx = m_q.projekt->BilderIdx;
    const int n = int(idx.size());
    const int aktuell = m_q.zyklus->AktBildNummer;
    // When the shown picture is not listed, forward therefore starts at entry 1, backward at the
    // last entry, and entry 0 is tried last.
    int position = 0;
    for (int k = 0; k < n; ++k) {
        if (idx[size_t(k)].Bildnummer == aktuell) {
            position = k;
            break;
        }
    }
    // The last step, n, comes back to the starting entry, so that one is chosen only if no other
    // is allowed. If none is allowed, the picture stays. An empty list skips both loops, so the
    // modulo never sees n = 0.
    for (int schritt = 1; schritt <= n; ++schritt) {
        // The remainder keeps the sign in C++, hence the added n: with n = 5, position 0 and one
        // step back, -1 % 5 is -1, plus 5 gives 4, the last entry.
        const int k = ((position + richtung * schritt) % n + n) % n;
        const int nummer = idx[size_t(k)].Bildnummer;
        if (!darfSehen(nummer))
            continue;
        m_q.zyklus->bildWechseln(nummer);
        break;
    }
    DebugUpdate();
}

// A picture with a user level is seen by a logged-on user of that level or
// a higher one (a lower number); without users the PLC's level counts.
bool TDebugPanel::darfSehen(int bildnummer) const
{
    const int index = m_q.zyklus->GetBildObjektIndex(bildnummer);
    // A listed number without a picture object has no level to check and counts as visible.
    if (index < 0)
        return true;
    const tBildItem &bild = *m_q.projekt->Bilder[size_t(index)];
    if (!bild.BildUserAccess)
        return true;
    const TBildUmgebung &umgebung = TBildUmgebung::aktuell();
    if (!umgebung.projektHatBenutzer())
        return bild.BildUserLevel >= umgebung.TransferblockLesen(PlcBenutzerEbene);
    const std::optional<int> ebene = umgebung.angemeldeteEbene();
    // With users in the project but nobody logged on there is no level, and a protected picture
    // stays out of reach.
    return ebene && bild.BildUserLevel >= *ebene;
}

// ---------------------------------------------------------------- dragging

bool TDebugPanel::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type art = event->type();
    const bool mausereignis =
        art == QEvent::MouseButtonPress || art == QEvent::MouseMove || art == QEvent::MouseButtonRelease;
    // Everything but the three mouse events on the two strips goes on to the base class; this test
    // is also what makes the cast below valid.
    if ((watched != Panel5 && watched != Panel9) || !mausereignis)
        return QFrame::eventFilter(watched, event);
    auto *maus = static_cast<QMouseEvent *>(event);
    switch (art) {
    case QEvent::MouseButtonPress:
        if (maus->button() == Qt::LeftButton) {
            DebugMausState = true;
            // The grab point is kept relative to the strip, which moves along with the panel.
            DebugMaus_x = int(maus->position().x());
            DebugMaus_y = int(maus->position().y());
        }
        return true;
    case QEvent::MouseMove:
        if (DebugMausState) {
            // Moves by the distance from the grab point: grabbed at x = 40 and now at 46, the
            // panel goes 6 to the right, which brings the pointer back to 40 in the strip. The
            // stored point therefore needs no update during the drag.
            move(x() + int(maus->position().x()) - DebugMaus_x, y() + int(maus->position().y()) - DebugMaus_y);
            repaint();
        }
        return true;
    case QEvent::MouseButtonRelease:
        if (maus->button() == Qt::LeftButton)
            DebugMausState = false;
        return true;
    default:
        return QFrame::eventFilter(watched, event);
    }
}

int TDebugPanel::steuerungsTyp() const
{
    // Without a project the type is 0, which gives the one-word address form.
    return m_q.projekt ? m_q.projekt->SPSSteuerungsTyp : 0;
}

QString TDebugPanel::text(const LaufzeitText &lt) const
{
    // The fallback is needed while no language is connected, as in the constructor.
    return m_q.sprache ? m_q.sprache->GT(lt) : lt.standardText();
}

} // namespace qvx::rt
