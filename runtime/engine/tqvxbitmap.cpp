/*
 * Loads a numbered project bitmap and draws it stretched into the rectangle of its two corners.
 * laden reads the record, loads the source image and drops the prepared copy. Zeigen asks
 * gezeichnet for that copy, which is made at the first drawing and kept for later ones.
 */
#include "tqvxbitmap.h"

#include "TFeldLeser.h"
#include "projektbitmap_laden.h"
#include "uGraphicsUtility.h"

#include <QPainter>

namespace qvx::rt {

namespace {

// Target sizes up to this many pixels keep a scaled copy; larger ones are
// scaled at each drawing, clipped to the picture.
constexpr qint64 MaxKopiePixel = 4096 * 4096;

// Only the digits 0 to 9 count, and an empty text fails, so the file name built in laden has
// nothing but digits between "PIC" and ".BMP".
bool nurZiffern(const QString &text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

tqvxbitmap::tqvxbitmap()
{
    setName(QStringLiteral("TBitmapObj"));
}

bool tqvxbitmap::laden(const QString &rest)
{
    TFeldLeser leser(rest);
    kopf_lesen(leser);
    punkte_lesen(leser, punkt);
    transparent = leser.wahrheit("transparent");
    const QString nummer = leser.roh("bitmap number");
    if (!nurZiffern(nummer))
        leser.vermerken("bitmap number", QStringLiteral("is not a number: \"%1\"").arg(nummer.left(40)));
    TransFarbe = uint32_t(leser.ganzzahl("transparent colour"));
    const int32_t links = std::min(punkt[0].x(), punkt[1].x());
    const int32_t oben = std::min(punkt[0].y(), punkt[1].y());
    setLeft(links);
    setTop(oben);
    setWidth(std::max(punkt[0].x(), punkt[1].x()) - links);
    setHeight(std::max(punkt[0].y(), punkt[1].y()) - oben);
    // Both images are dropped first, so a record with a bad number does not keep the picture of an
    // earlier load.
    grafikbitmap = QImage();
    m_gezeichnet = QImage();
    if (nurZiffern(nummer)) {
        bmpfile = QStringLiteral("PIC") + nummer + QStringLiteral(".BMP");
        grafikbitmap = projektbitmap_laden(bmpfile);
    } else {
        bmpfile.clear();
    }
    return geladen(leser);
}

const QImage &tqvxbitmap::gezeichnet()
{
    // Only the size is compared here; a new transparency setting or source image takes effect
    // through laden, which clears the copy.
    if (m_gezeichnet.isNull() || m_gezeichnetFuer != QSize(fwidth, fheight)) {
        m_gezeichnetFuer = QSize(fwidth, fheight);
        const QImage quelle = transparent ? FarbeTransparent(grafikbitmap, TransFarbe) : grafikbitmap;
        // The product is formed in 64 bits so that large sizes cannot overflow. 5000 x 4000 is
        // above the limit of 16777216 pixels and keeps the source size.
        m_gezeichnet = qint64(fwidth) * fheight <= MaxKopiePixel
                         ? quelle.scaled(fwidth, fheight, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                         : quelle;
    }
    return m_gezeichnet;
}

void tqvxbitmap::Zeigen()
{
    if (!fvisible || !Canvas || grafikbitmap.isNull() || fwidth <= 0 || fheight <= 0)
        return;
    const QImage &bild = gezeichnet();
    Canvas->setCompositionMode(QPainter::CompositionMode_SourceOver);
    // Equal sizes mean the copy is already scaled; otherwise the painter stretches it on each
    // drawing.
    if (bild.size() == QSize(fwidth, fheight))
        Canvas->drawImage(fleft, ftop, bild);
    else
        Canvas->drawImage(QRect(fleft, ftop, fwidth, fheight), bild);
}

} // namespace qvx::rt
