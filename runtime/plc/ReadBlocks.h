#pragma once

#include "PlcBlock.h"
#include "tAdrItem.h"

#include <vector>

// Turns the used words of the sorted address table into read blocks.
namespace qvx::rt::ReadBlocks {

// Words per read block for a driver id.
int maxWords(int driverId);

struct Result {
    PlcBlockTable table{};
    int built = 0;    // blocks in entries 1 ..
    int leftOut = 0;  // blocks that did not fit into the table and are not read
};

// Walks the entries in order, taking those whose state is 1. A block grows
// over the gap to the next used word while the AdrHi stays the same and the
// block stays within the driver's maximum; otherwise the word starts a new
// block. A block covers its first to its last used word, holes included.
Result build(const std::vector<tAdrItem> &adressen, int driverId);

} // namespace qvx::rt::ReadBlocks
