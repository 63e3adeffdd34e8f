/*
 * Checks the progress window of the project import, which has one gauge for the whole import and
 * one for the current part. Both are fed by a single ImportFortschritt passed to
 * show_importfortschritt, yet each is redrawn on its own and only when its whole percentage
 * changes. The tests reuse one structure and alter a few fields between calls to show that one
 * gauge moves while the other stays.
 */
#include "TFortschritt1.h"

#include "AltProjektImport.h" // editor/objects

#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

namespace {

TEST(TFortschritt1, ShowsItsTextsWhenActivated)
{
    QWidget eltern;
    TFortschritt1 fortschritt(&eltern);
    fortschritt.show();
    EXPECT_EQ(fortschritt.windowTitle(), QStringLiteral("Projekt importieren"));
    EXPECT_TRUE(fortschritt.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(fortschritt.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    for (QWidget *w : std::initializer_list<QWidget *>{fortschritt.ProjektBar, fortschritt.projekt_prozent, fortschritt.Label1})
        EXPECT_EQ(w->toolTip(), QStringLiteral("Anzeige des gesammten Übertragungsfortschritts")) << w->objectName().toStdString();
    for (QWidget *w : std::initializer_list<QWidget *>{fortschritt.TeilBar, fortschritt.Teil_Prozent, fortschritt.Label2})
        EXPECT_EQ(w->toolTip(), QStringLiteral("Anzeige des Übertragungsfortschritts")) << w->objectName().toStdString();
    EXPECT_EQ(fortschritt.Label1->text(), QStringLiteral("Projekt"));
    EXPECT_EQ(fortschritt.Label2->text(), QStringLiteral("Projekt"));
    // Both gauges read 100 % until the first progress arrives.
    EXPECT_EQ(fortschritt.projekt_prozent->text(), QStringLiteral("100 %"));
    EXPECT_EQ(fortschritt.Teil_Prozent->text(), QStringLiteral("100 %"));
}

TEST(TFortschritt1, EachGaugeRedrawsOnlyWhenItsWholePercentChanges)
{
    QWidget eltern;
    TFortschritt1 fortschritt(&eltern);
    fortschritt.show();
    // The same structure serves all three calls, so a field not set again keeps its value from the
    // call before.
    ImportFortschritt f;
    f.max = 200;
    f.position = 50;
    f.kopftext = QStringLiteral("Anlage");
    f.teiltext = QStringLiteral("Alarme");
    f.teilposition = 1;
    f.teilmax = 3;
    fortschritt.show_importfortschritt(f);
    EXPECT_EQ(fortschritt.ProjektBar->value(), 25);
    EXPECT_EQ(fortschritt.projekt_prozent->text(), QStringLiteral("25 %"));
    EXPECT_EQ(fortschritt.Label1->text(), QStringLiteral("Anlage"));
    // 1 of 3 is 33.3 percent, of which the whole part is shown. The upper gauge gets 50 of 200,
    // that is 25.
    EXPECT_EQ(fortschritt.TeilBar->value(), 33);
    EXPECT_EQ(fortschritt.Teil_Prozent->text(), QStringLiteral("33 %"));
    EXPECT_EQ(fortschritt.Label2->text(), QStringLiteral("Alarme"));

    // The whole percentage stays: only the part changes.
    f.max = 199;
    f.teiltext = QStringLiteral("Variablen");
    // 3 of 3 moves the lower gauge from 33 to 100, and its new caption comes with it.
    f.teilposition = 3;
    fortschritt.projekt_prozent->setText(QStringLiteral("unberührt"));
    fortschritt.show_importfortschritt(f);
    EXPECT_EQ(fortschritt.projekt_prozent->text(), QStringLiteral("unberührt"));
    EXPECT_EQ(fortschritt.TeilBar->value(), 100);
    EXPECT_EQ(fortschritt.Label2->text(), QStringLiteral("Variablen"));

    // No span: nothing.
    f.max = 0;
    f.teilmax = 0;
    f.position = 0;
    fortschritt.show_importfortschritt(f);
    EXPECT_EQ(fortschritt.ProjektBar->value(), 25);
    EXPECT_EQ(fortschritt.TeilBar->value(), 100);
}

} // namespace
