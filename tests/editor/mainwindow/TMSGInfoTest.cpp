/*
 * Exercises the modal message box TMSGInfo: which buttons a set shows, what each way of leaving
 * returns, and how caption, size and position come out. show_msginfo returns only when the box is
 * gone, so a test first queues an action with waehrendAnzeige and then makes the call; the action
 * runs while the box is up and ends it by key, click or close. Things that hold only while the box
 * is visible are copied into locals there and compared after the call. Several tests reuse one
 * box, so leftovers of an earlier call would be noticed.
 */
#include "TMSGInfo.h"

#include "QtAusgabe.h"

#include <QFontMetrics>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// Runs `handlung` on the dialog once it is shown modally.
void waehrendAnzeige(TMSGInfo &dialog, std::function<void()> handlung)
{
    // The zero timer fires only when an event loop runs, here the one of the modal call made
    // afterwards. handlung is copied because this function has returned by then; whatever it
    // captures by reference must live until show_msginfo returns.
    QTimer::singleShot(0, &dialog, [&dialog, handlung] {
        // A failed ASSERT leaves only this lambda, so handlung does not act on a hidden box.
        ASSERT_TRUE(dialog.isVisible());
        handlung();
    });
}

// One key press and its answer. name becomes part of the test name, so it must be unique and free
// of spaces.
struct TastenFall {
    const char *name;
    uint8_t knoepfe;
    Qt::Key taste;
    backinfo erwartet;
};

class TMSGInfoTest : public ::testing::TestWithParam<TastenFall> {};

TEST_P(TMSGInfoTest, EnterAndEscapePressTheButtonTheSetShows)
{
    TMSGInfo dialog;
    const TastenFall fall = GetParam();
    // The key goes to the dialog itself and not to a button, so the dialog has to map it to an
    // answer.
    waehrendAnzeige(dialog, [&] { QTest::keyClick(&dialog, fall.taste); });
    EXPECT_EQ(dialog.show_msginfo(MsgAbfrage, fall.knoepfe, "Frage?"), fall.erwartet);
    EXPECT_FALSE(dialog.isVisible());
}

// Escape on KnoepfeAlle answers n_bk, whereas closing that box by its window gives a_bk, as a
// later test expects. AlleEnter uses Key_Enter, the keypad key, to cover it beside Key_Return.
INSTANTIATE_TEST_SUITE_P(Tasten, TMSGInfoTest,
    ::testing::Values(TastenFall{"JaNeinEnter", KnoepfeJaNein, Qt::Key_Return, j_bk},
                      TastenFall{"JaNeinEscape", KnoepfeJaNein, Qt::Key_Escape, n_bk},
                      TastenFall{"WeiterEnter", KnoepfeWeiter, Qt::Key_Return, w_bk},
                      TastenFall{"WeiterEscape", KnoepfeWeiter, Qt::Key_Escape, w_bk},
                      TastenFall{"AlleEnter", KnoepfeAlle, Qt::Key_Enter, j_bk},
                      TastenFall{"AlleEscape", KnoepfeAlle, Qt::Key_Escape, n_bk}),
    [](const ::testing::TestParamInfo<TastenFall> &info) { return std::string(info.param.name); });

TEST(TMSGInfo, EachSetShowsItsButtons)
{
    TMSGInfo dialog;
    struct Fall {
        uint8_t knoepfe;
        QStringList sichtbar;
    };
    // The names stand in the order in which the loop below visits the buttons, as the lists are
    // compared with their order. Set 7 matches no known set and shows none of the six.
    const Fall faelle[] = {
        {KnoepfeJaNein, {"Ja", "Nein"}},
        {KnoepfeWeiter, {"weiter"}},
        {KnoepfeAlle, {"abbruch", "Ja", "Ja_alle", "Nein", "nein_alle"}},
        {7, {}},
    };
    for (const Fall &fall : faelle) {
        QStringList gezeigt;
        // Visibility is read while the box is open, since a child of a hidden window reports
        // itself invisible. close() ends the call even for set 7, which has no button to click.
        waehrendAnzeige(dialog, [&] {
            for (QToolButton *knopf : {dialog.weiter, dialog.abbruch, dialog.Ja, dialog.Ja_alle, dialog.Nein, dialog.nein_alle})
                if (knopf->isVisible())
                    gezeigt << knopf->objectName();
            dialog.close();
        });
        dialog.show_msginfo(MsgInformation, fall.knoepfe, "x");
        EXPECT_EQ(gezeigt, fall.sichtbar) << int(fall.knoepfe);
    }
}

TEST(TMSGInfo, ButtonsAnswerWithTheirValueAndCarryTheirTexts)
{
    TMSGInfo dialog;
    struct Fall {
        // A pointer to member keeps the table independent of a box; it is bound to this dialog in
        // the loop.
        QToolButton *TMSGInfo::*knopf;
        QString text;
        backinfo wert;
    };
    const Fall faelle[] = {
        {&TMSGInfo::Ja, "Ja", j_bk},           {&TMSGInfo::Nein, "Nein", n_bk},
        {&TMSGInfo::abbruch, "Abbruch", a_bk}, {&TMSGInfo::Ja_alle, "Ja Alle", ja_bk},
        {&TMSGInfo::nein_alle, "Nein Alle", na_bk},
    };
    for (const Fall &fall : faelle) {
        QToolButton *knopf = dialog.*fall.knopf;
        waehrendAnzeige(dialog, [knopf] { knopf->click(); });
        EXPECT_EQ(dialog.show_msginfo(MsgAbfrage, KnoepfeAlle, "Ersetzen?"), fall.wert);
        EXPECT_EQ(knopf->text(), fall.text);
    }
    // weiter does not belong to KnoepfeAlle, so it gets a run with its own set.
    waehrendAnzeige(dialog, [&] { dialog.weiter->click(); });
    EXPECT_EQ(dialog.show_msginfo(MsgFehler, KnoepfeWeiter, "Fehler"), w_bk);
    EXPECT_EQ(dialog.weiter->text(), "Weiter");
}

TEST(TMSGInfo, ClosedByTheWindowSystemItAnswersNoOrCancelNeverAFormerAnswer)
{
    TMSGInfo dialog;
    // Leaves j_bk behind as the former answer, which the closings below must not return.
    waehrendAnzeige(dialog, [&] { dialog.Ja->click(); });
    ASSERT_EQ(dialog.show_msginfo(MsgAbfrage, KnoepfeJaNein, "Sichern?"), j_bk);
    // The answer on closing depends on the set: n_bk with Ja and Nein, w_bk with weiter alone,
    // a_bk for all buttons and for the unknown set 9.
    const std::pair<uint8_t, backinfo> faelle[] = {
        {KnoepfeJaNein, n_bk}, {KnoepfeWeiter, w_bk}, {KnoepfeAlle, a_bk}, {9, a_bk}};
    for (const auto &[knoepfe, erwartet] : faelle) {
        waehrendAnzeige(dialog, [&] { dialog.close(); });
        EXPECT_EQ(dialog.show_msginfo(MsgAbfrage, knoepfe, "Sichern?"), erwartet) << int(knoepfe);
    }
}

TEST(TMSGInfo, CaptionFollowsTheKindAndAnUnknownKindKeepsTheLastOne)
{
    TMSGInfo dialog;
    // The order matters: kind 4 is unknown and must keep "Abfrage" from the entry before it.
    const std::pair<uint8_t, QString> faelle[] = {
        {MsgInformation, "Information"}, {MsgWarnung, "Warnung"}, {MsgFehler, "Fehler"},
        {MsgAbfrage, "Abfrage"}, {4, "Abfrage"}};
    for (const auto &[art, titel] : faelle) {
        waehrendAnzeige(dialog, [&] { dialog.close(); });
        dialog.show_msginfo(art, KnoepfeWeiter, "x");
        EXPECT_EQ(dialog.windowTitle(), titel);
    }
}

TEST(TMSGInfo, SizesItselfToTheLinesOfTheText)
{
    TMSGInfo dialog;
    // Measured with the label's own font, so the expected width agrees with what the box computes.
    const QFontMetrics metrik(dialog.Text->font());
    QSize gezeigt;
    QString text;
    QRect knopf, textfeld;
    waehrendAnzeige(dialog, [&] {
        gezeigt = dialog.size();
        text = dialog.Text->text();
        // Mapped into dialog coordinates, so the check holds even if the button sits in a nested
        // container.
        knopf = QRect(dialog.weiter->mapTo(&dialog, QPoint(0, 0)), dialog.weiter->size());
        textfeld = dialog.Text->geometry();
        dialog.close();
    });
    dialog.show_msginfo(MsgWarnung, KnoepfeWeiter, "Eine recht lange erste Zeile#kurz");
    EXPECT_EQ(text, "Eine recht lange erste Zeile\nkurz");
    // The longer of the two lines sets the width, plus 60 pixels; "kurz" has no influence.
    EXPECT_EQ(gezeigt.width(), metrik.horizontalAdvance("Eine recht lange erste Zeile") + 60);
    EXPECT_GE(gezeigt.height(), 2 * metrik.height() + 40 + knopf.height());
    // The buttons stand in a row under the text, inside the dialog.
    EXPECT_GE(knopf.top(), textfeld.bottom());
    EXPECT_TRUE(QRect(QPoint(0, 0), gezeigt).contains(knopf));
}

TEST(TMSGInfo, EveryBoxOfARunShowsItsButtonsCentredWhereTheBoxBeforeShowedThem)
{
    QWidget haupt;
    haupt.setGeometry(100, 80, 800, 600);
    haupt.show();
    TMSGInfo dialog(&haupt);
    struct Fall {
        const char *name;
        uint8_t knoepfe;
        QString text;
    };
    // The same box again, a question between, then the same box once more.
    const Fall faelle[] = {
        {"first", KnoepfeWeiter, "Projektdatei fehlerhaft#Laden abgebrochen !"},
        {"second", KnoepfeWeiter, "Projektdatei fehlerhaft#Laden abgebrochen !"},
        {"question", KnoepfeJaNein, "Projekt sichern ?"},
        {"afterTheQuestion", KnoepfeWeiter, "Projektdatei fehlerhaft#Laden abgebrochen !"},
    };
    std::optional<QRect> erste;
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        QToolButton *knopf = fall.knoepfe == KnoepfeWeiter ? dialog.weiter : dialog.Ja;
        QRect lage;
        int mitte = 0, breite = 0;
        waehrendAnzeige(dialog, [&] {
            // Screen coordinates, so a moved box is noticed as well as a moved button.
            lage = QRect(knopf->mapToGlobal(QPoint(0, 0)), knopf->size());
            mitte = knopf->mapTo(&dialog, QPoint(knopf->width() / 2, 0)).x();
            breite = dialog.width();
            dialog.close();
        });
        dialog.show_msginfo(MsgFehler, fall.knoepfe, fall.text);
        // The question only disturbs the state between equal boxes; its own layout is not
        // compared.
        if (fall.knoepfe != KnoepfeWeiter)
            continue;
        EXPECT_NEAR(mitte, breite / 2, 1);
        if (!erste)
            erste = lage;
        EXPECT_EQ(lage, *erste);
    }
}

TEST(TMSGInfo, HashAndCarriageReturnBreakLines)
{
    EXPECT_EQ(TMSGInfo::zeilen("eins"), QStringList{"eins"});
    EXPECT_EQ(TMSGInfo::zeilen("a#b\rc"), (QStringList{"a", "b", "c"}));
    // "\r\n" counts as one break and a trailing # yields an empty last line, while a lone "\n"
    // does not split, as the next check shows.
    EXPECT_EQ(TMSGInfo::zeilen("a\r\nb#"), (QStringList{"a", "b", ""}));
    EXPECT_EQ(TMSGInfo::zeilen("a\nb"), QStringList{"a\nb"});
}

TEST(TMSGInfo, ServesShowMsginfoWhileItExists)
{
    {
        // The inner block limits the box's life: MSGInfo points to it inside and is null again
        // after it, when the free function answers n_bk without showing anything.
        TMSGInfo dialog;
        EXPECT_EQ(MSGInfo, &dialog);
        waehrendAnzeige(dialog, [&] { dialog.Nein->click(); });
        EXPECT_EQ(show_msginfo(MsgAbfrage, KnoepfeJaNein, "Frage"), n_bk);
        waehrendAnzeige(dialog, [&] { dialog.Ja->click(); });
        EXPECT_EQ(show_msginfo(MsgAbfrage, KnoepfeJaNein, "Frage"), j_bk);
    }
    EXPECT_EQ(MSGInfo, nullptr);
    EXPECT_EQ(show_msginfo(MsgAbfrage, KnoepfeJaNein, "Frage"), n_bk);
}

TEST(TMSGInfo, CentresOnTheMainWindow)
{
    QWidget haupt;
    haupt.setGeometry(100, 80, 800, 600);
    haupt.show();
    TMSGInfo dialog(&haupt);
    QPoint mitte;
    waehrendAnzeige(dialog, [&] {
        mitte = dialog.geometry().center();
        dialog.close();
    });
    dialog.show_msginfo(MsgInformation, KnoepfeWeiter, "Mitte");
    // Without a frame the centre is (499, 379); two pixels are allowed for rounding.
    EXPECT_NEAR(mitte.x(), haupt.frameGeometry().center().x(), 2);
    EXPECT_NEAR(mitte.y(), haupt.frameGeometry().center().y(), 2);
}

} // namespace
