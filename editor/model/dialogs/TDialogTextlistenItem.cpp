/*
 * Edits the text that AktTextItem points to, showing either 16 bit buttons or a number field for
 * its compare value. Vergleichsart and AktTextItem have to be set before the dialog is shown,
 * because the show event picks the input and loads the values from them. The text changes only in
 * uebernehmen, which writes nothing if the number is refused.
 */
#include "TDialogTextlistenItem.h"

#include "MsgInfo.h"
#include "tSprachObjekt.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

tTextListenItem *AktTextItem = nullptr;

TDialogTextlistenItem::TDialogTextlistenItem(QWidget *parent)
    : tSatzDialog(parent, "OKButton", "CancelButton")
{
    setObjectName(QStringLiteral("DialogTextlistenItem"));
    setWindowTitle(QStringLiteral("DialogTextlistenItem"));
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    nurZiffern(Edit2, 5);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    BitGruppe = new QGroupBox(this);
    BitGruppe->setObjectName(QStringLiteral("BitGruppe"));
    auto *bits = new QGridLayout(BitGruppe);
    for (int bit = 0; bit < 16; ++bit) {
        RB[size_t(bit)] = new QRadioButton(BitGruppe);
        RB[size_t(bit)]->setObjectName(QStringLiteral("RB%1").arg(bit, 2, 10, QLatin1Char('0')));
        bits->addWidget(RB[size_t(bit)], 0, bit);
    }
    m_bitLo = new QLabel(BitGruppe);
    m_bitHi = new QLabel(BitGruppe);
    bits->addWidget(m_bitLo, 1, 0, 1, 4, Qt::AlignLeft);
    bits->addWidget(m_bitHi, 1, 12, 1, 4, Qt::AlignRight);
    m_wertLabel = new QLabel(this);
    m_textLabel = new QLabel(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(werkzeugleiste());
    auto *wert = new QHBoxLayout;
    wert->addWidget(m_wertLabel);
    wert->addWidget(Edit2, 1);
    layout->addLayout(wert);
    layout->addWidget(BitGruppe);
    layout->addWidget(m_textLabel);
    layout->addWidget(Edit1);
}

void TDialogTextlistenItem::showEvent(QShowEvent *event)
{
    using namespace SprachTexte;
    setToolTip(text(DialogTextItem::Hint));
    setWindowTitle(text(DialogTextItem::Caption));
    m_wertLabel->setText(text(DialogTextItem::CWert));
    Edit2->setToolTip(text(DialogTextItem::HWert));
    BitGruppe->setTitle(text(DialogTextItem::CBit));
    m_bitLo->setText(text(DialogTextItem::CBitLo));
    m_bitHi->setText(text(DialogTextItem::CBitHi));
    m_textLabel->setText(text(DialogTextItem::CText));
    Edit1->setToolTip(text(DialogTextItem::HText));
    knopfTexte();
    BitGruppe->setVisible(!Vergleichsart);
    Edit2->setVisible(Vergleichsart);
    m_wertLabel->setVisible(Vergleichsart);
    if (AktTextItem) {
        // An exclusive group does not let its checked button be unchecked directly. With
        // exclusivity off, each button can follow the value alone: 4 checks only RB02, and 0 or 6
        // leaves all 16 unchecked, with no button left over from an earlier show.
        for (int bit = 0; bit < 16; ++bit)
            RB[size_t(bit)]->setAutoExclusive(false);
        for (int bit = 0; bit < 16; ++bit)
            RB[size_t(bit)]->setChecked(AktTextItem->vergleichswert == (1u << bit));
        for (int bit = 0; bit < 16; ++bit)
            RB[size_t(bit)]->setAutoExclusive(true);
        Edit2->setText(QString::number(AktTextItem->vergleichswert));
        Edit1->setText(AktTextItem->TextString);
    }
    tSatzDialog::showEvent(event);
}

bool TDialogTextlistenItem::uebernehmen()
{
    if (!AktTextItem)
        return true;
    std::optional<int32_t> wert;
    if (Vergleichsart) {
        // Five digits can still exceed the 16 bits of the compare value, as 70000 does, so the
        // range is checked before anything is stored.
        wert = zahl(Edit2->text(), 0, 65535);
        if (!wert) {
            meldung(MsgWarnung, SprachTexte::DialogTextItem::EWert, Edit2);
            return false;
        }
    } else {
        // The checked button becomes a power of two, from 1 for bit 0 to 32768 for bit 15. With
        // none checked, wert stays empty and the old compare value is kept, while the text is
        // still stored.
        for (int bit = 0; bit < 16; ++bit)
            if (RB[size_t(bit)]->isChecked())
                wert = 1 << bit;
    }
    if (wert)
        AktTextItem->vergleichswert = static_cast<uint16_t>(*wert);
    AktTextItem->TextString = Edit1->text();
    return true;
}
