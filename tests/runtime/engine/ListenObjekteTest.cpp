// The text-list and graphic-list objects: their records, the entry of the
// PLC value, the choice by keys with its write and journal entry, and the
// touch drop-down list (size, placement, scrolling, rows hit at their pitch).
#include "TTextListenObjekt.h"
#include "tBitmapListe.h"

#include "EingabeUmgebung.h"
#include "FontTestOrdner.h"
#include "tProjekt.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace qvx::rt;

namespace {

constexpr uint16_t Vorher = tListenObjekt::TasteVorher, Nachher = tListenObjekt::TasteNachher;
constexpr uint16_t Esc = tListenObjekt::TasteEsc, Enter = tListenObjekt::TasteEnter;
const QColor Hintergrund(Qt::white);

// A text list of `anzahl` entries with the reference values 0, 1, 2 ...
tTxList textliste(uint16_t nummer, int anzahl)
{
    tTxList l;
    l.Nummer = nummer;
    for (int i = 0; i < anzahl; ++i)
        l.Texte.push_back({uint16_t(i), QStringLiteral("Text%1").arg(i)});
    l.textlen = 5;
    return l;
}

QColor farbe(int eintrag)
{
    // Going through rgb() gives a colour in the RGB model, since QColor compares the model too and
    // an HSV colour would never equal one read from a pixel. The hue step of 45 keeps entries 0 to
    // 7 distinct; entry 8 would reach 360, which Qt rejects.
    return QColor(QColor::fromHsv(eintrag * 45, 255, 200).rgb());
}

// A graphic list whose entry i is a plain picture of colour i, reference value 10 * i.
tGrList grafikliste(const QString &name, int anzahl)
{
    tGrList l;
    l.Name = name;
    for (int i = 0; i < anzahl; ++i) {
        tGrItem item;
        // Steps of ten keep the value apart from the entry's index, so a test notices when the
        // index is written in its place.
        item.refwert = uint16_t(10 * i);
        item.bitmap = QImage(8, 8, QImage::Format_RGB32);
        item.bitmap.fill(farbe(i));
        l.Items.push_back(std::move(item));
    }
    return l;
}

// The last two fields are the variables read and written, counted from 1 in the record: 1 and 2
// become variables 0 and 1, which is why writes of a text list appear as "1:value".
QString textSatz(int x, int y, int liste, bool nurAusgabe = false)
{
    return QStringLiteral("-(OTextListe;0;0;0;0;16777215;%1;%2;\"S008X016.FON\";%3;%4;False;0;True;1;2)")
        .arg(x)
        .arg(y)
        .arg(liste)
        .arg(nurAusgabe ? QStringLiteral("True") : QStringLiteral("False"));
}

// Corners (x, y) and (x + 40, y + 30): the object 46 x 36, its drop-down rows 36 apart.
QString grafikSatz(int x, int y, const QString &liste)
{
    return QStringLiteral("-(OGrafikList;0;0;0;%1;%2;%3;%4;\"%5\";False;True;2;3;False;0;False;0)")
        .arg(x)
        .arg(y)
        .arg(x + 40)
        .arg(y + 30)
        .arg(liste);
}

// Gives each test a project with text lists 3, 4 and 5 (three, eight and no entries) and the
// graphic list "Pumpen" with seven. Objects are read from record lines and drawn into a picture of
// the display's size; what they write, journal or refuse is collected in the environment.
class ListenObjekte : public ::testing::Test {
protected:
    void SetUp() override
    {
        ordner.laden();
        projekt.displaydimx = 640;
        projekt.displaydimy = 480;
        projekt.Textlisten = {textliste(3, 3), textliste(4, 8), textliste(5, 0)};
        projekt.Grafiklisten = {grafikliste(QStringLiteral("Pumpen"), 7)};
        // The expected journal text "Adr. 400" belongs to this notation; the environment starts
        // with 1.
        umgebung.schreibweise = 0;
        bild.fill(Hintergrund);
    }
    void TearDown() override
    {
        // The focus is global and the objects die with the fixture, so a pointer left here would
        // dangle in the next test.
        FokusObjekt = nullptr;
        FokusGesperrt = false;
    }

    // The fixture keeps the object. The reference stays valid while further objects are read,
    // because the vector moves its pointers and not the objects.
    template <class T>
    T &lesen(const QString &zeile)
    {
        std::unique_ptr<T> o = objektLesen<T>(zeile);
        EXPECT_TRUE(o) << zeile.toStdString();
        T &t = *o;
        objekte.push_back(std::move(o));
        return t;
    }
    TTextListenObjekt &text(int x, int y, int liste) { return lesen<TTextListenObjekt>(textSatz(x, y, liste)); }
    tBitmapListe &grafik(int x, int y) { return lesen<tBitmapListe>(grafikSatz(x, y, QStringLiteral("Pumpen"))); }

    // Returns the result of the last key only, so a sequence ending in Enter tells whether Enter
    // was accepted.
    static bool tippen(tListenObjekt &o, std::initializer_list<uint16_t> tasten)
    {
        bool ergebnis = false;
        for (uint16_t t : tasten) {
            // edit() takes the key by reference, and the elements of an initializer list are
            // const, hence the copy.
            uint16_t taste = t;
            ergebnis = o.edit(taste);
        }
        return ergebnis;
    }
    static bool druck(tListenObjekt &o, int x, int y) { return o.HMouseDown(Qt::LeftButton, {}, x, y); }
    // Both drawing passes into the picture.
    void zeichnen(TzObj &o) { beideDurchgaenge(bild, o, Hintergrund); }
    bool leer(const QRect &r) const
    {
        // QRect's right() and bottom() are the last column and row inside the rectangle, so the
        // loops include them.
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                if (QColor(bild.pixel(x, y)) != Hintergrund)
                    return false;
            }
        }
        return true;
    }
    QStringList geschrieben() const { return umgebung.plc.texte(); }

    FontTestOrdner ordner;
    tProjekt projekt;
    EingabeUmgebung umgebung;
    QImage bild{640, 480, QImage::Format_RGB32};
    // Declared last and therefore destroyed first, while the project, the environment and the
    // fonts still exist.
    std::vector<std::unique_ptr<TzObj>> objekte;
};

} // namespace

TEST_F(ListenObjekte, RecordsAsTheEditorWritesThem)
{
    auto &t = lesen<TTextListenObjekt>(
        QStringLiteral("-(OTextListe;0;0;0;15;0;100;50;\"SYST_008.FON\";3;False;True;5;True;2;7)"));
    const QSize glyphe = glyphengroesse(QStringLiteral("SYST_008.FON"));
    // The record names list number 3; the object keeps its position in the project's lists, here
    // 0.
    EXPECT_EQ(t.textliste, 0);
    EXPECT_EQ(t.stiftfarbe, 15u);
    EXPECT_FALSE(t.ausgabefeld);
    EXPECT_TRUE(t.PWEbeneEnabled);
    EXPECT_EQ(t.PasswortEbene, 5);
    // The record counts variables from 1: its 2 and 7 become 1 and 6.
    EXPECT_EQ(t.get_eaadresse(false), 1);
    EXPECT_EQ(t.get_eaadresse(true), 6);
    // The frame starts 3 pixels left of and above the record's point. The width follows from the
    // list's textlen of 5 characters plus 4 pixels.
    EXPECT_EQ(QRect(t.Left(), t.Top(), t.Width(), t.Height()),
              QRect(97, 47, 5 * glyphe.width() + 4, glyphe.height() + 4));
    EXPECT_EQ(t.getkennung(), 16);

    auto &g = lesen<tBitmapListe>(
        QStringLiteral("-(OGrafikList;0;0;0;90;60;10;20;\"Pumpen\";False;True;3;4;True;16777215;True;10)"));
    EXPECT_EQ(g.GLListe, 0);
    EXPECT_EQ(g.GLItems, 0);  // the first picture until a value arrives
    EXPECT_EQ(g.get_eaadresse(false), 2);
    EXPECT_EQ(g.get_eaadresse(true), 3);
    EXPECT_TRUE(g.Transparent);
    // The record gives the corners in reverse, (90, 60) and (10, 20). They are put in order and
    // widened by 3 on each side: left 10 - 3 = 7, width 80 + 6 = 86.
    EXPECT_EQ(QRect(g.Left(), g.Top(), g.Width(), g.Height()), QRect(7, 17, 86, 46));
    EXPECT_EQ(g.getkennung(), 19);
    EXPECT_TRUE(umgebung.meldungen.isEmpty()) << umgebung.meldungen.join(u'\n').toStdString();
}

TEST_F(ListenObjekte, TheEntryOfThePlcValueShows)
{
    TTextListenObjekt &t = text(100, 100, 3);
    const QRect flaeche(t.Left(), t.Top(), t.Width(), t.Height());
    t.setwertvariable(1);
    EXPECT_EQ(t.texte, 1);
    zeichnen(t);
    EXPECT_FALSE(leer(flaeche));
    EXPECT_EQ(t.getvardata().trimmed(), QStringLiteral("1"));
    // No entry has the reference value 5, so the choice becomes -1 and the field is drawn blank
    // instead of keeping the old text.
    t.setwertvariable(5);
    EXPECT_EQ(t.texte, -1);
    zeichnen(t);
    EXPECT_TRUE(leer(flaeche));

    // The graphic list keeps its last picture.
    tBitmapListe &g = grafik(300, 100);
    g.setwertvariable(20);
    EXPECT_EQ(g.GLItems, 2);
    // 25 lies between the reference values 20 and 30 and matches neither, so entry 2 stays.
    g.setwertvariable(25);
    EXPECT_EQ(g.GLItems, 2);
    zeichnen(g);
    EXPECT_EQ(QColor(bild.pixel(g.Left() + 10, g.Top() + 10)), farbe(2));
}

TEST_F(ListenObjekte, KeysWrapAtBothEnds)
{
    TTextListenObjekt &t = text(100, 100, 3);
    // Value 2 is the last of three entries, so the next key has to wrap to 0 and the previous key
    // back to 2. The first key also starts the editing.
    t.setwertvariable(2);
    zeichnen(t);
    tippen(t, {Nachher});
    EXPECT_EQ(t.edtext, 0);
    EXPECT_TRUE(t.editing);
    tippen(t, {Vorher});
    EXPECT_EQ(t.edtext, 2);
    tippen(t, {Esc});
    EXPECT_FALSE(t.editing);
    EXPECT_FALSE(tippen(t, {'A'}));

    tBitmapListe &g = grafik(300, 100);
    g.GLEdit = -1;
    g.GLItems = 4;
    tippen(g, {Nachher});
    EXPECT_EQ(g.GLEdit, 4);  // from none to the PLC's entry
    // Three steps on from entry 4 of seven: 5, 6, then round to 0.
    tippen(g, {Nachher, Nachher, Nachher});
    EXPECT_EQ(g.GLEdit, 0);
    tippen(g, {Vorher});
    EXPECT_EQ(g.GLEdit, 6);
}

TEST_F(ListenObjekte, EnterWritesTheChosenValueAndJournalsIt)
{
    TTextListenObjekt &t = text(100, 100, 3);
    t.setwertvariable(0);
    zeichnen(t);
    // Moving the choice reports nothing taken and writes nothing; Enter alone completes the input.
    EXPECT_FALSE(tippen(t, {Nachher, Nachher}));
    EXPECT_TRUE(tippen(t, {Enter}));
    EXPECT_FALSE(t.editing);
    EXPECT_EQ(geschrieben(), QStringList{QStringLiteral("1:2")});
    // The journal names the address of the variable written, not its number: the environment maps
    // variable 1 to address 400.
    EXPECT_EQ(umgebung.journal, QStringList{QStringLiteral("[2] -> Adr. 400")});
}

// A reference value the variable's words cannot hold is refused with the
// range box, chosen by keys or by touch; nothing is written or journalled.
TEST_F(ListenObjekte, AValueTheVariableCannotHoldIsRefused)
{
    // Compared as a whole, including the blanks that pad the limit.
    const QString zuGross = QString::fromUtf8("Eingabewert zu gro\u00DF, max.      15 erlaubt.");
    struct Fall {
        const char *name;
        bool grafik;
        int zeile;  // the entry chosen: its row (graphic list) or steps of the next key (text list)
        const char *geschrieben;  // none: refused
    };
    const Fall faelle[] = {
        {"text list, 3 fits", false, 3, "1:3"},
        {"graphic list, 10 fits", true, 1, "2:10"},
        {"graphic list, 20 above four packed bits", true, 2, nullptr},
        {"graphic list, 60 above four packed bits", true, 6, nullptr},
    };
    umgebung.plc.bereich = Wertebereich{0, 15};
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        umgebung.plc.geschrieben.clear();
        umgebung.journal.clear();
        umgebung.fehler.clear();
        if (fall.grafik) {
            tBitmapListe &g = grafik(100, 50);
            ASSERT_TRUE(druck(g, g.Left() + 1, g.Top() + 1));
            // Five rows are visible, so entry 6 needs the list to start at 2 and is then hit in
            // row 4; entries up to 4 need no scrolling.
            g.ItemStart = std::max(0, fall.zeile - 4);
            // The touch counts as handled even when the value is refused, whereas Enter returns
            // false in that case.
            EXPECT_TRUE(druck(g, g.dropleft + 10, g.droptop + (fall.zeile - g.ItemStart) * 36 + 10));
        } else {
            TTextListenObjekt &t = text(100, 100, 4);
            t.setwertvariable(0);
            zeichnen(t);
            for (int i = 0; i < fall.zeile; ++i)
                tippen(t, {Nachher});
            EXPECT_EQ(tippen(t, {Enter}), fall.geschrieben != nullptr);
        }
        EXPECT_EQ(geschrieben(), fall.geschrieben ? QStringList{QString::fromLatin1(fall.geschrieben)} : QStringList{});
        EXPECT_EQ(umgebung.fehler, fall.geschrieben ? QStringList{} : QStringList{zuGross});
        // An accepted value is journalled when chosen by keys; a choice by touch leaves no entry
        // even though it is written.
        EXPECT_EQ(umgebung.journal.size(), fall.geschrieben && !fall.grafik ? 1 : 0);
    }
    // The text list's values 0 to 7: 8 is refused by keys.
    umgebung.plc.bereich = Wertebereich{0, 6};
    umgebung.fehler.clear();
    TTextListenObjekt &t = text(100, 100, 4);
    t.setwertvariable(0);
    zeichnen(t);
    // From entry 0 the previous key wraps to entry 7, whose value lies above the limit of 6. The
    // refusal still ends the editing.
    EXPECT_FALSE(tippen(t, {Vorher, Enter})) << "7 above 6";
    EXPECT_EQ(umgebung.fehler.size(), 1);
    EXPECT_FALSE(t.editing);
}

TEST_F(ListenObjekte, WithoutListNothingShowsAndNothingIsTaken)
{
    // List number 9 does not exist and list 5 has no entries; both must behave the same, as an
    // object that takes no input.
    for (TTextListenObjekt *t : {&text(100, 100, 9), &text(100, 100, 5)}) {
        t->setwertvariable(0);
        zeichnen(*t);
        EXPECT_TRUE(leer(bild.rect()));
        EXPECT_FALSE(t->bin_eingabeobj());
        EXPECT_FALSE(tippen(*t, {Nachher, Enter}));
        EXPECT_FALSE(druck(*t, t->Left() + 1, t->Top() + 1));
        EXPECT_FALSE(t->DropVisible);
    }
    tBitmapListe &g = lesen<tBitmapListe>(grafikSatz(10, 10, QStringLiteral("pumpen")));  // case counts
    EXPECT_EQ(g.GLListe, -1);
    zeichnen(g);
    EXPECT_TRUE(leer(bild.rect()));
    // The object covers 46 x 36 pixels from (7, 7), so this point is inside it and the refusal
    // comes from the missing list.
    EXPECT_FALSE(druck(g, 20, 20));
    EXPECT_TRUE(geschrieben().isEmpty());
    EXPECT_TRUE(umgebung.journal.isEmpty());
}

TEST_F(ListenObjekte, OutputOnlyAndWithoutLevelTakesNoTouch)
{
    TTextListenObjekt &aus = lesen<TTextListenObjekt>(textSatz(100, 100, 3, true));
    EXPECT_FALSE(druck(aus, 101, 101));
    TTextListenObjekt &t = text(100, 200, 3);
    t.PWEbeneEnabled = true;
    t.PasswortEbene = 2;
    umgebung.benutzer = true;
    // Level 3 does not satisfy an object that asks for level 2, while level 2 does. No log-on is
    // set in the environment, so the request is recorded and the level stays 3.
    umgebung.ebene = 3;
    EXPECT_TRUE(umgebung.erbeten.empty()) << "an output-only list asks nothing";
    EXPECT_FALSE(druck(t, 101, 201));
    EXPECT_EQ(umgebung.erbeten, std::vector<int>{2}) << "the log-on or the refusal";
    EXPECT_TRUE(FokusGesperrt) << "no object takes the focus by itself";
    umgebung.ebene = 2;
    EXPECT_TRUE(druck(t, 101, 201));
    // The accepted press lifts the lock that the refused one had set.
    EXPECT_FALSE(FokusGesperrt);
}

TEST_F(ListenObjekte, DropDownOfThreeHasNoArrows)
{
    TTextListenObjekt &t = text(100, 100, 3);
    // The top left corner itself belongs to the object.
    ASSERT_TRUE(druck(t, t.Left(), t.Top()));
    EXPECT_EQ(FokusObjekt, &t);
    // Three rows of 24 pixels plus 4 for the frame.
    EXPECT_EQ(t.dropheight, 76);
    EXPECT_EQ(QPoint(t.dropleft, t.droptop), QPoint(t.Left(), t.Top()));
    EXPECT_EQ(t.dropwidth, 5 * 16 + 46);
    zeichnen(t);
    const int rechts = t.dropleft + t.dropwidth;
    // The strip is grey all over: no arrow drawn into it.
    for (const QPoint p : {QPoint(rechts - 20, t.droptop + 20), QPoint(rechts - 20, t.droptop + t.dropheight - 15)})
        EXPECT_EQ(QColor(bild.pixel(p)), QColor(128, 128, 128));
}

TEST_F(ListenObjekte, DropDownOfEightScrollsToTheLastFive)
{
    TTextListenObjekt &t = text(100, 100, 4);
    ASSERT_TRUE(druck(t, t.Left() + 1, t.Top() + 1));
    // Five rows are shown at most: 5 * 24 + 4, although the list has eight entries.
    EXPECT_EQ(t.dropheight, 124);
    zeichnen(t);
    const int rechts = t.dropleft + t.dropwidth, unten = t.droptop + t.dropheight;
    EXPECT_EQ(QColor(bild.pixel(rechts - 20, unten - 20)), QColor(Qt::black));  // the down arrow
    EXPECT_EQ(QColor(bild.pixel(rechts - 20, t.droptop + 20)), QColor(128, 128, 128));
    // More presses than there are steps: the start stops at 8 - 5 = 3, where the last entry fills
    // the bottom row.
    for (int k = 0; k < 5; ++k)
        EXPECT_TRUE(druck(t, rechts - 10, unten - 5));
    EXPECT_EQ(t.ItemStart, 3);
    zeichnen(t);
    EXPECT_EQ(QColor(bild.pixel(rechts - 20, t.droptop + 20)), QColor(Qt::black));  // the up arrow
    EXPECT_EQ(QColor(bild.pixel(rechts - 20, unten - 20)), QColor(128, 128, 128));
    EXPECT_TRUE(druck(t, rechts - 10, t.droptop + 5));
    EXPECT_EQ(t.ItemStart, 2);
    EXPECT_TRUE(t.DropVisible);

    // A touch on a row writes its entry and closes the list; no journal entry.
    EXPECT_TRUE(druck(t, t.dropleft + 10, t.droptop + 24 + 5));
    EXPECT_EQ(geschrieben(), QStringList{QStringLiteral("1:3")});
    EXPECT_TRUE(umgebung.journal.isEmpty());
    EXPECT_FALSE(t.DropVisible);
    // A press outside an open list only closes it.
    ASSERT_TRUE(druck(t, t.Left() + 1, t.Top() + 1));
    EXPECT_FALSE(druck(t, 5, 5));
    EXPECT_FALSE(t.DropVisible);
}

TEST_F(ListenObjekte, DropDownPlacementNearTheEdges)
{
    struct Fall {
        const char *name;
        int x, y;
        bool rechtsbuendig, aufwaerts;
    } faelle[] = {
        {"leftHalfTop", 100, 100, false, false},
        {"pastTheMiddle", 400, 100, true, false},
        {"nearTheBottom", 100, 440, false, true},
    };
    // A list opened in the right half lines up with the object's right edge. Near the bottom it
    // grows upwards: the object's top is at 437, and 437 + 76 would pass the display's 480.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        TTextListenObjekt &t = text(f.x, f.y, 3);
        ASSERT_TRUE(druck(t, t.Left() + 1, t.Top() + 1));
        EXPECT_EQ(t.dropleft, f.rechtsbuendig ? t.Left() + t.Width() - t.dropwidth : t.Left());
        EXPECT_EQ(t.droptop, f.aufwaerts ? t.Top() + t.Height() - t.dropheight : t.Top());
        EXPECT_LE(t.droptop + t.dropheight, projekt.displaydimy);
        // The press gave this object the focus; it is dropped so that the next case starts without
        // an open list in focus.
        FokusObjekt = nullptr;
    }
}

TEST_F(ListenObjekte, EveryRowOfAGraphicListWritesItsOwnValue)
{
    tBitmapListe &g = grafik(100, 50);
    ASSERT_EQ(g.Height(), 36);
    // With seven entries and five rows, the starts 0 and 2 show entries 0 to 4 and 2 to 6, which
    // covers the whole list up to its last scroll position.
    for (int start = 0; start <= 2; start += 2) {
        for (int zeile = 0; zeile < 5; ++zeile) {
            SCOPED_TRACE(start * 10 + zeile);
            umgebung.plc.geschrieben.clear();
            // Choosing a row closes the list, so each round opens it again before setting the
            // start.
            ASSERT_TRUE(druck(g, g.Left() + 1, g.Top() + 1));
            EXPECT_EQ(g.dropheight, 5 * 36 + 4);
            g.ItemStart = start;
            // Near the bottom of the row, where rows drawn at another pitch would drift most.
            EXPECT_TRUE(druck(g, g.dropleft + 10, g.droptop + zeile * 36 + 34));
            // Start 2 and row 4, for example, must write 10 * 6 = 60.
            EXPECT_EQ(geschrieben(), QStringList{QStringLiteral("2:%1").arg(10 * (start + zeile))});
        }
    }
}

TEST_F(ListenObjekte, AScrolledGraphicListShowsItsRowsAtThePitchTheyAreHit)
{
    tBitmapListe &g = grafik(100, 50);
    ASSERT_TRUE(druck(g, g.Left() + 1, g.Top() + 1));
    g.ItemStart = 2;
    zeichnen(g);
    for (int zeile = 0; zeile < 5; ++zeile) {
        SCOPED_TRACE(zeile);
        // One point near the top and one near the bottom of each row, so that a picture drawn too
        // high or too low shows the neighbour's colour.
        for (int dy : {5, 30}) {
            const QPoint p(g.dropleft + 10, g.droptop + zeile * 36 + dy);
            EXPECT_EQ(QColor(bild.pixel(p)), farbe(zeile + 2));
        }
    }
    // Pointer moves track the row under it at the same pitch.
    g.HMouseMove({}, g.dropleft + 10, g.droptop + 3 * 36 + 34);
    // The pointer is 142 pixels down, in row 142 / 36 = 3; with the start at 2 that is entry 5.
    EXPECT_EQ(g.GLEdit, 5);
}
