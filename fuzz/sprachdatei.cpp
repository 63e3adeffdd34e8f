// A damaged language file or language index: lookups give a text, never fail,
// and grow the file by at most one line each.
#include "TextDatei.h"
#include "tSprachObjekt.h"
#include "toptionen.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QTemporaryDir ordner;
    static const bool angelegt = QDir(ordner.path()).mkpath(QStringLiteral("system"));
    if (!angelegt)
        return 0;
    optionen.programpfad = ordner.path() + QLatin1Char('/');
    optionen.Sprachefile = QStringLiteral("044");
    const QByteArray inhalt(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    for (const char *name : {"system/044.BLF", "system/qvxzorv.cfg"}) {
        QFile datei(ordner.filePath(QString::fromLatin1(name)));
        if (!datei.open(QIODevice::WriteOnly) || datei.write(inhalt) != inhalt.size())
            return 0;
    }

    const tSprachObjekt sprache;
    (void)sprache.Sprachname();
    const QString sprachdatei = ordner.filePath(QStringLiteral("system/044.BLF"));
    // A few entries: each append is a whole rewrite of the file.
    for (const SprachText &text : std::span(SprachTexte::alle).first(4)) {
        const qint64 vorher = QFile(sprachdatei).size();
        const QString ergebnis = tSprachObjekt::getsprachtext(text);
        if (ergebnis == QLatin1String(">>>>>"))
            std::abort();
        const qint64 zuwachs = QFile(sprachdatei).size() - vorher;
        if (zuwachs < 0 || zuwachs > 2 + 4 * 2100)
            std::abort();
    }
    (void)textdatei_int_lesen(QStringLiteral("Sprachenindex"), QStringLiteral("Anzahl"));
    return 0;
}
