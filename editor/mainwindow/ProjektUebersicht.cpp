/*
 * Builds the settings controls on the overview, alarm, message and user pages and ties them to the
 * open project. show_projekt copies the project into the controls, update_settings brings the
 * switches and the enabled state in line, and user input goes back through einstellen or a slot,
 * which marks the project changed. The project is looked up anew on each call instead of being
 * kept, so closing it leaves no stale pointer here. The storing slots hang on signals such as
 * clicked, activated and editingFinished, which Qt does not send when code sets a value, so
 * filling the pages does not mark the project changed. show_projekt has to run before
 * update_settings, which reads some of the check boxes it sets.
 */
#include "ProjektUebersicht.h"

#include "BilderSeite.h"
#include "RegisterFelder.h"
#include "THauptFenster.h"
#include "Symbole.h"

#include "DialogHilfen.h"     // editor/model/dialogs
#include "TDialogSteuerung.h" // editor/model/dialogs
#include "tDialogTerminal.h"  // editor/model/dialogs
#include "tKopf.h"            // editor/model
#include "tOberflaeche.h"     // editor/model
#include "tProjekt.h"         // editor/model
#include "tSprachObjekt.h"    // editor/model
#include "tSteuerung.h"       // editor/model
#include "tTerminal.h"        // editor/model

#include "Paths.h" // platform

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QSignalBlocker>
#include <QTextCursor>
#include <QTextDocument>
#include <QToolBar>
#include <QVBoxLayout>

#include <limits>

namespace {

tProjekt *projekt()
{
    return THauptFenster::projekt();
}

// Stores a setting of the open project; a new value marks the project changed.
template <typename Feld, typename Wert>
void einstellen(Feld tProjekt::*feld, Wert wert)
{
    // The value is converted to the field's type before the comparison. editingFinished also comes
    // when a field is left untouched: with 500 stored and 500 shown, nothing is written and the
    // project stays unchanged.
    tProjekt *p = projekt();
    if (!p || p->*feld == Feld(wert))
        return;
    p->*feld = Feld(wert);
    p->veraendert = true;
}

// A label whose text the language table sets through its field.
QLabel *beschriftung(QWidget *eltern, QWidget *feld)
{
    auto *label = new QLabel(eltern);
    // The name is derived from the field, "PrjNameStr" gives "PrjNameStr_Label", so the field
    // needs its object name first. The buddy also serves zusatzregisterSichtbarkeit, which shows
    // or hides labels by it.
    label->setObjectName(feld->objectName() + QStringLiteral("_Label"));
    label->setBuddy(feld);
    return label;
}

// The page's layout, made on first use; settings go on top of the page.
QVBoxLayout *seitenLayout(QWidget *seite)
{
    // Repeated calls for one page return the same layout, so groups and the final stretch are
    // added in call order. The page must have no layout yet or a QVBoxLayout, as Qt does not
    // replace an existing one of another kind.
    if (auto *vorhanden = qobject_cast<QVBoxLayout *>(seite->layout()))
        return vorhanden;
    return new QVBoxLayout(seite);
}

QString ordner(const char *name)
{
    return qvx::Paths::programDir() + QStringLiteral("/system/") + QString::fromLatin1(name);
}

void bildLaden(QLabel *bild, const char *unterordner, const QString &datei)
{
    // A picture that cannot be shown is replaced by the neutral one, which lies in "kopplungen"
    // for terminals too.
    if (!vorschauZeigen(bild, ordner(unterordner), datei))
        vorschauZeigen(bild, ordner("kopplungen"), QStringLiteral("none.bmp"));
}

// Numbers of a register: controller type 1 edits it as data block and word.
bool dbdw(const tProjekt *p, bool auchTyp2)
{
    // Without a project or controller the type counts as 0, and the register is edited as a single
    // number. Type 2 counts only on request: zusatzregisterSichtbarkeit passes true for the
    // message and user registers, update_settings passes false for the four registers of the
    // overview.
    const int typ = p && p->Steuerung ? p->Steuerung->steuerungstyp : 0;
    return typ == 1 || (auchTyp2 && typ == 2);
}

} // namespace

// The window is the QObject parent and deletes this object. Its tab pages must already exist,
// since the controls are built on them right here.
ProjektUebersicht::ProjektUebersicht(THauptFenster &fenster)
    : QObject(&fenster)
    , m_fenster(fenster)
{
    uebersichtAnlegen();
    alarmSeiteAnlegen();
    meldeSeiteAnlegen();
    benutzerSeiteAnlegen();
}

void ProjektUebersicht::uebersichtAnlegen()
{
    QWidget *seite = m_fenster.TabInfo;
    QVBoxLayout *layout = seitenLayout(seite);
    Werkzeuge = element<QToolBar>(seite, "TabInfoWerkzeuge");
    AdvToolBarButton4 = Werkzeuge->addAction(QString());
    AdvToolBarButton4->setObjectName(QStringLiteral("AdvToolBarButton4"));
    AdvToolBarButton5 = Werkzeuge->addAction(QString());
    AdvToolBarButton5->setObjectName(QStringLiteral("AdvToolBarButton5"));
    Werkzeuge->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The icon is looked up by the object name, so the names have to be set before this loop.
    for (QAction *a : {AdvToolBarButton4, AdvToolBarButton5})
        a->setIcon(Symbole::fuer(a->objectName()));
    layout->addWidget(Werkzeuge);

    AdvGroupBox1 = element<QGroupBox>(seite, "AdvGroupBox1");
    auto *kopf = new QGridLayout(AdvGroupBox1);
    PrjNameStr = element<QLineEdit>(AdvGroupBox1, "PrjNameStr");
    PrjAutorStr = element<QLineEdit>(AdvGroupBox1, "PrjAutorStr");
    Label3 = element<QLabel>(AdvGroupBox1, "Label3");
    Label4 = element<QLabel>(AdvGroupBox1, "Label4");
    Label5 = element<QLabel>(AdvGroupBox1, "Label5");
    PrjcreateStr = element<QLabel>(AdvGroupBox1, "PrjcreateStr");
    PrjChangedStr = element<QLabel>(AdvGroupBox1, "PrjChangedStr");
    PrjInfoStr = element<QPlainTextEdit>(AdvGroupBox1, "PrjInfoStr");
    // QPlainTextEdit has no editingFinished signal; the filter catches the loss of focus instead
    // and stores the text then.
    PrjInfoStr->installEventFilter(this);
    kopf->addWidget(beschriftung(AdvGroupBox1, PrjNameStr), 0, 0);
    kopf->addWidget(PrjNameStr, 0, 1, 1, 3);
    kopf->addWidget(beschriftung(AdvGroupBox1, PrjAutorStr), 1, 0);
    kopf->addWidget(PrjAutorStr, 1, 1, 1, 3);
    kopf->addWidget(Label3, 2, 0);
    kopf->addWidget(PrjcreateStr, 2, 1);
    kopf->addWidget(Label4, 2, 2);
    kopf->addWidget(PrjChangedStr, 2, 3);
    kopf->addWidget(Label5, 3, 0);
    kopf->addWidget(PrjInfoStr, 3, 1, 1, 3);
    layout->addWidget(AdvGroupBox1);

    GroupBox1 = element<QGroupBox>(seite, "GroupBox1");
    auto *raster = new QGridLayout(GroupBox1);
    // Builds one switchable register: the check box on grid row 2z, label and number fields on the
    // row below. With z from 0 to 3 this fills rows 0 to 7, which is why NumTastEnable goes to row
    // 8. The new box and label are handed back through the reference parameters.
    const auto zeile = [&](int z, const char *schalter, const char *label, const char *name, int32_t tProjekt::*adr,
                           QCheckBox *&box, QLabel *&text) {
        box = element<QCheckBox>(GroupBox1, schalter);
        text = element<QLabel>(GroupBox1, label);
        raster->addWidget(box, z * 2, 0, 1, 4);
        raster->addWidget(text, z * 2 + 1, 0);
        // `adr` is captured by value because the two functions live on in RegisterFelder long
        // after this lambda has returned. Reading gives 0 when no project is open.
        return new RegisterFelder(
            GroupBox1, raster, z * 2 + 1, 1, QString::fromLatin1(name),
            [adr] { return projekt() ? projekt()->*adr : 0; },
            [adr](int32_t wert) { einstellen(adr, wert); },
            false);
    };
    TransWrite = zeile(0, "TransWriteEnable", "TransWriteLabel", "TransWrite", &tProjekt::TransWriteAdr,
                       TransWriteEnable, TransWriteLabel);
    TransRead = zeile(1, "TransReadEnable", "TransReadLabel", "TransRead", &tProjekt::TransReadAdr, TransReadEnable,
                      TransReadLabel);
    QuitRead = zeile(2, "QuitReadEnable", "QuitReadLabel", "QuitRead", &tProjekt::QBitsReadAdr, QuitReadEnable,
                     QuitReadLabel);
    LEDReg = zeile(3, "LEDRegEnable", "LEDRegLabel", "LEDReg", &tProjekt::LEDRegAdr, LEDRegEnable, LEDRegLabel);
    NumTastEnable = element<QCheckBox>(GroupBox1, "NumTastEnable");
    raster->addWidget(NumTastEnable, 8, 0, 1, 4);
    layout->addWidget(GroupBox1);

    auto *unten = new QHBoxLayout;
    GroupBox2 = element<QGroupBox>(seite, "GroupBox2");
    auto *verbindung = new QVBoxLayout(GroupBox2);
    PrjSpsStr = element<QLabel>(GroupBox2, "PrjSpsStr");
    Image4 = element<QLabel>(GroupBox2, "Image4");
    verbindung->addWidget(PrjSpsStr);
    verbindung->addWidget(Image4);
    AdvGroupBox2 = element<QGroupBox>(seite, "AdvGroupBox2");
    auto *anzeige = new QVBoxLayout(AdvGroupBox2);
    PrjTerminalStr = element<QLabel>(AdvGroupBox2, "PrjTerminalStr");
    Image3 = element<QLabel>(AdvGroupBox2, "Image3");
    anzeige->addWidget(PrjTerminalStr);
    anzeige->addWidget(Image3);
    unten->addWidget(AdvGroupBox2);
    unten->addWidget(GroupBox2);
    layout->addLayout(unten);
    layout->addStretch();
    // QLabel has no clicked signal, so the pictures become buttons through the event filter.
    for (QLabel *bild : {Image3, Image4})
        bild->installEventFilter(this);

    connect(PrjNameStr, &QLineEdit::editingFinished, this, &ProjektUebersicht::PrjNameStrChange);
    connect(PrjInfoStr, &QPlainTextEdit::textChanged, this, &ProjektUebersicht::infoBegrenzen);
    connect(PrjAutorStr, &QLineEdit::editingFinished, this, &ProjektUebersicht::PrjAutorStrChange);
    connect(AdvToolBarButton4, &QAction::triggered, this, &ProjektUebersicht::TermChangeButClick);
    connect(AdvToolBarButton5, &QAction::triggered, this, &ProjektUebersicht::BitBtn3Click);
    // register_ hands out the control pointers as they are now, so this loop has to come after the
    // controls are made. The flag is captured by value because `r` ends with the loop.
    // update_settings then enables or disables the label and fields to match.
    for (const Register &r : register_()) {
        connect(r.schalter, &QCheckBox::clicked, this, [this, an = r.an](bool ein) {
            einstellen(an, ein);
            update_settings();
        });
    }
    connect(NumTastEnable, &QCheckBox::clicked, this,
            [](bool ein) { einstellen(&tProjekt::tranfernumtasten, ein); });
}

void ProjektUebersicht::alarmSeiteAnlegen()
{
    QWidget *seite = m_fenster.TabAlarme;
    AdvPanelGroup1 = element<QGroupBox>(seite, "AdvPanelGroup1");
    auto *zeile = new QHBoxLayout(AdvPanelGroup1);
    AdvComboBox1 = element<QComboBox>(AdvPanelGroup1, "AdvComboBox1");
    zeile->addWidget(beschriftung(AdvPanelGroup1, AdvComboBox1));
    zeile->addWidget(AdvComboBox1, 1);
    seitenLayout(seite)->addWidget(AdvPanelGroup1);
    seitenLayout(seite)->addStretch();
    // activated comes only from a choice by the user; setCurrentIndex in update_settings therefore
    // does not store anything.
    connect(AdvComboBox1, &QComboBox::activated, this, &ProjektUebersicht::AdvComboBox1Change);
}

void ProjektUebersicht::meldeSeiteAnlegen()
{
    QWidget *seite = m_fenster.TabMeldungen;
    AdvPanelGroup4 = element<QGroupBox>(seite, "AdvPanelGroup4");
    auto *raster = new QGridLayout(AdvPanelGroup4);
    CheckBox1 = element<QCheckBox>(AdvPanelGroup4, "CheckBox1");
    LabelMelderegister = element<QLabel>(AdvPanelGroup4, "LabelMelderegister");
    raster->addWidget(CheckBox1, 0, 0, 1, 4);
    raster->addWidget(LabelMelderegister, 1, 0);
    // The project keeps this register unsigned while the fields work with int32_t. The casts keep
    // the bits in both directions: 4294967295 arrives as -1 and is stored as 4294967295 again.
    Melde = new RegisterFelder(
        AdvPanelGroup4, raster, 1, 1, QStringLiteral("Melde"),
        [] { return projekt() ? int32_t(projekt()->MeldeRegister) : 0; },
        [](int32_t wert) { einstellen(&tProjekt::MeldeRegister, uint32_t(wert)); },
        true);
    seitenLayout(seite)->addWidget(AdvPanelGroup4);
    seitenLayout(seite)->addStretch();
    connect(CheckBox1, &QCheckBox::clicked, this, &ProjektUebersicht::CheckBox1Click);
}

void ProjektUebersicht::benutzerSeiteAnlegen()
{
    QWidget *seite = m_fenster.TabBenutzer;
    AdvPanelGroup7 = element<QGroupBox>(seite, "AdvPanelGroup7");
    auto *spalten = new QHBoxLayout(AdvPanelGroup7);
    AdvGroupBox3 = element<QGroupBox>(AdvPanelGroup7, "AdvGroupBox3");
    auto *raster = new QGridLayout(AdvGroupBox3);
    CheckBox3 = element<QCheckBox>(AdvGroupBox3, "CheckBox3");
    raster->addWidget(CheckBox3, 0, 0, 1, 4);
    Benutzer = new RegisterFelder(
        AdvGroupBox3, raster, 1, 1, QStringLiteral("Benutzer"),
        [] { return projekt() ? projekt()->Benutzerregister : 0; },
        [](int32_t wert) { einstellen(&tProjekt::Benutzerregister, wert); },
        true);
    // The data block field stores only when it is left.
    Benutzer->DB->disconnect(SIGNAL(textEdited(QString)));
    // Both labels share grid cell (1, 0). zusatzregisterSichtbarkeit shows each one only while its
    // own field is shown.
    raster->addWidget(beschriftung(AdvGroupBox3, Benutzer->DB), 1, 0);
    raster->addWidget(beschriftung(AdvGroupBox3, Benutzer->Adr), 1, 0);
    AdvGroupBox4 = element<QGroupBox>(AdvPanelGroup7, "AdvGroupBox4");
    auto *protokoll = new QGridLayout(AdvGroupBox4);
    CheckBox2 = element<QCheckBox>(AdvGroupBox4, "CheckBox2");
    AdvEdit1 = element<QLineEdit>(AdvGroupBox4, "AdvEdit1");
    AdvEdit2 = element<QSpinBox>(AdvGroupBox4, "AdvEdit2");
    // Without this the spin box would keep Qt's default maximum of 99, and setValue would cut a
    // stored size of 500 down to 99.
    AdvEdit2->setRange(0, std::numeric_limits<int>::max());
    protokoll->addWidget(CheckBox2, 0, 0, 1, 2);
    protokoll->addWidget(beschriftung(AdvGroupBox4, AdvEdit1), 1, 0);
    protokoll->addWidget(AdvEdit1, 1, 1);
    protokoll->addWidget(beschriftung(AdvGroupBox4, AdvEdit2), 2, 0);
    protokoll->addWidget(AdvEdit2, 2, 1);
    spalten->addWidget(AdvGroupBox3);
    spalten->addWidget(AdvGroupBox4);
    seitenLayout(seite)->addWidget(AdvPanelGroup7);
    seitenLayout(seite)->addStretch();
    connect(CheckBox3, &QCheckBox::clicked, this, &ProjektUebersicht::CheckBox3Click);
    connect(CheckBox2, &QCheckBox::clicked, this, &ProjektUebersicht::CheckBox2Click);
    connect(AdvEdit1, &QLineEdit::editingFinished, this,
            [this] { einstellen(&tProjekt::BL_Ablage, AdvEdit1->text()); });
    connect(AdvEdit2, &QSpinBox::editingFinished, this,
            [this] { einstellen(&tProjekt::BL_Groesse, AdvEdit2->value()); });
}

// Pairs each enable flag of the project with its check box, label and fields, so that connecting,
// showing and enabling run over one table. The register addresses are not in it; they are bound
// inside the RegisterFelder. The pointers are usable only after uebersichtAnlegen.
std::array<ProjektUebersicht::Register, 4> ProjektUebersicht::register_() const
{
    return {{{TransReadEnable, TransReadLabel, TransRead, &tProjekt::TransReadEnable},
             {TransWriteEnable, TransWriteLabel, TransWrite, &tProjekt::transWriteenable},
             {LEDRegEnable, LEDRegLabel, LEDReg, &tProjekt::LEDRegEnable},
             {QuitReadEnable, QuitReadLabel, QuitRead, &tProjekt::QBitsReadEnable}}};
}

// Does the work of signals the watched widgets lack: the memo is stored when it loses focus, and a
// mouse button released over a picture opens the matching selection dialog. The event is passed on
// to the base class, so the widgets still handle it themselves.
bool ProjektUebersicht::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (objekt == PrjInfoStr && ereignis->type() == QEvent::FocusOut)
        PrjInfoStrChange();
    if (ereignis->type() == QEvent::MouseButtonRelease) {
        if (objekt == Image3)
            TermChangeButClick();
        else if (objekt == Image4)
            BitBtn3Click();
    }
    return QObject::eventFilter(objekt, ereignis);
}

void ProjektUebersicht::show_projekt()
{
    tProjekt *p = projekt();
    if (!p)
        return;
    PrjInfoStr->clear();
    if (p->Kopfdaten) {
        const tKopf &k = *p->Kopfdaten;
        PrjNameStr->setText(k.ProjektName);
        PrjAutorStr->setText(k.Autor);
        PrjcreateStr->setText(k.Erstellt);
        PrjChangedStr->setText(k.Geaendert);
        PrjInfoStr->setPlainText(infoText(k.info1, k.info2, k.info3));
    }
    terminalZeigen();
    steuerungZeigen();
    // The check boxes are set before the fields, because the enabling below reads the boxes and
    // not the project.
    CheckBox3->setChecked(p->BR_Aktive);
    CheckBox2->setChecked(p->BL_Aktive);
    Benutzer->anzeigen();
    AdvEdit1->setText(p->BL_Ablage);
    AdvEdit2->setValue(p->BL_Groesse);
    Benutzer->freigeben(CheckBox3->isChecked());
    AdvEdit1->setEnabled(CheckBox2->isChecked());
    AdvEdit2->setEnabled(CheckBox2->isChecked());
    // setChecked does not send clicked, so CheckBox1Click does not run and the project is not
    // marked changed; the enabling must therefore be called here.
    CheckBox1->setChecked(p->MelungenAktiv);
    meldeFreigabe();
    Melde->anzeigen();
    // Only the numbers are filled in here; the switches of these registers are set by
    // update_settings.
    for (const Register &r : register_())
        r.felder->anzeigen();
}

// Shows name and picture of the project's terminal, or the "no panel" text with the neutral
// picture. A terminal whose bitmap cannot be shown gets the same picture through bildLaden.
void ProjektUebersicht::terminalZeigen()
{
    const tProjekt *p = projekt();
    if (p && p->Plattform) {
        PrjTerminalStr->setText(p->Plattform->PanelName);
        bildLaden(Image3, "terminals", p->Plattform->Bitmap);
    } else {
        PrjTerminalStr->setText(tSprachObjekt::getsprachtext(SprachTexte::Programm::NoPanel));
        bildLaden(Image3, "kopplungen", QStringLiteral("none.bmp"));
    }
}

void ProjektUebersicht::steuerungZeigen()
{
    const tProjekt *p = projekt();
    if (p && p->Steuerung) {
        PrjSpsStr->setText(p->Steuerung->SteuerungName);
        bildLaden(Image4, "kopplungen", p->Steuerung->Bitmap);
    } else {
        PrjSpsStr->setText(tSprachObjekt::getsprachtext(SprachTexte::Programm::NoDriver));
        bildLaden(Image4, "kopplungen", QStringLiteral("none.bmp"));
    }
    // The controller type decides how the registers are edited, so the fields follow whenever the
    // controller is shown.
    zusatzregisterSichtbarkeit();
}

void ProjektUebersicht::zusatzregisterSichtbarkeit()
{
    const bool getrennt = dbdw(projekt(), true);
    Melde->dbdwSichtbar(getrennt);
    Benutzer->dbdwSichtbar(getrennt);
    // Has to follow dbdwSichtbar, since each label copies the state of its field. isVisibleTo asks
    // whether the field would show if the group did; isVisible would be false while another tab is
    // in front and would hide the labels for good. Labels without a buddy are hidden.
    for (QLabel *label : AdvGroupBox3->findChildren<QLabel *>())
        label->setVisible(label->buddy() && label->buddy()->isVisibleTo(AdvGroupBox3));
}

void ProjektUebersicht::meldeFreigabe()
{
    const bool an = CheckBox1->isChecked();
    Melde->freigeben(an);
    LabelMelderegister->setEnabled(an);
}

void ProjektUebersicht::update_settings()
{
    const tProjekt *p = projekt();
    // Without both a terminal and a controller the controls stay as they are.
    if (!p || !p->Plattform || !p->Steuerung)
        return;
    const bool getrennt = dbdw(p, false);
    for (const Register &r : register_()) {
        r.felder->dbdwSichtbar(getrennt);
        const bool an = p->*r.an;
        // The switch itself stays usable when its register is off, otherwise it could not be
        // turned on again; only the label and fields follow the flag.
        r.schalter->setEnabled(true);
        r.schalter->setChecked(an);
        r.label->setEnabled(an);
        r.felder->freigeben(an);
    }
    NumTastEnable->setEnabled(true);
    NumTastEnable->setChecked(p->tranfernumtasten);
    AdvComboBox1->setCurrentIndex(p->AlarmBitSort);
    // These three lines go by the check boxes, which carry the project's values only after
    // show_projekt or a click.
    Benutzer->freigeben(CheckBox3->isChecked());
    AdvEdit1->setEnabled(CheckBox2->isChecked());
    AdvEdit2->setEnabled(CheckBox2->isChecked());
}

// Refreshes just this label, so text being typed in the other header fields is not overwritten as
// it would be by show_projekt.
void ProjektUebersicht::aenderungsdatumZeigen()
{
    if (projekt() && projekt()->Kopfdaten)
        PrjChangedStr->setText(projekt()->Kopfdaten->Geaendert);
}

void ProjektUebersicht::PrjNameStrChange()
{
    tProjekt *p = projekt();
    if (!p || !p->Kopfdaten)
        return;
    // Written directly because einstellen reaches only members of tProjekt itself, not those of
    // its header.
    p->Kopfdaten->ProjektName = PrjNameStr->text();
    p->veraendert = true;
}

void ProjektUebersicht::PrjAutorStrChange()
{
    tProjekt *p = projekt();
    if (!p || !p->Kopfdaten)
        return;
    p->Kopfdaten->Autor = PrjAutorStr->text();
    p->veraendert = true;
}

void ProjektUebersicht::PrjInfoStrChange()
{
    tProjekt *p = projekt();
    if (!p || !p->Kopfdaten)
        return;
    // The header has three separate lines for the memo; infoZeilen fills all three, so a line the
    // user deleted is emptied in the project too.
    const std::array<QString, 3> zeilen = infoZeilen(PrjInfoStr->toPlainText());
    p->Kopfdaten->info1 = zeilen[0];
    p->Kopfdaten->info2 = zeilen[1];
    p->Kopfdaten->info3 = zeilen[2];
    p->veraendert = true;
}

QString ProjektUebersicht::infoText(const QString &info1, const QString &info2, const QString &info3)
{
    QStringList zeilen = {info1, info2, info3};
    // Only empty lines at the end are dropped: "A", "", "" gives "A", while "", "B", "" keeps its
    // empty first line, so that infoZeilen puts B back into the second one. Three empty lines give
    // an empty text.
    while (!zeilen.isEmpty() && zeilen.back().isEmpty())
        zeilen.removeLast();
    return zeilen.join(QLatin1Char('\n'));
}

std::array<QString, 3> ProjektUebersicht::infoZeilen(const QString &text)
{
    const QStringList zeilen = text.split(QLatin1Char('\n'));
    std::array<QString, 3> ergebnis;
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        // Lines from the third on are collected in the third entry, joined by a blank only between
        // non-empty parts: "a", "b", "c", "", "d" gives "a", "b" and "c d". Entries without a line
        // stay empty.
        QString &ziel = ergebnis[size_t(std::min<qsizetype>(i, 2))];
        if (i > 2 && !ziel.isEmpty() && !zeilen[i].isEmpty())
            ziel += QLatin1Char(' ');
        ziel += zeilen[i];
    }
    return ergebnis;
}

// The memo holds three lines: a fourth, typed or pasted, joins the third.
void ProjektUebersicht::infoBegrenzen()
{
    // Returning early matters for normal typing: setPlainText would reset the cursor and the undo
    // history at each key.
    if (PrjInfoStr->document()->blockCount() <= 3)
        return;
    const std::array<QString, 3> zeilen = infoZeilen(PrjInfoStr->toPlainText());
    // setPlainText sends textChanged, which would call this method again while it is still
    // working.
    const QSignalBlocker sperre(PrjInfoStr);
    PrjInfoStr->setPlainText(infoText(zeilen[0], zeilen[1], zeilen[2]));
    // setPlainText leaves the cursor at the start. After Enter at the end of the third line the
    // new empty line disappears and the cursor is back behind that line.
    PrjInfoStr->moveCursor(QTextCursor::End);
}

void ProjektUebersicht::TermChangeButClick()
{
    tProjekt *p = projekt();
    if (!p)
        return;
    // AktTerminal carries the choice to and from the dialog: it is preset with the project's
    // terminal and read back only after the dialog was accepted. A nullptr then leaves the project
    // unchanged.
    AktTerminal = p->Plattform;
    tDialogTerminal dialog(&m_fenster);
    if (dialog.exec() == QDialog::Accepted && AktTerminal) {
        p->veraendert = true;
        p->Plattform = AktTerminal;
        terminalZeigen();
        // The tree and the picture list are rebuilt so that they follow the new terminal.
        m_fenster.create_tree();
        m_fenster.bilderSeite()->generate_bildliste();
    }
    update_settings();
}

void ProjektUebersicht::BitBtn3Click()
{
    tProjekt *p = projekt();
    if (!p)
        return;
    AktSteuerung = p->Steuerung;
    TDialogSteuerung dialog(&m_fenster);
    // The dialog works on its own copy of this setting, which returns to the project only together
    // with an accepted controller.
    dialog.Portsettingsfixed = p->Portsettingsfixed;
    if (dialog.exec() == QDialog::Accepted && AktSteuerung) {
        p->veraendert = true;
        p->Steuerung = AktSteuerung;
        p->Portsettingsfixed = dialog.Portsettingsfixed;
        steuerungZeigen();
    }
    zusatzregisterSichtbarkeit();
    // A new controller type can switch the four overview registers between one number and data
    // block with word; steuerungZeigen does not touch those.
    update_settings();
}

// ProjektBefehle::neu calls this directly too, so the state is read from the box and not from a
// signal argument. The project is marked changed without a comparison, and neu resets that mark
// afterwards.
void ProjektUebersicht::CheckBox1Click()
{
    tProjekt *p = projekt();
    if (!p)
        return;
    p->MelungenAktiv = CheckBox1->isChecked();
    meldeFreigabe();
    p->veraendert = true;
}

void ProjektUebersicht::CheckBox2Click()
{
    // Does nothing without a project, while the two fields still follow the box.
    einstellen(&tProjekt::BL_Aktive, CheckBox2->isChecked());
    AdvEdit1->setEnabled(CheckBox2->isChecked());
    AdvEdit2->setEnabled(CheckBox2->isChecked());
}

void ProjektUebersicht::CheckBox3Click()
{
    einstellen(&tProjekt::BR_Aktive, CheckBox3->isChecked());
    Benutzer->freigeben(CheckBox3->isChecked());
}

void ProjektUebersicht::AdvComboBox1Change(int index)
{
    tProjekt *p = projekt();
    if (!p)
        return;
    // The stored value is the position of the entry in the box, and update_settings uses it as the
    // index again. Reordering the entries would change what a stored value means.
    p->AlarmBitSort = int16_t(index);
    p->veraendert = true;
}
