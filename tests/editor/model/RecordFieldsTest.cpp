#include "RecordCodec.h"
#include "RecordFields.h"

#include <gtest/gtest.h>

TEST(RecordFields, ReadsTheWorkedExample)
{
    const QString text = "Tank 1/2 \"voll\"\r\n";
    const QString line = "-Meldung(" + RecordCodec::setpara_int(3) + ";" + RecordCodec::Setpara_string(text) + ")";
    EXPECT_EQ(line, "-Meldung(3;\"Tank 1//2 \"\"voll\"\"/d/a\")");
    RecordFields fields(line, u"-Meldung(");
    EXPECT_EQ(fields.nextInt(), 3);
    EXPECT_EQ(fields.nextString(), text);
    EXPECT_TRUE(fields.rest().isEmpty());
    EXPECT_TRUE(fields.ok());
}

TEST(RecordFields, MissingLastFieldsReadAsZeroFalseAndEmpty)
{
    RecordFields fields("-Variable(3)", u"-Variable(");
    EXPECT_EQ(fields.nextInt(), 3);
    EXPECT_EQ(fields.nextString(), QString());
    EXPECT_FALSE(fields.nextBool());
    EXPECT_EQ(fields.nextFloat(), 0.0);
    EXPECT_EQ(fields.nextAdresse(), 0);
    EXPECT_EQ(fields.next(), QString());
    EXPECT_TRUE(fields.ok());
    EXPECT_EQ(fields.firstBadField(), 0);
}

TEST(RecordFields, ReportsTheFirstDamagedField)
{
    RecordFields fields("-(Variable;5;\"Druck\";a,b;x;True)", u"-(Variable;");
    EXPECT_EQ(fields.nextInt(), 5);
    EXPECT_EQ(fields.nextString(), "Druck");
    EXPECT_EQ(fields.nextAdresse(), 0);
    EXPECT_EQ(fields.nextInt(), 0);
    EXPECT_TRUE(fields.nextBool());
    EXPECT_FALSE(fields.ok());
    EXPECT_EQ(fields.firstBadField(), 3);
}

TEST(RecordFields, TagMustBeginTheLine)
{
    struct Row { const char *line; bool record; };
    const Row rows[] = {{"-Meldung(1)", true},   {"   -Meldung(1)", true}, {"x-Meldung(1)", false},
                        {"-Meldungen(1)", false}, {"-Alarm(\"-Meldung(\")", false}, {"", false}};
    for (const Row &row : rows) {
        EXPECT_EQ(RecordFields::isRecord(QString::fromLatin1(row.line), u"-Meldung("), row.record) << row.line;
        RecordFields fields(QString::fromLatin1(row.line), u"-Meldung(");
        EXPECT_EQ(fields.hasTag(), row.record) << row.line;
        EXPECT_EQ(fields.nextInt(), row.record ? 1 : 0) << row.line;
        EXPECT_EQ(fields.ok(), row.record) << row.line;
    }
}
