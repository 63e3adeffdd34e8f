#pragma once

#include <QString>

#include <cstdint>

// The project file reader fills the project's text lists and graphic lists
// with these, record by record.
namespace qvx::rt {

class tProjekt;

// Appends an empty text list; returns its position in `Textlisten`.
int textliste_anlegen(tProjekt &projekt, uint8_t status, uint16_t nummer);
// Appends a text (at most 255 characters of the ANSI code page) to the list
// at `liste`; a position that names no list is ignored.
void textliste_text_anfuegen(tProjekt &projekt, int liste, uint16_t refwert, const QString &text);
// Appends an empty graphic list; returns its position in `Grafiklisten`.
int grafikliste_anlegen(tProjekt &projekt, int32_t breite, int32_t hoehe, const QString &name);
// Appends an item with the bitmap "PIC" n ".BMP" of the project folder; a
// missing or unreadable bitmap is reported and the item keeps an empty one.
void grafikliste_item_anfuegen(tProjekt &projekt, int liste, uint16_t refwert, uint16_t bmpNummer);

} // namespace qvx::rt
