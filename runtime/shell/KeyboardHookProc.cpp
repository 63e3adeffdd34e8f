/*
 * Hands each key to the registered main form; the QPointer turns null when that form is destroyed,
 * so keys then pass.
 */
#include "KeyboardHookProc.h"

#include "TRTMain.h"

#include <QPointer>

namespace qvx::rt {

namespace {
QPointer<TRTMain> &ziel()
{
    static QPointer<TRTMain> form;
    return form;
}
} // namespace

bool KeyboardHookProc(const QKeyEvent &key)
{
    TRTMain *form = ziel();
    return form && form->tastaturhaken(key);
}

void KeyboardHookZiel(TRTMain *form)
{
    ziel() = form;
}

} // namespace qvx::rt
