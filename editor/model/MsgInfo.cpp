#include "MsgInfo.h"

#include <QtGlobal>

namespace {
MsgInfoHandler &handlerSlot()
{
    static MsgInfoHandler handler;
    return handler;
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
    return msginfoCancelAnswer(knoepfe);
}

MsgInfoHandler setMsgInfoHandler(MsgInfoHandler handler)
{
    MsgInfoHandler previous = std::move(handlerSlot());
    handlerSlot() = std::move(handler);
    return previous;
}
