/*
 * Checks the message box from both sides: as a dialog a test fills with SetMessage(), shows and
 * answers itself, and through the static zeigen(), which uses the first box built and returns the
 * answer. The kind passed in decides buttons and picture, the focus decides what Enter means, and
 * hiding resets the kind while the result can still be read.
 */
#include "BeimDialog.h"
#include "SpsTestHilfen.h"
#include "TNewImageButton.h"
#include "dialogs/TMessagedialog.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

using namespace qvx::rt;

namespace {

struct Antwort {
    const char *name;
    uint8_t art;
    // Carries out the answer on the box shown; for keys it goes through focusWidget(), so the
    // outcome depends on which button has the focus.
    std::function<void(TMessagedialog &)> handlung;
    int ergebnis;
};

void klick(TNewImageButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 20));
}

} // namespace

TEST(TMessagedialog, AnswersByKindButtonAndKey)
{
    // Enter on a question gives 7, the same as Nein, because Button1 has the focus. Esc gives 2
    // for either kind, so a caller can tell it from a pressed button.
    const Antwort faelle[] = {
        {"question, Ja", 1, [](TMessagedialog &d) { klick(d.Button2); }, 6},
        {"question, Nein", 1, [](TMessagedialog &d) { klick(d.Button1); }, 7},
        {"question, Enter", 1, [](TMessagedialog &d) { QTest::keyClick(d.focusWidget(), Qt::Key_Return); }, 7},
        {"question, Esc", 1, [](TMessagedialog &d) { QTest::keyClick(d.focusWidget(), Qt::Key_Escape); }, 2},
        {"error, Weiter", 0, [](TMessagedialog &d) { klick(d.Button1); }, 1},
        {"error, Enter", 0, [](TMessagedialog &d) { QTest::keyClick(d.focusWidget(), Qt::Key_Return); }, 1},
        {"error, Esc", 0, [](TMessagedialog &d) { QTest::keyClick(d.focusWidget(), Qt::Key_Escape); }, 2},
    };
    for (const Antwort &fall : faelle) {
        SCOPED_TRACE(fall.name);
        TMessagedialog box;
        box.SetMessage(fall.art, "Nachfrage", "Alarmhistorie wirklich löschen ?");
        box.show();
        ASSERT_EQ(box.focusWidget(), box.Button1);
        fall.handlung(box);
        EXPECT_EQ(box.result(), fall.ergebnis);
        EXPECT_FALSE(box.isVisible());
        EXPECT_EQ(box.art(), 0) << "hiding resets the kind";
    }
}

TEST(TMessagedialog, ErrorBoxRightAfterAQuestionShowsOnlyWeiter)
{
    TMessagedialog box;
    box.SetMessage(1, "Nachfrage", "Wirklich?");
    EXPECT_EQ(box.Button1->Caption(), "Nein");
    EXPECT_EQ(box.Button2->Caption(), "Ja");
    EXPECT_FALSE(box.Button2->isHidden());
    box.show();
    klick(box.Button2);

    // The same box is used again on purpose: the Ja button and the info picture of the question
    // must not remain in the error box.
    box.SetMessage(0, "Fehler", "Eingabewert zu klein");
    box.show();
    EXPECT_EQ(box.Button1->Caption(), "Weiter");
    EXPECT_TRUE(box.Button2->isHidden());
    EXPECT_FALSE(box.ImageError->isHidden());
    EXPECT_TRUE(box.ImageInfo->isHidden());
    EXPECT_EQ(box.PanelHeader->text(), " Fehler");
    EXPECT_EQ(box.Textfeld->text(), "Eingabewert zu klein");
    klick(box.Button1);
    EXPECT_EQ(box.result(), 1);
}

TEST(TMessagedialog, OtherKindsChangeOnlyHeaderAndText)
{
    TMessagedialog box;
    box.SetMessage(1, "Nachfrage", "Wirklich?");
    // Kind 5 has no layout of its own, so the buttons of the preceding question stay as they were.
    box.SetMessage(5, "Hinweis", "Text");
    EXPECT_EQ(box.PanelHeader->text(), " Hinweis");
    EXPECT_EQ(box.Button2->Caption(), "Ja");
    EXPECT_FALSE(box.Button2->isHidden());
}

TEST(TMessagedialog, KeysRestartTheInactivityTimeOfTheUserList)
{
    testhilfe::Benutzerliste benutzer;
    TMessagedialog box(nullptr, nullptr, &benutzer);
    box.SetMessage(1, "Nachfrage", "Wirklich?");
    box.show();
    QTest::keyClick(box.focusWidget(), Qt::Key_A);
    // A lower bound, since a key click is a press and a release and both may count.
    EXPECT_GE(benutzer.abmeldezeitNeu, 1);
    const int vorher = benutzer.abmeldezeitNeu;
    box.hide();
    // The key goes to a button of the hidden box, and the counter must stand still.
    QTest::keyClick(box.Button1, Qt::Key_A);
    EXPECT_EQ(benutzer.abmeldezeitNeu, vorher) << "only while the dialog is shown";
}

TEST(TMessagedialog, TheFirstBoxServesEveryCaller)
{
    // Holds only if no other box is alive in the process, so a test must not leave one behind.
    EXPECT_EQ(TMessagedialog::instance(), nullptr);
    {
        TMessagedialog box;
        TMessagedialog zweite;
        EXPECT_EQ(TMessagedialog::instance(), &box);
        // Prepared beforehand, because zeigen() comes back only once the box has been answered; a
        // click on Ja makes it return 6.
        beimDialog<TMessagedialog>([](TMessagedialog &d) {
            EXPECT_EQ(d.Textfeld->text(), "Text");
            klick(d.Button2);
        });
        EXPECT_EQ(TMessagedialog::zeigen(1, "Nachfrage", "Text"), 6);
    }
    // Both boxes are gone after the block, and the shared pointer must not still refer to the
    // first.
    EXPECT_EQ(TMessagedialog::instance(), nullptr);
}
