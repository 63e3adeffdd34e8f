// A damaged picture in a project text: the picture reads what it can, names
// only lines that exist, and what it read draws, hits, turns, copies and
// writes records that read back to the same text.
#include "ObjektTabelle.h"
#include "TCanvas.h"
#include "tBild.h"
#include "tObjektBitmap.h"
#include "tObjektTouchfeld.h"

#include "RecordFields.h"

#include <QImage>
#include <QPainter>
#include <QStringList>

#include <cstdint>
#include <cstdlib>

namespace {

void pruefen(bool bedingung)
{
    if (!bedingung)
        std::abort();
}

QStringList projektText(tBild &bild)
{
    QStringList zeilen;
    bild.V7SaveToProjekt([&](const QString &z) { zeilen << z; });
    return zeilen;
}

// A record that names a picture file.
bool pfadSatz(const QString &zeile)
{
    return RecordFields::isRecord(zeile, tObjektBitmap::Tag) || RecordFields::isRecord(zeile, tObjektTouchfeld::Tag);
}

LadeProcedure lader(QStringList &rest)
{
    return [&rest]() -> std::optional<QString> {
        if (rest.isEmpty())
            return std::nullopt;
        return rest.takeFirst();
    };
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QStringList alle = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size))
                                 .split(QLatin1Char('\n'));
    QStringList zeilen = alle;
    const QString kopf = zeilen.takeFirst();
    tBild bild;
    const bool ok = bild.V7LoadFromProjekt(kopf, lader(zeilen));
    pruefen(ok || !bild.Ladefehler.empty() || !RecordFields::isRecord(kopf, tBild::Tag));
    // Lines in order; one line more than once only for different notes
    // (its damage, each refused path); a refused path names the line of the
    // record that holds it.
    const tBild::Ladefehler_t *voriger = nullptr;
    for (const auto &fehler : bild.Ladefehler) {
        pruefen(fehler.zeile >= 1 && fehler.zeile <= alle.size());
        if (voriger)
            pruefen(fehler.zeile > voriger->zeile
                    || (fehler.zeile == voriger->zeile && fehler.gesperrt != voriger->gesperrt));
        if (!fehler.gesperrt.isEmpty())
            pruefen(pfadSatz(alle[fehler.zeile - 1]));
        voriger = &fehler;
    }

    QImage blatt(64, 48, QImage::Format_RGB32);
    blatt.fill(Qt::white);
    {
        QPainter maler(&blatt);
        TCanvas canvas(maler);
        for (const auto &objekt : bild.bildobjekte) {
            objekt->setmarkiert(true);
            objekt->draw(canvas);
            objekt->getroffen(10, 10);
            objekt->GetCursorId(20, 20);
        }
    }
    bild.UnDoPush();
    for (const auto &objekt : bild.bildobjekte) {
        objekt->objdreh({5, 5}, 30);
        objekt->mirror(true, false, {1, 1});
        pruefen(objekt->objcopy() != nullptr);
    }
    bild.UnDoPop();
    QStringList ziel;
    for (const auto &objekt : bild.bildobjekte)
        objekt->V7SaveToTarget([&](const QString &z) { ziel << z; });

    QStringList text = projektText(bild);
    QStringList rest = text.mid(1);
    tBild wieder;
    pruefen(wieder.V7LoadFromProjekt(text.first(), lader(rest)));
    pruefen(projektText(wieder) == text);
    return 0;
}
