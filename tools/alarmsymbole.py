#!/usr/bin/python3
"""Draws the three 24 x 24 status pictures of the alarm cards ("CHECK": an
acknowledgement mark, "EMPTY": nothing, "FLASH": an alarm flash) and writes
them as PNG files into the folder given (default runtime/engine/symbole)."""
import struct
import sys
import zlib
from pathlib import Path

GROESSE = 24


def png(pixel, breite=GROESSE, hoehe=GROESSE):
    """pixel(x, y) -> (r, g, b, a); a PNG of breite x hoehe pixels."""
    roh = b"".join(
        b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(breite)) for y in range(hoehe))

    def block(art, daten):
        return struct.pack(">I", len(daten)) + art + daten + struct.pack(
            ">I", zlib.crc32(art + daten) & 0xFFFFFFFF)

    kopf = struct.pack(">IIBBBBB", breite, hoehe, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + block(b"IHDR", kopf) + block(b"IDAT", zlib.compress(roh, 9))
            + block(b"IEND", b""))


def nah(px, py, ax, ay, bx, by, dicke):
    """The point lies within `dicke` of the segment a-b."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    qx, qy = ax + t * dx, ay + t * dy
    return (px - qx) ** 2 + (py - qy) ** 2 <= dicke * dicke


def haken(x, y):
    if nah(x + 0.5, y + 0.5, 4, 13, 10, 19, 2.0) or nah(x + 0.5, y + 0.5, 10, 19, 20, 5, 2.0):
        return (0, 140, 40, 255)
    return (0, 0, 0, 0)


def leer(x, y):
    return (0, 0, 0, 0)


BLITZ = [(14, 1), (4, 13), (11, 13), (8, 23), (20, 9), (13, 9), (17, 1)]


def innen(px, py, ecken):
    """Even-odd rule for a polygon."""
    drin = False
    for i, (ax, ay) in enumerate(ecken):
        bx, by = ecken[(i + 1) % len(ecken)]
        if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
            drin = not drin
    return drin


def blitz(x, y):
    px, py = x + 0.5, y + 0.5
    if innen(px, py, BLITZ):
        return (255, 200, 0, 255)
    rand = any(nah(px, py, *BLITZ[i], *BLITZ[(i + 1) % len(BLITZ)], 1.0) for i in range(len(BLITZ)))
    return (200, 40, 0, 255) if rand else (0, 0, 0, 0)


def main():
    ziel = Path(sys.argv[1] if len(sys.argv) > 1 else "runtime/engine/symbole")
    ziel.mkdir(parents=True, exist_ok=True)
    for name, pixel in (("CHECK", haken), ("EMPTY", leer), ("FLASH", blitz)):
        (ziel / (name + ".png")).write_bytes(png(pixel))


if __name__ == "__main__":
    main()
