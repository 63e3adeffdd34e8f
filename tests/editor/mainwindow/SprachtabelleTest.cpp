/*
 * Runs the language table against a real main window: that its rows name existing controls, that
 * set_sprache puts their texts there, and that the sort box agrees with the project value behind
 * it. The rows are walked from Sprachtabelle::begin() to end(), and gesetzt reads back what a
 * row's control shows, so the default texts can be compared without a list of controls here. The
 * window applies the table once when it is built; later calls of set_sprache have to replace
 * texts, not add to them. The language file comes from the global optionen, which outlives each
 * window.
 */
#include "HauptFensterUmgebung.h"

#include "Sprachtabelle.h"
#include "THauptFenster.h"

#include "SprachText.h" // editor/model
#include "tProjekt.h"   // editor/model
#include "toptionen.h"  // editor/model

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QLabel>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

TEST(Sprachtabelle, EveryRowFindsItsControl)
{
    HauptFensterUmgebung umgebung;
    THauptFenster fenster;
    for (auto z = Sprachtabelle::begin(); z != Sprachtabelle::end(); ++z) {
        const QString name = QString::fromLatin1(z->ziel);
        // A caption row belongs to the label beside its control, so a target PrjNameStr is looked
        // up as PrjNameStr_Label. The other kinds name the control itself.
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

// The text a row put on its control, as far as a plain widget shows it.
std::optional<QString> gesetzt(THauptFenster &fenster, const Sprachtabelle::Zeile &z)
{
    // A target that is not found gives null. The casts below then give null too, and the row ends
    // as nullopt instead of crashing.
    QObject *ziel = fenster.findChild<QObject *>(QString::fromLatin1(z.ziel));
    if (z.art == Sprachtabelle::Hinweis) {
        if (auto *a = qobject_cast<QAction *>(ziel))
            return a->toolTip();
        if (auto *w = qobject_cast<QWidget *>(ziel))
            return w->toolTip();
    } else if (z.art == Sprachtabelle::Titel) {
        if (auto *a = qobject_cast<QAction *>(ziel))
            return a->text();
        if (auto *g = qobject_cast<QGroupBox *>(ziel))
            return g->title();
        // A tab page does not hold its tab's text, the tab widget does. indexOf gives -1 for a
        // widget that is no page, and such a row falls through to nullopt.
        if (auto *w = qobject_cast<QWidget *>(ziel); w && fenster.pagecontrol1->indexOf(w) >= 0)
            return fenster.pagecontrol1->tabText(fenster.pagecontrol1->indexOf(w));
    } else if (z.art == Sprachtabelle::Spalte) {
        if (auto *v = qobject_cast<QAbstractItemView *>(ziel))
            return v->model()->headerData(z.spalte, Qt::Horizontal).toString();
    }
    // No value means "cannot be read back here", not "empty text". Captions, combo box items and
    // button titles end here.
    return std::nullopt;
}

TEST(Sprachtabelle, WithoutALanguageFileEveryTextIsItsDefault)
{
    HauptFensterUmgebung umgebung;
    THauptFenster fenster;
    // The name must be set before set_sprache, which applies the texts again with the language
    // file chosen at that moment.
    optionen.Sprachefile = QStringLiteral("000"); // no such file
    fenster.set_sprache();
    int geprueft = 0;
    for (auto z = Sprachtabelle::begin(); z != Sprachtabelle::end(); ++z) {
        // A key used twice with two defaults: the later row wins.
        const auto naechste = std::find_if(z + 1, Sprachtabelle::end(), [&](const Sprachtabelle::Zeile &n) {
            return qstrcmp(n.ziel, z->ziel) == 0 && n.art == z->art && n.spalte == z->spalte;
        });
        if (naechste != Sprachtabelle::end())
            continue;
        if (const auto text = gesetzt(fenster, *z)) {
            EXPECT_EQ(*text, z->text->standardText()) << z->ziel << " " << z->text->schluessel;
            ++geprueft;
        }
    }
    // A lower bound, because rows without a readable text are skipped silently. Without it the
    // loop could pass having compared nothing.
    EXPECT_GT(geprueft, 200);
    EXPECT_EQ(fenster.Drucken2->text(), QStringLiteral("&Drucken"));
    // Buttons are not covered by gesetzt, so one of them is checked by name.
    EXPECT_EQ(fenster.findChild<QAbstractButton *>(QStringLiteral("NumTastEnable"))->text(),
              QStringLiteral("Nummerntasten übertragen"));
    // Tests that run later in the same process share optionen and must not inherit the missing
    // file name.
    optionen.Sprachefile = QStringLiteral("044");
}

TEST(Sprachtabelle, SortItemsFollowTheSortValueAndTheLogGroupStaysHidden)
{
    HauptFensterUmgebung umgebung;
    THauptFenster fenster;
    auto *sortierung = fenster.findChild<QComboBox *>(QStringLiteral("AdvComboBox1"));
    auto *protokoll = fenster.findChild<QGroupBox *>(QStringLiteral("AdvGroupBox4"));
    fenster.show();
    fenster.Neu1->trigger();
    // The stored value is the item's index and the runtime's order: 0 the
    // newest alarm on top, 1 the oldest, 2 the lowest number.
    const char *const texte[] = {"letzter (neuester) Alarm oben", "erster (ältester) Alarm oben",
                                 "Alarm mit kleinster Nummer oben"};
    // The second round shows that another run neither adds items nor brings the log group back.
    for (int lauf = 0; lauf < 2; ++lauf) {
        fenster.set_sprache();
        ASSERT_EQ(sortierung->count(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(sortierung->itemText(i), QString::fromUtf8(texte[i])) << i;
        // isHidden asks for the widget's own hidden state. isVisible would also be false for a
        // group on a page that is merely not in front.
        EXPECT_TRUE(protokoll->isHidden());
    }
    // A new project's default shows what the runtime does with it.
    EXPECT_EQ(THauptFenster::projekt()->AlarmBitSort, 0);
    EXPECT_EQ(sortierung->currentText(), QString::fromUtf8(texte[0]));
    // The chosen item's index is the stored value.
    for (int i : {1, 2, 0}) {
        sortierung->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // test sends it itself.
        emit sortierung->activated(i);
        EXPECT_EQ(THauptFenster::projekt()->AlarmBitSort, i);
    }
}

} // namespace
