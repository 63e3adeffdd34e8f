#pragma once

#include "KeineDatenTreiber.h"

namespace qvx::rt {

// Driver ids 30 and 31 (Mitsubishi protocol 1): connecting opens the PLC
// port with the settings' line values; no data are exchanged.
class PortOeffnenTreiber : public KeineDatenTreiber {
public:
    explicit PortOeffnenTreiber(PlcThreadContext &context);

    // A port that does not open is an initialisation error.
    PlcStatus open() override;
};

} // namespace qvx::rt
