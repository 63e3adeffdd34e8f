#!/usr/bin/python3
"""Draws the runtime's own pictures and writes them as PNG files into the
folder given (default runtime/engine/bilder): "PFEILUP" (38 x 38) and
"PFEILDOWN" (38 x 37), the arrows of the drop-down lists' scroll strip, and
"benutzerbitmap" (45 x 45), the person of the user panel, whose bottom-left
pixel colour is the colour drawn transparent."""
import sys
from pathlib import Path

from alarmsymbole import innen, png

GRAU = (128, 128, 128, 255)
SCHWARZ = (0, 0, 0, 255)
GRUND = (255, 0, 255, 255)  # the user icon's transparent colour
HAUT = (240, 200, 160, 255)
JACKE = (40, 70, 150, 255)


def pfeil(hoehe, oben):
    """A black triangle on the grey of the strip, pointing up or down."""
    spitze, basis = (8, hoehe - 9) if oben else (hoehe - 9, 8)
    ecken = [(19, spitze), (6, basis), (32, basis)]

    def pixel(x, y):
        return SCHWARZ if innen(x + 0.5, y + 0.5, ecken) else GRAU
    return pixel


def person(x, y):
    px, py = x + 0.5, y + 0.5
    if (px - 22.5) ** 2 + (py - 13) ** 2 <= 8.5 ** 2:
        return HAUT
    if py >= 25 and (px - 22.5) ** 2 / 19.0 ** 2 + (py - 45) ** 2 / 20.0 ** 2 <= 1:
        return JACKE
    return GRUND


def main():
    ziel = Path(sys.argv[1] if len(sys.argv) > 1 else "runtime/engine/bilder")
    ziel.mkdir(parents=True, exist_ok=True)
    (ziel / "PFEILUP.png").write_bytes(png(pfeil(38, True), 38, 38))
    (ziel / "PFEILDOWN.png").write_bytes(png(pfeil(37, False), 38, 37))
    (ziel / "benutzerbitmap.png").write_bytes(png(person, 45, 45))


if __name__ == "__main__":
    main()
