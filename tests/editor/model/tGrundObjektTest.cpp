/*
 * Pins what a record class gets from its base: harmless defaults, operations that log a soft
 * assert when they are not overridden, and the codec for single fields. tProbe is a small
 * multi-line record built on that codec; it writes a head line, item lines and an end line, and
 * loads them through a callback that hands out one line per call. SoftAssertCounter listens to
 * Qt's message handler so that the tests can count the logged errors.
 */
#include "tGrundObjekt.h"

#include <QtGlobal>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// Counts the programming errors the soft assert logs while it lives.
class SoftAssertCounter {
public:
    // The count is reset before the handler goes in. It is static because Qt takes a plain
    // function pointer, so two counters alive at once would share it.
    SoftAssertCounter() { s_count = 0; m_previous = qInstallMessageHandler(&SoftAssertCounter::handler); }
    ~SoftAssertCounter() { qInstallMessageHandler(m_previous); }
    int count() const { return s_count; }

private:
    // Messages are not passed on to the previous handler, so other log output is swallowed while a
    // counter lives.
    static void handler(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        if (message.contains("SOFT ASSERT"))
            ++s_count;
    }
    static inline int s_count = 0;
    QtMessageHandler m_previous;
};

// A multi-line record: a head line, item lines and an end line.
class tProbe : public tGrundObjekt {
public:
    tProbe() { datatype = SatzTextListe; }
    QString name;
    std::vector<int32_t> items;
    uint16_t adresse = 0;
    uint16_t steuerungstyp = 0;

    void V7SaveToProjekt(const SaveProcedure &SaveProc) override
    {
        SaveProc("-Probe(" + Setpara_string(name) + ";" + setpara_AdresseProjekt(adresse, steuerungstyp) + ")");
        for (int32_t item : items)
            SaveProc("-Item(" + setpara_int(item) + ")");
        SaveProc("-ProbeEnd");
    }
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override
    {
        // Skips the seven characters of "-Probe(". Each nextpara call then takes one field off the
        // front of st, so the calls must follow the order in which the fields were written.
        QString st = StIn.mid(7);
        name = getpara_string(nextpara(st));
        bool ok = tryGetpara_Adresse(nextpara(st), adresse);
        while (const std::optional<QString> line = LadeProc()) {
            if (*line == "-ProbeEnd")
                return ok;
            QString rest = line->mid(6);
            int32_t item = 0;
            // The parse stands left of && so that it still runs after an earlier failure; turned
            // round, the items behind a damaged one would stay unread.
            ok = tryGetpara_int(nextpara(rest), item) && ok;
            items.push_back(item);
        }
        // The lines ran out before "-ProbeEnd". The record counts as cut off, but the items read
        // so far are kept.
        return false;
    }
    bool ValidCheck(int32_t level, const BackinfoProcedure &BackInfo) override
    {
        // The base check runs first and its result is carried on, so a subclass can add complaints
        // but not hide one.
        bool ok = tGrundObjekt::ValidCheck(level, BackInfo);
        if (name.isEmpty()) {
            BackInfo(level, "kein Name");
            ok = false;
        }
        return ok;
    }
};

LadeProcedure reader(const QStringList &lines, int &position)
{
    // Both captures are references: the line list and the counter must outlive the returned
    // reader, and the caller sees how far it has read.
    return [&lines, &position]() -> std::optional<QString> {
        if (position >= lines.size())
            return std::nullopt;
        return lines[position++];
    };
}

} // namespace

TEST(tGrundObjekt, KindsOfRecords)
{
    // These numbers pin the enumerators, so a kind inserted in the middle or a changed total shows
    // up here.
    EXPECT_EQ(SatztypAnzahl, 36);
    EXPECT_EQ(SatzVariablenKopf, 10);
    EXPECT_EQ(SatzTextListe, 25);
    EXPECT_EQ(SatzMeldung, 30);
    EXPECT_EQ(SatzParameter, 35);
    EXPECT_EQ(sizeof(satztyp), 1u);
    tGrundObjekt base;
    EXPECT_EQ(base.datatype, SatzListe);
    EXPECT_EQ(tProbe().datatype, SatzTextListe);
}

TEST(tGrundObjekt, BaseDefaultsDoNothing)
{
    SoftAssertCounter asserts;
    tGrundObjekt base;
    int reports = 0;
    EXPECT_TRUE(base.ValidCheck(0, [&](int32_t, const QString &) { ++reports; }));
    EXPECT_EQ(reports, 0);
    EXPECT_TRUE(base.laden("nirgends.def"));
    QString line = "x";
    EXPECT_TRUE(base.load_satz(line));
    EXPECT_EQ(line, "x");
    EXPECT_EQ(asserts.count(), 0);
}

TEST(tGrundObjekt, OperationsWithoutDefaultAreProgrammingErrors)
{
    SoftAssertCounter asserts;
    std::unique_ptr<tGrundObjekt> object = std::make_unique<tGrundObjekt>();
    int lines = 0;
    const SaveProcedure count = [&](const QString &) { ++lines; };
    object->V7SaveToProjekt(count);
    object->V7SaveToTarget(count);
    EXPECT_FALSE(object->V7LoadFromProjekt("-X()", [] { return std::optional<QString>(); }));
    QStringList clipboard;
    object->V7SaveToClpbrd(clipboard);
    EXPECT_FALSE(object->V7LoadFromClpbrd(clipboard));
    object->insert(nullptr);
    tGrundObjekt *source = nullptr;
    object->destroy_list(source);
    // One soft assert for each of the seven calls above; a call that gains a default lowers this
    // count.
    EXPECT_EQ(asserts.count(), 7);
    EXPECT_EQ(lines, 0);
    EXPECT_TRUE(clipboard.isEmpty());
}

TEST(tGrundObjekt, CodecThroughAnyObject)
{
    const tProbe probe;
    const tGrundObjekt &codec = probe;
    // The semicolon inside the quotes belongs to the text, so the first field is a;b and the
    // second is 7.
    QString st = "\"a;b\";7)";
    EXPECT_EQ(codec.getpara_string(codec.nextpara(st)), "a;b");
    EXPECT_EQ(codec.getpara_int(codec.nextpara(st)), 7);
    EXPECT_EQ(codec.setpara_float(2.5), "2.5");
    EXPECT_EQ(codec.getpara_float("2.5"), 2.5);
    EXPECT_EQ(codec.Setpara_string("a\"b"), "\"a\"\"b\"");
    EXPECT_EQ(codec.setpara_int(-4), "-4");
    EXPECT_EQ(codec.setpara_bool(true), "True");
    EXPECT_TRUE(codec.getpara_bool(" true "));
    // The address is split into high and low byte with three digits each: 3114 = 12 * 256 + 42.
    EXPECT_EQ(codec.setpara_Adresse(3114, 1), "012,042");
    EXPECT_EQ(codec.getpara_Adresse("012,042"), 3114);
}

TEST(tGrundObjekt, MultiLineRecordWritesAndReadsBack)
{
    // The type selects how the address is written. The reading probe is never told the type, so
    // each form must be readable from the line alone.
    for (uint16_t typ : {0, 1, 3}) {
        tProbe written;
        written.name = "Liste;1)";
        written.items = {4, -2};
        written.adresse = 3114;
        written.steuerungstyp = typ;
        QStringList lines;
        written.V7SaveToProjekt([&](const QString &value) { lines << value; });
        ASSERT_EQ(lines.size(), 4);

        tProbe read;
        int position = 1;
        EXPECT_TRUE(read.V7LoadFromProjekt(lines[0], reader(lines, position))) << typ;
        EXPECT_EQ(position, 4);
        EXPECT_EQ(read.name, written.name);
        EXPECT_EQ(read.items, written.items);
        EXPECT_EQ(read.adresse, 3114) << typ;
    }
}

TEST(tGrundObjekt, CutOffAndDamagedRecordsReportFalse)
{
    const QStringList cutOff = {"-Probe(\"L\";12)", "-Item(1)"};
    tProbe probe;
    int position = 1;
    EXPECT_FALSE(probe.V7LoadFromProjekt(cutOff[0], reader(cutOff, position)));
    EXPECT_EQ(probe.items, std::vector<int32_t>{1});

    const QStringList damaged = {"-Probe(\"L\";a,b)", "-Item(x)", "-ProbeEnd"};
    tProbe other;
    position = 1;
    EXPECT_FALSE(other.V7LoadFromProjekt(damaged[0], reader(damaged, position)));
    EXPECT_EQ(other.adresse, 0);
    // Even with a bad address and a bad item the record is read through its end line, which leaves
    // the reader at the start of the next record.
    EXPECT_EQ(position, 3);
}

TEST(tGrundObjekt, ValidCheckReportsAtItsLevel)
{
    tProbe probe;
    std::vector<std::pair<int32_t, QString>> report;
    EXPECT_FALSE(probe.ValidCheck(2, [&](int32_t level, const QString &text) { report.emplace_back(level, text); }));
    ASSERT_EQ(report.size(), 1u);
    // The level passed in comes back unchanged with the report.
    EXPECT_EQ(report[0].first, 2);
    probe.name = "ok";
    EXPECT_TRUE(probe.ValidCheck(2, [](int32_t, const QString &) {}));
}
