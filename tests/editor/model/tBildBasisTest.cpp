/*
 * Checks that two pictures of a project with the same number are reported. The first test collects
 * what the project check sends to its callback and compares it from the picture heading on; the
 * second calls the picture's own check and the lookup mitNummer directly.
 */
#include "tBildBasis.h"
#include "tProjekt.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

struct Fall {
    const char *name;
    std::vector<uint16_t> nummern;
    QStringList bericht; // of the check of the project
};

} // namespace

TEST(tBildBasis, TheProjectCheckReportsTheFirstPictureWhoseNumberAnotherHas)
{
    const Fall faelle[] = {
        {"allDifferent", {1, 2, 3}, {"Prüfe Bilder..."}},
        {"noPictures", {}, {"Prüfe Bilder..."}},
        {"secondAndThird", {1, 4, 4},
         {"Prüfe Bilder...", "    Bild [B2] Bildnummer 4 hat auch das Bild [B3].", "  Bild [B2] mit Fehler"}},
        {"firstAndThird", {9, 2, 9},
         {"Prüfe Bilder...", "    Bild [B1] Bildnummer 9 hat auch das Bild [B3].", "  Bild [B1] mit Fehler"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        tProjekt projekt;
        for (uint16_t nummer : f.nummern) {
            projekt.Bilder.push_back(std::make_unique<tBildBasis>());
            projekt.Bilder.back()->bildnummer = nummer;
            // The size is taken after the push, so the names start at B1.
            projekt.Bilder.back()->Bildname = QStringLiteral("B%1").arg(projekt.Bilder.size());
        }
        QStringList bericht;
        const bool ok = projekt.ValidCheck(0, [&](int32_t level, const QString &text) {
            // The level becomes the indent: level 4 puts four blanks before the text.
            bericht << QString(level, u' ') + text;
        });
        EXPECT_EQ(ok, f.bericht.size() == 1);
        // Other sections may report before this heading. The comparison runs to the end of the
        // report, so nothing may follow the picture section.
        const qsizetype ab = bericht.indexOf(QStringLiteral("Prüfe Bilder..."));
        ASSERT_GE(ab, 0);
        EXPECT_EQ(bericht.mid(ab), f.bericht);
    }
}

TEST(tBildBasis, WithoutAProjectInWorkTheNumberIsNotChecked)
{
    tBildBasis bild;
    bild.bildnummer = 0;
    EXPECT_TRUE(bild.ValidCheck(0, {}));
    tProjekt projekt;
    projekt.Bilder.push_back(std::make_unique<tBildBasis>());
    EXPECT_EQ(tBildBasis::mitNummer(projekt, 0), projekt.Bilder[0].get());
    // The third argument is a picture to skip, which keeps a picture from counting as its own
    // duplicate.
    EXPECT_EQ(tBildBasis::mitNummer(projekt, 0, projekt.Bilder[0].get()), nullptr);
    EXPECT_EQ(tBildBasis::mitNummer(projekt, 1), nullptr);
}
