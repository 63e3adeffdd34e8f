#pragma once

#include "ModbusPeer.h"
#include "PlcStatus.h"

// A row of a driver's fault table: the peer's fault address and the code and
// source the driver reports for it.
struct ModbusFehlerfall {
    const char *name;
    ModbusPeer::Fault fault;
    qvx::rt::PlcFehler code;
    qvx::rt::PlcFehlerquelle source;
};
