#include "KeyboardHookProc.h"

namespace qvx::rt {

bool KeyboardHookProc(const QKeyEvent &)
{
    return false;
}

} // namespace qvx::rt
