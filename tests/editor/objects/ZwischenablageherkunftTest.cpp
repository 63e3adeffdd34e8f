/*
 * Checks the note of origin that accompanies copied text: which project the text came from and
 * which names its variable and text-list numbers had there. The note is turned into bytes for one
 * particular text, and reading gives it back when the same text is supplied. It also tells whether
 * a given project is the one copied from.
 */
#include "Zwischenablageherkunft.h"

#include "tProjekt.h"
#include "tVariable.h"

#include <gtest/gtest.h>

#include <optional>

TEST(Zwischenablageherkunft, BelongsOnlyToTheTextItWasMadeFor)
{
    Zwischenablageherkunft h;
    h.projektdatei = QStringLiteral("/tmp/a/Anlage.qvx");
    h.projektordner = QStringLiteral("/tmp/a");
    h.sitzung = QStringLiteral("1:2");
    h.variablen.insert(6, {QStringLiteral("Sollwert"), 0});
    const QString text = QStringLiteral("QVX-Zorv-pro V7\r\n");
    const QByteArray daten = h.daten(text);

    const auto gelesen = Zwischenablageherkunft::lesen(daten, text);
    ASSERT_TRUE(gelesen.has_value());
    EXPECT_EQ(gelesen->projektdatei, h.projektdatei);
    EXPECT_EQ(gelesen->projektordner, h.projektordner);
    EXPECT_EQ(gelesen->variablen.value(6).name, QStringLiteral("Sollwert"));

    struct Fall {
        const char *name;
        QByteArray daten;
        QString text;
    };
    // Three ways to fail: intact bytes with a text that has grown by a line, half the bytes with
    // the right text, and no bytes at all.
    for (const Fall &f : {Fall{"otherText", daten, text + QStringLiteral("-ObjektLine()\r\n")},
                          Fall{"damaged", daten.left(daten.size() / 2), text}, Fall{"none", QByteArray(), text}}) {
        SCOPED_TRACE(f.name);
        EXPECT_FALSE(Zwischenablageherkunft::lesen(f.daten, f.text).has_value());
    }
}

TEST(Zwischenablageherkunft, TheSameProjectIsTheSameFileOrTheSameUnsavedProject)
{
    tProjekt a, b;
    a.filename = QStringLiteral("/tmp/a/Anlage.qvx");
    const Zwischenablageherkunft vonA = Zwischenablageherkunft::von(a, {});
    EXPECT_TRUE(vonA.gleichesProjekt(a));
    EXPECT_FALSE(vonA.gleichesProjekt(b));
    // Two separate project objects count as one project once they share a file name.
    b.filename = a.filename;
    EXPECT_TRUE(vonA.gleichesProjekt(b));
    tProjekt neu;
    // Without a file name the project object itself has to be recognised.
    const Zwischenablageherkunft vonNeu = Zwischenablageherkunft::von(neu, {});
    EXPECT_TRUE(vonNeu.gleichesProjekt(neu));
    EXPECT_FALSE(vonNeu.gleichesProjekt(a));
}

TEST(Zwischenablageherkunft, AnUnsavedProjectMadeLaterAtTheSameAddressIsAnother)
{
    std::optional<tProjekt> projekt;
    projekt.emplace();
    const Zwischenablageherkunft erstes = Zwischenablageherkunft::von(*projekt, {});
    // The second emplace destroys the first project and builds a new one in the same storage. The
    // address is equal, so it cannot be what tells the two apart.
    projekt.emplace();
    EXPECT_FALSE(erstes.gleichesProjekt(*projekt));
}

TEST(Zwischenablageherkunft, CarriesTheNamesOfTheTextListsBesideTheText)
{
    Zwischenablageherkunft h;
    h.textlisten.insert(2, QStringLiteral("Zustände"));
    const QString text = QStringLiteral("QVX-Zorv-pro V7\r\n");
    const auto gelesen = Zwischenablageherkunft::lesen(h.daten(text), text);
    ASSERT_TRUE(gelesen.has_value());
    EXPECT_EQ(gelesen->textlisten, h.textlisten);
}
