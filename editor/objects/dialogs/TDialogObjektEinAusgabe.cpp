/*
 * Edits an input/output field: its variables, font, password level, number format, scaling and
 * limits. Check boxes write straight into the working copy m_werte, and UpdateControls() then
 * derives from it what is ticked, enabled and visible. Number fields, lists and factor buttons are
 * read on OK: uebernehmen() checks them, stores the numbers in m_werte and calls schreiben(),
 * which adds the selections and copies the whole set into the object. A refused check leaves the
 * object unchanged and the dialog open.
 */
#include "TDialogObjektEinAusgabe.h"

#include "DialogHilfen.h"  // editor/model/dialogs
#include "MsgInfo.h"       // editor/model
#include "qvxtypes.h"      // editor/model
#include "tOberflaeche.h"  // editor/model
#include "tProjekt.h"      // editor/model
#include "tSprachObjekt.h" // editor/model
#include "tVariable.h"     // editor/model

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>
#include <iterator>

namespace {

// The captions run in step with Faktoren: the position here is the button id and the index into
// that table, so both must be changed together.
const char *const Faktortexte[] = {"*0.001", "*0.01", "*0.1", "*1", "*10", "*100", "*1000"};

// The user's default locale, without thousands separators in the output. dezimaltext() and
// dezimal() share it, so a number shown in a field can be read back with the same decimal sign.
QLocale zahlformat()
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l;
}

QString dezimaltext(double wert)
{
    // Eight decimals are written even when they are zero: 0.5 becomes "0,50000000" in a German
    // locale.
    return zahlformat().toString(wert, 'f', 8);
}

QLineEdit *stellenfeld(QWidget *eltern, const char *name)
{
    auto *feld = element<QLineEdit>(eltern, name);
    feld->setAlignment(Qt::AlignRight);
    return feld;
}

// The first character set of that name, or nullptr without a match or without a surface. The
// pointer leads into ZeichensatzListe and holds as long as that list is not changed.
const tZeichensatz *fontNamens(const QString &name)
{
    if (Oberflaeche)
        for (const tZeichensatz &font : Oberflaeche->ZeichensatzListe)
            if (font.FontName == name)
                return &font;
    return nullptr;
}

} // namespace

// Works out from the values alone which controls are usable and which groups are shown, without
// touching a widget. What is not set here keeps the default of Steuerung.
TDialogObjektEinAusgabe::Steuerung TDialogObjektEinAusgabe::steuerung(const EinAusgabeWerte &w)
{
    Steuerung s;
    s.NurAusgabeBox = !w.BarcodeEnabled;
    // An output-only field leaves the input options at their defaults. For an input field the
    // password option in turn holds back the separate output variable, the level and the limits.
    if (!w.ausgabefeld) {
        s.PasswortFeldBox = s.BarcodeFeldBox = s.CheckBox4 = true;
        // Locking manual entry can be chosen just while barcode input is on.
        s.HandeingabeDisabledBox = w.BarcodeEnabled;
        if (!w.PasswortFeld) {
            s.VariboxOut = w.OutVarEnable;
            s.CheckBox2 = s.CheckBox3 = true;
            s.edit6 = w.PWEbeneEnabled;
            s.Edit4 = s.Edit5 = w.RCEnabled;
        }
    }
    // Free scaling and the fixed factors exclude each other, as do the text and the value group
    // below: exactly one of each pair is visible.
    s.GroupBox5 = w.skalliert;
    s.faktor = !w.skalliert;
    s.Textanzeige = w.art;
    s.Wertanzeige = !w.art;
    return s;
}

// m_werte takes a copy of the object's EinAusgabeWerte part, while the object itself is kept by
// reference and must outlive the dialog. Fields created with a group box as parent are hidden
// along with it.
TDialogObjektEinAusgabe::TDialogObjektEinAusgabe(tObjektEinAusgabe &objekt, QWidget *parent,
                                                 const std::vector<std::unique_ptr<tVariable>> *variablen)
    : tSatzDialog(parent, "AdvToolBarButton1", "AdvToolBarButton2")
    , TextfeldBox(element<QCheckBox>(this, "TextfeldBox"))
    , NurAusgabeBox(element<QCheckBox>(this, "NurAusgabeBox"))
    , PasswortFeldBox(element<QCheckBox>(this, "PasswortFeldBox"))
    , BarcodeFeldBox(element<QCheckBox>(this, "BarcodeFeldBox"))
    , HandeingabeDisabledBox(element<QCheckBox>(this, "HandeingabeDisabledBox"))
    , LabelVarIn(element<QLabel>(this, "LabelVarIn"))
    , VariboxIn(element<QComboBox>(this, "VariboxIn"))
    , CheckBox4(element<QCheckBox>(this, "CheckBox4"))
    , LabelVarOut(element<QLabel>(this, "LabelVarOut"))
    , VariboxOut(element<QComboBox>(this, "VariboxOut"))
    , LabelFont(element<QLabel>(this, "LabelFont"))
    , Fontbox(element<QComboBox>(this, "Fontbox"))
    , CheckBox2(element<QCheckBox>(this, "CheckBox2"))
    , LabelEbene(element<QLabel>(this, "LabelEbene"))
    , edit6(element<QComboBox>(this, "edit6"))
    , Textanzeige(element<QGroupBox>(this, "Textanzeige"))
    , LabelTextAnz(element<QLabel>(Textanzeige, "LabelTextAnz"))
    , Edit3(stellenfeld(Textanzeige, "Edit3"))
    , Wertanzeige(element<QGroupBox>(this, "Wertanzeige"))
    , LabelVorkomma(element<QLabel>(Wertanzeige, "LabelVorkomma"))
    , Edit1(stellenfeld(Wertanzeige, "Edit1"))
    , LabelNachkomma(element<QLabel>(Wertanzeige, "LabelNachkomma"))
    , Edit2(stellenfeld(Wertanzeige, "Edit2"))
    , CheckBox6(element<QCheckBox>(Wertanzeige, "CheckBox6"))
    , faktor(element<QGroupBox>(Wertanzeige, "faktor"))
    , faktorKnoepfe(new QButtonGroup(this))
    , GroupBox5(element<QGroupBox>(Wertanzeige, "GroupBox5"))
    , LabelFaktor(element<QLabel>(GroupBox5, "LabelFaktor"))
    , Edit7(element<QLineEdit>(GroupBox5, "Edit7"))
    , LabelOffset(element<QLabel>(GroupBox5, "LabelOffset"))
    , Edit8(element<QLineEdit>(GroupBox5, "Edit8"))
    , CheckBox3(element<QCheckBox>(Wertanzeige, "CheckBox3"))
    , LabelRangeO(element<QLabel>(Wertanzeige, "LabelRangeO"))
    , Edit4(element<QLineEdit>(Wertanzeige, "Edit4"))
    , LabelRangeU(element<QLabel>(Wertanzeige, "LabelRangeU"))
    , Edit5(element<QLineEdit>(Wertanzeige, "Edit5"))
    , m_objekt(objekt)
    , m_werte(objekt)
    , m_variablen(variablen ? variablen : projektliste(&tProjekt::variablen))
{
    setObjectName(QStringLiteral("DialogObjektEinAusgabe"));
    // The order counts: fuellen() needs the factor buttons that aufbauen() creates, and
    // UpdateControls() comes last to bring the finished form into line with m_werte.
    aufbauen();
    texteSetzen();
    fuellen();
    verbinden();
    UpdateControls();
}

void TDialogObjektEinAusgabe::aufbauen()
{
    auto *links = new QFormLayout;
    for (QWidget *w : {TextfeldBox, NurAusgabeBox, PasswortFeldBox, BarcodeFeldBox, HandeingabeDisabledBox})
        links->addRow(w);
    links->addRow(LabelVarIn, VariboxIn);
    links->addRow(CheckBox4);
    links->addRow(LabelVarOut, VariboxOut);
    links->addRow(LabelFont, Fontbox);
    links->addRow(CheckBox2);
    links->addRow(LabelEbene, edit6);

    auto *text = new QFormLayout(Textanzeige);
    text->addRow(LabelTextAnz, Edit3);

    auto *faktorGitter = new QGridLayout(faktor);
    for (int i = 0; i < int(std::size(Faktoren)); ++i) {
        auto *knopf = new QRadioButton(QLatin1String(Faktortexte[i]), faktor);
        // Object names count from 1 but ids from 0: "*0.001" is faktor1 with id 0.
        knopf->setObjectName(QStringLiteral("faktor%1").arg(i + 1));
        faktorKnoepfe->addButton(knopf, i);
        // Two buttons to a row: index 3 goes to row 1, column 1, and the seventh button stands
        // alone in row 3.
        faktorGitter->addWidget(knopf, i / 2, i % 2);
    }
    auto *skalierung = new QFormLayout(GroupBox5);
    skalierung->addRow(LabelFaktor, Edit7);
    skalierung->addRow(LabelOffset, Edit8);

    auto *wert = new QFormLayout(Wertanzeige);
    wert->addRow(LabelVorkomma, Edit1);
    wert->addRow(LabelNachkomma, Edit2);
    wert->addRow(CheckBox6);
    wert->addRow(faktor);
    wert->addRow(GroupBox5);
    wert->addRow(CheckBox3);
    wert->addRow(LabelRangeO, Edit4);
    wert->addRow(LabelRangeU, Edit5);

    auto *rechts = new QVBoxLayout;
    rechts->addWidget(Textanzeige);
    rechts->addWidget(Wertanzeige);
    rechts->addStretch();
    auto *spalten = new QHBoxLayout;
    spalten->addLayout(links);
    spalten->addLayout(rechts);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(werkzeugleiste());
    layout->addLayout(spalten);
    layout->addStretch();
    resize(563, 395);
}

void TDialogObjektEinAusgabe::texteSetzen()
{
    using namespace SprachTexte::DialogEinAusObj;
    setToolTip(text(Hint));
    setWindowTitle(text(Caption));
    knopfTexte();
    const std::pair<QCheckBox *, const SprachText *> boxen[] = {
        {TextfeldBox, &CCheck1}, {NurAusgabeBox, &CCheck2}, {PasswortFeldBox, &CCheck3},
        {BarcodeFeldBox, &CCheck4}, {HandeingabeDisabledBox, &CCheck5}, {CheckBox4, &CCheck6},
        {CheckBox2, &CCheck7}, {CheckBox3, &CCheck8}, {CheckBox6, &CCheck9},
    };
    for (auto [box, t] : boxen)
        box->setText(text(*t));
    struct Feld {
        QWidget *feld;
        QLabel *label;
        const SprachText *hinweis, *titel;
    };
    const Feld felder[] = {
        {VariboxIn, LabelVarIn, &HVarIn, &CVarIn},       {VariboxOut, LabelVarOut, &HVarOut, &CVarOut},
        {Fontbox, LabelFont, &HFont, &CFont},             {edit6, LabelEbene, &HEbene, &CEbene},
        {Edit3, LabelTextAnz, &HTextAnz, &CTextAnz},      {Edit1, LabelVorkomma, &HVorkomma, &CVorkomma},
        {Edit2, LabelNachkomma, &HNachkomma, &CNachkomma}, {Edit4, LabelRangeO, &HRangeO, &CRangeO},
        {Edit5, LabelRangeU, &HRangeU, &CRangeU},
    };
    for (const Feld &f : felder) {
        f.feld->setToolTip(text(*f.hinweis));
        f.label->setText(text(*f.titel));
    }
    LabelFaktor->setText(text(CFaktor));
    LabelOffset->setText(text(COffset));
    Textanzeige->setTitle(text(CTextPanel));
    Wertanzeige->setTitle(text(CWertPanel));
    faktor->setTitle(text(CFaktorPanel));
    GroupBox5->setTitle(text(CScalPanel));
}

void TDialogObjektEinAusgabe::fuellen()
{
    using namespace SprachTexte::Benutzer;
    // The position in this list is the level number, which schreiben() stores as the index of the
    // box; the order must not change.
    const SprachText *ebenen[] = {&Ebene00, &Ebene01, &Ebene02, &Ebene03, &Ebene04, &Ebene05, &Ebene06,
                                  &Ebene07, &Ebene08, &Ebene09, &Ebene10, &Ebene11, &Ebene12, &Ebene13,
                                  &Ebene14, &Ebene15, &Ebene16, &Ebene17, &Ebene18, &Ebene19, &Ebene20,
                                  &Ebene21, &Ebene22, &Ebene23, &Ebene24, &Ebene25};
    for (const SprachText *e : ebenen)
        edit6->addItem(text(*e));
    if (Oberflaeche) {
        for (const tZeichensatz &font : Oberflaeche->ZeichensatzListe)
            Fontbox->addItem(font.FontName);
        for (int i = 0; i < int(Oberflaeche->ZeichensatzListe.size()); ++i)
            if (Oberflaeche->ZeichensatzListe[i].filename == m_objekt.fontname) {
                Fontbox->setCurrentIndex(i);
                break;
            }
    }
    faktorZeigen();
    // Text and value display share vk, so it is put into both Edit1 and Edit3; uebernehmen() reads
    // the one that belongs to the chosen kind.
    Edit1->setText(QString::number(m_werte.vk));
    Edit2->setText(QString::number(m_werte.nk));
    Edit3->setText(QString::number(m_werte.vk));
    Edit4->setText(dezimaltext(m_werte.ObereGrenze));
    Edit5->setText(dezimaltext(m_werte.UnterGrenze));
    Edit7->setText(dezimaltext(m_werte.faktor_m));
    Edit8->setText(dezimaltext(m_werte.Offset_b));
    // A stored level beyond the 26 entries selects nothing, and schreiben() then leaves it as it
    // is.
    edit6->setCurrentIndex(m_werte.PasswortEbene < edit6->count() ? m_werte.PasswortEbene : -1);
    int ein = -1, aus = -1;
    if (m_variablen)
        for (const auto &v : *m_variablen) {
            // count() is read before the item is added and is therefore the row this variable is
            // about to get. The test for a negative value makes the first match win.
            if (ein < 0 && v->VariablenIndex == m_werte.InVarIdx)
                ein = VariboxIn->count();
            if (aus < 0 && v->VariablenIndex == m_werte.OutVarIdx)
                aus = VariboxOut->count();
            VariboxIn->addItem(v->VariablenName);
            VariboxOut->addItem(v->VariablenName);
        }
    // Qt selects the first item by itself when a list is filled. Setting -1 undoes that, so an
    // index with no variable behind it shows as an empty choice and not as the first variable.
    VariboxIn->setCurrentIndex(ein);
    VariboxOut->setCurrentIndex(aus);
}

void TDialogObjektEinAusgabe::faktorZeigen()
{
    // An exclusive group does not let its checked button be unchecked. With the rule lifted for
    // the loop, a factor that is not in the table leaves every button up.
    faktorKnoepfe->setExclusive(false);
    for (int i = 0; i < int(std::size(Faktoren)); ++i)
        faktorKnoepfe->button(i)->setChecked(Faktoren[i] == m_werte.faktor);
    faktorKnoepfe->setExclusive(true);
}

// Ties each check box to its value by a pointer to member, so one handler serves them all.
void TDialogObjektEinAusgabe::verbinden()
{
    const std::pair<QCheckBox *, bool EinAusgabeWerte::*> boxen[] = {
        {TextfeldBox, &EinAusgabeWerte::art},
        {NurAusgabeBox, &EinAusgabeWerte::ausgabefeld},
        {PasswortFeldBox, &EinAusgabeWerte::PasswortFeld},
        {BarcodeFeldBox, &EinAusgabeWerte::BarcodeEnabled},
        {HandeingabeDisabledBox, &EinAusgabeWerte::BarcodeOnly},
        {CheckBox2, &EinAusgabeWerte::PWEbeneEnabled},
        {CheckBox3, &EinAusgabeWerte::RCEnabled},
        {CheckBox4, &EinAusgabeWerte::OutVarEnable},
        {CheckBox6, &EinAusgabeWerte::skalliert},
    };
    for (auto [box, feld] : boxen)
        connect(box, &QCheckBox::clicked, this, [this, feld](bool an) {
            m_werte.*feld = an;
            UpdateControls();
        });
    // The two scaling fields are checked as soon as they lose the focus; the limits and digit
    // counts wait until OK.
    Edit7->installEventFilter(this);
    Edit8->installEventFilter(this);
}

void TDialogObjektEinAusgabe::UpdateControls()
{
    // Ticks are taken from m_werte and not from the rules, so an option that becomes disabled
    // keeps its value and shows it again once it is enabled.
    const Steuerung s = steuerung(m_werte);
    const std::pair<QCheckBox *, bool> haken[] = {
        {TextfeldBox, m_werte.art},           {NurAusgabeBox, m_werte.ausgabefeld},
        {PasswortFeldBox, m_werte.PasswortFeld}, {BarcodeFeldBox, m_werte.BarcodeEnabled},
        {HandeingabeDisabledBox, m_werte.BarcodeOnly}, {CheckBox4, m_werte.OutVarEnable},
        {CheckBox2, m_werte.PWEbeneEnabled},  {CheckBox3, m_werte.RCEnabled},
        {CheckBox6, m_werte.skalliert},
    };
    for (auto [box, an] : haken)
        box->setChecked(an);
    const std::pair<QWidget *, bool> aktiv[] = {
        {NurAusgabeBox, s.NurAusgabeBox}, {PasswortFeldBox, s.PasswortFeldBox}, {BarcodeFeldBox, s.BarcodeFeldBox},
        {CheckBox4, s.CheckBox4}, {HandeingabeDisabledBox, s.HandeingabeDisabledBox}, {VariboxOut, s.VariboxOut},
        {CheckBox2, s.CheckBox2}, {edit6, s.edit6}, {CheckBox3, s.CheckBox3}, {Edit4, s.Edit4}, {Edit5, s.Edit5},
    };
    for (auto [w, an] : aktiv)
        w->setEnabled(an);
    GroupBox5->setVisible(s.GroupBox5);
    faktor->setVisible(s.faktor);
    Textanzeige->setVisible(s.Textanzeige);
    Wertanzeige->setVisible(s.Wertanzeige);
}

// Reports an unreadable scaling number when its field is left. The number itself is not used here,
// and the event goes on to the base class in any case.
bool TDialogObjektEinAusgabe::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // The message takes the focus away too; without m_meldet that second FocusOut would raise
    // another message for the same field.
    if (ereignis->type() == QEvent::FocusOut && !m_meldet) {
        const auto grund = static_cast<QFocusEvent *>(ereignis)->reason();
        // Switching to another window or opening a popup such as the context menu does not count
        // as leaving the field. The cast relies on the filter being installed on line edits.
        if (grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason)
            dezimal(static_cast<QLineEdit *>(objekt), MsgFehler);
    }
    return tSatzDialog::eventFilter(objekt, ereignis);
}

// The field's number in the user's notation. On failure the message of kind `art` has already been
// shown, so callers just stop.
std::optional<double> TDialogObjektEinAusgabe::dezimal(QLineEdit *feld, uint8_t art)
{
    bool ok = false;
    const double wert = zahlformat().toDouble(feld->text().trimmed(), &ok);
    // QLocale also reads words such as "inf" and "nan" as numbers; isfinite() turns them away.
    if (ok && std::isfinite(wert))
        return wert;
    ungueltig(feld, art);
    return std::nullopt;
}

std::optional<uint8_t> TDialogObjektEinAusgabe::stellen(QLineEdit *feld)
{
    // The limit of 255 belongs to the cast below: 256 is refused here and would otherwise become
    // 0.
    if (const std::optional<int32_t> n = zahl(feld->text(), 0, 255))
        return uint8_t(*n);
    ungueltig(feld, MsgWarnung);
    return std::nullopt;
}

void TDialogObjektEinAusgabe::ungueltig(QLineEdit *feld, uint8_t art)
{
    // Held for as long as the message is open, so that eventFilter() keeps quiet about the focus
    // changes it causes.
    m_meldet = true;
    meldung(art, prozent_durch_text(text(SprachTexte::DialogEinAusObj::ERange), feld->text()), feld);
    m_meldet = false;
}

// Checks the variable selections and reports the first one missing. An input variable is needed in
// any case.
bool TDialogObjektEinAusgabe::variablenPruefen()
{
    using namespace SprachTexte::DialogObjektEinAusgabe;
    const int anzahl = m_variablen ? int(m_variablen->size()) : 0;
    const auto gewaehlt = [anzahl](const QComboBox *box) {
        return box->currentIndex() >= 0 && box->currentIndex() < anzahl;
    };
    if (!gewaehlt(VariboxIn)) {
        // With a separate output variable the message speaks of the variable to read; without one,
        // the same variable serves reading and writing.
        meldung(MsgWarnung, m_werte.OutVarEnable ? EWrongReadVariable : EWrongRW, VariboxIn);
        return false;
    }
    // The second selection matters if the field accepts input and writes to a variable of its own.
    if (m_werte.OutVarEnable && !m_werte.ausgabefeld && !gewaehlt(VariboxOut)) {
        meldung(MsgWarnung, EWrongWrite, VariboxOut);
        return false;
    }
    return true;
}

// Looks the variable up by the name shown in the box and takes the first one that bears it;
// nothing selected gives no value.
std::optional<uint16_t> TDialogObjektEinAusgabe::variablenIndex(const QComboBox *box) const
{
    if (box->currentIndex() >= 0 && m_variablen)
        for (const auto &v : *m_variablen)
            if (v->VariablenName == box->currentText())
                return v->VariablenIndex;
    return std::nullopt;
}

// Reads everything into local values first and fills m_werte after the last check, so a refused OK
// changes no number there. Scaling and limits are checked even while their fields are hidden or
// disabled.
bool TDialogObjektEinAusgabe::uebernehmen()
{
    if (!variablenPruefen())
        return false;
    std::optional<uint8_t> vk, nk;
    if (m_werte.art) {
        if (!(vk = stellen(Edit3)))
            return false;
        // A text field has no decimals to enter; nk is set to 1, and the hidden Edit1 and Edit2
        // are not read.
        nk = 1;
    } else if (!(vk = stellen(Edit1)) || !(nk = stellen(Edit2))) {
        return false;
    }
    const std::optional<double> ober = dezimal(Edit4, MsgWarnung);
    // Each field is read if the one before it was readable, so one OK raises at most one message.
    // A value in b therefore means that the other three are there too.
    const std::optional<double> unter = ober ? dezimal(Edit5, MsgWarnung) : std::nullopt;
    const std::optional<double> m = unter ? dezimal(Edit7, MsgFehler) : std::nullopt;
    const std::optional<double> b = m ? dezimal(Edit8, MsgFehler) : std::nullopt;
    if (!b)
        return false;
    m_werte.vk = *vk;
    m_werte.nk = *nk;
    m_werte.ObereGrenze = *ober;
    m_werte.UnterGrenze = *unter;
    m_werte.faktor_m = *m;
    m_werte.Offset_b = *b;
    schreiben();
    return true;
}

// Called after the checks. A list or button group without a selection leaves the value in m_werte
// as it was loaded from the object.
void TDialogObjektEinAusgabe::schreiben()
{
    if (const std::optional<uint16_t> ein = variablenIndex(VariboxIn))
        m_werte.InVarIdx = *ein;
    if (const std::optional<uint16_t> aus = variablenIndex(VariboxOut))
        m_werte.OutVarIdx = *aus;
    // No button is down when the stored factor was not in the table; that factor is then kept.
    if (faktorKnoepfe->checkedId() >= 0)
        m_werte.faktor = Faktoren[faktorKnoepfe->checkedId()];
    if (edit6->currentIndex() >= 0)
        m_werte.PasswortEbene = uint16_t(edit6->currentIndex());
    // The assignment through the base class replaces the EinAusgabeWerte part and leaves the other
    // members of the object alone.
    static_cast<EinAusgabeWerte &>(m_objekt) = m_werte;
    // Comes after the assignment, so the object finishes with its new values in place. Without a
    // selected font it is given nullptr.
    m_objekt.dialogAbschluss(Fontbox->currentIndex() >= 0 ? fontNamens(Fontbox->currentText()) : nullptr);
}

bool einausgabe_bearbeiten(tGrafikobjekt &objekt, QWidget *eltern)
{
    auto *feld = dynamic_cast<tObjektEinAusgabe *>(&objekt);
    // Any other kind of graphic object fails the cast and gives false at once. Without a list of
    // its own, the dialog offers the project's variables.
    return feld && TDialogObjektEinAusgabe(*feld, eltern).exec() == QDialog::Accepted;
}
