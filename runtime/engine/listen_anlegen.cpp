/*
 * Appends text lists, graphic lists and their entries to the project. The creating calls return
 * the index that the appending calls take, so a list must exist before its entries.
 */
#include "listen_anlegen.h"

#include "CodePage.h"
#include "SoftAssert.h"
#include "projektbitmap_laden.h"
#include "tProjekt.h"

namespace qvx::rt {

namespace {
constexpr int MaxZeichen = 255;
}

int textliste_anlegen(tProjekt &projekt, uint8_t status, uint16_t nummer)
{
    tTxList liste;
    liste.Nummer = nummer;
    liste.status = status;
    projekt.Textlisten.push_back(std::move(liste));
    // An index rather than a pointer, because a later push_back may move the lists in memory.
    return int(projekt.Textlisten.size()) - 1;
}

void textliste_text_anfuegen(tProjekt &projekt, int liste, uint16_t refwert, const QString &text)
{
    if (!QVX_ASSERT(liste >= 0 && size_t(liste) < projekt.Textlisten.size()))
        return;
    // The text is cut first, then sent through Windows-1252 and back, so the list holds it as that
    // code page can express it.
    const QString ansi = CodePage::fromWindows1252(CodePage::toWindows1252(text.left(MaxZeichen)));
    projekt.Textlisten[size_t(liste)].Texte.push_back({refwert, ansi});
}

int grafikliste_anlegen(tProjekt &projekt, int32_t breite, int32_t hoehe, const QString &name)
{
    tGrList liste;
    liste.breite = breite;
    liste.hoehe = hoehe;
    liste.Name = name;
    projekt.Grafiklisten.push_back(std::move(liste));
    return int(projekt.Grafiklisten.size()) - 1;
}

void grafikliste_item_anfuegen(tProjekt &projekt, int liste, uint16_t refwert, uint16_t bmpNummer)
{
    if (!QVX_ASSERT(liste >= 0 && size_t(liste) < projekt.Grafiklisten.size()))
        return;
    tGrItem item;
    item.refwert = refwert;
    item.BMPNummer = bmpNummer;
    // Number 7 asks for PIC7.BMP, without leading zeros. If loading fails the item is still
    // appended, so its refwert keeps an entry.
    item.bitmap = projektbitmap_laden(QStringLiteral("PIC%1.BMP").arg(bmpNummer));
    projekt.Grafiklisten[size_t(liste)].Items.push_back(std::move(item));
}

} // namespace qvx::rt
