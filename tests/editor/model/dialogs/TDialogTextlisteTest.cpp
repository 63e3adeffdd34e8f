/*
 * Drives the dialog for a text list and the one for a single text in it. They edit the objects
 * behind AktTextliste and AktTextItem, which the fixtures set beforehand and clear afterwards. A
 * list compares either by bit, where each value is a mask with one bit set, or by number from 0 to
 * 65535; false stands for the first mode and true for the second. In the list tests a callback
 * takes the place of the item dialog, so adding and editing run without a second window.
 */
#include "TDialogTextliste.h"
#include "TDialogTextlistenItem.h"

#include "Arbeitsplatz.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

namespace {

// The list dialog with the item dialog answered by `antwort`.
class Textlistendialog : public TDialogTextliste {
public:
    // The callback may change the item and returns whether it was confirmed. By default it
    // confirms without a change.
    std::function<bool(tTextListenItem &, bool)> antwort = [](tTextListenItem &, bool) { return true; };
    std::vector<bool> modi;

protected:
    // The list dialog must point AktTextItem at the text in question before it calls this, because
    // the callback receives that object.
    bool textDialog(bool nachWert) override
    {
        modi.push_back(nachWert);
        return antwort(*AktTextItem, nachWert);
    }
};

class TextlisteDialogTest : public Arbeitsplatz {
protected:
    TextlisteDialogTest()
    {
        m_liste.ListenName = QStringLiteral("Ventile");
        AktTextliste = &m_liste;
    }
    ~TextlisteDialogTest() override { AktTextliste = nullptr; }

    void text(const QString &t, uint16_t wert)
    {
        m_liste.TextItems.push_back(std::make_unique<tTextListenItem>());
        m_liste.TextItems.back()->TextString = t;
        m_liste.TextItems.back()->vergleichswert = wert;
    }

    static QStringList spalte(const QTreeWidget *liste, int nummer)
    {
        QStringList texte;
        for (int i = 0; i < liste->topLevelItemCount(); ++i)
            texte << liste->topLevelItem(i)->text(nummer);
        return texte;
    }

    tTextliste m_liste;
};

TEST_F(TextlisteDialogTest, CaptionsOfCompareValues)
{
    // The caption names the bit position, padded to two places: 512 is 2 to the power of 9 and
    // gives "Bit  9". The value 3 has two bits set, so it has no caption in a bit list.
    EXPECT_EQ(TDialogTextliste::wertText(1, false), "Bit  0");
    EXPECT_EQ(TDialogTextliste::wertText(512, false), "Bit  9");
    EXPECT_EQ(TDialogTextliste::wertText(32768, false), "Bit 15");
    EXPECT_EQ(TDialogTextliste::wertText(3, false), "");
    EXPECT_EQ(TDialogTextliste::wertText(3, true), "3");
}

TEST_F(TextlisteDialogTest, NewTextsTakeTheNextFreeValueAndLockTheMode)
{
    // The values 1, 2 and 8 occupy bits 0, 1 and 3. The next new text must fill the gap with 4,
    // which is bit 2, and not continue with 16.
    text(QStringLiteral("a"), 1);
    text(QStringLiteral("b"), 2);
    text(QStringLiteral("d"), 8);
    Textlistendialog d;
    d.show();
    EXPECT_EQ(d.Edit1->text(), "Ventile");
    EXPECT_EQ(d.ComboBox1->currentText(), "BIT-Orientiert");
    // The mode is locked while the list holds texts, as their values were assigned under it.
    EXPECT_FALSE(d.ComboBox1->isEnabled());
    EXPECT_EQ(spalte(d.ListView1, 0), (QStringList{"Bit  0", "Bit  1", "Bit  3"}));
    d.neuerText();
    ASSERT_EQ(m_liste.TextItems.size(), 4u);
    EXPECT_EQ(m_liste.TextItems[3]->vergleichswert, 4);
    EXPECT_EQ(m_liste.TextItems[3]->TextString, "neuer Text");
    EXPECT_EQ(d.modi, std::vector<bool>{false});
    EXPECT_EQ(d.ListView1->selectedItems().size(), 1);
    EXPECT_EQ(d.ListView1->selectedItems().first()->text(0), "Bit  2");

    // A refused item dialog must remove the text again that neuerText() had created for it, so the
    // count stays at four.
    d.antwort = [](tTextListenItem &, bool) { return false; };
    d.neuerText();
    EXPECT_EQ(m_liste.TextItems.size(), 4u);
}

TEST_F(TextlisteDialogTest, DeletingTheLastTextFreesTheModeAndOKTakesNameAndMode)
{
    text(QStringLiteral("a"), 1);
    Textlistendialog d;
    d.show();
    // textLoeschen() works on the selected rows, so one is selected first.
    d.ListView1->topLevelItem(0)->setSelected(true);
    d.textLoeschen();
    EXPECT_TRUE(m_liste.TextItems.empty());
    EXPECT_TRUE(d.ComboBox1->isEnabled());
    // Index 1 is comparison by number, which OK stores as vergleichsart true. The box can be
    // changed again because the list is now empty.
    d.ComboBox1->setCurrentIndex(1);
    d.Edit1->setText(QStringLiteral("Stufen"));
    d.ok();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(m_liste.ListenName, "Stufen");
    EXPECT_TRUE(m_liste.vergleichsart);
}

TEST_F(TextlisteDialogTest, CopyingAppendsCopiesWithFreeValues)
{
    // In a list compared by number, 0 is a valid value too. With 0 and 1 taken, the two copies
    // receive 2 and 3, in the order of their originals.
    m_liste.vergleichsart = true;
    text(QStringLiteral("Aus"), 0);
    text(QStringLiteral("Ein"), 1);
    Textlistendialog d;
    d.show();
    d.ListView1->topLevelItem(0)->setSelected(true);
    d.ListView1->topLevelItem(1)->setSelected(true);
    d.textKopieren();
    ASSERT_EQ(m_liste.TextItems.size(), 4u);
    EXPECT_EQ(m_liste.TextItems[2]->TextString, "Kopie von Aus");
    EXPECT_EQ(m_liste.TextItems[2]->vergleichswert, 2);
    EXPECT_EQ(m_liste.TextItems[3]->vergleichswert, 3);
    EXPECT_EQ(spalte(d.ListView1, 1), (QStringList{"Aus", "Ein", "Kopie von Aus", "Kopie von Ein"}));
}

TEST_F(TextlisteDialogTest, SortingABitListPutsBit9BeforeBit10)
{
    // The texts are entered as bits 10, 9 and 11, and their alphabetical order differs from the
    // bit order, so sorting by either column gives its own result.
    text(QStringLiteral("zehn"), 1024);
    text(QStringLiteral("neun"), 512);
    text(QStringLiteral("elf"), 2048);
    Textlistendialog d;
    d.show();
    d.sortieren(0);
    // The padding blank puts "Bit  9" before "Bit 10" even when captions are compared as text.
    EXPECT_EQ(spalte(d.ListView1, 0), (QStringList{"Bit  9", "Bit 10", "Bit 11"}));
    d.sortieren(1);
    EXPECT_EQ(spalte(d.ListView1, 1), (QStringList{"elf", "neun", "zehn"}));
}

TEST_F(TextlisteDialogTest, EditingRefreshesTheRow)
{
    text(QStringLiteral("alt"), 1);
    Textlistendialog d;
    // The callback changes the item behind the dialog's back, so the row shows the new text and
    // bit 2 only if it is filled again afterwards.
    d.antwort = [](tTextListenItem &item, bool) {
        item.TextString = QStringLiteral("neu");
        item.vergleichswert = 4;
        return true;
    };
    d.show();
    d.textAendern();  // nothing selected: nothing happens
    EXPECT_EQ(m_liste.TextItems[0]->TextString, "alt");
    d.ListView1->topLevelItem(0)->setSelected(true);
    d.textAendern();
    EXPECT_EQ(spalte(d.ListView1, 0), QStringList{"Bit  2"});
    EXPECT_EQ(spalte(d.ListView1, 1), QStringList{"neu"});
}

class TextItemDialogTest : public Arbeitsplatz {
protected:
    TextItemDialogTest() { AktTextItem = &m_item; }
    ~TextItemDialogTest() override { AktTextItem = nullptr; }
    tTextListenItem m_item;
};

TEST_F(TextItemDialogTest, ABitListChoosesOneOfSixteenBits)
{
    m_item.vergleichswert = 8;
    m_item.TextString = QStringLiteral("drei");
    TDialogTextlistenItem d;
    // The mode has to be set before show(), as it decides whether the bit buttons or the number
    // field appears.
    d.Vergleichsart = false;
    d.show();
    EXPECT_TRUE(d.BitGruppe->isVisible());
    EXPECT_FALSE(d.Edit2->isVisible());
    // 8 is 2 to the power of 3, so button 3 is checked. In the other direction button 15 gives
    // 32768, the highest bit of a 16-bit value.
    EXPECT_TRUE(d.RB[3]->isChecked());
    EXPECT_EQ(d.RB[15]->objectName(), "RB15");
    d.RB[15]->setChecked(true);
    d.Edit1->setText(QStringLiteral("fünfzehn"));
    d.ok();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(m_item.vergleichswert, 32768);
    EXPECT_EQ(m_item.TextString, "fünfzehn");
}

TEST_F(TextItemDialogTest, AValueListRefusesValuesBeyond16Bits)
{
    m_item.vergleichswert = 3;
    TDialogTextlistenItem d;
    d.Vergleichsart = true;
    d.show();
    EXPECT_FALSE(d.BitGruppe->isVisible());
    EXPECT_EQ(d.Edit2->text(), "3");
    // The first entry exceeds 65535 and the second is no number at all. Both leave the dialog open
    // and the item at 3.
    for (const char *falsch : {"70000", ""}) {
        m_meldungen.clear();
        d.Edit2->setText(QString::fromLatin1(falsch));
        d.ok();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(m_meldungen, QStringList{"Der Referenzwert muss eine Zahl von 0 bis 65535 sein !"});
        EXPECT_EQ(m_item.vergleichswert, 3);
    }
    // After two refusals the same dialog still accepts a correct entry, here the largest one
    // allowed.
    d.Edit2->setText(QStringLiteral("65535"));
    d.ok();
    EXPECT_EQ(m_item.vergleichswert, 65535);
}

} // namespace
