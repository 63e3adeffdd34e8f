#pragma once

// Programming errors are logged and the caller recovers; they never end the program.
namespace qvx {
void softAssertFailed(const char *condition, const char *file, int line);
}

#define QVX_ASSERT(cond) ((cond) ? true : (qvx::softAssertFailed(#cond, __FILE__, __LINE__), false))
