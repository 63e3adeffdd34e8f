#pragma once

#include "tListenObjekt.h"

#include <QImage>
#include <QPoint>
#include <QString>

#include <array>
#include <cstdint>
#include <map>

namespace qvx::rt {

struct tGrList;

// The graphic-list object ("-(OGrafikList;"): the picture of a project
// graphic list whose reference value equals the PLC value, stretched into
// the object; unless output only, the operator chooses another picture and
// its value is written. A value that matches no entry keeps the last picture.
class tBitmapListe : public tListenObjekt {
public:
    static constexpr uint8_t Kennung = 19;

    tBitmapListe();
    bool laden(const QString &rest) override;
    uint8_t getkennung() const override { return Kennung; }
    void Zeigen() override;
    int32_t get_eaadresse(bool schreiben) const override;
    int32_t gx() const override { return punkt[0].x(); }
    int32_t gy() const override { return punkt[0].y(); }
    void setwertvariable(double wert) override;

    int anzahl() const override;
    int auswahl() const override { return GLEdit; }
    int plcEintrag() const override { return GLItems; }
    uint16_t refwert(int eintrag) const override;
    // The object's height: rows as high as the object.
    int zeilenhoehe() const override { return fheight; }

    std::array<QPoint, 2> punkt{};
    QString Grafikliste;
    int32_t AdrRead = 0;
    bool Ausgabefeld = false;
    bool SepWriteAdr = false;
    int32_t AdrWrite = 0;
    bool Transparent = false;
    uint32_t TFarbe = 0;
    int32_t GLListe = -1;
    int32_t GLEdit = -1;
    int32_t GLItems = -1;

protected:
    void setAuswahl(int eintrag) override { GLEdit = eintrag; }
    bool nurAusgabe() const override { return Ausgabefeld; }
    bool vonPlcEintragAus() const override { return true; }
    int dropBreite() const override { return fwidth + 48; }
    uint32_t dropFuellung() const override { return clNone; }
    void zeileZeichnen(int eintrag, int oben) override;

private:
    const tGrList *liste() const;
    // The entry's picture with its transparency; kept per entry.
    const QImage &bild(int eintrag);
    // The picture stretched into (x1, y1) - (x2, y2), right and bottom edge outside.
    void bildZeichnen(int eintrag, int x1, int y1, int x2, int y2);

    std::map<int, QImage> m_bilder;
};

} // namespace qvx::rt
