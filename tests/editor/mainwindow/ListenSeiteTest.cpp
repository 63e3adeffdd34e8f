/*
 * Drives a ListenSeite through a small subclass that supplies the cells, the comparison, the
 * deletion rule and the removal of records. The tests select rows and call loeschen, or send the
 * header's click signal, and then read the rows back from the model. A message handler in the
 * fixture answers the delete question with a value the test can change. The records belong to the
 * subclass while the page's rows refer to them, so both sides are checked after a deletion or a
 * sort.
 */
#include "ListenSeite.h"

#include "MsgInfo.h"     // editor/model
#include "SprachText.h"  // editor/model
#include "tDummy.h"      // editor/model

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr SprachText Frage{"Programm", "CQueryDeleteBild", "Selektierte Bilder wirklich löschen ?"};

// A page over numbered records; odd numbers are in use and stay.
class ZahlenSeite : public ListenSeite {
public:
    // The sort column is held by reference. The page writes the clicked column back into the
    // caller's variable, which must outlive the page.
    ZahlenSeite(QWidget *seite, int32_t &spalte)
        : ListenSeite(seite, "Panel", "zahlen", 2, spalte)
    {
    }
    std::vector<std::unique_ptr<tDummy>> saetze;
    bool ungeradeBleiben = false;

    // Each record is stored before its row is appended, since the row gets only a raw pointer. The
    // datatype field serves as the record's number, counted from 1, so row 0 holds number 1.
    void fuellen(int anzahl)
    {
        for (int i = 0; i < anzahl; ++i) {
            saetze.push_back(std::make_unique<tDummy>(SatzListe));
            saetze.back()->datatype = satztyp(i + 1);
            zeileAnhaengen(saetze.back().get());
        }
    }

protected:
    QStringList zellen(tGrundObjekt *satz) const override
    {
        const int n = satz->datatype;
        return {QString::number(n), n % 2 ? QStringLiteral("a") : QStringLiteral("B")};
    }
    int vergleich(int spalte, int a, int b) const override
    {
        // Numbers are compared by value, since as text "10" would sort before "2".
        return spalte == 0 ? zahlVergleich(spalte, a, b) : textVergleich(spalte, a, b);
    }
    bool loeschbar(tGrundObjekt *satz) const override { return !ungeradeBleiben || satz->datatype % 2 == 0; }
    void entfernen(tGrundObjekt *satz) override
    {
        // Erasing the owner destroys the record, so satz must not be used after this.
        std::erase_if(saetze, [satz](const auto &s) { return s.get() == satz; });
    }
};

class ListenSeiteTest : public ::testing::Test {
protected:
    ListenSeiteTest()
    {
        // The answer is read when the question comes, so a test can change it between two
        // deletions.
        vorher = setMsgInfoHandler([this](uint8_t, uint8_t, const QString &) { return antwort; });
    }
    ~ListenSeiteTest() override { setMsgInfoHandler(vorher); }

    QStringList spalte0() const
    {
        QStringList t;
        for (int r = 0; r < seite.zeilen(); ++r)
            t << seite.modell->item(r, 0)->text();
        return t;
    }

    QWidget eltern;
    int32_t columnToSort = -1;
    // Declared after eltern and columnToSort, because it uses both while being built and has to be
    // destroyed before them.
    ZahlenSeite seite{&eltern, columnToSort};
    backinfo antwort = j_bk;
    MsgInfoHandler vorher;
};

TEST_F(ListenSeiteTest, DeletingRowsSelectsTheRowsThatTakeTheirPlace)
{
    seite.fuellen(8);
    seite.auswaehlen(1);
    // The false adds row 4 to the selection instead of replacing row 1.
    seite.auswaehlen(4, false);
    EXPECT_TRUE(seite.loeschen(Frage));
    EXPECT_EQ(spalte0(), (QStringList{"1", "3", "4", "6", "7", "8"}));
    // Numbers 2 and 5 are gone from rows 1 and 4. Number 3 moved up into row 1, and 6 into row 3,
    // because one row above it was deleted too.
    EXPECT_EQ(seite.ausgewaehlt(), (QList<int>{1, 3}));
    EXPECT_EQ(seite.saetze.size(), 6u);
}

TEST_F(ListenSeiteTest, DeletingTheLastRowSelectsTheOneBefore)
{
    seite.fuellen(3);
    seite.auswaehlen(2);
    seite.loeschen(Frage);
    // Nothing moves up into row 2, so the selection falls back to row 1.
    EXPECT_EQ(seite.ausgewaehlt(), QList<int>{1});
}

TEST_F(ListenSeiteTest, RecordsInUseStayAndNoMeansNothing)
{
    seite.fuellen(4);
    seite.auswaehlen(0);
    seite.auswaehlen(1, false);
    antwort = n_bk;
    EXPECT_FALSE(seite.loeschen(Frage));
    EXPECT_EQ(seite.zeilen(), 4);
    antwort = j_bk;
    seite.ungeradeBleiben = true;
    // Rows 0 and 1 are still selected after the refusal. Number 1 is odd and stays, number 2 goes,
    // and removing just part of the selection still returns true.
    EXPECT_TRUE(seite.loeschen(Frage));
    EXPECT_EQ(spalte0(), (QStringList{"1", "3", "4"}));
}

TEST_F(ListenSeiteTest, SortsNumbersByValueAndTextsByCharacterCode)
{
    seite.fuellen(10);
    seite.liste->header()->sectionClicked(1);
    EXPECT_EQ(columnToSort, 1);
    // "B" (even numbers) before "a", each group in its former order.
    EXPECT_EQ(spalte0().first(), QStringLiteral("2"));
    // Equal cells keep their order: 2, 4, 6, 8, 10 and then 1, 3, 5, 7, 9. An unstable sort could
    // end on another odd number.
    EXPECT_EQ(spalte0().last(), QStringLiteral("9"));
    seite.liste->header()->sectionClicked(0);
    EXPECT_EQ(spalte0(), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    ASSERT_EQ(seite.saetze.size(), 10u);
    // A row has to take its record along when sorted. After two sorts, row 9 must again lead to
    // the tenth record.
    EXPECT_EQ(seite.satz(9), seite.saetze[9].get());
}

TEST(ListenSeite, CopyNameReplacesThePlaceholder)
{
    EXPECT_EQ(ListenSeite::kopieName(QStringLiteral("Haupt")), QStringLiteral("Kopie von Haupt"));
}

} // namespace
