/*
 * Shows the alarm in the global AktAlarm, previews its line and writes the input back on
 * acceptance. Each showEvent reloads texts, fonts and values, so input left from an earlier
 * showing is dropped. Changing the text or choosing a font only requests a repaint of PBAlarmView;
 * its callback then builds a new AlarmVorschau from the controls. m_font points to an element of
 * Oberflaeche->ZeichensatzListe and is valid only while that element stays in place.
 */
#include "TDialogAlarm.h"

#include "DialogHilfen.h"

#include "AlarmVorschau.h"
#include "MsgInfo.h"
#include "qvxtypes.h"
#include "tOberflaeche.h"
#include "tPaintBox.h"
#include "tSprachObjekt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

tAlarm *AktAlarm = nullptr;

namespace {
// Horizontal resolution used when no project with a terminal is open.
constexpr int OhneTerminalX = 640;

// Returns nullptr without a surface, without an open project or when the project has no terminal.
const tTerminal *terminal()
{
    return Oberflaeche && Oberflaeche->OpenProjekt ? Oberflaeche->OpenProjekt->Plattform : nullptr;
}

// In the order of CheckBox1 to CheckBox4: werteZeigen and uebernehmen use the same index for both.
const uint8_t Flags[] = {tAlarm::Dynamisch, tAlarm::Unterbrechend, tAlarm::HistoryKommen, tAlarm::HistoryGehen};
} // namespace

TDialogAlarm::TDialogAlarm(QWidget *parent)
    : tSatzDialog(parent, "ToolButton6", "ToolButton7")
{
    setObjectName(QStringLiteral("DialogAlarm"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    nurZiffern(Edit1, 3);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    feldbreite(Edit2, 60);
    fontbox = new QComboBox(this);
    fontbox->setObjectName(QStringLiteral("fontbox"));
    QCheckBox **boxen[] = {&CheckBox1, &CheckBox2, &CheckBox3, &CheckBox4};
    for (int i = 0; i < 4; ++i) {
        *boxen[i] = new QCheckBox(this);
        (*boxen[i])->setObjectName(QStringLiteral("CheckBox%1").arg(i + 1));
    }
    Panel19 = new QFrame(this);
    Panel19->setObjectName(QStringLiteral("Panel19"));
    // The callback reads Edit2 and m_font while painting, so update() is enough to bring the
    // preview up to date.
    PBAlarmView = new tPaintBox(Panel19, [this](QPainter &painter) { vorschauZeichnen(painter); });
    PBAlarmView->setObjectName(QStringLiteral("PBAlarmView"));
    PBAlarmView->setToolTip(QStringLiteral("Alarm Vorschau"));
    Label5 = new QLabel(this);
    Label5->setObjectName(QStringLiteral("Label5"));
    for (QLabel *&label : m_labels)
        label = new QLabel(this);

    auto *felder = new QFormLayout;
    felder->addRow(m_labels[0], Edit1);
    felder->addRow(m_labels[1], Edit2);
    felder->addRow(m_labels[2], fontbox);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(werkzeugleiste());
    layout->addLayout(felder);
    for (QCheckBox *box : {CheckBox1, CheckBox2, CheckBox3, CheckBox4})
        layout->addWidget(box);
    layout->addWidget(Label5);
    layout->addWidget(Panel19);

    // With 640 pixels the panel is 620 wide and the window at least 655; it gets wider if the text
    // field with its label needs more.
    const int x = aufloesungX();
    const int panelBreite = x - 20;
    Panel19->setFixedSize(panelBreite, AlarmVorschau::TextHoehe + 2 * AlarmVorschau::Y0 + 10);
    PBAlarmView->setGeometry(0, 0, panelBreite, Panel19->height());
    const int randLabel = felder->horizontalSpacing() + 100;
    resize(std::max(Edit2->minimumWidth() + randLabel + 40, x + 15), layout->sizeHint().height());

    connect(Edit2, &QLineEdit::textChanged, PBAlarmView, qOverload<>(&QWidget::update));
    // activated comes only from a choice by the user, so setCurrentIndex in fontsFuellen does not
    // call fontGewaehlt.
    connect(fontbox, &QComboBox::activated, this, &TDialogAlarm::fontGewaehlt);
    fontsFuellen();
    werteZeigen();
}

int TDialogAlarm::aufloesungX() const
{
    const tTerminal *t = terminal();
    return t ? t->AufloesungX : OhneTerminalX;
}

void TDialogAlarm::fontsFuellen()
{
    fontbox->clear();
    // Reset before the list is read, so no pointer from an earlier filling remains when the
    // alarm's font is not found.
    m_font = nullptr;
    if (!Oberflaeche)
        return;
    for (const tZeichensatz &font : Oberflaeche->ZeichensatzListe) {
        fontbox->addItem(font.FontName);
        // The alarm stores the font's filename while the box shows FontName. The first match wins,
        // and its row is the one just added.
        if (!m_font && AktAlarm && font.filename == AktAlarm->zeichensatz) {
            m_font = &font;
            fontbox->setCurrentIndex(fontbox->count() - 1);
        }
    }
    // Undoes the automatic selection of the first entry, so the box does not show a font that
    // m_font does not hold.
    if (!m_font)
        fontbox->setCurrentIndex(-1);
}

void TDialogAlarm::fontGewaehlt(int position)
{
    // The font is looked up by its displayed name; of several with the same name the first is
    // taken. Without a match the previous font stays.
    const QString name = fontbox->itemText(position);
    if (Oberflaeche) {
        for (const tZeichensatz &font : Oberflaeche->ZeichensatzListe) {
            if (font.FontName == name) {
                m_font = &font;
                break;
            }
        }
    }
    PBAlarmView->update();
}

void TDialogAlarm::texteSetzen()
{
    using namespace SprachTexte;
    setToolTip(text(AlarmDialog::Hint));
    setWindowTitle(text(AlarmDialog::Caption));
    m_labels[0]->setText(text(AlarmDialog::CAlarmNummer));
    Edit1->setToolTip(text(AlarmDialog::HAlarmNummer));
    m_labels[1]->setText(text(AlarmDialog::CAlarmText));
    Edit2->setToolTip(text(AlarmDialog::HAlarmText));
    m_labels[2]->setText(text(AlarmDialog::CAlarmFont));
    fontbox->setToolTip(text(AlarmDialog::HAlarmFont));
    const SprachText *const texte[4][2] = {{&AlarmDialog::CCheck1, &AlarmDialog::HCheck1},
                                           {&AlarmDialog::CCheck2, &AlarmDialog::HCheck2},
                                           {&AlarmDialog::CCheck4, &AlarmDialog::HCheck3},
                                           {&AlarmDialog::CCheck3, &AlarmDialog::HCheck4}};
    QCheckBox *const boxen[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4};
    for (int i = 0; i < 4; ++i) {
        boxen[i]->setText(text(*texte[i][0]));
        boxen[i]->setToolTip(text(*texte[i][1]));
    }
    Label5->setText(text(AlarmDialog::CLabel1));
    knopfTexte();
}

void TDialogAlarm::werteZeigen()
{
    if (!AktAlarm)
        return;
    Edit1->setText(QString::number(AktAlarm->AlarmIndex));
    Edit2->setText(AktAlarm->AlarmText);
    QCheckBox *const boxen[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4};
    for (int i = 0; i < 4; ++i)
        boxen[i]->setChecked(AktAlarm->alarmtyp & Flags[i]);
}

void TDialogAlarm::showEvent(QShowEvent *event)
{
    texteSetzen();
    fontsFuellen();
    werteZeigen();
    tSatzDialog::showEvent(event);
}

AlarmVorschau TDialogAlarm::vorschauDaten() const
{
    AlarmVorschau vorschau;
    vorschau.mitTerminal = terminal() != nullptr;
    vorschau.aufloesungX = aufloesungX();
    vorschau.text = Edit2->text();
    // Without a font the preview keeps the font and glyph size that AlarmVorschau starts with.
    if (m_font) {
        vorschau.font = m_font->filename;
        vorschau.glyphBreite = m_font->vorschauBreite();
        // A height of zero or less is replaced by 16.
        vorschau.glyphHoehe = m_font->sizey > 0 ? m_font->sizey : 16;
    }
    return vorschau;
}

int TDialogAlarm::zeichenProZeile() const
{
    return vorschauDaten().zeichenProZeile();
}

QImage TDialogAlarm::textbild() const
{
    return vorschauDaten().textbild();
}

void TDialogAlarm::vorschauZeichnen(QPainter &painter) const
{
    // The box sits at 0,0 of its panel, so its geometry in panel coordinates also describes its
    // own drawing area.
    vorschauDaten().zeichnen(painter, PBAlarmView->geometry());
}

bool TDialogAlarm::uebernehmen()
{
    if (!AktAlarm)
        return true;
    // Checked before anything is written: a refused number leaves the whole alarm unchanged and
    // the dialog's input in place.
    const std::optional<int32_t> nummer = zahl(Edit1->text(), 0, tAlarm::MaxIndex);
    if (!nummer) {
        meldung(MsgWarnung, SprachTexte::AlarmDialog::RangeError, Edit1);
        return false;
    }
    AktAlarm->AlarmIndex = static_cast<uint16_t>(*nummer);
    AktAlarm->AlarmText = Edit2->text();
    // An alarm whose font is not in the list keeps its stored name unless the user picks another.
    if (m_font)
        AktAlarm->zeichensatz = m_font->filename;
    QCheckBox *const boxen[] = {CheckBox1, CheckBox2, CheckBox3, CheckBox4};
    for (int i = 0; i < 4; ++i) {
        // Only the four flag bits change, other bits of alarmtyp stay. With flags 1, 2, 4 and 8, a
        // value of 0x15 and only CheckBox2 ticked, bits 1 and 4 are cleared and 2 is set, giving
        // 0x12.
        if (boxen[i]->isChecked())
            AktAlarm->alarmtyp |= Flags[i];
        else
            AktAlarm->alarmtyp &= uint8_t(~Flags[i]);
    }
    return true;
}
