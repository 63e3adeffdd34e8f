#pragma once

#include "PlcDriver.h"

#include <functional>
#include <map>
#include <memory>

namespace qvx::rt {

class PlcThreadContext;

// Which driver serves which driver id. The communication thread makes its
// driver through this table, so a protocol joins by one entry here.
class PlcDriverRegistry {
public:
    // Called inside the communication thread; the driver reads the link's
    // values from the context.
    using Factory = std::function<std::unique_ptr<PlcDriver>(PlcThreadContext &)>;

    // The drivers this build has.
    static PlcDriverRegistry standard();

    // Enters (or replaces) the driver of an id.
    void add(int driverId, Factory factory);
    bool has(int driverId) const { return m_factories.count(driverId) != 0; }
    // A new driver for the id; null when the table has none.
    std::unique_ptr<PlcDriver> create(int driverId, PlcThreadContext &context) const;

private:
    std::map<int, Factory> m_factories;
};

} // namespace qvx::rt
