/*
 * Checks the export of variables to a comma-separated text file. One test compares single lines,
 * whose address form depends on the controller type; the other compares whole files byte by byte
 * and watches the messages shown to the user.
 */
#include "VariablenExportfile.h"

#include "Meldungen.h"
#include "TempDir.h"
#include "tVariable.h"

#include <gtest/gtest.h>

namespace {

std::unique_ptr<tVariable> variable(const QString &name, uint16_t index, uint32_t adresse)
{
    auto v = std::make_unique<tVariable>(name);
    v->VariablenIndex = index;
    v->adresse = adresse;
    v->vartype = QStringLiteral("16Bits");
    v->laenge = 2;
    return v;
}

} // namespace

TEST(VariablenExportfile, AddressFollowsTheControllerType)
{
    const auto v = variable(QStringLiteral("Drehzahl"), 3, 2580);
    // 2580 is 10 * 256 + 20. Types 0 and 2 write it as one number, type 1 as the two parts 010,020
    // with three digits each, and type 3 doubles the second part to 040.
    const struct {
        uint16_t typ;
        const char *zeile;
    } faelle[] = {
        {0, "3,Drehzahl,2580,16Bits,2"},
        {1, "3,Drehzahl,010,020,16Bits,2"},
        {2, "3,Drehzahl,2580,16Bits,2"},
        {3, "3,Drehzahl,010,040,16Bits,2"},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.typ);
        EXPECT_EQ(VariablenExportfile::zeile(*v, fall.typ), QString::fromLatin1(fall.zeile));
    }
}

TEST(VariablenExportfile, WritesHeaderAndSelectedVariables)
{
    TempDir dir;
    const auto a = variable(QStringLiteral("Druck, Kessel"), 1, 12);
    const auto b = variable(QStringLiteral("Zähler"), 2, 13);
    const QString pfad = dir.file(QStringLiteral("v.txt"));
    {
        Meldungen meldungen;
        ASSERT_TRUE(VariablenExportfile::exportieren(pfad, {a.get(), b.get()}, 0));
        EXPECT_EQ(meldungen.texte(), QStringList{QStringLiteral("Variable(n) erfolgreich Exportiert")});
    }
    // A name with a comma is quoted so that it stays one column. "ä" is written as the single byte
    // E4, not as UTF-8.
    EXPECT_EQ(dir.read(QStringLiteral("v.txt")), "Index,Variablenname,Adresse,Typ,Laenge\r\n"
                                                 "1,\"Druck, Kessel\",12,16Bits,2\r\n"
                                                 "2,Z\xE4hler,13,16Bits,2\r\n");
    Meldungen meldungen(j_bk);
    // An empty selection is no error: the header alone replaces the earlier content.
    ASSERT_TRUE(VariablenExportfile::exportieren(pfad, {}, 0));
    EXPECT_EQ(dir.read(QStringLiteral("v.txt")), "Index,Variablenname,Adresse,Typ,Laenge\r\n");

    // A name the file cannot hold: nothing is written.
    const auto c = variable(QStringLiteral("Ω"), 3, 14);
    // Drops the messages of the export before, so the count below belongs to the failed one alone.
    meldungen.leeren();
    EXPECT_FALSE(VariablenExportfile::exportieren(pfad, {a.get(), c.get()}, 0));
    EXPECT_EQ(meldungen.liste.size(), 1u);
    // The file still holds just the header from the export before. Even the first variable, which
    // could have been written, is not in it.
    EXPECT_EQ(dir.read(QStringLiteral("v.txt")), "Index,Variablenname,Adresse,Typ,Laenge\r\n");
}
