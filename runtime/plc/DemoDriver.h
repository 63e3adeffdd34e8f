#pragma once

#include "DemoSimulation.h"
#include "PlcDriver.h"

namespace qvx::rt {

class PlcThreadContext;

// Driver id 0: no PLC at all. Connecting sets the demo's start values in the
// read image, reads leave the image to the simulation, which runs one step
// after each full read pass, and writes are done once the thread has put
// their words into the read image (the simulation hears of them).
class DemoDriver : public PlcDriver {
public:
    explicit DemoDriver(PlcThreadContext &context, SoftwareTimerTable &timers = swtimer());

    PlcStatus open() override;
    PlcStatus readBlock(const PlcBlock &block) override;
    PlcStatus writeOrder(const WriteOrder &order) override;
    void afterReadPass() override;

protected:
    PlcThreadContext &m_context;

private:
    DemoSimulation m_simulation;
};

} // namespace qvx::rt
