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
