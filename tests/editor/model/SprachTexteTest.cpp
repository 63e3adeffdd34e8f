/*
 * Keeps three things in step: the built-in table SprachTexte::alle, the language file in the data
 * folder and the language index. The file is compared in both directions, once by looking up each
 * table entry in it and once by looking for each of its lines in the table. The lookups work on
 * the file last given to textdatei_setzen, and the index test swaps the global options for its
 * duration.
 */
#include "SprachText.h"
#include "TextDatei.h"
#include "tSprachObjekt.h"
#include "toptionen.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

// The shipped language file and index against the built-in table. When a new
// text has been added to SprachTexte.inc, run this test once with
// QVX_UPDATE_LANGUAGE_FILE=1 to append it to data/system/044.BLF.

namespace {

const QString Sprachdatei = QStringLiteral(QVX_DATA_DIR "/system/044.BLF");

// Builds the line the file must hold for an entry, in the form section,key=value, with the value
// converted by eintragswert as for storing.
QString zeile(const SprachText &text)
{
    return text.sektionText() + QLatin1Char(',') + text.schluesselText() + QLatin1Char('=')
        + tSprachObjekt::eintragswert(text.standardText());
}

QStringList zeilen(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Only CR LF separates lines here. A line ending in a bare LF would stick to its neighbour and
    // then match no expected line.
    QStringList ergebnis = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"));
    if (!ergebnis.isEmpty() && ergebnis.last().isEmpty())
        ergebnis.removeLast();
    return ergebnis;
}

TEST(SprachTexte, TheTableHoldsEachEntryOnceAndEveryEntryCanBeStored)
{
    QSet<QString> gesehen;
    for (const SprachText &text : SprachTexte::alle) {
        const QString name = text.sektionText() + QLatin1Char(',') + text.schluesselText();
        EXPECT_FALSE(gesehen.contains(name)) << name.toStdString();
        gesehen.insert(name);
        EXPECT_FALSE(text.standardText().contains(QLatin1Char('"'))) << name.toStdString();
        // Compares addresses, so the search must lead back to this very element of the table and
        // not merely to one with equal text.
        EXPECT_EQ(SprachTexte::finden(text.sektionText(), text.schluesselText()), &text);
    }
    EXPECT_EQ(SprachTexte::finden("Buttons", "Fehlt"), nullptr);
}

TEST(SprachTexte, TheShippedLanguageFileHoldsEveryEntryOfTheTable)
{
    textdatei_setzen(Sprachdatei);
    ASSERT_TRUE(textdatei_pruefen());
    const bool ergaenzen = qEnvironmentVariableIsSet("QVX_UPDATE_LANGUAGE_FILE");
    for (const SprachText &text : SprachTexte::alle) {
        const QString wert = textdatei_text_lesen(text.sektionText(), text.schluesselText());
        // In update mode only entries that read as empty are appended. An entry whose value
        // differs from the table still fails and has to be corrected in the file.
        if (wert.isEmpty() && ergaenzen)
            textdatei_anhaengen(text.sektionText(), text.schluesselText(), tSprachObjekt::eintragswert(text.standardText()));
        else
            EXPECT_EQ(wert, tSprachObjekt::eintragswert(text.standardText())) << "expected line: " << zeile(text).toStdString();
    }
}

TEST(SprachTexte, TheShippedLanguageFileHoldsNothingElse)
{
    QStringList erwartet;
    erwartet << QStringLiteral("Deutsch");
    for (const SprachText &text : SprachTexte::alle)
        erwartet << zeile(text);
    const QStringList vorhanden = zeilen(Sprachdatei);
    // An unreadable file gives an empty list, on which first() must not be called, so the test
    // stops here.
    ASSERT_FALSE(vorhanden.isEmpty());
    EXPECT_EQ(vorhanden.first(), "Deutsch");
    for (const QString &z : vorhanden)
        EXPECT_TRUE(erwartet.contains(z)) << "not in SprachTexte.inc: " << z.toStdString();
}

TEST(SprachTexte, TheShippedIndexNamesTheDefaultLanguage)
{
    // The old options are put back at the end. The checks in between use EXPECT, which goes on
    // after a failure, so the last line is still reached.
    const toptionen alt = optionen;
    optionen = toptionen::standard(QStringLiteral(QVX_DATA_DIR));
    const tSprachObjekt sprache;
    EXPECT_EQ(sprache.Sprachname(), "Deutsch");
    EXPECT_GE(sprache.SprachenAnzahl(), 1);
    EXPECT_FALSE(sprache.Adresse(1).isEmpty());
    EXPECT_EQ(tSprachObjekt::sprachdatei(), Sprachdatei);
    optionen = alt;
}

} // namespace
