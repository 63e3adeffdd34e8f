/*
 * Shows the runtime menu and carries out leaving the runtime and switching the panel off. The
 * constructor ties each button to a method; most of them open a further dialog and return to the
 * menu when it closes. Captions are set in FormActivate(), which the base class runs on each
 * showing. The two ways of ending are static and work on a DialogKontext alone, so they need no
 * menu: both ask through endeBestaetigt() first and then run the callbacks of the context.
 */
#include "TEinstellungForm.h"

#include "EigenerDialog.h"
#include "Laufzeitfunktionen.h"
#include "PowerControl.h"
#include "TDia_Sprache.h"
#include "TMessagedialog.h"
#include "TNewImageButton.h"
#include "TPasswordeditor.h"
#include "TProgSettings.h"
#include "TRTStart.h"
#include "TZeitDatum.h"
#include "tProjekt.h"
#include "tUserList.h"

#include <QLabel>
#include <QApplication>
#include <QTimer>
#include <QVBoxLayout>

namespace qvx::rt {

namespace {

// The first instance made while none is registered; later ones do not replace it.
TEinstellungForm *s_instanz = nullptr;

// Milliseconds, waited one after the other in abschalten(): the power-off is tried about 3 seconds
// after the "Ja".
constexpr int LedWarten = 1000;
constexpr int AbschaltWarten = 2000;

// The question, then the journal entries of an end; false for anything but
// "Ja". The question belongs to the log-on it was asked under: its log-off
// closes it, and a "Ja" given when that log-on has ended is refused.
bool endeBestaetigt(const DialogKontext &k, const LaufzeitText &frage)
{
    // Taken before the question is shown, so that a change of log-on while it is open can be
    // noticed afterwards.
    const uint64_t anmeldung = k.benutzer().Anmeldung();
    if (TMessagedialog::zeigen(1, k.GT(LaufzeitTexte::T5008), k.GT(frage), &k.benutzer()) != TDialogRahmen::mrYes)
        return false;
    if (k.benutzer().Anmeldung() != anmeldung) {
        Laufzeitfunktionen::verweigern(k);
        return false;
    }
    k.endeJournalisieren();
    return true;
}

// Callbacks of the context may be unset, and calling an empty std::function throws.
void ausfuehren(const std::function<void()> &f)
{
    if (f)
        f();
}

} // namespace

TEinstellungForm::TEinstellungForm(const DialogKontext &kontext)
    : TDialogRahmen(kontext.hauptform, kontext.sprache, &kontext.benutzer())
    , Label3(new QLabel(this))
    , Label1(new QLabel(this))
    , ButtonBenutzer(knopf(QStringLiteral("ButtonBenutzer")))
    , ButtonDatum(knopf(QStringLiteral("ButtonDatum")))
    , ButtonSprache(knopf(QStringLiteral("ButtonSprache")))
    , ButtonEinstellung(knopf(QStringLiteral("ButtonEinstellung")))
    , ButtonZuruek(knopf(QStringLiteral("ButtonZuruek")))
    , ButtonBeenden(knopf(QStringLiteral("ButtonBeenden")))
    , ButtonShutDown(knopf(QStringLiteral("ButtonShutDown")))
    , m_kontext(kontext)
{
    setObjectName(QStringLiteral("EinstellungForm"));
    // Has to be set before the menu is shown, since the log-on is taken at that moment.
    anAnmeldungBinden();
    Label3->setObjectName(QStringLiteral("Label3"));
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont schrift(QStringLiteral("Calibri"));
    schrift.setPixelSize(22);
    schrift.setBold(true);
    Label3->setFont(schrift);
    schrift.setPixelSize(16);
    schrift.setBold(false);
    Label1->setFont(schrift);
    inhalt()->addWidget(Label3, 0, Qt::AlignHCenter);
    inhalt()->addWidget(Label1, 0, Qt::AlignHCenter);
    // The order here is also the order of the buttons from top to bottom.
    const std::pair<TNewImageButton *, void (TEinstellungForm::*)()> knoepfe[] = {
        {ButtonBenutzer, &TEinstellungForm::ButtonBenutzerClick},
        {ButtonDatum, &TEinstellungForm::ButtonDatumClick},
        {ButtonSprache, &TEinstellungForm::ButtonSpracheClick},
        {ButtonEinstellung, &TEinstellungForm::ButtonEinstellungClick},
        {ButtonZuruek, &TEinstellungForm::ButtonZuruekClick},
        {ButtonBeenden, &TEinstellungForm::ButtonBeendenClick},
        {ButtonShutDown, &TEinstellungForm::ButtonShutDownClick}};
    for (const auto &[b, klick] : knoepfe) {
        b->setMinimumWidth(380);
        inhalt()->addWidget(b, 0, Qt::AlignHCenter);
        // `klick` is a structured binding, which needs an init capture to be copied into the
        // lambda portably.
        b->OnClick = [this, klick = klick](TNewImageButton *) { (this->*klick)(); };
    }
    // Only now are all buttons in the layout, and its size hint is what the method compares with
    // the display.
    kleinerAufNiedrigerAnzeige();
    if (!s_instanz)
        s_instanz = this;
}

// On a display lower than the menu the buttons and the gaps between them
// shrink, so that the header and every button stay on the screen.
void TEinstellungForm::kleinerAufNiedrigerAnzeige()
{
    const tProjekt *projekt = m_kontext.projekt;
    // Without a project or a display height there is nothing to compare with, and the sizes stay
    // as they are. Shrunk, the seven buttons and the six gaps between them still take at least 7 *
    // 40 + 6 * 4 = 304 pixels.
    if (!projekt || projekt->displaydimy <= 0 || layout()->sizeHint().height() <= projekt->displaydimy)
        return;
    inhalt()->setSpacing(4);
    for (TNewImageButton *b : {ButtonBenutzer, ButtonDatum, ButtonSprache, ButtonEinstellung, ButtonZuruek,
                               ButtonBeenden, ButtonShutDown})
        b->setMinimumHeight(40);
}

TEinstellungForm::~TEinstellungForm()
{
    // A menu that was not registered must leave the pointer to the other one alone.
    if (s_instanz == this)
        s_instanz = nullptr;
}

TEinstellungForm *TEinstellungForm::instance()
{
    return s_instanz;
}

void TEinstellungForm::FormActivate()
{
    Label3->setText(TRTStart::produktname());
    Label1->setText(QStringLiteral("Version ") + TRTStart::versionstext());
    setTitel(GT(LaufzeitTexte::T10400));
    ButtonBenutzer->setCaption(GT(LaufzeitTexte::T10401));
    ButtonDatum->setCaption(GT(LaufzeitTexte::T10402));
    ButtonSprache->setCaption(GT(LaufzeitTexte::T10403));
    ButtonEinstellung->setCaption(GT(LaufzeitTexte::T10404));
    ButtonZuruek->setCaption(GT(LaufzeitTexte::T10405));
    ButtonBeenden->setCaption(GT(LaufzeitTexte::T10406));
    ButtonShutDown->setCaption(GT(LaufzeitTexte::T10407));
}

bool TEinstellungForm::FormKeyDown(int taste)
{
    return escSchliesst(taste);
}

void TEinstellungForm::ButtonBenutzerClick()
{
    EigenerDialog<TPasswordeditor>(m_kontext)->exec();
}

void TEinstellungForm::ButtonDatumClick()
{
    EigenerDialog<TZeitDatum>(m_kontext.hauptform, m_kontext.sprache, &m_kontext.benutzer())->exec();
}

void TEinstellungForm::ButtonSpracheClick()
{
    EigenerDialog<TDia_Sprache>(m_kontext.hauptform, m_kontext.sprache, &m_kontext.benutzer())->exec();
    // The menu stayed open underneath, so its captions are read again here in case the language
    // was changed.
    FormActivate();
}

void TEinstellungForm::ButtonEinstellungClick()
{
    EigenerDialog<TProgSettings>(m_kontext)->exec();
}

void TEinstellungForm::ButtonZuruekClick()
{
    // Closes with mrOk, whereas Esc closes the menu as cancelled.
    done(mrOk);
}

void TEinstellungForm::ButtonBeendenClick()
{
    verlassen(m_kontext);
}

void TEinstellungForm::ButtonShutDownClick()
{
    abschalten(m_kontext);
}

// The journal entries are already written by endeBestaetigt() when Schliessen runs.
void TEinstellungForm::verlassen(const DialogKontext &k)
{
    if (endeBestaetigt(k, LaufzeitTexte::T10820))
        ausfuehren(k.Schliessen);
}

// Returns before the panel is off: after the "Ja" it stops threads and timers at once, switches
// the LEDs off a second later and the power two seconds after that.
void TEinstellungForm::abschalten(const DialogKontext &k)
{
    if (!endeBestaetigt(k, LaufzeitTexte::T10821))
        return;
    ausfuehren(k.ThreadUndTimerBeenden);
    // The timers hang on the main form rather than the menu, so they still fire if the menu is
    // gone; if the main form is destroyed first, they are dropped. Without a main form the
    // application object stands in.
    QObject *bezug = k.hauptform ? static_cast<QObject *>(k.hauptform) : qApp;
    // `k` is captured by value because the caller's reference may be gone when the timer fires.
    QTimer::singleShot(LedWarten, bezug, [k, bezug] {
        ausfuehren(k.LedsAus);
        QTimer::singleShot(AbschaltWarten, bezug, [k] {
            QString fehler;
            // A failure is written to the journal and shown with its reason; Schliessen runs in
            // either case, so the runtime is told to close even if the panel stays on.
            if (!PowerControl::instance().powerOff(&fehler)) {
                const QString text = k.GT(LaufzeitTexte::T20713) + QStringLiteral(": ") + fehler;
                k.journal(LaufzeitTexte::T20005, k.GT(LaufzeitTexte::T20003), text);
                TMessagedialog::zeigen(0, k.GT(LaufzeitTexte::T20005), text);
            }
            ausfuehren(k.Schliessen);
        });
    });
}

} // namespace qvx::rt
