#pragma once

#include "PlcDriver.h"

namespace qvx::rt {

class PlcThreadContext;

// A coupling that connects but exchanges no data with the PLC (driver ids
// 20, 51, 80, 91, 92 and 93 connect at once). Every block and order ends
// with code 72, so nothing is ever reported as read or written.
class KeineDatenTreiber : public PlcDriver {
public:
    // `mitPort`: the thread opens the PLC port for this coupling.
    explicit KeineDatenTreiber(PlcThreadContext &context, bool mitPort = false);

    PlcStatus open() override { return {}; }
    PlcStatus readBlock(const PlcBlock &block) override;
    PlcStatus writeOrder(const WriteOrder &order) override;
    bool usesPlcPort() const override { return m_mitPort; }

    // The outcome of every transfer of such a coupling.
    static PlcStatus keineDaten();

protected:
    PlcThreadContext &m_context;

private:
    const bool m_mitPort;
};

} // namespace qvx::rt
