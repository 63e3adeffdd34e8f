/*
 * Gives the interface's virtual destructor its one definition outside the header.
 */
#include "Transferbloecke.h"

namespace qvx::rt {

Transferbloecke::~Transferbloecke() = default;

} // namespace qvx::rt
