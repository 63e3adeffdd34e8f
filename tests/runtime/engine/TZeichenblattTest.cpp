/*
 * Draws a TZeichenblatt into a small QImage and checks pixels, order of calls and error texts.
 * Probe drawables log their calls in a list owned by the fixture, which shows whom the sheet
 * reached and when. A redraw goes through the drawables twice, first for the objects and then for
 * their edit layer, and the buffer is copied to the output afterwards. The sheet keeps state
 * between redraws, so the later tests draw once in full, change one thing and then count what is
 * drawn again.
 */
#include "TZeichenblatt.h"

#include "BildTestUmgebung.h"
#include "ColorValue.h"
#include "TzEditObj.h"
#include "tbar.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

using namespace qvx::rt;

namespace {

constexpr uint32_t Blau = qvx::ColorValue::fromRgb(0, 0, 255);

// The background rectangle the picture file reader puts first on every sheet.
std::unique_ptr<tbar> hintergrund(int breite, int hoehe, uint32_t farbe)
{
    auto bar = std::make_unique<tbar>();
    // The first corner is repeated as the fifth point to close the outline.
    bar->punkt = {QPoint(0, 0), QPoint(breite, 0), QPoint(breite, hoehe), QPoint(0, hoehe), QPoint(0, 0)};
    // Pen and filling share one colour, so no border shows at the edge of the sheet.
    bar->stiftfarbe = bar->fuellfarbe = farbe;
    bar->fuellmuster = 1;
    return bar;
}

// A drawable that records what reaches it and can fail on demand.
class Probe : public TFigur {
public:
    // The log is held by reference and shared by all probes of a test, so the entries of different
    // drawables stand in the order of their calls. The default frame is larger than the 64 x 48
    // sheet and is hit by a press anywhere on it.
    Probe(std::vector<QString> &log, QString id, QRect rahmen = QRect(0, 0, 100, 100))
        : m_log(log), m_id(std::move(id))
    {
        setName(m_id);
        SetPos(rahmen.left(), rahmen.top(), rahmen.right(), rahmen.bottom());
    }
    void Zeigen() override
    {
        // Logged before the throw, so a failing call leaves its entry too.
        m_log.push_back(m_id + QStringLiteral(".zeigen"));
        if (zeigenScheitert)
            throw std::runtime_error("draw");
        // Paints a 4 x 4 patch in the upper left corner of the frame, enough for a test to read
        // the colour there.
        if (Canvas)
            Canvas->fillRect(QRect(fleft, ftop, 4, 4), farbe);
    }
    void EditfeldZeigen() override
    {
        m_log.push_back(m_id + QStringLiteral(".edit"));
        if (editScheitert)
            throw std::runtime_error("edit");
    }
    bool HMouseDown(Qt::MouseButton b, Qt::KeyboardModifiers s, int32_t x, int32_t y) override
    {
        m_log.push_back(m_id + QStringLiteral(".down"));
        // The base class still does the hit test and sets MausL; the probe only listens in.
        return TFigur::HMouseDown(b, s, x, y);
    }
    bool HMouseUp(Qt::MouseButton b, Qt::KeyboardModifiers s, int32_t x, int32_t y) override
    {
        m_log.push_back(m_id + QStringLiteral(".up"));
        // Throws before the base class runs, so the release is not handled for this drawable.
        if (loslassenScheitert)
            throw std::runtime_error("up");
        return TFigur::HMouseUp(b, s, x, y);
    }

    bool zeigenScheitert = false;
    bool editScheitert = false;
    bool loslassenScheitert = false;
    QColor farbe = Qt::green;

private:
    std::vector<QString> &m_log;
    QString m_id;
};

class ZeichenblattTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Sheet and output have the same size and the sheet sits at 0, 0, so a point on the sheet
        // is the same pixel in the output.
        blatt.PosVersetzenNach(0, 0);
        blatt.setWidth(64);
        blatt.setHeight(48);
        ausgabe = QImage(64, 48, QImage::Format_RGB32);
        ausgabe.fill(Qt::white);
        blatt.setPaintbox(&ausgabe);
    }
    Probe *probe(const QString &id, QRect rahmen = QRect(0, 0, 100, 100))
    {
        // The sheet owns the probe. The returned pointer is for looking and setting flags only and
        // ends with the sheet.
        return static_cast<Probe *>(blatt.AddGrafik(std::make_unique<Probe>(log, id, rahmen)));
    }

    BildTestUmgebung umgebung;
    TZeichenblatt blatt;
    QImage ausgabe;
    // Declared after blatt and therefore destroyed before it, so a Probe must not write to the log
    // from its destructor.
    std::vector<QString> log;
};

TEST_F(ZeichenblattTest, BackgroundAloneFillsThePicture)
{
    blatt.AddGrafik(hintergrund(64, 48, Blau));
    EXPECT_TRUE(blatt.NewDraw());
    blatt.Zeigen();
    EXPECT_FALSE(blatt.NewDraw());
    // The four corners catch a filling that stops one pixel short; with 64 x 48 the last pixel is
    // 63, 47.
    for (QPoint p : {QPoint(0, 0), QPoint(63, 0), QPoint(0, 47), QPoint(63, 47), QPoint(30, 20)})
        EXPECT_EQ(farbeBei(ausgabe, p.x(), p.y()), QColor(Qt::blue)) << p.x() << "," << p.y();
    EXPECT_EQ(blatt.ScreenBuffer().size(), QSize(64, 48));
    EXPECT_TRUE(blatt.Fehlertexte().isEmpty());
}

TEST_F(ZeichenblattTest, TwoPassesInListOrder)
{
    probe(QStringLiteral("a"));
    probe(QStringLiteral("b"));
    blatt.Zeigen();
    // The edit layer of a comes after the drawing of b, so edit fields lie above all drawables and
    // not just above their own.
    EXPECT_EQ(log, (std::vector<QString>{"a.zeigen", "b.zeigen", "a.edit", "b.edit"}));
}

TEST_F(ZeichenblattTest, NoOutputOrHiddenSheetDrawsNothing)
{
    probe(QStringLiteral("a"));
    // Once without an output and once with a hidden sheet: in both cases not even the first pass
    // may start.
    blatt.setPaintbox(nullptr);
    blatt.Zeigen();
    blatt.setPaintbox(&ausgabe);
    blatt.setVisible(false);
    blatt.Zeigen();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(farbeBei(ausgabe, 0, 0), QColor(Qt::white));
}

// A drawable that asks its sheet to redraw while it draws.
class Wiedereintritt : public TFigur {
public:
    explicit Wiedereintritt(TZeichenblatt &blatt) : m_blatt(blatt) {}
    void Zeigen() override
    {
        ++aufrufe;
        sahDrawing = m_blatt.Drawing();
        // Calls back into the redraw that is running. If the sheet did not skip it, the two would
        // call each other without end.
        m_blatt.Zeigen();
    }
    int aufrufe = 0;
    bool sahDrawing = false;

private:
    TZeichenblatt &m_blatt;
};

TEST_F(ZeichenblattTest, RedrawDuringRedrawIsSkipped)
{
    auto *w = static_cast<Wiedereintritt *>(blatt.AddGrafik(std::make_unique<Wiedereintritt>(blatt)));
    blatt.Zeigen();
    EXPECT_EQ(w->aufrufe, 1);
    EXPECT_TRUE(w->sahDrawing);
    // The flag must fall again at the end, or every later redraw would be skipped as a nested one.
    EXPECT_FALSE(blatt.Drawing());
}

struct FehlerFall {
    const char *name;
    bool imObjekt;      // else in the edit layer
    // The background takes position 0, so probe P1 stands at position 1 and the number in its name
    // equals its position.
    int fehlerAn;       // position of the failing drawable
    // The mark names pass and place: 10001 plus the position for the objects, so position 2 gives
    // 10003, and 30001 plus the position for the edit layer, so position 3 gives 30004.
    int marke;
};

// Lets GoogleTest print the name of the case instead of the bytes of the struct.
void PrintTo(const FehlerFall &fall, std::ostream *os)
{
    *os << fall.name;
}

class ZeichenblattFehler : public ZeichenblattTest, public ::testing::WithParamInterface<FehlerFall> {};

TEST_P(ZeichenblattFehler, FailureShowsTheErrorBox)
{
    const FehlerFall &fall = GetParam();
    umgebung.bildnummer = 7;
    blatt.AddGrafik(hintergrund(64, 48, Blau));
    for (int i = 1; i <= 3; ++i) {
        Probe *p = probe(QStringLiteral("P%1").arg(i));
        if (i == fall.fehlerAn) {
            // Exactly one of the two passes fails, so the mark can be tied to it.
            p->zeigenScheitert = fall.imObjekt;
            p->editScheitert = !fall.imObjekt;
        }
    }
    blatt.Zeigen();
    ASSERT_EQ(blatt.Fehlertexte().size(), 2);
    EXPECT_EQ(blatt.Fehlertexte()[0], QStringLiteral(" Error Screen [    7] cannot displayed at [%1] !").arg(fall.marke));
    // The first arg pads the number to five places, as the picture number 7 is padded in the line
    // above; the second puts it unpadded into the name.
    EXPECT_EQ(blatt.Fehlertexte()[1],
              QStringLiteral(" Graphic Object -> Nummer=%1 Name=\"P%2\"").arg(fall.fehlerAn, 5).arg(fall.fehlerAn));
    // Both lines of the box go into one message.
    EXPECT_EQ(umgebung.meldungen.size(), 1);
    // Red box with yellow text over the whole output.
    EXPECT_EQ(farbeBei(ausgabe, 63, 47), QColor(Qt::red));
    EXPECT_EQ(farbeBei(ausgabe, 0, 0), QColor(Qt::red));
    bool gelb = false;
    // Looks for any pure yellow pixel, because where the strokes of the text fall depends on the
    // font.
    for (int y = 10; y < 48 && !gelb; ++y) {
        for (int x = 10; x < 64 && !gelb; ++x)
            gelb = farbeBei(ausgabe, x, y) == QColor(Qt::yellow);
    }
    EXPECT_TRUE(gelb);
    // The exception must not leave the flag set, otherwise the redraw below would do nothing.
    EXPECT_FALSE(blatt.Drawing());

    // The next redraw starts afresh.
    for (int i = 1; i < blatt.count(); ++i) {
        // The loop starts at 1 because object 0 is the background, a tbar, and must not be cast to
        // Probe.
        auto *p = static_cast<Probe *>(blatt.objekt(i));
        p->zeigenScheitert = p->editScheitert = false;
    }
    blatt.Zeigen();
    EXPECT_TRUE(blatt.Fehlertexte().isEmpty());
    EXPECT_EQ(farbeBei(ausgabe, 63, 47), QColor(Qt::blue));
}

INSTANTIATE_TEST_SUITE_P(Marks, ZeichenblattFehler,
                         ::testing::Values(FehlerFall{"drawing", true, 2, 10003}, FehlerFall{"editLayer", false, 3, 30004},
                                           FehlerFall{"firstObject", true, 1, 10002}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(ZeichenblattFehlerbox, CopyFailureHasNoObjectLine)
{
    // An empty name as last argument drops the second line. Failures outside a single drawable use
    // this form.
    EXPECT_EQ(TZeichenblatt::fehlerbox_texte(12, 40000, QString()),
              QStringList{QStringLiteral(" Error Screen [   12] cannot displayed at [40000] !")});
    EXPECT_EQ(TZeichenblatt::fehlerbox_texte(1, 20000, QString()).size(), 1);
}

TEST_F(ZeichenblattTest, MissingBufferShowsTheErrorBox)
{
    // This sheet never gets a width or height and so has no buffer. The mark is the bare 10000,
    // without a position, and no object line follows.
    TZeichenblatt leer;
    leer.setPaintbox(&ausgabe);
    leer.Zeigen();
    ASSERT_EQ(leer.Fehlertexte().size(), 1);
    EXPECT_TRUE(leer.Fehlertexte()[0].endsWith(QStringLiteral("[10000] !")));
}

// A redraw that fails every cycle shows its box every time but journals it
// once per cause: a failure at another place, or of another object, is a
// cause of its own; the same failure coming back after a good redraw is not.
TEST_F(ZeichenblattTest, AFailureThatRepeatsEveryCycleIsJournalledOncePerCause)
{
    TZeichenblatt leer;
    leer.setPaintbox(&ausgabe);
    for (int zyklus = 0; zyklus < 50; ++zyklus) {
        leer.Zeigen();
        ASSERT_EQ(leer.Fehlertexte().size(), 1);
    }
    EXPECT_EQ(umgebung.meldungen.size(), 1);

    // Empties the journal so that the counts below belong to A and B alone.
    umgebung.meldungen.clear();
    blatt.AddGrafik(hintergrund(64, 48, Blau));
    Probe *a = probe(QStringLiteral("A"));
    Probe *b = probe(QStringLiteral("B"));
    // Cycles whose values change: each draws the whole picture.
    const auto zyklen = [&](int anzahl) {
        for (int i = 0; i < anzahl; ++i) {
            blatt.UpDate();
            blatt.Zeigen();
        }
    };
    a->zeigenScheitert = true;
    zyklen(20);
    a->zeigenScheitert = false;
    zyklen(1);
    EXPECT_TRUE(blatt.Fehlertexte().isEmpty());
    a->zeigenScheitert = true;
    zyklen(20);
    // Twenty failures, one good redraw and twenty more failures of A make one message. The good
    // redraw does not make the sheet forget a cause it has journalled.
    EXPECT_EQ(umgebung.meldungen.size(), 1);
    a->zeigenScheitert = false;
    b->editScheitert = true;
    zyklen(20);
    // B fails in the other pass and is another object, so it adds the second message.
    ASSERT_EQ(umgebung.meldungen.size(), 2);
    EXPECT_TRUE(umgebung.meldungen[0].contains(QStringLiteral("Name=\"A\"")));
    EXPECT_TRUE(umgebung.meldungen[1].contains(QStringLiteral("Name=\"B\"")));
}

TEST_F(ZeichenblattTest, AnOutputWithoutPixelsFailsInTheCopy)
{
    blatt.AddGrafik(hintergrund(64, 48, Blau));
    // A null image, not a null pointer: the sheet has an output, draws its objects and fails only
    // when copying, which gives mark 40000.
    QImage keine;
    blatt.setPaintbox(&keine);
    for (int k = 0; k < 2; ++k) {  // and again: a failure leaves nothing for the next redraw to skip
        blatt.Zeigen();
        ASSERT_EQ(blatt.Fehlertexte().size(), 1);
        EXPECT_TRUE(blatt.Fehlertexte()[0].endsWith(QStringLiteral("[40000] !")));
    }
}

TEST_F(ZeichenblattTest, RedrawTimeIsMeasured)
{
    // -1 cannot be a measured time, so a value of 0 or more proves that the redraw wrote it. That
    // holds for the hidden sheet as well, although it draws nothing.
    Bildaufbauzeit = -1;
    blatt.AddGrafik(hintergrund(64, 48, Blau));
    blatt.Zeigen();
    EXPECT_GE(Bildaufbauzeit, 0);
    Bildaufbauzeit = -1;
    blatt.setVisible(false);
    blatt.Zeigen();
    EXPECT_GE(Bildaufbauzeit, 0);
}

TEST_F(ZeichenblattTest, StretchFillsALargerOutput)
{
    TZeichenblatt gross;
    gross.setWidth(640);
    gross.setHeight(480);
    gross.AddGrafik(hintergrund(640, 480, Blau));
    QImage box(800, 600, QImage::Format_RGB32);
    box.fill(Qt::white);
    gross.setPaintbox(&box);
    Settings.StretchDraw = true;
    gross.Zeigen();
    // Stretched, the 640 x 480 sheet reaches the last pixel of the 800 x 600 box.
    EXPECT_EQ(farbeBei(box, 799, 599), QColor(Qt::blue));
    EXPECT_EQ(farbeBei(box, 400, 300), QColor(Qt::blue));
    Settings.StretchDraw = false;
    box.fill(Qt::white);
    // No UpDate comes before this, yet the whole sheet must be put out again after the setting
    // changed. Unstretched it ends at 639, 479, and 700, 500 keeps the white of the box.
    gross.Zeigen();
    EXPECT_EQ(farbeBei(box, 639, 479), QColor(Qt::blue));
    EXPECT_EQ(farbeBei(box, 700, 500), QColor(Qt::white));
}

struct AlarmFall {
    const char *name;
    int blink;
    bool alarm;
    bool aktiv;
    // Placed in transfer[2]. The value 16 is bit 4 and hides the sign; 0xFFEF sets all bits but
    // that one and must leave it visible.
    uint16_t steuerwort;
    bool gezeigt;
};

void PrintTo(const AlarmFall &fall, std::ostream *os)
{
    *os << fall.name;
}

class Alarmzeichen : public ZeichenblattTest, public ::testing::WithParamInterface<AlarmFall> {};

TEST_P(Alarmzeichen, DrawnOnlyWhileAnAlarmBlinks)
{
    const AlarmFall &fall = GetParam();
    // Blinking, alarm, setting and control word must all agree for the sign to show. Each row but
    // the last changes at most one of them from the first row.
    umgebung.blink = fall.blink;
    umgebung.alarm = fall.alarm;
    umgebung.transfer[2] = fall.steuerwort;
    Settings.AlarmActive = fall.aktiv;
    blatt.AddGrafik(hintergrund(64, 48, Blau));
    blatt.Zeigen();
    // The centre of the red triangle.
    const QColor mitte = farbeBei(ausgabe, 20, 38);
    // Limits instead of one exact red, so a pixel mixed by smoothing still counts as the sign.
    EXPECT_EQ(mitte.red() > 200 && mitte.blue() < 50, fall.gezeigt) << qPrintable(mitte.name());
    // The corners stay transparent.
    EXPECT_EQ(farbeBei(ausgabe, 0, 0), QColor(Qt::blue));
}

INSTANTIATE_TEST_SUITE_P(Conditions, Alarmzeichen,
                         ::testing::Values(AlarmFall{"blinkOn", 1, true, true, 0, true},
                                           AlarmFall{"blinkOff", 0, true, true, 0, false},
                                           AlarmFall{"noAlarm", 1, false, true, 0, false},
                                           AlarmFall{"settingOff", 1, true, false, 0, false},
                                           AlarmFall{"plcHidesIt", 1, true, true, 16, false},
                                           AlarmFall{"otherControlBits", 1, true, true, 0xFFEF, true}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(ZeichenblattTest, PressReachesEveryDrawableTopmostFirst)
{
    // The press at 10, 10 lies inside "unten" (0 to 20) and "oben" (5 to 25) but outside "daneben"
    // (30 to 35).
    probe(QStringLiteral("unten"), QRect(0, 0, 20, 20));
    probe(QStringLiteral("daneben"), QRect(30, 30, 5, 5));
    probe(QStringLiteral("oben"), QRect(5, 5, 20, 20));
    blatt.setChanged(false);
    EXPECT_TRUE(blatt.HMouseDown(Qt::LeftButton, {}, 10, 10));
    // The list is walked from its end, since the last drawable added lies on top. Those that are
    // missed get the call too and decide for themselves.
    EXPECT_EQ(log, (std::vector<QString>{"oben.down", "daneben.down", "unten.down"}));
    // The last one that took it is the lowest.
    EXPECT_EQ(blatt.AktElement(), 0);
    EXPECT_TRUE(blatt.isChanged());
    EXPECT_TRUE(blatt.objekt(0)->MausL);
    EXPECT_FALSE(blatt.objekt(1)->MausL);
    EXPECT_TRUE(blatt.objekt(2)->MausL);
    // The point 60, 60 lies in none of the frames, so nobody takes the press.
    EXPECT_FALSE(blatt.HMouseDown(Qt::LeftButton, {}, 60, 60));
}

TEST_F(ZeichenblattTest, OpenDropDownTakesEveryPress)
{
    probe(QStringLiteral("a"));
    Probe *liste = probe(QStringLiteral("liste"), QRect(0, 0, 5, 5));
    probe(QStringLiteral("c"));
    liste->DropVisible = true;
    // The point 50, 50 misses the 5 x 5 frame of the list but lies inside a and c. They still get
    // nothing, and the press counts as not taken.
    EXPECT_FALSE(blatt.HMouseDown(Qt::LeftButton, {}, 50, 50));
    EXPECT_EQ(log, (std::vector<QString>{"liste.down"}));
    EXPECT_TRUE(blatt.HMouseDown(Qt::LeftButton, {}, 2, 2));
}

TEST_F(ZeichenblattTest, ReleaseStopsAtAFailingDrawable)
{
    probe(QStringLiteral("a"));
    probe(QStringLiteral("b"))->loslassenScheitert = true;
    probe(QStringLiteral("c"));
    EXPECT_FALSE(blatt.HMouseUp(Qt::LeftButton, {}, 3, 4));
    // Walking from the top, c is served, b throws and a is not reached. The exception stays inside
    // the sheet and turns into false.
    EXPECT_EQ(log, (std::vector<QString>{"c.up", "b.up"}));
    // The mouse position is stored even though the release failed.
    EXPECT_EQ(blatt.MausX, 3);
    EXPECT_EQ(blatt.Mausy, 4);
}

TEST_F(ZeichenblattTest, MoveDragsAMarkedPressedDrawable)
{
    Probe *p = probe(QStringLiteral("a"), QRect(10, 10, 10, 10));
    // Dragging needs both the marking and a pressed button; the release further down ends it.
    p->SchalteMarkierng(true);
    blatt.HMouseDown(Qt::LeftButton, {}, 12, 12);
    EXPECT_TRUE(blatt.HMouseMove({}, 15, 20));
    // The mouse went from 12, 12 to 15, 20, that is by 3 and 8, so the corner 10, 10 moves to 13,
    // 18.
    EXPECT_EQ(p->Left(), 13);
    EXPECT_EQ(p->Top(), 18);
    blatt.HMouseUp(Qt::LeftButton, {}, 15, 20);
    EXPECT_FALSE(blatt.HMouseMove({}, 30, 30));
}

TEST_F(ZeichenblattTest, ListOwnsItsDrawables)
{
    Probe *a = probe(QStringLiteral("a"));
    Probe *b = probe(QStringLiteral("b"));
    EXPECT_EQ(blatt.count(), 2);
    EXPECT_EQ(blatt.GetObjektIndex(b), 1);
    EXPECT_EQ(blatt.GetObjektIndex(a), 0);
    // The sheet is not in its own list; an object that is not found gives -1.
    EXPECT_EQ(blatt.GetObjektIndex(&blatt), -1);
    EXPECT_EQ(blatt.objekt(2), nullptr);
    // Adding null hands back null and leaves the list at two entries, so the list holds no empty
    // places.
    EXPECT_EQ(blatt.AddGrafik(nullptr), nullptr);
    EXPECT_EQ(blatt.count(), 2);
}

TEST(Figur, BoundsAndHitTest)
{
    TFigur f;
    EXPECT_TRUE(f.visible());
    EXPECT_EQ(f.Name(), QStringLiteral("TFigur"));
    // The corners come in the wrong order and are sorted: left 10 and top 20, with a width of 30 -
    // 10 = 20.
    f.SetPos(30, 40, 10, 20);
    EXPECT_EQ(f.Left(), 10);
    EXPECT_EQ(f.Top(), 20);
    EXPECT_EQ(f.Width(), 20);
    EXPECT_EQ(f.Height(), 20);
    EXPECT_TRUE(f.Getroffen(10, 20));
    // The right and lower edges belong to the frame: 30, 40 is hit, 31, 40 is not.
    EXPECT_TRUE(f.Getroffen(30, 40));
    EXPECT_FALSE(f.Getroffen(31, 40));
    f.setVisible(false);
    // The point lies inside the frame, but a hidden drawable takes no press.
    EXPECT_FALSE(f.HMouseDown(Qt::LeftButton, {}, 15, 25));
    f.setChanged(false);
    // A shift by nothing must not mark the drawable as changed, or it would be drawn again without
    // need.
    f.PosVersetzenUm(0, 0);
    EXPECT_FALSE(f.Changed());
    f.SetFarbe(5);
    EXPECT_TRUE(f.Changed());
}

TEST(Figur, MarkingOutline)
{
    TFigur f;
    f.SetPos(2, 2, 10, 8);
    f.SchalteMarkierng(true);
    EXPECT_TRUE(f.IstMarkiert());
    QImage bild(16, 16, QImage::Format_RGB32);
    bild.fill(Qt::green);
    QPainter p(&bild);
    f.Paint(&p);
    p.end();
    // Painting clears the mark for a change; this is how a drawable drops out of the next redraw.
    EXPECT_FALSE(f.Changed());
    // Dotted black and white along the frame, untouched inside.
    for (int x = 3; x < 10; ++x) {
        const QColor a = farbeBei(bild, x, 2), b = farbeBei(bild, x + 1, 2);
        EXPECT_TRUE(a == QColor(Qt::black) || a == QColor(Qt::white)) << x;
        // Neighbours must differ, so black and white alternate pixel by pixel along the upper
        // edge.
        EXPECT_NE(a, b) << x;
    }
    EXPECT_EQ(farbeBei(bild, 5, 5), QColor(Qt::green));
    f.setVisible(false);
    // Showing the marking of a hidden drawable takes the marking away.
    f.ZeigeMarkierng();
    EXPECT_FALSE(f.IstMarkiert());
}

} // namespace

// ---------------------------------------------------------------- drawing only what changed

namespace {

// A bar of the given colour over the rectangle.
std::unique_ptr<tbar> balken(QRect r, uint32_t farbe)
{
    // Built at 0, 0 and then moved to its place. Since width() counts pixels, the right edge of
    // the outline lies at left + width, one past r.right().
    auto bar = hintergrund(r.width(), r.height(), farbe);
    for (QPoint &p : bar->punkt)
        p += r.topLeft();
    bar->stiftfarbe = 0;
    bar->stiftbreite = 1;
    return bar;
}

// An input object whose only drawing is its focus frame.
class Fokusfeld : public TzEditObj {
public:
    explicit Fokusfeld(QRect r) { SetPos(r.left(), r.top(), r.right(), r.bottom()); }
};

} // namespace

TEST_F(ZeichenblattTest, AnUnchangedSheetIsNotDrawnAgain)
{
    blatt.AddGrafik(hintergrund(64, 48, Blau));
    for (int k = 0; k < 6; ++k)
        probe(QString::number(k), QRect(k * 10, 20, 8, 8));
    blatt.Zeigen();
    // The background and the six probes.
    EXPECT_EQ(blatt.GezeichneteObjekte(), 7);
    EXPECT_EQ(blatt.Ausgabebereich(), QRegion(0, 0, 64, 48));
    log.clear();
    for (int k = 0; k < 3; ++k) {
        blatt.Zeigen();
        // With nothing changed, neither drawing nor copying takes place.
        EXPECT_EQ(blatt.GezeichneteObjekte(), 0);
        EXPECT_TRUE(blatt.Ausgabebereich().isEmpty());
    }
    EXPECT_TRUE(log.empty());
    blatt.UpDate();  // a press or the picture shown again: all of it
    blatt.Zeigen();
    EXPECT_EQ(blatt.GezeichneteObjekte(), 7);
}

TEST_F(ZeichenblattTest, AChangedDrawableIsDrawnWithWhatLiesUnderAndOverItOnly)
{
    blatt.AddGrafik(hintergrund(64, 48, Blau));
    probe(QStringLiteral("a"), QRect(0, 0, 10, 10));
    // The frame of b (30 to 40, 0 to 10) overlaps c (from 36, 6), while a and d lie clear of it.
    Probe *b = probe(QStringLiteral("b"), QRect(30, 0, 10, 10));
    probe(QStringLiteral("c"), QRect(36, 6, 10, 10));  // over b
    probe(QStringLiteral("d"), QRect(50, 34, 8, 8));
    blatt.Zeigen();
    log.clear();
    b->farbe = Qt::red;
    // farbe is a plain field, so the sheet learns of the new colour only through setChanged.
    b->setChanged(true);
    blatt.Zeigen();
    EXPECT_EQ(log, (std::vector<QString>{"b.zeigen", "c.zeigen", "b.edit", "c.edit"}));
    EXPECT_EQ(blatt.GezeichneteObjekte(), 3);  // the background under it, b and c
    EXPECT_EQ(blatt.Ausgabebereich(), QRegion(b->Zeichenrahmen()) & QRect(0, 0, 64, 48));
    EXPECT_EQ(farbeBei(ausgabe, 30, 0), QColor(Qt::red));
    EXPECT_EQ(farbeBei(ausgabe, 36, 6), QColor(Qt::green));  // c stays on top
    EXPECT_FALSE(b->Changed());
}

// The sheet drawn in parts after each step shows what it shows drawn whole.
TEST_F(ZeichenblattTest, DrawingInPartsShowsWhatTheWholeShows)
{
    // The reference sheet: the same objects, but UpDate before each redraw makes it draw
    // everything.
    TZeichenblatt ganz;
    QImage ganzAusgabe(64, 48, QImage::Format_RGB32);
    ganz.setWidth(64);
    ganz.setHeight(48);
    ganz.setPaintbox(&ganzAusgabe);
    std::vector<tbar *> teile, ganzTeile;
    auto aufbauen = [](TZeichenblatt &b, std::vector<tbar *> &bars) {
        b.AddGrafik(hintergrund(64, 48, Blau));
        const QRect orte[] = {{2, 2, 20, 14}, {12, 8, 20, 14}, {44, 2, 16, 24}, {30, 32, 26, 14}, {2, 34, 10, 10}};
        // The first two bars overlap, so a change to one has to bring out the other correctly. The
        // colours differ by step: k = 1 gives 0x30D000.
        for (int k = 0; k < 5; ++k)
            bars.push_back(static_cast<tbar *>(b.AddGrafik(balken(orte[k], 0x00A000u + uint32_t(k) * 0x303000u))));
    };
    aufbauen(blatt, teile);
    aufbauen(ganz, ganzTeile);
    blatt.Zeigen();
    struct Schritt {
        // An index into the bars, not into the sheet, where the background takes place 0.
        int objekt;
        bool sichtbar;
        // 0 leaves the colour as it is.
        uint32_t farbe;
    };
    // The first steps hide bar 1, recolour bar 0 while it is hidden, and then show bar 1 again in
    // a new colour, all in the overlapping area.
    const Schritt schritte[] = {{1, false, 0}, {0, true, 0x0000FF}, {1, true, 0x00FFFF}, {3, false, 0},
                                {2, true, 0xFF00FF}, {3, true, 0xFFFFFF}, {4, false, 0}, {0, false, 0}};
    for (const Schritt &s : schritte) {
        for (auto *bars : {&teile, &ganzTeile}) {
            tbar &bar = *(*bars)[size_t(s.objekt)];
            bar.setVisible(s.sichtbar);
            if (s.farbe != 0 && bar.fuellfarbe != s.farbe) {
                bar.fuellfarbe = s.farbe;
                // Called for a new colour only. The sheet has to notice hiding and showing without
                // this call.
                bar.setChanged(true);
            }
        }
        blatt.Zeigen();
        ganz.UpDate();
        ganz.Zeigen();
        // Proves that only a part was drawn. Without it, a sheet that always draws everything
        // would pass the comparison of the images.
        EXPECT_LT(blatt.GezeichneteObjekte(), blatt.count()) << s.objekt;
        EXPECT_EQ(ausgabe, ganzAusgabe) << "after a step on " << s.objekt;
    }
}

TEST_F(ZeichenblattTest, TheFocusFrameIsDrawnAgainWhenItBlinks)
{
    blatt.AddGrafik(hintergrund(64, 48, Blau));
    auto *feld = static_cast<Fokusfeld *>(blatt.AddGrafik(std::make_unique<Fokusfeld>(QRect(10, 10, 30, 20))));
    blatt.Zeigen();
    feld->setfocus(true);
    blatt.Zeigen();
    // The background and the field. The point 10, 20 read below lies on the left edge of the
    // field's frame.
    EXPECT_EQ(blatt.GezeichneteObjekte(), 2);
    EXPECT_EQ(farbeBei(ausgabe, 10, 20), QColor(Qt::black));
    blatt.Zeigen();
    EXPECT_EQ(blatt.GezeichneteObjekte(), 0);
    // Swaps the colours of the frame, so the same pixel turns from black to white, and the field
    // must count as changed.
    feld->flipFocus();
    blatt.Zeigen();
    EXPECT_EQ(blatt.GezeichneteObjekte(), 2);
    EXPECT_EQ(farbeBei(ausgabe, 10, 20), QColor(Qt::white));
}

TEST_F(ZeichenblattTest, TheAlarmSignBlinksWithoutTheRestBeingDrawn)
{
    umgebung.alarm = true;
    Settings.AlarmActive = true;
    blatt.AddGrafik(hintergrund(64, 48, Blau));
    // Lies wholly outside the 64 x 48 sheet, so it must not be counted when the sign appears.
    probe(QStringLiteral("fern"), QRect(100, 100, 4, 4));
    blatt.Zeigen();
    umgebung.blink = 1;
    blatt.Zeigen();
    EXPECT_EQ(blatt.GezeichneteObjekte(), 1);  // the background under the sign
    EXPECT_EQ(blatt.Ausgabebereich(), QRegion(0, 0, 64, 48));
    EXPECT_GT(farbeBei(ausgabe, 20, 38).red(), 200);
    // The sign stays on without a change of the blink state, so nothing is drawn.
    blatt.Zeigen();
    EXPECT_EQ(blatt.GezeichneteObjekte(), 0);
    umgebung.blink = 0;
    blatt.Zeigen();
    // When the sign goes out, the background under it has to be restored.
    EXPECT_EQ(farbeBei(ausgabe, 20, 38), QColor(Qt::blue));
}
