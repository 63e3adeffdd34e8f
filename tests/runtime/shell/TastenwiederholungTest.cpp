// Key events as window systems deliver a held key (release/press pairs of
// one time stamp, flagged by Qt or not, presses alone) turned into the
// panel's key strokes: one press, repeats, one release.
#include "Tastenwiederholung.h"
#include "Warten.h"

#include <QKeyEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

using qvx::rt::Tastenwiederholung;
using Art = Tastenwiederholung::Art;

namespace {

constexpr quint32 CodeF5 = 71, CodeF2 = 68;  // X key codes

struct Ereignis {
    bool druck;
    Qt::Key key;
    quint32 code;
    quint64 zeit;
    bool qtWiederholung = false;
};

Ereignis druck(quint64 zeit, Qt::Key key = Qt::Key_F5, quint32 code = CodeF5) { return {true, key, code, zeit}; }
Ereignis los(quint64 zeit, Qt::Key key = Qt::Key_F5, quint32 code = CodeF5) { return {false, key, code, zeit}; }

// The strokes as text: "D116" a press of virtual key 116 (F5), "W116" a
// repeat, "L116" a release.
class Aufzeichnung {
public:
    explicit Aufzeichnung(Tastenwiederholung::Tastatur tastatur)
        : m_filter(std::move(tastatur), [this](Art art, const Tastenwiederholung::Taste &t) {
            const char *a = art == Art::Druck ? "D" : art == Art::Wiederholung ? "W" : "L";
            m_striche.push_back(a + std::to_string(t.vk));
        })
    {
    }
    void senden(const Ereignis &e)
    {
        QKeyEvent k(e.druck ? QEvent::KeyPress : QEvent::KeyRelease, e.key, Qt::NoModifier, e.code, 0, 0, QString(),
                    e.qtWiederholung);
        k.setTimestamp(e.zeit);
        m_filter.taste(k);
    }
    void senden(const std::vector<Ereignis> &folge)
    {
        for (const Ereignis &e : folge)
            senden(e);
    }
    std::vector<std::string> striche() const { return m_striche; }
    Tastenwiederholung &filter() { return m_filter; }

private:
    Tastenwiederholung m_filter;
    std::vector<std::string> m_striche;
};

// The X server's key state as a test sets it.
struct Server {
    std::map<quint32, bool> unten;
    Tastenwiederholung::Tastatur tastatur(bool zurueckhalten)
    {
        return {zurueckhalten, [this](quint32 code) -> std::optional<bool> { return unten[code]; }};
    }
};

using Striche = std::vector<std::string>;

// Until `n` strokes came, and a little more for any that should not come.
void abwarten(const Aufzeichnung &a, size_t n)
{
    testhilfe::warten([&] { return a.striche().size() >= n; }, 5000);
    QTest::qWait(Tastenwiederholung::Frist);
}

} // namespace

// A held F5 as the servers and Qt deliver it, ended by its real release.
TEST(Tastenwiederholung, AHeldKeyIsOnePressRepeatsAndOneRelease)
{
    struct Row {
        const char *name;
        bool zurueckhalten;
        bool serverUnten;  // the key is down at the server when the repeats' releases are handled
        std::vector<Ereignis> folge;
    };
    Ereignis flaggedLos = los(700), flaggedDruck = druck(700);
    flaggedLos.qtWiederholung = flaggedDruck.qtWiederholung = true;
    const Row rows[] = {
        // Pairs Qt did not flag, the key still down at the server.
        {"unflaggedPairsWhileDown", true, true, {druck(10), los(670), druck(670), los(710), druck(710), los(2010)}},
        // The same handled late: the server has the key up already.
        {"unflaggedPairsHandledLate", true, false, {druck(10), los(670), druck(670), los(710), druck(710), los(2010)}},
        // Pairs Qt flagged.
        {"flaggedPairs", false, false, {druck(10), flaggedLos, flaggedDruck, los(2010)}},
        // A server that repeats presses alone.
        {"pressesOnly", false, false, {druck(10), druck(670), druck(710), los(2010)}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Server server;
        Aufzeichnung a(server.tastatur(row.zurueckhalten));
        server.unten[CodeF5] = true;
        a.senden(row.folge.front());
        server.unten[CodeF5] = row.serverUnten;
        a.senden(std::vector<Ereignis>(row.folge.begin() + 1, row.folge.end() - 1));
        server.unten[CodeF5] = false;
        a.senden(row.folge.back());
        const Striche erwartet = row.name == std::string("flaggedPairs")
                                     ? Striche{"D116", "W116", "L116"}
                                     : Striche{"D116", "W116", "W116", "L116"};
        abwarten(a, erwartet.size());
        EXPECT_EQ(a.striche(), erwartet);
    }
}

// What is not a repeat stays a press of its own: taps with time between,
// events without time stamps, and a press of another key, which also lets
// a held-back release go first.
TEST(Tastenwiederholung, TapsAndOtherKeysAreNotRepeats)
{
    struct Row {
        const char *name;
        std::vector<Ereignis> folge;
        Striche erwartet;
    };
    const Row rows[] = {
        {"twoTaps", {druck(10), los(20), druck(30), los(40)}, {"D116", "L116", "D116", "L116"}},
        {"noTimeStamps", {druck(0), los(0), druck(0), los(0)}, {"D116", "L116", "D116", "L116"}},
        {"anotherKeyBetween",
         {druck(10), los(20), druck(20, Qt::Key_F2, CodeF2), los(30, Qt::Key_F2, CodeF2)},
         {"D116", "L116", "D113", "L113"}},
        {"anotherKeyHeldMeanwhile",
         {druck(10), druck(20, Qt::Key_F2, CodeF2), los(30, Qt::Key_F2, CodeF2), druck(700), los(900)},
         {"D116", "D113", "L113", "W116", "L116"}},
        // Two keys of one virtual key, told apart by their key codes.
        {"twoKeysOfOneVirtualKey",
         {druck(10, Qt::Key_Enter, 36), druck(20, Qt::Key_Enter, 104), los(30, Qt::Key_Enter, 104),
          los(40, Qt::Key_Enter, 36)},
         {"D13", "D13", "L13", "L13"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        Server server;
        Aufzeichnung a(server.tastatur(true));
        a.senden(row.folge);
        abwarten(a, row.erwartet.size());
        EXPECT_EQ(a.striche(), row.erwartet);
    }
}

// A release held back goes out after the short wait while the server has
// the key up, at once when a touch comes, and in order before the next key.
TEST(Tastenwiederholung, AHeldBackReleaseGoesOutSoon)
{
    Server server;
    Aufzeichnung a(server.tastatur(true));
    a.senden({druck(10), los(20)});
    EXPECT_EQ(a.striche(), (Striche{"D116"}));
    EXPECT_TRUE(testhilfe::warten([&] { return a.striche().size() == 2; }, Tastenwiederholung::Frist * 5));

    a.senden({druck(30), los(40)});
    a.filter().andereEingabe();
    EXPECT_EQ(a.striche(), (Striche{"D116", "L116", "D116", "L116"}));

    // Where Qt's flags are all there is, a release goes out at once.
    Aufzeichnung b(server.tastatur(false));
    b.senden({druck(10), los(20)});
    EXPECT_EQ(b.striche(), (Striche{"D116", "L116"}));
}

// A dialog had the keys: held keys the server has up, or all where no
// server tells, count as released; a key still down stays held, its
// repeats stay repeats.
TEST(Tastenwiederholung, AfterADialogKeysThatAreUpCountReleased)
{
    Server server;
    Aufzeichnung a(server.tastatur(false));
    server.unten[CodeF5] = server.unten[CodeF2] = true;
    a.senden({druck(10), druck(20, Qt::Key_F2, CodeF2)});
    server.unten[CodeF2] = false;
    a.filter().abgleichen();
    a.senden(druck(700));
    EXPECT_EQ(a.striche(), (Striche{"D116", "D113", "L113", "W116"}));

    Aufzeichnung ohne(Tastenwiederholung::Tastatur{});
    ohne.senden(druck(10));
    ohne.filter().abgleichen();
    ohne.senden(druck(700));
    EXPECT_EQ(ohne.striche(), (Striche{"D116", "L116", "D116"}));
}
