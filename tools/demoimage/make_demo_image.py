#!/usr/bin/python3
"""Writes the target image of the runtime demo into data/demos/Runtime/projekt/.

The records follow the target file formats the editor writes ("Project.run",
one "<number>.PIC" per picture): Windows-1252 text with CR LF line ends. The
variables sit at the words that the demo driver's simulation moves, so the
pictures change while the runtime runs with driver id 0.

    /usr/bin/python3 tools/demoimage/make_demo_image.py
"""
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "data" / "demos" / "Runtime" / "projekt"

WIDTH, HEIGHT = 640, 480


def rgb(r, g, b):
    """The system's colour value $00BBGGRR."""
    return r | g << 8 | b << 16


GREY = rgb(0xD8, 0xD8, 0xD8)
DARK = rgb(0x40, 0x40, 0x40)
BLUE = rgb(0x20, 0x60, 0xE0)
GREEN = rgb(0x20, 0xC0, 0x40)
RED = rgb(0xE0, 0x30, 0x20)
YELLOW = rgb(0xF0, 0xD0, 0x20)
WHITE = rgb(0xFF, 0xFF, 0xFF)
BLACK = 0
NONE = 0x1FFFFFFF

# Variables: number, word address, type (3 Word, 2 Integer), length in bytes.
VARIABLES = [
    (1, 111, 3, 2),   # tank level 0..10000
    (2, 117, 3, 2),   # motor and valve bits
    (3, 116, 3, 2),   # triangle 0..100
    (4, 605, 3, 2),   # step counter 0..10
    (5, 100, 3, 2),   # ramp 1, 0..10000
    (6, 512, 2, 2),   # sine * 1000
    (7, 513, 2, 2),   # cosine * 1000
    (8, 603, 3, 2),   # step counter 0..5
]


def text(s):
    return '"' + s.replace('"', '""').replace("/", "//") + '"'


def record(tag, *fields):
    return "-(" + tag + ";" + ";".join(str(f) for f in fields) + ")"


def boolean(b):
    return "True" if b else "False"


def head(switch=0, variable=0, limit=0):
    return [switch, variable, limit]


def bar(x1, y1, x2, y2, fill, pen=BLACK, pattern=1, switch=(0, 0, 0)):
    return record("OBar", *head(*switch), pen, 1, 0, fill, pattern, x1, y1, x2, y1, x2, y2, x1, y2)


def label(x, y, s, colour=BLACK, font="SYS_0816.FON", switch=(0, 0, 0)):
    return record("OText", *head(*switch), colour, 1, 0, NONE, 0, x, y, text(s), text(font))


def line(x1, y1, x2, y2, colour=DARK, width=1):
    return record("OLine", *head(), colour, width, 0, x1, y1, x2, y2)


def circle(cx, cy, r, fill, switch=(0, 0, 0)):
    import math
    points = []
    for k in range(46):
        a = 2 * math.pi * k / 46
        points += [round(cx + r * math.cos(a)), round(cy + r * math.sin(a))]
    points += points[:2]
    return record("OKreis", *head(*switch), DARK, 1, 0, fill, 1, *points)


def picture_record(number, colour):
    return record("Picture", number, colour, boolean(False), 0)


def key(code, function, reference):
    return record("Key", code, boolean(False), 0, function, reference, boolean(False), 0, 0,
                  boolean(False), boolean(False), 0)


def gauge(x, y, variable, steps, step_value, colour, title):
    """A column of `steps` segments, segment k shown while the value >= (k + 1) * step_value."""
    lines = [label(x, y - 24, title), bar(x, y, x + 60, y + steps * 18, WHITE)]
    for k in range(steps):
        top = y + (steps - 1 - k) * 18
        lines.append(bar(x + 4, top + 3, x + 56, top + 16, colour, pen=colour,
                         switch=(4, variable, (k + 1) * step_value)))
    return lines


def overview():
    lines = [picture_record(10, GREY), key(1, 1, 1)]
    lines.append(bar(0, 0, WIDTH - 1, 40, DARK, pen=DARK))
    lines.append(label(16, 28, "QVX-Zorv-pro 7  Demo: Uebersicht", WHITE))
    lines += gauge(40, 90, 1, 10, 1000, BLUE, "Tank")
    lines += gauge(160, 90, 3, 10, 10, YELLOW, "Dreieck")
    lines.append(label(280, 90, "Motor"))
    lines.append(circle(300, 120, 14, GREEN, switch=(8, 2, 1)))
    lines.append(circle(300, 120, 14, RED, switch=(7, 2, 1)))
    lines.append(label(280, 158, "Lauflicht"))
    for k in range(11):
        x = 280 + k * 30
        lines.append(bar(x, 180, x + 22, 202, WHITE))
        lines.append(bar(x + 3, 183, x + 19, 199, GREEN, pen=GREEN, switch=(3, 4, k)))
    lines.append(line(20, 300, WIDTH - 20, 300))
    lines.append(label(20, 330, "F1: Bild Rampen (Bild 11)"))
    return lines


def ramps():
    lines = [picture_record(11, rgb(0xE8, 0xF0, 0xF8)), key(1, 1, 0)]
    lines.append(bar(0, 0, WIDTH - 1, 40, BLUE, pen=BLUE))
    lines.append(label(16, 28, "QVX-Zorv-pro 7  Demo: Rampen", WHITE))
    lines += gauge(40, 90, 5, 10, 1000, GREEN, "Rampe 1")
    lines.append(label(200, 90, "Sinus"))
    lines.append(circle(220, 130, 14, GREEN, switch=(4, 6, 0)))
    lines.append(circle(220, 130, 14, RED, switch=(1, 6, 0)))
    lines.append(label(300, 90, "Kosinus"))
    lines.append(circle(320, 130, 14, GREEN, switch=(4, 7, 0)))
    lines.append(circle(320, 130, 14, RED, switch=(1, 7, 0)))
    lines.append(label(200, 188, "Schritt"))
    for k in range(6):
        x = 200 + k * 40
        lines.append(bar(x, 210, x + 30, 240, WHITE))
        lines.append(bar(x + 4, 214, x + 26, 236, YELLOW, pen=YELLOW, switch=(3, 8, k)))
    lines.append(label(20, 330, "F1: Bild Uebersicht (Bild 10)"))
    return lines


def project():
    lines = [
        record("Version", text("7.0.0.1")),
        record("Startbild", 10),
        # Transfer block from the PLC at 0 (22 words), to the PLC at 22; no
        # acknowledgement or LED register; the port values are the project's.
        record("ProjektSettings", "True", 0, 0, "True", 22, "False", "False", 0, "False", 0, "True"),
        record("Terminal", text("ZEP602"), WIDTH, HEIGHT),
        # The demo driver keeps the words as native values: no byte exchange.
        record("Steuerung", text("000"), 0, text("COM1"), text("19200"), text("8"), text("1"), 0, 1000, 50, 1,
               "True", "False", text("127.0.0.1"), text("502")),
    ]
    for number, address, vartype, length in VARIABLES:
        lines.append(record("Variable", number, address, vartype, length, 0, "False", 0, "False"))
    lines += [
        record("AlarmSettings", 0),
        record("MeldeSettings", "False", 0),
        record("BenutzerSettings", "False", 0, "False", text(""), 0),
        record("Picture", 10),
        record("Picture", 11),
    ]
    return lines


def write(name, lines):
    data = ("\r\n".join(lines) + "\r\n").encode("cp1252")
    (OUT / name).write_bytes(data)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    write("Project.run", project())
    write("10.pic", overview() + ["-(PictureEnd)"])
    write("11.pic", ramps() + ["-(PictureEnd)"])


if __name__ == "__main__":
    main()
