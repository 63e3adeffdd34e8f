/*
 * Routes messages to one installed handler. Without one, show_msginfo logs the text, keeps
 * messages that need no answer for msginfo_nachholen, and answers as if the dialog had been
 * closed.
 */
#include "MsgInfo.h"

#include <QtGlobal>

#include <QList>

#include <utility>

namespace {
MsgInfoHandler &handlerSlot()
{
    static MsgInfoHandler handler;
    return handler;
}

struct Nachricht {
    uint8_t art;
    QString text;
};

QList<Nachricht> &zurueckgestellt()
{
    static QList<Nachricht> liste;
    return liste;
}
} // namespace

backinfo msginfoCancelAnswer(uint8_t knoepfe)
{
    switch (knoepfe) {
    case KnoepfeJaNein: return n_bk;
    case KnoepfeWeiter: return w_bk;
    default: return a_bk;
    }
}

backinfo show_msginfo(uint8_t art, uint8_t knoepfe, const QString &text)
{
    if (const MsgInfoHandler &handler = handlerSlot())
        return handler(art, knoepfe, text);
    qWarning("[%d] %s", int(art), qUtf8Printable(text));
    constexpr qsizetype Hoechstens = 100;
    // Questions are not kept, since their answer is already given below. Beyond 100 kept messages,
    // further ones are only logged.
    if (knoepfe == KnoepfeWeiter && zurueckgestellt().size() < Hoechstens)
        zurueckgestellt().push_back({art, text});
    return msginfoCancelAnswer(knoepfe);
}

void msginfo_nachholen()
{
    if (!handlerSlot())
        return;
    // The list is taken out first, so a message kept while this loop runs cannot change the list
    // being walked.
    const QList<Nachricht> liste = std::exchange(zurueckgestellt(), {});
    for (const Nachricht &n : liste)
        show_msginfo(n.art, KnoepfeWeiter, n.text);
}

MsgInfoHandler setMsgInfoHandler(MsgInfoHandler handler)
{
    MsgInfoHandler previous = std::move(handlerSlot());
    handlerSlot() = std::move(handler);
    return previous;
}
