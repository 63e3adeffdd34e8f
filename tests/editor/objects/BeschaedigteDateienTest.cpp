// Damaged files: records cut off in the middle of their line or with text
// after their closing ")", which every reader reports and keeps nothing of;
// other line ends; sizes no picture has.
#include "../model/Meldungen.h"
#include "TempDir.h"

#include "BildLeser.h"
#include "ObjektTabelle.h"
#include "Zwischenablagetext.h"
#include "tBild.h"

#include "ProjektDatei.h"
#include "tGrafikliste.h"
#include "tProjekt.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The writer hands its lines to a callback, which appends to a local list by reference. That works
// because the list is read only after V7SaveToProjekt has returned.
QStringList projektSaetze(tGrafikobjekt &objekt)
{
    QStringList zeilen;
    objekt.V7SaveToProjekt([&](const QString &z) { zeilen << z; });
    return zeilen;
}

// The first record line of every kind a picture holds, as its writer makes it.
std::vector<std::pair<QString, QString>> objektSaetze()
{
    std::vector<std::pair<QString, QString>> saetze;
    for (const ObjektArt &art : objekt_arten()) {
        // Kinds flagged nurInGruppe are left out, because the tests put each record directly
        // between -Picture and -PictureEnd.
        if (art.nurInGruppe)
            continue;
        std::unique_ptr<tGrafikobjekt> objekt = art.erzeugen();
        // first() needs a non-empty list, so a new kind in objekt_arten() has to write at least
        // one line when freshly created. The pairs keep the table's order.
        saetze.emplace_back(art.tag.toString(), projektSaetze(*objekt).first());
    }
    return saetze;
}

// The ways a good record line is spoilt.
struct Schaden {
    const char *name;
    QString (*anwenden)(const QString &zeile);
};

// For the 22 characters of -Meldung(7;"Pumpe an"), cutInHalf keeps the first 11, -Meldung(7; and
// cutBeforeClose drops just the ")". textAfterClose appends a second record, so the line still
// ends in ")" and a check of the last character alone would not notice the damage.
const Schaden schaeden[] = {
    {"cutInHalf", [](const QString &z) { return z.left(z.size() / 2); }},
    {"cutBeforeClose", [](const QString &z) { return z.chopped(1); }},
    {"textAfterClose", [](const QString &z) { return z + QStringLiteral("-ObjektLine(\"x\")"); }},
};

struct ProjektLaden : ::testing::Test {
    // Runs before every test of the fixture, so before any load. The tests cast the loaded
    // pictures to tBild and rely on that type.
    ProjektLaden() { bild_satzart_anmelden(); }

    std::unique_ptr<tProjekt> laden(const QStringList &zeilen)
    {
        dir.write("Anlage.qvx", (QStringList{"{V7}"} + zeilen).join("\r\n").toUtf8() + "\r\n");
        return ProjektDatei::laden(dir.file("Anlage.qvx"));
    }

    TempDir dir;
    // Collects messages for the whole test, so the loops empty liste before each load. Otherwise a
    // message from the previous case could satisfy the next one.
    Meldungen meldungen;
};

TEST_F(ProjektLaden, EveryObjectKindsSpoiltRecordIsReportedWithItsLineAndNotKept)
{
    for (const auto &[tag, satz] : objektSaetze()) {
        for (const Schaden &schaden : schaeden) {
            SCOPED_TRACE(tag.toStdString() + " " + schaden.name);
            meldungen.liste.clear();
            auto p = laden({"-Picture(1;1;\"B\";0;False;0)", schaden.anwenden(satz), "-PictureEnd"});
            ASSERT_TRUE(p);
            ASSERT_EQ(p->Bilder.size(), 1u);
            EXPECT_TRUE(static_cast<tBild &>(*p->Bilder[0]).bildobjekte.empty());
            EXPECT_TRUE(meldungen.texte().join('#').contains("Zeile 3: ")) << meldungen.texte().join('#').toStdString();
        }
    }
}

// The counterpart to the damage test: the same records, unspoilt, load without a message. This
// shows that the reports there come from the damage and not from the records themselves.
TEST_F(ProjektLaden, EveryObjectKindsRecordAsWrittenLoadsWithoutAMessage)
{
    for (const auto &[tag, satz] : objektSaetze()) {
        SCOPED_TRACE(tag.toStdString());
        meldungen.liste.clear();
        QStringList zeilen{"-Picture(1;1;\"B\";0;False;0)", satz};
        // A group record opens a block, which needs its own end before the picture's end.
        if (tag == QStringLiteral("-Group("))
            zeilen << "-GroupEnd";
        auto p = laden(zeilen << "-PictureEnd");
        ASSERT_TRUE(p);
        if (tag != QStringLiteral("-Group(")) {  // a group without members is reported
            EXPECT_TRUE(meldungen.liste.empty()) << meldungen.texte().join('#').toStdString();
        }
    }
}

TEST_F(ProjektLaden, ProjectRecordsSpoiltAreReportedWithTheirLineAndNotKept)
{
    // The graphic item's picture is there: a good record loads without a word.
    dir.write("Anlage/gruen.bmp", "BM");
    struct Fall {
        const char *name;
        QStringList zeilen;  // the second line is spoilt
        // Counts the entries in the place where the record would land if it were kept.
        size_t (*anzahl)(const tProjekt &p);
    };
    const Fall faelle[] = {
        {"alarm", {";", "-Alarm(3;\"S008X016.FON\";8;5;\"Kessel\")"}, [](const tProjekt &p) { return p.alarme.size(); }},
        {"message", {";", "-Meldung(7;\"Pumpe an\")"}, [](const tProjekt &p) { return p.meldungen.size(); }},
        {"user", {";", "-Benutzer(\"Meier\";\"geheim\";5;2;True;0;True)"},
         [](const tProjekt &p) { return p.Benutzer.size(); }},
        {"variable", {";", "-Variable(1;0;\"Word\";2;1;\"v\";False;0;False)"},
         [](const tProjekt &p) { return p.variablen.size(); }},
        {"graphicItem", {"-GrafikItemList(8;6;\"Lampen\")", "-GrafikItem(1;\"Anlage\\gruen.bmp\";4)", "-GrafikItemListEnd"},
         [](const tProjekt &p) { return p.Grafiklisten.empty() ? 9 : p.Grafiklisten[0]->Items.size(); }},
        {"picture", {";", "-Picture(1;1;\"Bild\";0;False;0)", "-PictureEnd"},
         [](const tProjekt &p) { return p.Bilder.size(); }},
    };
    for (const Fall &fall : faelle) {
        for (const Schaden &schaden : schaeden) {
            SCOPED_TRACE(std::string(fall.name) + " " + schaden.name);
            meldungen.liste.clear();
            // A copy is spoilt, because the intact lines in fall.zeilen are needed for the next
            // damage and for the good load after the loop.
            QStringList zeilen = fall.zeilen;
            zeilen[1] = schaden.anwenden(zeilen[1]);
            auto p = laden(zeilen);
            ASSERT_TRUE(p);
            EXPECT_EQ(fall.anzahl(*p), 0u);
            EXPECT_TRUE(meldungen.texte().join('#').contains("Zeile 3: ")) << meldungen.texte().join('#').toStdString();
        }
        // The undamaged lines must give exactly one entry and no message. Without this check, a
        // record that never loads would also pass the counts of 0 above.
        meldungen.liste.clear();
        auto gut = laden(fall.zeilen);
        EXPECT_EQ(fall.anzahl(*gut), 1u) << fall.name;
        EXPECT_TRUE(meldungen.liste.empty()) << fall.name << meldungen.texte().join('#').toStdString();
    }
}

TEST_F(ProjektLaden, AFileCutInsideAPictureOrListKeepsWhatItReadAndSaysWhereItEnds)
{
    // Only a whole object record is needed here, and its kind does not matter, since the test
    // counts containers and not objects. The index requires at least two kinds in the table.
    const QString linie = objektSaetze()[1].second;
    struct Fall {
        const char *name;
        QStringList zeilen;
        const char *meldung;
    };
    const Fall faelle[] = {
        {"picture", {"-Picture(1;1;\"B\";0;False;0)", linie}, "Zeile 3: die Datei endet hier"},
        {"graphicList", {"-GrafikItemList(8;6;\"Lampen\")", "-GrafikItem(1;\"a.bmp\";0)"},
         "Zeile 3: die Datei endet hier"},
        {"textList", {"-TextList(\"Liste\";1;\"Bit\")", "-Text(\"Aus\";1)"}, "Zeile 3: die Datei endet hier"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        meldungen.liste.clear();
        auto p = laden(fall.zeilen);
        ASSERT_TRUE(p);
        // Each case opens a single container of one sort, so the sum over the three lists is 1
        // exactly when that container was kept.
        EXPECT_EQ(p->Bilder.size() + p->Grafiklisten.size() + p->TextListen.size(), 1u);
        EXPECT_TRUE(meldungen.texte().join('#').contains(fall.meldung)) << meldungen.texte().join('#').toStdString();
    }
}

// The project text as the editor writes it.
QStringList gespeichert(tProjekt &p)
{
    QStringList zeilen;
    p.V7SaveToProjekt([&](const QString &z) { zeilen << z; });
    return zeilen;
}

TEST_F(ProjektLaden, TheDemoWithCrOrLfLineEndsLoadsWhole)
{
    QFile demo(QStringLiteral(QVX_DATA_DIR "/demos/Demo.qvx"));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    const QByteArray crlf = demo.readAll();
    // Without this check, a demo file that already had other line ends would pass through the
    // replacement unchanged, and the test would prove nothing.
    ASSERT_TRUE(crlf.contains("\r\n"));
    // This copy lies in a folder without the pictures, so its load may report them missing. Those
    // messages are cleared before the loads that count.
    auto original = ProjektDatei::laden(dir.write("crlf/Demo.qvx", crlf));
    ASSERT_TRUE(original);
    ASSERT_FALSE(original->Bilder.empty());
    const QStringList erwartet = gespeichert(*original);
    // With its pictures, which a load misses otherwise.
    const QDir bilder(QStringLiteral(QVX_DATA_DIR "/demos/Demo"));
    for (const QString &name : bilder.entryList(QDir::Files)) {
        QFile bild(bilder.filePath(name));
        ASSERT_TRUE(bild.open(QIODevice::ReadOnly));
        dir.write(QStringLiteral("anders/Demo/") + name, bild.readAll());
    }
    for (const char *ende : {"\r", "\n"}) {
        // Comparing with a QByteArray compares the characters; two const char pointers would only
        // compare addresses.
        SCOPED_TRACE(ende == QByteArray("\r") ? "cr" : "lf");
        meldungen.liste.clear();
        QByteArray anders = crlf;
        anders.replace("\r\n", ende);
        auto p = ProjektDatei::laden(dir.write(QStringLiteral("anders/Demo.qvx"), anders));
        ASSERT_TRUE(p);
        EXPECT_TRUE(meldungen.liste.empty()) << meldungen.texte().join('#').toStdString();
        EXPECT_EQ(p->Bilder.size(), original->Bilder.size());
        // The saved text must match that of the CRLF load line for line, which covers the content
        // as well as the number of pictures.
        EXPECT_EQ(gespeichert(*p), erwartet);
    }
}

TEST_F(ProjektLaden, AGraphicListOfASizeNoPictureHasIsRefusedAndItsObjectsStayOverThreeSaves)
{
    // The object refers to the list "P", which is refused below, so it has to survive with a name
    // that leads nowhere.
    const QString objekt = R"(-ObjektGrafikListe("";0;0;0;400;200;440;240;"P";True;False;2;0;False;0;False;0;True))";
    for (const char *groesse : {"-1;-1", "2147483647;2147483647", "0;40000"}) {
        SCOPED_TRACE(groesse);
        meldungen.liste.clear();
        auto p = laden({"-GrafikItemList(" + QString::fromLatin1(groesse) + ";\"P\")", "-GrafikItem(0;\"a.bmp\";0)",
                        "-GrafikItemListEnd", "-Picture(1;1;\"B\";0;False;0)", objekt, "-PictureEnd"});
        ASSERT_TRUE(p);
        EXPECT_TRUE(p->Grafiklisten.empty());
        EXPECT_TRUE(meldungen.texte().join('#').contains("Zeile 2: ")) << meldungen.texte().join('#').toStdString();
        // Each pass saves, looks for the object's record character for character, writes the text
        // back and loads it again. A loss that appears only after a reload shows up in a later
        // pass.
        for (int speichern = 0; speichern < 3; ++speichern) {
            const QStringList text = gespeichert(*p);
            EXPECT_TRUE(text.contains(objekt)) << speichern;
            // The saved text is written as it stands, without laden(), which would put a second
            // "{V7}" before it.
            dir.write("Anlage.qvx", text.join("\r\n").toUtf8() + "\r\n");
            p = ProjektDatei::laden(dir.file("Anlage.qvx"));
            ASSERT_TRUE(p);
        }
    }
}

TEST(Zwischenablage, EveryObjectKindsSpoiltRecordIsReportedWithItsLineAndNotKept)
{
    for (const auto &[tag, satz] : objektSaetze()) {
        for (const Schaden &schaden : schaeden) {
            SCOPED_TRACE(tag.toStdString() + " " + schaden.name);
            const QString text = Zwischenablagekopf.toString() + "\r\n" + schaden.anwenden(satz) + "\r\n";
            const Zwischenablageinhalt inhalt = zwischenablage_lesen(text);
            EXPECT_TRUE(inhalt.objekte.empty());
            ASSERT_FALSE(inhalt.fehlerzeilen.empty());
            EXPECT_EQ(inhalt.fehlerzeilen.front(), 2);
            EXPECT_TRUE(zwischenablage_bericht(inhalt).contains("Zeile 2: "));
        }
    }
}

} // namespace
