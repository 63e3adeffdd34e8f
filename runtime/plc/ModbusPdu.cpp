/*
 * Builds and judges Modbus PDUs as plain byte buffers, with no state of its own. On the master
 * side a request is built, answerLength frames the incoming bytes, and checkAnswer compares the
 * whole answer with the request. On the slave side requestLength frames the bytes and reply turns
 * a whole request into an answer, moving register data through ModbusRegisters. Callers supply
 * buffers large enough for the result, since no method is told their size.
 */
#include "ModbusPdu.h"

#include "ModbusRegisters.h"

#include <cstring>

namespace qvx::rt {

int ModbusPdu::readRequest(uint8_t *pdu, uint16_t start, uint16_t count)
{
    if (count < 1 || count > MaxReadCount)
        return 0;
    pdu[0] = ReadHoldingRegisters;
    putWord(pdu + 1, start);
    putWord(pdu + 3, count);
    return 5;
}

int ModbusPdu::writeRequest(uint8_t *pdu, uint16_t start, uint16_t count, const uint8_t *wire)
{
    if (count < 1 || count > MaxWriteCount)
        return 0;
    pdu[0] = WriteMultipleRegisters;
    putWord(pdu + 1, start);
    putWord(pdu + 3, count);
    // The byte count fits one byte because of the limit above: 123 registers give 246.
    pdu[5] = static_cast<uint8_t>(2 * count);
    std::memcpy(pdu + 6, wire, 2 * size_t(count));
    return 6 + 2 * count;
}

int ModbusPdu::answerLength(const uint8_t *pdu, int have)
{
    if (have < 1)
        return 0;
    if (pdu[0] & ExceptionBit)
        return 2;
    switch (pdu[0]) {
    // Two bytes must be there before the count can be read; an answer starting 03 04 is 2 + 4 = 6
    // bytes long.
    case 1: case 2: case ReadHoldingRegisters: case 4: case 0x17:
        // Reads: the byte count says how much follows.
        return have < 2 ? 0 : 2 + pdu[1];
    case 5: case WriteSingleRegister: case Diagnostics: case 15: case WriteMultipleRegisters:
        return 5;
    default:
        return 1;
    }
}

int ModbusPdu::requestLength(const uint8_t *pdu, int have)
{
    if (have < 1)
        return 0;
    switch (pdu[0]) {
    case ReadHoldingRegisters:
    case WriteSingleRegister:
    case Diagnostics:
        return 5;
    case WriteMultipleRegisters:
        // The byte count is the sixth byte, so fewer than six cannot tell the length; two
        // registers give 6 + 4 = 10.
        return have < 6 ? 0 : 6 + pdu[5];
    default:
        return 1;
    }
}

ModbusResult ModbusPdu::checkAnswer(const uint8_t *request, const uint8_t *answer, int answerLength,
                                    uint8_t &exception)
{
    exception = 0;
    const uint8_t function = request[0];
    if (answer[0] == (function | ExceptionBit) && answerLength == 2) {
        exception = answer[1];
        return ModbusResult::Exception;
    }
    if (answer[0] != function)
        return ModbusResult::WrongFunction;
    switch (function) {
    case ReadHoldingRegisters:
        // Both the real length and the stated byte count must match: a request for 2 registers
        // needs 6 bytes and a count of 4.
        return answerLength == 2 + 2 * word(request + 3) && answer[1] == 2 * word(request + 3)
            ? ModbusResult::Ok
            : ModbusResult::WrongLength;
    case WriteSingleRegister:
    case Diagnostics:
    case WriteMultipleRegisters:
        // The four bytes after the function code must come back unchanged. For a multiple write
        // these are start and count, so the written data are not compared.
        return answerLength == 5 && std::memcmp(answer + 1, request + 1, 4) == 0 ? ModbusResult::Ok
                                                                                 : ModbusResult::WrongLength;
    default:
        return ModbusResult::WrongFunction;
    }
}

int ModbusPdu::exceptionAnswer(uint8_t *answer, uint8_t function, uint8_t code)
{
    answer[0] = static_cast<uint8_t>(function | ExceptionBit);
    answer[1] = code;
    return 2;
}

int ModbusPdu::reply(const uint8_t *request, int length, ModbusRegisters &registers, uint8_t *answer)
{
    const uint8_t function = request[0];
    if (length != requestLength(request, length))
        return 0;
    switch (function) {
    case ReadHoldingRegisters: {
        const uint16_t start = word(request + 1), count = word(request + 3);
        if (count < 1 || count > MaxReadCount)
            return exceptionAnswer(answer, function, IllegalDataValue);
        // The data go straight behind the two leading bytes, which are filled in only once the
        // registers were served.
        if (!registers.readRegisters(start, count, answer + 2))
            return 0;
        answer[0] = function;
        answer[1] = static_cast<uint8_t>(2 * count);
        return 2 + 2 * count;
    }
    case WriteSingleRegister:
        if (!registers.writeRegister(word(request + 1), request + 3))
            return 0;
        std::memcpy(answer, request, 5);
        return 5;
    case Diagnostics:
        std::memcpy(answer, request, 5);
        return 5;
    case WriteMultipleRegisters: {
        const uint16_t start = word(request + 1), count = word(request + 3);
        // The byte count must agree with the register count, as 3 registers with 6 bytes, before
        // the data are handed on.
        if (count < 1 || count > MaxWriteCount || request[5] != 2 * count)
            return exceptionAnswer(answer, function, IllegalDataValue);
        if (!registers.writeRegisters(start, count, request + 6))
            return 0;
        std::memcpy(answer, request, 5);
        return 5;
    }
    default:
        return 0;
    }
}

} // namespace qvx::rt
