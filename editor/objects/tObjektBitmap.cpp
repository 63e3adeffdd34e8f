/*
 * Shows a picture file stretched to the object's rectangle and keeps the project's bitmap list in
 * step with it. HCDNummer ties the object to its list entry, and the records carry this number, so
 * it has to be settled before a record is built. For drawing, the file is loaded and stretched
 * once into m_cache; a second image without the transparent colour is derived from it when needed.
 * Setting changed makes the next draw load the file again. The cached pixels also decide whether a
 * click on a transparent picture hits it.
 */
#include "tObjektBitmap.h"

#include "Bilddatei.h"     // editor/model
#include "GrafikBezug.h"   // editor/model
#include "RecordFields.h"  // editor/model
#include "ZielSchreiber.h" // editor/model
#include "tProjekt.h"      // editor/model
#include "tSprachObjekt.h" // editor/model

#include "ColorValue.h" // platform

#include <QGuiApplication>
#include <QPainter>

#include <algorithm>

namespace {
constexpr uint32_t Rot = 0x0000FF;
constexpr uint32_t Gelb = 0x00FFFF;
constexpr uint32_t Weiss = 0xFFFFFF;
} // namespace

tObjektBitmap::tObjektBitmap()
{
    symbolindex = 19;
    kennung = 20;
}

int32_t tObjektBitmap::registerBreite() const
{
    // Rounds the difference, not the two corners: from 0.4 to 10.6 gives 10, although the corners
    // round to 0 and 11.
    return runden(punkt[1].x - punkt[0].x);
}

int32_t tObjektBitmap::registerHoehe() const
{
    return runden(punkt[1].y - punkt[0].y);
}

QString tObjektBitmap::bilddatei() const
{
    return grafik_bezug().ordner.datei(BMPFileName);
}

void tObjektBitmap::bitmapBelegen(tProjekt &projekt)
{
    // Passes the present number along and takes over whichever number the list returns.
    HCDNummer = projekt.InsertBMP(BMPFileName, registerBreite(), registerHoehe(), HCDNummer);
}

void tObjektBitmap::bitmapUebernehmen(GrafikBezug &bezug)
{
    if (!BMPFileName.isEmpty())
        bezug.uebernehmen(BMPFileName);
}

void tObjektBitmap::bitmapFreigeben(tProjekt &projekt)
{
    // HCDNummer keeps its value after the removal, and a following bitmapBelegen passes it on to
    // InsertBMP.
    projekt.RemoveBMP(HCDNummer);
}

QString tObjektBitmap::satz()
{
    // Shared by project and clipboard. The fields behind the head must keep the order in which
    // restLesen reads them.
    return Tag.toString() + kopffelder() + u';' + punktfelder(punkt) + u';' + Setpara_string(BMPFileName) + u';'
        + setpara_bool(scaleable) + u';' + setpara_bool(Transparent) + u';' + setpara_int(HCDNummer) + u';'
        + setpara_int(int32_t(TFarbe)) + u')';
}

void tObjektBitmap::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    if (!BMPFileName.isEmpty()) {
        const QString vorher = BMPFileName;
        GrafikBezug bezug = grafik_bezug();
        // May change BMPFileName, which is why the old name is kept for the comparison below. All
        // this happens before satz(), so that the record carries the final name and number. The
        // clipboard path writes the name as it stands.
        bezug.uebernehmen(BMPFileName);
        bezug.fehlerMelden();
        // The bitmap list names the file the object now uses.
        tProjekt *projekt = aktuelles_projekt();
        if (projekt && HCDNummer != 0 && BMPFileName != vorher) {
            // The old entry goes before the new one is made. An object with number 0, or one whose
            // name did not change, leaves the list alone.
            bitmapFreigeben(*projekt);
            bitmapBelegen(*projekt);
        }
    }
    SaveProc(satz());
}

void tObjektBitmap::V7SaveToClpbrd(QStringList &sl)
{
    sl << satz();
}

void tObjektBitmap::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    if (tProjekt *projekt = aktuelles_projekt()) {
        // Passes 0 instead of the object's own number and stores the result, since the target
        // record refers to the picture only through HCDNummer and contains no file name.
        HCDNummer = projekt->InsertBMP(BMPFileName, registerBreite(), registerHoehe(), 0);
        if (const QString text = ZielSchreiber::zuGross(*projekt, ObjName(), registerBreite(), registerHoehe());
            !text.isEmpty())
            projekt->ZuGrosseBilder << text;
    }
    SaveProc(Zieltag.toString() + zielkopf() + u';' + zielpunktfelder(punkt) + u';' + setpara_bool(Transparent) + u';'
             + setpara_int(HCDNummer) + u';' + setpara_int(int32_t(TFarbe)) + u')');
}

bool tObjektBitmap::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &)
{
    RecordFields f(StIn, Tag);
    if (!f.hasTag())
        return false;
    kopfLesen(f);
    restLesen(f);
    return f.ok();
}

void tObjektBitmap::restLesen(RecordFields &f)
{
    punkteLesen(f, punkt);
    BMPFileName = f.nextPfad();
    scaleable = f.nextBool();
    Transparent = f.nextBool();
    HCDNummer = f.nextInt();
    TFarbe = uint32_t(f.nextInt());
    NeuBerechnen();
    // The cached image may belong to the previous file or size, so the next draw has to rebuild
    // it.
    changed = true;
}

bool tObjektBitmap::ValidCheck(int32_t level, const BackinfoProcedure &BackInfo)
{
    if (!tZweiEckObjekt::ValidCheck(level, BackInfo))
        return false;
    // Loads the picture instead of only looking for the file, so a file that cannot be read as an
    // image is reported with the same message.
    if (!Bilddatei::laden(bilddatei()).isNull())
        return true;
    return pruefFehler(level, BackInfo, QStringLiteral("Datei \"") + BMPFileName + QStringLiteral("\" nicht gefunden."));
}

bool tObjektBitmap::oldladen(const tload &ldprg)
{
    uint8_t rest[13];
    // The 13 bytes behind the corners are read only to reach the rule that follows them. Their
    // content is dropped, so this format leaves the file name and HCDNummer unchanged.
    const bool ok = punkteLesenAlt(ldprg, punkt) && bytesLesen(ldprg, rest, sizeof rest) && loadswitch(ldprg);
    NeuBerechnen();
    changed = true;
    return ok;
}

bool tObjektBitmap::newladen(QString &st)
{
    RecordFields f = sektionsfelder(st);
    newladenschalt(f);
    // Unlike the bar graph's old record, this one has no pen and fill fields between rule and
    // name.
    Objektname = f.nextString();
    restLesen(f);
    st = f.rest();
    return f.ok();
}

bool tObjektBitmap::getroffen(int32_t x, int32_t y)
{
    if (tGrafikobjekt::getroffen(x, y))
        return true;
    if (!Transparent)
        return tZweiEckObjekt::getroffen(x, y);
    if (x < left || x > left + width || y <= top || y > top + height)
        return false;
    // Turns the mouse position into a pixel of the cached image, which is drawn at the same
    // rounded corner.
    const QPoint p(x - runden(left), y - runden(top));
    // Without a cached image no pixel is valid, so a picture with a missing file can still be
    // selected anywhere in its rectangle. The same holds just past the last pixel: with left 10
    // and width 50, x 60 gives column 50, while the last one is 49.
    if (!m_cache.valid(p))
        return true;
    // Looks at m_cache and not at m_ohneFarbe, because the original colour is needed for the
    // comparison.
    return qvx::ColorValue::fromQColor(m_cache.pixelColor(p)) != TFarbe;
}

void tObjektBitmap::setpoint(int32_t index, int32_t x, int32_t y)
{
    tZweiEckObjekt::setpoint(index, x, y);
    if (index == -1 || !scaleable)
        changed = true;
}

QString tObjektBitmap::name()
{
    return tSprachObjekt::getsprachtext(SprachTexte::BitmapObj::NoName);
}

int32_t tObjektBitmap::getsize()
{
    return 70;
}

QString tObjektBitmap::getbmpfile()
{
    return BMPFileName;
}

std::unique_ptr<tGrafikobjekt> tObjektBitmap::objcopy()
{
    auto kopie = std::make_unique<tObjektBitmap>();
    gemeinsamKopieren(*kopie);
    kopie->BMPFileName = BMPFileName;
    kopie->punkt = punkt;
    // Only the number is taken over; the project's bitmap list is not touched here.
    kopie->HCDNummer = HCDNummer;
    kopie->Transparent = Transparent;
    kopie->TFarbe = TFarbe;
    kopie->scaleable = scaleable;
    return kopie;
}

void tObjektBitmap::cacheBauen()
{
    // Set even when loading fails, so that a missing file is not looked for again at every
    // repaint, only after changed is set.
    m_gebaut = true;
    // Derived from the old cache, so it must go with it; draw makes it anew if the object is
    // transparent.
    m_ohneFarbe = {};
    const QImage bild = BMPFileName.isEmpty() ? QImage() : Bilddatei::laden(bilddatei());
    m_cache = bild.isNull() ? QImage()
                            : Bilddatei::strecken(bild, int(width), int(height)).convertToFormat(QImage::Format_RGB32);
}

void tObjektBitmap::draw(TCanvas &blatt)
{
    SetStyle(blatt, false);
    // Must come before cacheBauen, which stretches the picture to width and height.
    NeuBerechnen();
    if (changed || !m_gebaut)
        cacheBauen();
    QPainter &p = blatt.painter();
    if (!m_cache.isNull()) {
        // Rebuilt when missing or made for another colour, so choosing a new TFarbe needs no new
        // loading of the file.
        if (Transparent && (m_ohneFarbe.isNull() || m_ohneFarbeVon != TFarbe)) {
            m_ohneFarbe = Bilddatei::ohneFarbe(m_cache, TFarbe);
            m_ohneFarbeVon = TFarbe;
        }
        p.save();
        // Blending is needed for the background to show through where the colour was removed. The
        // surrounding save and restore keep this mode away from later drawing.
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.drawImage(QPoint(runden(left), runden(top)), Transparent ? m_ohneFarbe : m_cache);
        p.restore();
    } else if (!BMPFileName.isEmpty()) {
        // Reached only when a file is named but gave no image; with an empty name nothing but the
        // base drawing appears.
        platzhalterZeichnen(blatt);
    }
    tZweiEckObjekt::draw(blatt);
}

void tObjektBitmap::platzhalterZeichnen(TCanvas &blatt)
{
    int l = runden(punkt[0].x), t = runden(punkt[0].y), r0 = runden(punkt[1].x), b0 = runden(punkt[1].y);
    // A mirrored axis shifts by one pixel: x from 100 to 20 gives 99 and 19, so the box then
    // starts at 19 and not at 20. Both axes are treated independently.
    if (punkt[0].x > punkt[1].x) {
        --l;
        --r0;
    }
    if (punkt[0].y > punkt[1].y) {
        --t;
        --b0;
    }
    // Windows-style edges: the right and bottom edge lie outside.
    const QRect r = QRect(QPoint(std::min(l, r0), std::min(t, b0)), QPoint(std::max(l, r0), std::max(t, b0)));
    QPainter &p = blatt.painter();
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    p.setPen(qvx::ColorValue::toQColor(Gelb));
    p.setBrush(qvx::ColorValue::toQColor(Rot));
    // For edges 20 and 100, QRect counts a width of 81. drawRect's outline covers one pixel more
    // than the width it is given, so 79 ends at column 99, where the diagonals end too.
    p.drawRect(r.left(), r.top(), r.width() - 2, r.height() - 2);
    p.drawLine(r.left(), r.top(), r.right() - 1, r.bottom() - 1);
    p.drawLine(r.right() - 1, r.top(), r.left(), r.bottom() - 1);
    // Text needs the fonts of a GUI application; without one it is left out.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        // This early exit needs its own restore to match the save above.
        p.restore();
        return;
    }
    QFont schrift(QStringLiteral("Tomaha"));
    schrift.setPixelSize(12);
    p.setFont(schrift);
    p.setPen(qvx::ColorValue::toQColor(Weiss));
    const int x = r.left() + 2;
    // The box is far wider than the object, so a long path is not cut at the placeholder's edge
    // but may run past it. The file name follows 10 pixels lower.
    p.drawText(QRect(x, r.top() + 2, 4000, 40), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("File missing"));
    p.drawText(QRect(x, r.top() + 12, 4000, 40), Qt::AlignLeft | Qt::AlignTop, BMPFileName);
    p.restore();
}
