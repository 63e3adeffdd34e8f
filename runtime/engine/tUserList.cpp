#include "tUserList.h"

namespace qvx::rt {

tUserList::~tUserList() = default;

} // namespace qvx::rt
