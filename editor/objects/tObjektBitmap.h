#pragma once

#include "BitmapNutzer.h"
#include "tZweiEckObjekt.h"

#include <QImage>

// A picture file (Windows bitmap or JPEG) in a rectangle: stretched, or at
// its own size with `scaleable`; one colour may be transparent. On the panel
// it shows the bitmap-list entry `HCDNummer`. A missing or undecodable file
// shows the placeholder "File missing". Edited in TDialogObjektBitmap.
class tObjektBitmap : public tZweiEckObjekt, public BitmapNutzer {
public:
    static constexpr QStringView Tag = u"-ObjektBitmap(";
    static constexpr QStringView Zieltag = u"-(OBitmap;";

    tObjektBitmap();

    QString BMPFileName;
    int32_t HCDNummer = 0;
    bool Transparent = false;
    uint32_t TFarbe = 0;
    // True: the rectangle keeps the picture's own size.
    bool scaleable = false;

    // The picture at the object's size as the last draw made it; null while
    // the file is missing, cannot be decoded or none is named.
    const QImage &cachebmp() const { return m_cache; }
    // The size the bitmap list registers: corner 2 minus corner 1, rounded.
    int32_t registerBreite() const;
    int32_t registerHoehe() const;
    // The file the name refers to; empty when it does not exist.
    QString bilddatei() const;

    void bitmapBelegen(tProjekt &projekt) override;
    void bitmapFreigeben(tProjekt &projekt) override;
    bool hatBitmapNummer() const override { return HCDNummer != 0; }
    void bitmapUebernehmen(GrafikBezug &bezug) override;

    // Brings the file into the bitmap folder (a failed copy is reported),
    // then writes the record.
    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    // The same record, no file copied.
    void V7SaveToClpbrd(QStringList &sl) override;
    // Registers the picture anew (tProjekt::InsertBMP) and writes the number.
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;
    bool ValidCheck(int32_t level, const BackinfoProcedure &BackInfo) override;
    bool oldladen(const tload &ldprg) override;
    bool newladen(QString &st) override;
    // With Transparent, a pixel of TFarbe is no hit (the top edge neither).
    bool getroffen(int32_t x, int32_t y) override;
    void setpoint(int32_t index, int32_t x, int32_t y) override;
    QString name() override;
    int32_t getsize() override;
    QString getbmpfile() override;
    std::unique_ptr<tGrafikobjekt> objcopy() override;
    // The cache, rebuilt from the file only when `changed`; else the placeholder.
    void draw(TCanvas &blatt) override;

protected:
    bool groesseFest() const override { return scaleable; }

private:
    QString satz();
    // The fields after the rule, in the project and the old sectioned record.
    void restLesen(RecordFields &f);
    void cacheBauen();
    void platzhalterZeichnen(TCanvas &blatt);

    QImage m_cache;
    // The cache with TFarbe left out, made on first need.
    QImage m_ohneFarbe;
    uint32_t m_ohneFarbeVon = 0;
    bool m_gebaut = false;
};
