#include "HauptFensterUmgebung.h"

#include "Sprachtabelle.h"
#include "THauptFenster.h"

#include "SprachText.h" // editor/model

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

TEST(Sprachtabelle, EveryRowFindsItsControl)
{
    HauptFensterUmgebung umgebung;
    THauptFenster fenster;
    for (auto z = Sprachtabelle::begin(); z != Sprachtabelle::end(); ++z) {
        const QString name = QString::fromLatin1(z->ziel);
        const bool gefunden = z->art == Sprachtabelle::Beschriftung
                                  ? fenster.findChild<QLabel *>(name + QStringLiteral("_Label")) != nullptr
                                  : fenster.findChild<QObject *>(name) != nullptr;
        EXPECT_TRUE(gefunden) << z->ziel << " " << z->text->schluessel;
    }
}

TEST(Sprachtabelle, SetsCaptionsHintsItemsAndColumns)
{
    HauptFensterUmgebung umgebung;
    THauptFenster fenster;
    EXPECT_EQ(fenster.pagecontrol1->tabText(0), QStringLiteral("Projektübersicht"));
    EXPECT_EQ(fenster.findChild<QGroupBox *>(QStringLiteral("GroupBox1"))->title(), QStringLiteral(" Hauptdatenbereiche "));
    EXPECT_EQ(fenster.findChild<QLabel *>(QStringLiteral("PrjNameStr_Label"))->text(), QStringLiteral("Projektbezeichnung"));
    auto *sortierung = fenster.findChild<QComboBox *>(QStringLiteral("AdvComboBox1"));
    ASSERT_EQ(sortierung->count(), 3);
    // A second run replaces the items instead of adding to them.
    fenster.set_sprache();
    EXPECT_EQ(sortierung->count(), 3);
    EXPECT_EQ(fenster.Beenden2->text(), QStringLiteral("&Beenden"));
}

} // namespace
