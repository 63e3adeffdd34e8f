// Feeds arbitrary bytes to the picture engine: as object record lines, which
// are read into objects and drawn on a small sheet, or (first byte 'F') as a
// bitmap font file, which is loaded and drawn with.
#include "RecordLineReader.h"
#include "TBildUmgebung.h"
#include "TZeichenblatt.h"
#include "objekt_aus_satz.h"
#include "tfonts.h"
#include "uvideo.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// Sends the input down one of two paths: after a leading 'F' the remaining bytes become a font
// file that is loaded and drawn with, anything else is read as record lines whose objects go onto
// a 64 x 48 sheet. Results are not compared, so a fault shows only as a crash or a sanitizer
// report. The environment that discards the engine's messages is installed before either path
// runs.
class StilleUmgebung : public qvx::rt::TBildUmgebung {
public:
    void melden(const QString &) override {}
};

void zeilenZeichnen(const QByteArray &bytes)
{
    QByteArray daten = bytes;
    QBuffer puffer(&daten);
    puffer.open(QIODevice::ReadOnly);
    qvx::rt::RecordLineReader leser(&puffer);
    qvx::rt::TZeichenblatt blatt;
    blatt.setWidth(64);
    blatt.setHeight(48);
    QImage ausgabe(64, 48, QImage::Format_RGB32);
    blatt.setPaintbox(&ausgabe);
    while (!leser.atEnd()) {
        // A line that gives no object is skipped, so one damaged record does not keep later ones
        // off the sheet.
        if (auto objekt = qvx::rt::objekt_aus_satz(leser.readLine()))
            blatt.AddGrafik(std::move(objekt));
    }
    blatt.Zeigen();
    blatt.HMouseDown(Qt::LeftButton, {}, 10, 10);
    blatt.HMouseUp(Qt::LeftButton, {}, 10, 10);
}

void fontZeichnen(const QByteArray &bytes)
{
    QTemporaryDir ordner;
    QFile datei(ordner.filePath(QStringLiteral("FUZZ.FON")));
    if (!datei.open(QIODevice::WriteOnly))
        return;
    datei.write(bytes);
    // Closing flushes the bytes to disk before tfonts is given the folder.
    datei.close();
    qvx::rt::tfonts fonts(ordner.path());
    qvx::rt::Schriften = &fonts;
    QImage bild(64, 48, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    {
        QPainter p(&bild);
        qvx::rt::setzeausrichtung(1, 1);
        qvx::rt::zeigetext(p, 30, 20, 0, 255, QStringLiteral("FUZZ.FON"), QStringLiteral("Ab\u00e4\u00df"));
    }
    // The painter above has ended by now, since an image takes only one active painter. The
    // lower-case name differs from the file's FUZZ.FON, so the lookup meets both spellings.
    qvx::rt::zeigetext_alpha(bild, 64, 48, true, true, 0, 255, QStringLiteral("fuzz.fon"), QStringLiteral("xyz"));
    // Schriften points at a local object and must be cleared before that object goes, or it would
    // dangle.
    qvx::rt::Schriften = nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static StilleUmgebung umgebung;
    qvx::rt::TBildUmgebung::installieren(&umgebung);
    const QByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    if (bytes.startsWith('F'))
        fontZeichnen(bytes.mid(1));
    else
        zeilenZeichnen(bytes);
    return 0;
}
