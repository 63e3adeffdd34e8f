#pragma once

#include "BitmapNutzer.h"
#include "TouchfeldZeichnung.h"
#include "tGrafikobjekt.h"

#include <QImage>
#include <QString>
#include <QStringView>

#include <array>
#include <chrono>
#include <cstdint>

enum tQVXFrametype : uint8_t { frmNo, frm2D, frm3D };
enum tQVXHorzPosTyp : uint8_t { HPLeft, HPCenter, HPRight };
enum tQVXVertPosTyp : uint8_t { VPTop, VPCenter, VPBottom };

// The settings of a touch area that a copy takes over as they are: frame,
// both faces, LED, protection and function. References are names.
struct TouchfeldEinstellungen {
    tQVXFrametype Frame = frmNo;
    int32_t FrameWidth = 3;
    uint32_t Frame2DColor = 0x808080;
    uint32_t Frame3DLightColor = 0xC0C0C0;
    uint32_t Frame3DDarkColor = 0x000000;
    QString CaptionNormal = QStringLiteral("UP");
    QString CaptionPressed = QStringLiteral("Down");
    QString CaptionNFont = QStringLiteral("Tahoma");
    QString CaptionPFont = QStringLiteral("Tahoma");
    int32_t CaptionNSize = 10;
    int32_t CaptionPSize = 10;
    // 1 bold, 2 italic, 4 underlined, 8 struck out.
    int32_t CaptionNStyle = 0;
    int32_t CaptionPStyle = 0;
    uint32_t CaptionNColor = 0x000000;
    uint32_t CaptionPColor = 0xC0C0C0;
    tQVXHorzPosTyp CaptionNHorzPos = HPCenter;
    tQVXHorzPosTyp CaptionPHorzPos = HPCenter;
    tQVXVertPosTyp CaptionNVertPos = VPCenter;
    tQVXVertPosTyp CaptionPVertPos = VPCenter;
    uint32_t FillColorNormal = 0x808080;
    uint32_t FillColorPressed = 0x808080;
    QString BMPFileNormal;
    int32_t BMPHCDNumNormal = -1;
    QString BMPFilePressed;
    int32_t BMPHCDNumPressed = -1;
    bool BMPNTransparent = false;
    bool BMPPTransparent = false;
    uint32_t BMPNTColor = 0x1FFFFFFF;
    uint32_t BMPPTColor = 0x1FFFFFFF;
    tQVXHorzPosTyp BMPNHorzPos = HPCenter;
    tQVXHorzPosTyp BMPPHorzPos = HPCenter;
    tQVXVertPosTyp BMPNVertPos = VPCenter;
    tQVXVertPosTyp BMPPVertPos = VPCenter;
    bool BMPNStretch = false;
    bool BMPPStretch = false;
    bool LEDEnable = false;
    uint32_t LEDColorOn = 0x00FFFF;
    uint32_t LEDColorOff = 0x808080;
    tQVXHorzPosTyp LEDHorzPos = HPRight;
    tQVXVertPosTyp LEDVertPos = VPTop;
    // The frame inset the target record carries; set by the target writer.
    int32_t LEDSize = 16;
    QString LEDVariable;
    bool PWEbeneEnabled = false;
    uint16_t PasswortEbene = 0;
    bool PWViewEnabled = true;
    int32_t FunkCode = 0;
    QString FunkKeyValue;
    QString FunkVarValue;
    QString FunkPicValue;
    QString FunkFCValue;
    bool FunkMinMaxEnabled = false;
    int32_t FunkCountMin = 0;
    int32_t FunkCountMax = 65535;
    bool FunkCountStop = false;
    int32_t FunkCountStep = 1;
    bool FunkEinrast = false;

    friend bool operator==(const TouchfeldEinstellungen &, const TouchfeldEinstellungen &) = default;
};

// A button of a process picture pressed on the panel's touch screen: a
// normal and a pressed face (fill, picture, caption), a shared frame, an
// optional LED and one key function. In the editor a free rectangle with
// eight resize handles, drawn as its face (TouchfeldZeichnung). The panel
// gets both faces as bitmaps of the project's bitmap list.
class tObjektTouchfeld : public tGrafikobjekt, public TouchfeldEinstellungen, public BitmapNutzer {
public:
    static constexpr QStringView Tag = u"-ObjektTouchfeld(";
    static constexpr QStringView Zieltag = u"-(OTouchfeld;";
    static constexpr int Feldanzahl = 66;

    // Function codes (the key functions).
    enum Funktion : int32_t {
        FunkOhne = 0, FunkBild = 1, FunkTaste = 2, FunkSetzen = 3, FunkRuecksetzen = 4, FunkUmschalten = 5,
        FunkErhoehen = 6, FunkVerringern = 7, FunkStatus = 8, FunkSonder = 9
    };

    // The keys a touch area can emulate, 4 characters each, index 0 to 27.
    static const std::array<QStringView, 28> TouchTastenNamen;
    // The index of the entry equal to the first 4 characters; -1 for none.
    static int tastenIndex(const QString &FunkKeyValue);

    tObjektTouchfeld();

    // Which face draw renders: false normal, true pressed.
    bool Pressed = false;
    // Random name part of the face bitmap files (decimal text).
    QString bmpname;
    // Background of the face bitmaps, transparent on the panel.
    uint32_t transcolor = 0;

    bool targetsave() const { return m_targetsave; }

    static QString neuerBmpname();
    static uint32_t neueTranscolor();
    // True for a name the face files may carry: decimal digits only.
    static bool bmpnameGueltig(const QString &name);

    // Both pictures, the normal one first.
    void bitmapUebernehmen(GrafikBezug &bezug) override;
    // Brings both pictures into the bitmap folder, then writes the record.
    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    // Renders and registers both faces, resolves the references and writes
    // "-(OTouchfeld;". A face that cannot be written leaves the project's
    // Zielfehler set naming the file.
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;
    // The record, no picture copied.
    void V7SaveToClpbrd(QStringList &sl) override;
    // As the project reader, with a new bmpname and transcolor.
    bool V7LoadFromClpbrd(QStringList &sl) override;
    // LED variable, then the function's reference; the first failure only.
    bool ValidCheck(int32_t level, const BackinfoProcedure &BackInfo) override;
    bool oldladen(const tload &ldprg) override;
    bool newladen(QString &st) override;
    QString getzsatz() override;
    bool getroffen(int32_t x, int32_t y) override;
    void NeuBerechnen() override;
    void moveobjekt(int16_t dx, int16_t dy) override;
    QString name() override;
    int32_t getsize() override;
    void mirror(bool um_x, bool um_y, tpunkt Pkt) override;
    bool VariableUsed(int32_t nr) override;
    void objdreh(tpunkt pkt, int32_t winkel) override;
    // A new area with this one's rectangle, rule and settings; a new
    // bmpname and transcolor, no name.
    std::unique_ptr<tGrafikobjekt> objcopy() override;
    // The copy with name, bmpname and transcolor kept.
    std::unique_ptr<tGrafikobjekt> UndoKopie() override;
    // The face chosen by Pressed at the area's place, then frame and handles.
    void draw(TCanvas &blatt) override;
    void setpoint(int32_t index, int32_t x, int32_t y) override;
    void scale(const Tfrect &target) override;

    // The 66 fields after the tag, closed by ")".
    QString projektfelder() const;
    // The fields of "-(OTouchfeld;" after the tag for the references given.
    QString zielfelder(int32_t ref, int32_t ledRef) const;

    // The references as the target holds them; -1 (and `fehler` set to
    // the message key's index 0..3) when a name does not resolve.
    int32_t funktionsbezug(int *fehler = nullptr) const;
    int32_t ledbezug(int *fehler = nullptr) const;

    // The face files for the target in `ordner`: "N"/"P" + bmpname + ".bmp".
    QString gesichtsdatei(const QString &ordner, bool gedrueckt) const;

    // The face as draw renders it, the key colour left transparent; kept
    // while the settings and the picture file are unchanged (the file is
    // looked at again at most every Nachsehabstand).
    const QImage &gesicht();

private:
    friend class TouchfeldZeichnung;
    bool datenLesen(const QString &StIn);
    void griffePlatzieren() override;
    bool gesichterSchreiben(QString &fehler);
    void bezugFehler(int fehler) const;

    bool m_targetsave = false;
    // The last face and what it was made from.
    struct Gesicht {
        TouchfeldEinstellungen einstellungen;
        double breite = 0, hoehe = 0;
        bool gedrueckt = false, zielbild = false;
        TouchfeldZeichnung::Bildstand bild;
        friend bool operator==(const Gesicht &, const Gesicht &) = default;
    };
    QImage m_gesicht;
    Gesicht m_gesichtAus;
    static constexpr std::chrono::milliseconds Nachsehabstand{100};
    std::chrono::steady_clock::time_point m_nachgesehen;
};
