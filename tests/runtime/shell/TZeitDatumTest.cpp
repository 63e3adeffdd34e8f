/*
 * Drives the date and time dialog with mouse and keyboard while a recording clock stands in as the
 * clock service. A test picks a moment, confirms or cancels it, and then reads from the recorder
 * which times arrived. For a refusal the recorder is given a reason and a kind first, and the
 * error box is read and closed while the click on OK is still being handled.
 */
#include "BeimDialog.h"
#include "RecordingSystemClock.h"
#include "ScopedService.h"
#include "TNewImageButton.h"
#include "dialogs/TMessagedialog.h"
#include "dialogs/TZeitDatum.h"

#include <QDateEdit>
#include <QLabel>
#include <QTest>
#include <QTimeEdit>
#include <gtest/gtest.h>

using namespace qvx::rt;

namespace {

// Members are built from top to bottom and destroyed in reverse, so the clock is there before the
// service that refers to it and outlives both service and dialog.
struct ZeitDatumFixture : ::testing::Test {
    qvx::RecordingSystemClock uhr;
    ScopedService<qvx::SystemClock> dienst{uhr};
    TMessagedialog box;
    TZeitDatum dialog{nullptr, nullptr, nullptr};

    void waehlenUndOk()
    {
        dialog.show();
        dialog.DatePicker->setDate(QDate(2031, 5, 17));
        // The 678 ms must get lost on the way: the clock is to receive 13:14:15.000.
        dialog.TimePicker->setTime(QTime(13, 14, 15, 678));
        QTest::mouseClick(dialog.OK_Button, Qt::LeftButton, {}, QPoint(20, 20));
    }
};

} // namespace

TEST_F(ZeitDatumFixture, ShowsTheCurrentMomentWithItsCaptions)
{
    dialog.show();
    EXPECT_EQ(dialog.PanelHeader->text(), " Zeit/Datum einstellen");
    EXPECT_EQ(dialog.spintimeLabel->text(), "Uhrzeit");
    EXPECT_EQ(dialog.OK_Button->Caption(), "Übernehmen");
    EXPECT_EQ(dialog.Cancel_Button->Caption(), "Zurück");
    EXPECT_EQ(dialog.DatePicker->date(), QDate::currentDate());
    EXPECT_EQ(dialog.focusWidget(), dialog.Cancel_Button);
}

TEST_F(ZeitDatumFixture, OkSetsTheChosenMomentWithWholeSeconds)
{
    waehlenUndOk();
    // Stops the test here if nothing was recorded, as index 0 would then be out of range.
    ASSERT_EQ(uhr.setTimes.size(), 1);
    EXPECT_EQ(uhr.setTimes[0], QDateTime(QDate(2031, 5, 17), QTime(13, 14, 15, 0)));
    EXPECT_EQ(uhr.setTimes[0].time().msec(), 0);
    EXPECT_EQ(dialog.result(), TDialogRahmen::mrOk);
    EXPECT_FALSE(dialog.isVisible());
}

// The box says why in the runtime's words; a failure of the system itself
// with the system's reason.
TEST_F(ZeitDatumFixture, ARefusedClockShowsAnErrorBoxAndTheDialogStays)
{
    // Only the first row's `grund` comes back in its `text`; in the other two the kind selects the
    // German words.
    const struct {
        qvx::ClockError::Kind art;
        const char *grund;
        const char *text;
    } faelle[] = {
        {qvx::ClockError::SystemFailure, "Operation not supported",
         "Die Uhr konnte nicht gestellt werden: Fehler des Systems: Operation not supported"},
        {qvx::ClockError::NotPermitted, "Setting the clock is not permitted: the program lacks the CAP_SYS_TIME capability",
         "Die Uhr konnte nicht gestellt werden: die Runtime hat nicht das Recht, die Uhr des Systems zu stellen "
         "(CAP_SYS_TIME)"},
        {qvx::ClockError::BeforeEpoch, "Cannot set the clock to a time before 1970",
         "Die Uhr konnte nicht gestellt werden: Zeitpunkt vor dem 1.1.1970"},
    };
    for (const auto &f : faelle) {
        uhr.failure = QString::fromLatin1(f.grund);
        uhr.failureKind = f.art;
        QString kopf, text;
        // Has to be set up before the click, because the box opens inside waehlenUndOk() and is
        // answered there; `kopf` and `text` are filled when that returns.
        beimDialog<TMessagedialog>([&](TMessagedialog &d) {
            kopf = d.PanelHeader->text();
            text = d.Textfeld->text();
            EXPECT_TRUE(d.Button2->isHidden());
            QTest::mouseClick(d.Button1, Qt::LeftButton, {}, QPoint(20, 20));
        });
        waehlenUndOk();
        EXPECT_EQ(kopf, " Fehler");
        EXPECT_EQ(text, QString::fromUtf8(f.text));
        EXPECT_TRUE(dialog.isVisible());
    }
    // Refused attempts are recorded too, one for each row.
    EXPECT_EQ(uhr.setTimes.size(), 3);
}

TEST_F(ZeitDatumFixture, CancelAndEscSetNothing)
{
    dialog.show();
    QTest::mouseClick(dialog.Cancel_Button, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(dialog.result(), TDialogRahmen::mrCancel);
    dialog.show();
    // The key goes to the focused child, so Esc has to work from there as well.
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), TDialogRahmen::mrCancel);
    EXPECT_TRUE(uhr.setTimes.isEmpty());
}
