/*
 * Checks the message function with and without an installed handler. With none, questions get a
 * cautious answer at once, and plain notices wait until msginfo_nachholen() finds a handler. The
 * handler and the waiting notices are global, so each test puts the previous handler back.
 */
#include "MsgInfo.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(MsgInfo, WithoutADialogQuestionsGetTheirNoOrCancelAnswer)
{
    const MsgInfoHandler previous = setMsgInfoHandler({});
    EXPECT_EQ(show_msginfo(MsgAbfrage, KnoepfeJaNein, "Speichern?"), n_bk);
    EXPECT_EQ(show_msginfo(MsgFehler, KnoepfeWeiter, "Fehler"), w_bk);
    EXPECT_EQ(show_msginfo(MsgAbfrage, KnoepfeAlle, "Ersetzen?"), a_bk);
    setMsgInfoHandler(previous);
}

TEST(MsgInfo, AnInstalledHandlerSeesEveryMessage)
{
    QStringList seen;
    const MsgInfoHandler previous = setMsgInfoHandler([&](uint8_t art, uint8_t knoepfe, const QString &text) {
        seen << QStringLiteral("%1/%2/%3").arg(art).arg(knoepfe).arg(text);
        return j_bk;
    });
    EXPECT_EQ(show_msginfo(MsgWarnung, KnoepfeJaNein, "a#b"), j_bk);
    EXPECT_EQ(seen, QStringList{"1/0/a#b"});
    setMsgInfoHandler(previous);
}

TEST(MsgInfo, MessagesFromBeforeTheDialogAreShownOnceItIsThere)
{
    // Whatever earlier tests left is shown and gone.
    const MsgInfoHandler previous = setMsgInfoHandler([](uint8_t, uint8_t, const QString &) { return w_bk; });
    // Emptied through a throwaway handler first, or notices from earlier tests would turn up in
    // seen.
    msginfo_nachholen();
    setMsgInfoHandler({});
    msginfo_nachholen();  // nothing to show without a dialog
    show_msginfo(MsgFehler, KnoepfeWeiter, "Datei kaputt");
    show_msginfo(MsgAbfrage, KnoepfeJaNein, "Speichern?");  // a question has had its answer
    show_msginfo(MsgWarnung, KnoepfeWeiter, "Zeile 3");
    QStringList seen;
    setMsgInfoHandler([&](uint8_t art, uint8_t knoepfe, const QString &text) {
        seen << QStringLiteral("%1/%2/%3").arg(art).arg(knoepfe).arg(text);
        return w_bk;
    });
    msginfo_nachholen();
    // The order of arrival is kept and the question is left out; 2/1 is MsgFehler with
    // KnoepfeWeiter.
    EXPECT_EQ(seen, (QStringList{"2/1/Datei kaputt", "1/1/Zeile 3"}));
    msginfo_nachholen();
    // Notices once shown are dropped, so the second call adds nothing.
    EXPECT_EQ(seen.size(), 2);
    setMsgInfoHandler(previous);
}
