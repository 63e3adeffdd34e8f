/*
 * Builds an on-screen keyboard from tables of keys and types its clicks into an input line of its
 * own. A layout is a list of rows whose key sizes are given in grid steps; bauen() works out the
 * step in pixels, makes one button per table entry and then sizes the dialog around them. Each key
 * holds six codes and captions, one per layer, and the modifier keys switch all buttons to another
 * layer together. A click runs through KeyClick() to zeichenTippen(). The text reaches
 * TargetControl only in uebergeben(), so cancelling leaves the target untouched.
 */
#include "TDialog_Keyboard.h"

#include "Kopfzug.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QScreen>

#include <cmath>

namespace qvx::rt {

// One key of a layout table: codes and captions by layer, size in grid steps.
struct TDialog_Keyboard::Taste {
    // Indexed by tKeyType, in the order normal, Shift, Ctrl, Alt, AltGr, Caps; code 0 types
    // nothing.
    std::array<uint16_t, 6> codes{};
    std::array<QString, 6> captions;
    tKeyType typ = ktNormal;
    double breite = 1;
    double hoehe = 1;
};

namespace {

constexpr int Kopfhoehe = 34;
constexpr int HoechsterSchritt = 100;

// Only captions go through here, the code stays a single character: on the `7` key the Shift
// caption is "&&" while the Shift code is that of one "&".
QString beschriftung(QChar zeichen)
{
    // The button shows "&&" as one ampersand.
    return zeichen == QLatin1Char('&') ? QStringLiteral("&&") : QString(zeichen);
}

// Hidden characters show as "*".
class Sternchen : public QProxyStyle {
public:
    // Answers the one hint with the character's code and leaves all others to the base style; it
    // shows only while the echo mode is Password.
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *antwort) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, antwort);
    }
};


// A character key: Shift and Caps give the second character, the Ctrl layer
// `ctrl` (or nothing), Alt and AltGr nothing.
TDialog_Keyboard::Taste zeichen(QChar normal, QChar shift, QChar ctrl = QChar())
{
    TDialog_Keyboard::Taste t;
    // The last entry, Caps, repeats the Shift character, so with Caps latched `1` types "!" as
    // well. A null `ctrl` has the code 0 and types nothing.
    t.codes = {normal.unicode(), shift.unicode(), ctrl.unicode(), 0, 0, shift.unicode()};
    t.captions = {beschriftung(normal), beschriftung(shift), ctrl.isNull() ? QString() : beschriftung(ctrl),
                  QString(), QString(), beschriftung(shift)};
    return t;
}

// A key with the same caption in every layer and `code` in the layers given
// (normal, Shift, Ctrl, Alt, AltGr, Caps).
TDialog_Keyboard::Taste funktion(const QString &name, uint16_t code, double breite,
                                 std::array<bool, 6> ebenen = {true, true, true, true, true, true})
{
    TDialog_Keyboard::Taste t;
    for (size_t i = 0; i < 6; ++i) {
        t.codes[i] = ebenen[i] ? code : 0;
        t.captions[i] = name;
    }
    t.breite = breite;
    return t;
}

// A modifier has code 0 in every layer; KeyClick() acts on its type instead.
TDialog_Keyboard::Taste modifikator(const QString &name, tKeyType typ, double breite)
{
    TDialog_Keyboard::Taste t = funktion(name, 0, breite);
    t.typ = typ;
    return t;
}

TDialog_Keyboard::Taste nurNormal(const QString &name, uint16_t code, double breite = 1, double hoehe = 1)
{
    TDialog_Keyboard::Taste t = funktion(name, code, breite, {true, false, false, false, false, false});
    t.hoehe = hoehe;
    return t;
}

// Pairs the two strings by position, e.g. "1" with "!". The loop ends with `normal`, so `shift`
// must be at least as long or it is read past its end.
std::vector<TDialog_Keyboard::Taste> zeichenreihe(const char *normal, const char *shift)
{
    std::vector<TDialog_Keyboard::Taste> reihe;
    for (size_t i = 0; normal[i]; ++i)
        reihe.push_back(zeichen(QLatin1Char(normal[i]), QLatin1Char(shift[i])));
    return reihe;
}

using Reihe = std::vector<TDialog_Keyboard::Taste>;

// `a` is taken by value and extended, which puts a single wide key in front of a row of
// characters.
Reihe verbinden(Reihe a, const Reihe &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::array<bool, 6> OhneCtrlAlt{true, true, false, false, false, true};

// The widths of each row must add up to 15 steps, because bauen() makes the panel 15 steps wide.
// The second row, for example, is 1.5 for TAB, 12 characters and 1.5 for the backslash. "Win" and
// "Menu" are normal keys with code 0: they type nothing, but a click still releases latched
// modifiers.
std::vector<Reihe> volleTastatur()
{
    Reihe ziffern = zeichenreihe("`1234567890-=", "~!@#$%^&*()_+");
    // Index 0 is the backtick, so the digits 1 to 3 sit at 1 to 3; they are replaced to add a Ctrl
    // character.
    ziffern[1] = zeichen(QLatin1Char('1'), QLatin1Char('!'), QChar(0x2663));
    ziffern[2] = zeichen(QLatin1Char('2'), QLatin1Char('@'), QChar(0x00B2));
    ziffern[3] = zeichen(QLatin1Char('3'), QLatin1Char('#'), QChar(0x00B3));
    ziffern.push_back(funktion(QStringLiteral("<--"), 8, 2));

    Reihe oben = verbinden({funktion(QStringLiteral("TAB"), 9, 1.5)}, zeichenreihe("qwertyuiop[]", "QWERTYUIOP{}"));
    oben.push_back(zeichen(QLatin1Char('\\'), QLatin1Char('|')));
    oben.back().breite = 1.5;

    Reihe mitte = verbinden({modifikator(QStringLiteral("CAPS"), ktCaps, 1.75)},
                            zeichenreihe("asdfghjkl;'", "ASDFGHJKL:\""));
    mitte.push_back(funktion(QStringLiteral("Enter"), 13, 2.25, OhneCtrlAlt));

    Reihe unten = verbinden({modifikator(QStringLiteral("Shift"), ktShift, 2.25)}, zeichenreihe("zxcvbnm,./", "ZXCVBNM<>?"));
    unten.push_back(modifikator(QStringLiteral("Shift"), ktShift, 2.75));

    const Reihe leiste = {modifikator(QStringLiteral("Ctrl"), ktCtrl, 1.5),   funktion(QStringLiteral("Win"), 0, 1),
                          modifikator(QStringLiteral("Alt"), ktAlt, 1.5),     funktion(QStringLiteral("Space"), 32, 6, OhneCtrlAlt),
                          modifikator(QStringLiteral("Alt Gr"), ktAltGr, 1.5), funktion(QStringLiteral("Win"), 0, 1),
                          funktion(QStringLiteral("Menu"), 0, 1),             modifikator(QStringLiteral("Ctrl"), ktCtrl, 1.5)};
    return {ziffern, oben, mitte, unten, leiste};
}

// Enter is two steps high and reaches into the last row, which therefore has only three keys.
// There are no modifiers here, so codes in the normal layer are enough. "Entf" has the same code
// as "<--" and also deletes backwards.
std::vector<Reihe> ziffernblock()
{
    auto ziffer = [](char c) { return nurNormal(QString(QLatin1Char(c)), uint16_t(c)); };
    return {
        {ziffer('1'), ziffer('2'), ziffer('3'), nurNormal(QStringLiteral("<--"), 8, 2)},
        {ziffer('4'), ziffer('5'), ziffer('6'), nurNormal(QStringLiteral("Entf"), 8, 2)},
        {ziffer('7'), ziffer('8'), ziffer('9'), nurNormal(QStringLiteral("Enter"), 13, 2, 2)},
        {ziffer('-'), ziffer('0'), ziffer('.')},
    };
}

} // namespace

// Members are initialised in the order the header declares them: Panel1 has to stay before the
// controls created in it, and Panel5 before m_zug.
TDialog_Keyboard::TDialog_Keyboard(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
    , Panel5(new QLabel(this))
    , Panel1(new QWidget(this))
    , Eingabefeld(new QLineEdit(Panel1))
    , BtnView(new TNewImageButton(Panel1))
    , BtnCancel(new TNewImageButton(Panel1))
    , BtnOK(new TNewImageButton(Panel1))
    , Panel2(new QWidget(this))
    , m_zug(new Kopfzug(Panel5, this))
{
    setObjectName(QStringLiteral("Dialog_Keyboard"));
    setModal(true);
    // In a style sheet the "::" of a class name is written "--".
    setStyleSheet(QStringLiteral("qvx--rt--TDialog_Keyboard { background: #3C3F44; }"));
    Panel5->setObjectName(QStringLiteral("Panel5"));
    Panel5->setStyleSheet(QStringLiteral("background: #5B676F; color: white; font: bold 12pt \"Calibri\";"));
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Eingabefeld->setObjectName(QStringLiteral("Eingabefeld"));
    auto *sterne = new Sternchen;
    // setStyle() does not take ownership, so the input line is made the parent and deletes the
    // style with itself.
    sterne->setParent(Eingabefeld);
    Eingabefeld->setStyle(sterne);
    const std::pair<TNewImageButton *, const char *> knoepfe[] = {
        {BtnView, "BtnView"}, {BtnCancel, "BtnCancel"}, {BtnOK, "BtnOK"}};
    const char *texte[] = {"View", "Esc", "OK"};
    auto *zeile = new QHBoxLayout(Panel1);
    zeile->setContentsMargins(2, 2, 2, 2);
    zeile->addWidget(Eingabefeld, 1);
    for (size_t i = 0; i < 3; ++i) {
        TNewImageButton *b = knoepfe[i].first;
        b->setObjectName(QString::fromLatin1(knoepfe[i].second));
        b->setCaption(QString::fromLatin1(texte[i]));
        b->setCaptionVertPos(TNewImageButton::cvpCenter);
        b->setCaptionWithMargins(false);
        b->setColor(0x938D84);
        b->setColorDown(0x4096EB);
        b->setColorHot(0xB7B3AD);
        b->setFontColor(0xFFFFFF);
        // The buttons take no focus, so the caret stays in the input line.
        b->setFocusPolicy(Qt::NoFocus);
        zeile->addWidget(b);
    }
    BtnView->setDownEnable(true);
    BtnOK->OnClick = [this](TNewImageButton *) { SpeedButton1Click(); };
    BtnCancel->OnClick = [this](TNewImageButton *) { SpeedButton3Click(); };
    BtnView->OnClick = [this](TNewImageButton *) { BtnViewClick(); };
    connect(Eingabefeld, &QLineEdit::returnPressed, this, [this] { uebergeben(true); });
    // FormCreate: no drag, no password, the full layout.
    setPassword(false);
    bauen();
}

TDialog_Keyboard::~TDialog_Keyboard()
{
    // Runs before the base class deletes the child widgets; each deleted key leaves Panel2 at
    // once, so none is deleted twice.
    ClearKeys();
}

void TDialog_Keyboard::setCaption(const QString &caption)
{
    setWindowTitle(caption);
    Panel5->setText(QLatin1Char(' ') + caption);
}

void TDialog_Keyboard::setKeyboardType(tKeyboardType typ)
{
    // The same layout is not rebuilt, only put back to its unlatched state; grid step and position
    // stay as bauen() last set them. Caps is cleared separately because modifikatorenLoesen()
    // spares it.
    if (typ == m_typ && !m_keys.empty()) {
        modifikatorenLoesen();
        m_caps = false;
        for (TKeyboardButton *k : m_keys)
            k->setDown(false);
        alleMalen(ktNormal);
        return;
    }
    m_typ = typ;
    bauen();
}

void TDialog_Keyboard::ClearKeys()
{
    // The keys are deleted at once, so pointers got from Keys() or taste() are invalid after a
    // change of layout.
    for (TKeyboardButton *k : m_keys)
        delete k;
    m_keys.clear();
}

// The grid step from the owner's client size, a multiple of 4, at most 100.
void TDialog_Keyboard::bauen()
{
    ClearKeys();
    QSize flaeche = parentWidget() ? parentWidget()->size() : QSize(1280, 800);
    if (!parentWidget() && QGuiApplication::primaryScreen())
        flaeche = QGuiApplication::primaryScreen()->size();
    const double w = flaeche.width(), h = flaeche.height();
    // At 1280 x 800 the full layout allows min(770 / 6, 1270 / 16) = 79.375, cut to 76 below. As a
    // multiple of 4 the step keeps quarter widths whole: 1.75 steps are 133 pixels.
    double schritt = std::min((h - 30) / 6, m_typ == kbtAlpha ? (w - 10) / 16 : (w - 10) / 7);
    schritt = std::min(schritt, double(HoechsterSchritt));
    m_u = 4 * int(schritt / 4);
    m_shift = m_caps = m_ctrl = m_alt = m_altGr = false;
    const double u = m_u;
    const std::vector<Reihe> reihen = m_typ == kbtAlpha ? volleTastatur() : ziffernblock();
    // The numeric pad is 5 steps wide in a panel of 7, so it starts one step in.
    const double anfang = m_typ == kbtAlpha ? 0 : u;
    for (size_t r = 0; r < reihen.size(); ++r) {
        double links = anfang;
        for (const Taste &t : reihen[r]) {
            AddKey(t, u, links, double(r) * u);
            links += t.breite * u;
        }
    }
    if (m_typ == kbtAlpha)
        anordnen(m_u, 15 * m_u + 6, 5 * m_u + 6);
    else
        anordnen(m_u, 7 * m_u + 6, 4 * m_u + 6);
}

// `links` and `oben` are pixels in Panel2. Moving each key by 4 and shortening it by 4 leaves a
// gap of 4 between neighbours: at step 76, TAB starts at 4 and is 110 wide.
void TDialog_Keyboard::AddKey(const Taste &t, double u, double links, double oben)
{
    auto *k = new TKeyboardButton(Panel2);
    k->Codes = t.codes;
    k->Captions = t.captions;
    k->KeyType = t.typ;
    k->setCaptionHorzPos(TNewImageButton::chpCenter);
    k->setCaptionVertPos(TNewImageButton::cvpCenter);
    k->setCaptionWithMargins(false);
    k->setColor(0x938D84);
    k->setColorDown(0x4096EB);
    k->setColorHot(0xB7B3AD);
    k->setFontColor(0xFFFFFF);
    // Needs Captions to be set already, since it takes the caption from there.
    k->SetStateForPaint(ktNormal);
    const double breite = t.breite * u, hoehe = t.hoehe * u;
    k->setGeometry(int(std::lround(links + 4)), int(std::lround(oben + 4)), int(std::lround(breite - 4)),
                   int(std::lround(hoehe - 4)));
    QFont schrift(QStringLiteral("Calibri"));
    // A point size must be above 0, hence the lower limit.
    schrift.setPointSize(std::max(1, int(std::lround(hoehe / 4))));
    schrift.setBold(t.typ != ktNormal);
    k->setFont(schrift);
    k->setDownEnable(t.typ != ktNormal);
    k->OnClick = [this](TNewImageButton *b) { KeyClick(static_cast<TKeyboardButton *>(b)); };
    // A child added to a visible parent stays hidden until shown, which matters when the layout
    // changes while the dialog is open.
    k->show();
    m_keys.push_back(k);
}

// Stacks header, input row and keys. For the full layout at step 76 that is 34 + 78 + 386 = 498
// pixels in height.
void TDialog_Keyboard::anordnen(int u, int breite, int hoehe)
{
    QFont schrift = Eingabefeld->font();
    schrift.setPointSize(std::max(1, u / 2));
    Eingabefeld->setFont(schrift);
    const int zeile = u + 2;
    for (TNewImageButton *b : {BtnView, BtnCancel, BtnOK})
        b->setFixedSize(u - 4, u - 4);
    BtnView->setVisible(m_passwort);
    Panel5->setGeometry(0, 0, breite, Kopfhoehe);
    Panel1->setGeometry(0, Kopfhoehe, breite, zeile);
    Panel2->setGeometry(0, Kopfhoehe + zeile, breite, hoehe);
    setFixedSize(breite, hoehe + zeile + Kopfhoehe);
    if (QWidget *owner = parentWidget()) {
        const QRect o(owner->mapToGlobal(QPoint(0, 0)), owner->size());
        move(o.left() + (o.width() - width()) / 2, o.top() + (o.height() - height()) / 2);
    }
}

// Compares the normal-layer caption, whatever layer is showing. For captions used twice, such as
// "Shift", the first one built is returned.
TKeyboardButton *TDialog_Keyboard::taste(const QString &caption) const
{
    for (TKeyboardButton *k : m_keys) {
        if (k->Captions[ktNormal] == caption)
            return k;
    }
    return nullptr;
}

void TDialog_Keyboard::alleMalen(tKeyType state)
{
    for (TKeyboardButton *k : m_keys)
        k->SetStateForPaint(state);
}

// Caps is left out: it stays latched across typed characters, while the others hold for one key.
void TDialog_Keyboard::modifikatorenLoesen()
{
    for (TKeyboardButton *k : m_keys) {
        if (k->KeyType != ktNormal && k->KeyType != ktCaps)
            k->setDown(false);
    }
    m_shift = m_ctrl = m_alt = m_altGr = false;
}

void TDialog_Keyboard::KeyClick(TKeyboardButton *sender)
{
    if (!sender)
        return;
    // `sender` is still used after this call, so the handler must not change the layout, which
    // would delete the key.
    if (OnTaste)
        OnTaste();
    if (sender->KeyType == ktNormal) {
        // Read before the layer is switched back, while the layer the user clicked in is still
        // set.
        const uint16_t code = sender->KeyCode();
        modifikatorenLoesen();
        // With Caps latched the keys go back to the Caps layer.
        alleMalen(m_caps ? ktCaps : ktNormal);
        zeichenTippen(code);
        return;
    }
    // Indexed by KeyType, so the order must follow tKeyType; the null entry for ktNormal is not
    // reached because of the return above.
    bool *zustand[] = {nullptr, &m_shift, &m_ctrl, &m_alt, &m_altGr, &m_caps};
    bool &an = *zustand[sender->KeyType];
    // Nothing to switch when the flag already matches the key; both keys of a pair such as Shift
    // share one flag.
    if (sender->Down() == an)
        return;
    an = sender->Down();
    alleMalen(an ? sender->KeyType : ktNormal);
}

// The code typed into the input line as an edit field takes a character.
void TDialog_Keyboard::zeichenTippen(uint16_t code)
{
    if (code == 8) {
        Eingabefeld->backspace();
    } else if (code == 13) {
        uebergeben(true);
    } else if (code >= 32) {
        // insert() replaces a selection. Other codes below 32, such as 0 or TAB's 9, type nothing.
        Eingabefeld->insert(QString(QChar(code)));
    }
}

// Without a line edit as target nothing is copied, but the dialog still closes as accepted.
void TDialog_Keyboard::uebergeben(bool mitEnter)
{
    if (auto *ziel = qobject_cast<QLineEdit *>(TargetControl)) {
        ziel->setText(Eingabefeld->text());
        if (mitEnter) {
            // setText() alone does not signal a finished entry, so Enter is passed on as key
            // events. They are posted, so the target handles them from the event loop and not
            // inside this call; the queue owns and deletes them.
            QCoreApplication::postEvent(ziel, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
            QCoreApplication::postEvent(ziel, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")));
        }
    }
    accept();
}

void TDialog_Keyboard::SpeedButton1Click()
{
    uebergeben(false);
}

void TDialog_Keyboard::SpeedButton3Click()
{
    reject();
}

// Each call also hides the text again and releases the View button, even if the mode stays the
// same.
void TDialog_Keyboard::setPassword(bool an)
{
    m_passwort = an;
    BtnView->setVisible(an);
    m_zeigen = false;
    BtnView->setDown(false);
    anzeigeSetzen(!an);
}

void TDialog_Keyboard::BtnViewClick()
{
    if (m_passwort) {
        // The button latches, so its Down state decides between plain and hidden text.
        m_zeigen = BtnView->Down();
    } else {
        m_zeigen = true;
        BtnView->setDown(false);
    }
    anzeigeSetzen(m_zeigen || !m_passwort);
}

void TDialog_Keyboard::anzeigeSetzen(bool klartext)
{
    Eingabefeld->setEchoMode(klartext ? QLineEdit::Normal : QLineEdit::Password);
}

void TDialog_Keyboard::showEvent(QShowEvent *event)
{
    // Comes first, so the text and echo mode are set before the dialog appears.
    FormActivate();
    QDialog::showEvent(event);
}

// The target's text, hidden again in password mode, all selected so the
// first key replaces it.
void TDialog_Keyboard::FormActivate()
{
    // With any other target the input line keeps its previous text.
    if (auto *ziel = qobject_cast<QLineEdit *>(TargetControl)) {
        Eingabefeld->setText(ziel->text());
        if (m_passwort) {
            m_zeigen = false;
            BtnView->setDown(false);
            anzeigeSetzen(false);
        }
    }
    Eingabefeld->setFocus(Qt::OtherFocusReason);
    Eingabefeld->selectAll();
}

} // namespace qvx::rt
