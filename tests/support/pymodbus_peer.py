#!/usr/bin/python3
"""A pymodbus server of 65536 holding registers (register n at address n),
worked by lines on standard input; each line gets one answer line.

    set ADDR TYPE VALUE   stores VALUE as pymodbus encodes it ("ok")
    get ADDR TYPE         the value pymodbus decodes there
    regs ADDR COUNT       the raw registers, decimal
    writes                number of registers the clients wrote so far

TYPE is word, int, long or single; 32-bit values in big byte and big word
order (the high word first), as a standard Modbus device sends them.

    pymodbus_peer.py tcp           a TCP server on a free loopback port
    pymodbus_peer.py rtu DEVICE    an RTU server for every station on DEVICE

The first line written is "port N" (tcp) or "ready" (rtu). The server ends
when standard input closes.
"""

import asyncio
import logging
import os
import sys
import threading

from pymodbus.constants import Endian
from pymodbus.datastore import ModbusSequentialDataBlock, ModbusServerContext, ModbusSlaveContext
from pymodbus.payload import BinaryPayloadBuilder, BinaryPayloadDecoder
from pymodbus.server.async_io import ModbusSerialServer, ModbusTcpServer
from pymodbus.transaction import ModbusRtuFramer

logging.disable(logging.CRITICAL)


class Registers(ModbusSequentialDataBlock):
    """Holding registers that count what clients write."""

    def __init__(self):
        super().__init__(0, [0] * 65536)
        self.lock = threading.Lock()
        self.written = 0

    def setValues(self, address, values):  # pylint: disable=invalid-name
        with self.lock:
            super().setValues(address, values)
            self.written += len(values) if isinstance(values, list) else 1

    def store(self, address, values):
        with self.lock:
            super().setValues(address, values)

    def load(self, address, count):
        with self.lock:
            return super().getValues(address, count)


def encode(kind, text):
    builder = BinaryPayloadBuilder(byteorder=Endian.Big, wordorder=Endian.Big)
    {"word": lambda: builder.add_16bit_uint(int(text)),
     "int": lambda: builder.add_16bit_int(int(text)),
     "long": lambda: builder.add_32bit_int(int(text)),
     "single": lambda: builder.add_32bit_float(float(text))}[kind]()
    return builder.to_registers()


def decode(kind, registers):
    decoder = BinaryPayloadDecoder.fromRegisters(registers, byteorder=Endian.Big, wordorder=Endian.Big)
    return {"word": decoder.decode_16bit_uint, "int": decoder.decode_16bit_int,
            "long": decoder.decode_32bit_int, "single": decoder.decode_32bit_float}[kind]()


def answer(registers, words):
    if words[0] == "set":
        registers.store(int(words[1]), encode(words[2], words[3]))
        return "ok"
    if words[0] == "get":
        count = 2 if words[2] in ("long", "single") else 1
        return repr(decode(words[2], registers.load(int(words[1]), count)))
    if words[0] == "regs":
        return " ".join(str(v) for v in registers.load(int(words[1]), int(words[2])))
    if words[0] == "writes":
        with registers.lock:
            return str(registers.written)
    return "error unknown command"


def commands(registers):
    for line in sys.stdin:
        words = line.split()
        if not words:
            continue
        try:
            text = answer(registers, words)
        except (KeyError, IndexError, ValueError) as error:
            text = f"error {error}"
        print(text, flush=True)
    os._exit(0)  # pylint: disable=protected-access


async def serve(registers):
    context = ModbusServerContext(slaves=ModbusSlaveContext(hr=registers, zero_mode=True), single=True)
    if sys.argv[1] == "tcp":
        server = ModbusTcpServer(context, address=("127.0.0.1", 0))
        task = asyncio.ensure_future(server.serve_forever())
        await server.serving
        print(f"port {server.server.sockets[0].getsockname()[1]}", flush=True)
    else:
        server = ModbusSerialServer(context, framer=ModbusRtuFramer, port=sys.argv[2], baudrate=19200,
                                    ignore_missing_slaves=True)
        await server.start()
        task = asyncio.ensure_future(server.serve_forever())
        print("ready", flush=True)
    threading.Thread(target=commands, args=(registers,), daemon=True).start()
    await task


if __name__ == "__main__":
    asyncio.run(serve(Registers()))
