/*
 * Builds picture lists in memory, writes them as project lines and target lines, and reads the
 * project lines back to compare the fields. Register supplies the bitmap numbers to a GrafikBezug
 * that both writers share, and the project save runs before the target write on that same object.
 * Other cases feed hand-written lines through a line reader to pin the limits, the end of a list
 * and the handling of damaged entries. The check and the copying work on real picture files in a
 * temporary folder.
 */
#include "tGrafikliste.h"

#include "MsgInfo.h"
#include "SatzZeilen.h"
#include "TempDir.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

std::unique_ptr<tGrafikliste> liste(const QString &name, int32_t b, int32_t h,
                                    std::initializer_list<std::pair<QString, uint16_t>> symbole)
{
    auto l = std::make_unique<tGrafikliste>();
    l->Name = name;
    l->breite = b;
    l->hoehe = h;
    for (const auto &[datei, wert] : symbole) {
        l->Items.push_back(std::make_unique<tGrafikItem>());
        l->Items.back()->ObjektName = datei;
        l->Items.back()->vergleichswert = wert;
    }
    return l;
}

// A bitmap list that hands out numbers from 7 on, one per file and size.
struct Register {
    // The position in this list decides the number: the first entry is 7, the second 8. Entries
    // must not be removed or reordered while a GrafikBezug uses them.
    QStringList eintraege;
    GrafikBezug::Registrieren registrieren()
    {
        // The lambda keeps a pointer to this Register, so the Register must outlive the
        // GrafikBezug it is handed to.
        return [this](const QString &datei, int32_t dx, int32_t dy, int32_t) {
            const QString eintrag = datei + QStringLiteral("@%1x%2").arg(dx).arg(dy);
            // The same file at the same size gets its old number back. Another size makes another
            // key, as in "x.bmp@1x1" and "x.bmp@4x3". The entry is added before indexOf runs, so
            // indexOf always finds it.
            if (!eintraege.contains(eintrag))
                eintraege << eintrag;
            return int32_t(7 + eintraege.indexOf(eintrag));
        };
    }
};

// Both arguments are taken by non-const reference because saving may change them; the record test
// relies on the numbers being stored in the items.
QStringList speichern(tGrafikliste &l, GrafikBezug &bezug)
{
    QStringList zeilen;
    l.speichern([&](const QString &z) { zeilen << z; }, bezug);
    return zeilen;
}

QStringList zielSchreiben(tGrafikliste &l, const GrafikBezug &bezug)
{
    QStringList zeilen;
    l.zielSchreiben([&](const QString &z) { zeilen << z; }, bezug);
    return zeilen;
}

void bmp(const TempDir &dir, const QString &name, QColor farbe)
{
    QImage bild(4, 3, QImage::Format_RGB32);
    bild.fill(farbe);
    // QImage::save creates no missing folders, so the empty file written first has to bring
    // subfolders such as "Anlage" with it. The save then replaces its content.
    dir.write(name, {});
    // A failed ASSERT leaves just this helper; the calling test goes on without its picture.
    ASSERT_TRUE(bild.save(dir.file(name), "BMP"));
}

TEST(tGrafikliste, TableOfRecords)
{
    struct Fall {
        const char *name;
        std::unique_ptr<tGrafikliste> liste;
        QStringList projekt;
        QStringList ziel;
    };
    // A project entry carries the compare value, the file name and the bitmap number, while the
    // target entry drops the file name. The second row puts ";", ")" and quotes into the name:
    // inside a quoted field the first two stay as they are and a quote is doubled. Its 65535 is
    // the largest uint16_t.
    Fall faelle[] = {
        {"two_symbols",
         liste(QStringLiteral("Pumpe"), 64, 40, {{QStringLiteral("Anlage\\aus.bmp"), 0}, {QStringLiteral("Anlage\\an.jpg"), 1}}),
         {"-GrafikItemList(64;40;\"Pumpe\")", "-GrafikItem(0;\"Anlage\\aus.bmp\";7)",
          "-GrafikItem(1;\"Anlage\\an.jpg\";8)", "-GrafikItemListEnd"},
         {"-(GrafikItemList;64;40;\"Pumpe\")", "-(GrafikItem;0;7)", "-(GrafikItem;1;8)", "-(GrafikItemListEnd)"}},
        {"name_with_separators",
         liste(QStringLiteral("a;b) \"c\""), 1, 1, {{QStringLiteral("x.bmp"), 65535}}),
         {"-GrafikItemList(1;1;\"a;b) \"\"c\"\"\")", "-GrafikItem(65535;\"x.bmp\";7)", "-GrafikItemListEnd"},
         {"-(GrafikItemList;1;1;\"a;b) \"\"c\"\"\")", "-(GrafikItem;65535;7)", "-(GrafikItemListEnd)"}},
        {"empty_list", liste(QStringLiteral("leer"), 10, 20, {}),
         {"-GrafikItemList(10;20;\"leer\")", "-GrafikItemListEnd"},
         {"-(GrafikItemList;10;20;\"leer\")", "-(GrafikItemListEnd)"}},
    };
    for (Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        // A new Register per row starts the numbering at 7 again, which the expected lines of each
        // row count on.
        Register reg;
        // With an empty bitmap folder the file names are expected back unchanged, although no such
        // pictures were created.
        GrafikBezug bezug(BitmapOrdner({}, {}), reg.registrieren());
        EXPECT_EQ(speichern(*fall.liste, bezug), fall.projekt);
        EXPECT_EQ(zielSchreiben(*fall.liste, bezug), fall.ziel);

        tGrafikliste gelesen;
        ASSERT_TRUE(zurueckLesen(gelesen, fall.projekt));
        EXPECT_EQ(gelesen.Name, fall.liste->Name);
        EXPECT_EQ(gelesen.breite, fall.liste->breite);
        EXPECT_EQ(gelesen.hoehe, fall.liste->hoehe);
        // The loop below indexes both lists with the same i, so a differing size has to stop the
        // test here.
        ASSERT_EQ(gelesen.Items.size(), fall.liste->Items.size());
        for (size_t i = 0; i < gelesen.Items.size(); ++i) {
            EXPECT_EQ(gelesen.Items[i]->ObjektName, fall.liste->Items[i]->ObjektName);
            EXPECT_EQ(gelesen.Items[i]->vergleichswert, fall.liste->Items[i]->vergleichswert);
            // The line read back holds 7 for the first entry, and liste() never sets HCDNummer.
            // The two agree only if speichern has stored the assigned number in the item.
            EXPECT_EQ(gelesen.Items[i]->HCDNummer, fall.liste->Items[i]->HCDNummer);
        }
    }
}

TEST(tGrafikliste, ANewListAndEntryHaveTheDefaults)
{
    const tGrafikliste l;
    EXPECT_EQ(l.datatype, SatzListe);
    EXPECT_EQ(l.breite, 0);
    EXPECT_EQ(l.hoehe, 0);
    const tGrafikItem i;
    EXPECT_EQ(i.ObjektName, "Grafikitem");
    EXPECT_EQ(i.HCDNummer, 0);
}

TEST(tGrafikliste, TheListEndsAtItsEndLineAtEOFOrAtTheEndOfTheFile)
{
    struct Fall {
        const char *name;
        // The lines after the head line; the head itself goes in as the first argument of
        // V7LoadFromProjekt.
        QStringList rest;
        bool vollstaendig;  // false: the file was cut off, which is reported
    };
    const Fall faelle[] = {
        {"endLine", {"-GrafikItem(1;\"a.bmp\";0)", "", "-GrafikItemListEnd", "x"}, true},
        {"eof", {"-GrafikItem(1;\"a.bmp\";0)", "EOF", "x"}, true},
        {"endOfFile", {"-GrafikItem(1;\"a.bmp\";0)"}, false},
    };
    for (const Fall &fall : faelle) {
        tGrafikliste l;
        int gelesen = 0;
        EXPECT_EQ(l.V7LoadFromProjekt(QStringLiteral("-GrafikItemList(5;6;\"n\")"), zeilenLeser(fall.rest, &gelesen)),
                  fall.vollstaendig)
            << fall.name;
        EXPECT_EQ(l.Items.size(), 1u) << fall.name;
        // In the first case the entry, the blank line and the end line make three reads, so the
        // "x" behind them stays for whoever reads next. The blank line neither adds an entry nor
        // makes the load fail.
        EXPECT_LE(gelesen, 3) << fall.name;
    }
}

TEST(tGrafikliste, SizesNoPictureHasAndBitmapNumbersOutOfRangeAreRefused)
{
    const char *listen[] = {"-GrafikItemList(-1;-1;\"n\")", "-GrafikItemList(2147483647;6;\"n\")",
                            "-GrafikItemList(5;32768;\"n\")"};
    for (const char *zeile : listen) {
        tGrafikliste l;
        // The end line is supplied, so a false result comes from the size and not from a list that
        // was cut off.
        EXPECT_FALSE(l.V7LoadFromProjekt(QString::fromUtf8(zeile), zeilenLeser({"-GrafikItemListEnd"}))) << zeile;
        // In the third head line the width 5 is valid by itself, yet it must not be stored when
        // the height 32768 is refused.
        EXPECT_EQ(l.breite, 0) << zeile;
    }
    const char *eintraege[] = {"-GrafikItem(1;\"a.bmp\";-1)", "-GrafikItem(1;\"a.bmp\";2147483647)",
                               "-GrafikItem(-1;\"a.bmp\";1)"};
    for (const char *zeile : eintraege) {
        tGrafikItem i;
        EXPECT_FALSE(i.V7LoadFromProjekt(QString::fromUtf8(zeile), {})) << zeile;
    }
    tGrafikliste l;
    // 32767 is the largest size accepted, one below the 32768 refused above, and 0 is allowed as
    // well.
    EXPECT_TRUE(l.V7LoadFromProjekt(QStringLiteral("-GrafikItemList(32767;0;\"n\")"), zeilenLeser({"-GrafikItemListEnd"})));
}

TEST(tGrafikliste, ADamagedEntryIsReportedAndTheOthersAreKept)
{
    std::vector<ListenLeser::Fehler> fehler;
    const LadeProcedure lade =
        zeilenLeser({"-GrafikItem(1;\"a.bmp\";0)", "-GrafikItem(x;\"b.bmp\";0)", "-GrafikItem(2;\"c.bmp\";3)",
                     "-GrafikItemListEnd"});
    // Going through a ListenLeser instead of V7LoadFromProjekt shows the kind of each error and
    // not just the overall result.
    ListenLeser leser(lade, tGrafikliste::endeZeilen(), [&](ListenLeser::Fehler art) { fehler.push_back(art); });
    tGrafikliste l;
    EXPECT_FALSE(l.lesen(QStringLiteral("-GrafikItemList(5;6;\"n\")"), leser));
    EXPECT_EQ(fehler, std::vector<ListenLeser::Fehler>{ListenLeser::Beschaedigt});
    ASSERT_EQ(l.Items.size(), 2u);
    // The second entry kept is "c.bmp" with number 3, so reading went on behind the damaged line.
    EXPECT_EQ(l.Items[1]->HCDNummer, 3);
}

TEST(tGrafikliste, TheCheckReportsAMissingPictureAndAnEmptyList)
{
    TempDir dir;
    bmp(dir, QStringLiteral("Anlage/da.bmp"), Qt::red);
    const BitmapOrdner ordner(dir.path(), QStringLiteral("Anlage"));
    QStringList bericht;
    const BackinfoProcedure info = [&](int32_t level, const QString &z) { bericht << QString::number(level) + z; };

    EXPECT_TRUE(liste(QStringLiteral("gut"), 8, 8, {{QStringLiteral("Anlage\\da.bmp"), 0}})->pruefen(2, info, ordner));
    EXPECT_TRUE(bericht.isEmpty());
    EXPECT_FALSE(liste(QStringLiteral("fehlt"), 8, 8,
                       {{QStringLiteral("Anlage\\da.bmp"), 0}, {QStringLiteral("Anlage\\weg.bmp"), 3}})
                     ->pruefen(2, info, ordner));
    // The digit in front is the level: the list reports at the 2 it was given, its entry two
    // deeper at 4 and ahead of the list's own line. [3] is the compare value of the missing
    // picture.
    EXPECT_EQ(bericht, (QStringList{"4GrafikItem [3] Datei \"Anlage\\weg.bmp\" nicht gefunden!",
                                    "2Grafikiste [fehlt] Fehler in Grafikelement vorhanden."}));
    bericht.clear();
    EXPECT_FALSE(liste(QStringLiteral("leer"), 8, 8, {})->pruefen(2, info, ordner));
    EXPECT_EQ(bericht, QStringList{"2Grafikiste [leer] keine Grafikelemente vorhanden."});
}

TEST(tGrafikliste, SavingCopiesThePicturesIntoTheBitmapFolderOnce)
{
    TempDir dir;
    bmp(dir, QStringLiteral("Bilder/pumpe.bmp"), Qt::green);
    auto l = liste(QStringLiteral("p"), 4, 3, {{dir.file(QStringLiteral("Bilder/pumpe.bmp")), 0}});
    Register reg;
    GrafikBezug bezug(BitmapOrdner(dir.path() + QStringLiteral("/Projekt"), QStringLiteral("Anlage")),
                      reg.registrieren());
    dir.write(QStringLiteral("Projekt/Anlage.qvx"), "{V7}\r\n");
    const QStringList erste = speichern(*l, bezug);
    // Index 0 is the head line. The absolute source path has become a name relative to the
    // project, with a backslash.
    EXPECT_EQ(erste[1], "-GrafikItem(0;\"Anlage\\pumpe.bmp\";7)");
    EXPECT_EQ(dir.read(QStringLiteral("Projekt/Anlage/pumpe.bmp")), dir.read(QStringLiteral("Bilder/pumpe.bmp")));
    // The second save must neither copy the picture under a new name nor take a new number, since
    // either would change these lines.
    EXPECT_EQ(speichern(*l, bezug), erste);
    EXPECT_TRUE(bezug.fehler().isEmpty());
    EXPECT_EQ(reg.eintraege, QStringList{"Anlage\\pumpe.bmp@4x3"});
}

TEST(tGrafikliste, ACopyOwnsCopiesOfTheEntriesAndFreeValues)
{
    auto original = liste(QStringLiteral("a"), 4, 3,
                          {{QStringLiteral("a.bmp"), 0}, {QStringLiteral("b.bmp"), 1}, {QStringLiteral("c.bmp"), 3}});
    original->Index = 5;
    tGrafikliste kopie(*original);
    // If the copy shared its items with the original, this new name would show up there too.
    kopie.Items[0]->ObjektName = QStringLiteral("z.bmp");
    EXPECT_EQ(original->Items[0]->ObjektName, "a.bmp");
    EXPECT_EQ(kopie.Index, 5);
    // The values 0, 1 and 3 are taken, so the smallest gap is 2. An empty list starts at 0, as the
    // last line of the test shows.
    EXPECT_EQ(kopie.freier_grafikwert(), 2);
    tGrafikliste zugewiesen;
    zugewiesen = kopie;
    EXPECT_EQ(zugewiesen.Items.size(), 3u);
    EXPECT_NE(zugewiesen.Items[0].get(), kopie.Items[0].get());
    EXPECT_EQ(tGrafikliste().freier_grafikwert(), 0);
}

} // namespace
