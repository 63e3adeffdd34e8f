#pragma once

#include "ModbusResult.h"

#include <cstdint>

namespace qvx::rt {

class ModbusRegisters;

// The protocol data units of the functions this system speaks, the same for
// every transport: function code and data, without station, header or
// checksum. Register numbers and counts go high byte first; register data
// are wire bytes.
class ModbusPdu {
public:
    static constexpr uint8_t ReadHoldingRegisters = 3;
    static constexpr uint8_t WriteSingleRegister = 6;
    static constexpr uint8_t Diagnostics = 8;
    static constexpr uint8_t WriteMultipleRegisters = 16;
    static constexpr uint8_t ExceptionBit = 0x80;

    static constexpr uint8_t IllegalFunction = 1;
    static constexpr uint8_t IllegalDataAddress = 2;
    static constexpr uint8_t IllegalDataValue = 3;

    static constexpr int MaxReadCount = 125;
    static constexpr int MaxWriteCount = 123;
    static constexpr int MaxLength = 253;

    // Master requests; the PDU length, or 0 when the count is out of range
    // (1 to 125 registers for a read, 1 to 123 for a write).
    static int readRequest(uint8_t *pdu, uint16_t start, uint16_t count);
    static int writeRequest(uint8_t *pdu, uint16_t start, uint16_t count, const uint8_t *wire);

    // The length of the answer (confirmation) or request (indication) whose
    // first `have` bytes lie at pdu; 0 while more bytes are needed to tell.
    // Answers of the other common functions are framed too, so that they can
    // be told apart; a function code nobody knows counts as its code alone.
    static int answerLength(const uint8_t *pdu, int have);
    static int requestLength(const uint8_t *pdu, int have);

    // Whether a complete answer fits its request: function, byte count, echo.
    // `exception` gets the code of an exception answer (else 0).
    static ModbusResult checkAnswer(const uint8_t *request, const uint8_t *answer, int answerLength,
                                    uint8_t &exception);
    // The register bytes of an accepted read answer.
    static const uint8_t *readData(const uint8_t *answer) { return answer + 2; }

    // A slave's answer to a complete request from `registers`; its length,
    // or 0 when the request gets no answer (unknown function, registers not
    // served). A count beyond the limits, or a write whose byte count does
    // not fit its count, is answered with exception 3.
    static int reply(const uint8_t *request, int length, ModbusRegisters &registers, uint8_t *answer);
    static int exceptionAnswer(uint8_t *answer, uint8_t function, uint8_t code);

    static uint16_t word(const uint8_t *bytes) { return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]); }
    static void putWord(uint8_t *bytes, uint16_t value)
    {
        bytes[0] = static_cast<uint8_t>(value >> 8);
        bytes[1] = static_cast<uint8_t>(value & 0xFF);
    }
};

} // namespace qvx::rt
