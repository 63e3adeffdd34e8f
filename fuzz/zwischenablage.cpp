// Any clipboard text: only a text with the header gives objects, and the
// objects it gave write a clipboard text that reads back whole and the same.
#include "Zwischenablagetext.h"

#include <cstdint>
#include <cstdlib>

namespace {

void pruefen(bool bedingung)
{
    if (!bedingung)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    Zwischenablageinhalt inhalt = zwischenablage_lesen(text);
    pruefen(inhalt.kopfOk == zwischenablage_passt(text));
    pruefen(inhalt.kopfOk || (inhalt.objekte.empty() && inhalt.uebersprungen == 0));
    for (const auto &o : inhalt.objekte)
        o->setmarkiert(true);
    const QString geschrieben = zwischenablage_text(inhalt.objekte);
    pruefen(geschrieben.endsWith(QStringLiteral("\r\n")));
    Zwischenablageinhalt wieder = zwischenablage_lesen(geschrieben);
    pruefen(wieder.kopfOk && wieder.uebersprungen == 0);
    pruefen(wieder.objekte.size() == inhalt.objekte.size());
    for (const auto &o : wieder.objekte)
        o->setmarkiert(true);
    pruefen(zwischenablage_text(wieder.objekte) == geschrieben);
    return 0;
}
