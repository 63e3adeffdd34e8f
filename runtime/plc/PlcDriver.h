#pragma once

#include "PlcBlock.h"
#include "PlcStatus.h"
#include "WriteOrder.h"

namespace qvx::rt {

// One protocol driver as the communication thread sees it. A driver is made
// inside the thread (PlcDriverRegistry) with the thread's PlcThreadContext
// and used there only. It reports every outcome as a PlcStatus; a driver
// that throws is journalled, dropped and made anew by the thread. Waits must
// go through the context (warte_thread_ms, zeichen_warten) so that they end
// when the thread is told to stop.
class PlcDriver {
public:
    virtual ~PlcDriver();

    // Connects or reconnects the protocol; called while the thread is not
    // connected (at start, after ten failed steps in a row, after a
    // reconnect request and after an exception).
    virtual PlcStatus open() = 0;
    // Ends the protocol before the driver is dropped.
    virtual void close() {}
    // Reads the block's words from the PLC into the read image at its index.
    virtual PlcStatus readBlock(const PlcBlock &block) = 0;
    // Sends the order's words from the write image to the PLC. The thread
    // has already copied them into the read image.
    virtual PlcStatus writeOrder(const WriteOrder &order) = 0;
    // Whether a request can name these words at all. A refusal status when
    // not: the driver would refuse the transfer without a byte on the line,
    // every time, so the thread leaves such a block out instead of taking
    // the refusal for a lost link.
    virtual PlcStatus adressierbar(uint16_t adrHi, uint16_t adrLo, uint16_t anzahl) const;
    // Runs once in every connected poll step after the transfer (the step
    // machine of a driver in which the PLC asks).
    virtual void idleStep() {}
    // Runs after each "#" report of a full read pass.
    virtual void afterReadPass() {}

    // Whether a failed order is tried again in later steps; a driver whose
    // transfer makes all the tries an order gets says false, and the thread
    // drops the order after that transfer.
    virtual bool ordersRetried() const { return true; }

    // A poll step lasts at least this long (0: the driver waits in its transfers).
    virtual int minimumStepMs() const { return 50; }
    // Whether passing the end of the block table marks a full pass; a driver
    // that marks new data itself (PlcThreadContext::newData) says false.
    virtual bool reportsPassEnd() const { return true; }
    // Whether the thread creates the PLC port (PlcThreadContext::plcPort)
    // when it makes the driver, before open.
    virtual bool usesPlcPort() const { return false; }
};

} // namespace qvx::rt
