#pragma once

#include "TCanvas.h"
#include "tGrundObjekt.h" // editor/model

#include <QString>
#include <Qt>
#include <cstdint>
#include <functional>

class RecordFields;

// A point of an object, in sheet pixels (x to the right, y downward).
struct tpunkt {
    double x = 0;
    double y = 0;
    friend bool operator==(const tpunkt &, const tpunkt &) = default;
};

// The target rectangle of scale.
struct Tfrect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

// The shape of a drag handle.
enum TShapeType : uint8_t { stCircle, stSquere, stHoriz, stVert, stSlash, stBackslash, stRotate, stMitte, stAllDir };
// Which handles a marked object shows: resize handles, one per point, or
// centre and rotate handle.
enum TBoebelMode : uint8_t { qle_bmNormal, qle_bmPoints, qle_bmRotate };

// A drag of handle `index` (or, for -1, of the whole object) to x, y.
using TOnChangePos = std::function<void(int32_t index, int32_t x, int32_t y)>;

using TMouseButton = Qt::MouseButton;
using TShiftState = Qt::KeyboardModifiers;

// Everything drawn on the editor's sheet, handles included: the bounding
// rectangle, pen and fill, the visibility rule, the kind code, the name, the
// marking and the mouse state, and the virtual operations that the picture,
// the dialogs and the main window call. The virtual operations keep this
// order after those of tGrundObjekt.
class tGrObjekt : public tGrundObjekt {
public:
    tGrObjekt();
    ~tGrObjekt() override;

    bool fVisible = true;
    bool fmarkiert = false;
    double left = 0;
    double top = 0;
    double width = 100;
    double height = 100;
    bool changed = true;
    int32_t MausX = 0;
    int32_t MausY = 0;
    bool MausL = false;
    bool MausR = false;
    double Winkel = 0;
    int16_t symbolindex = 0;
    uint8_t kennung = 100;
    QString Objektname;
    uint32_t StiftFarbe = 15;
    uint16_t Stiftbreite = 1;
    uint16_t StiftMuster = 1;
    uint32_t FuellFarbe = 0;
    uint16_t FuellMuster = 1;
    uint32_t fontfarbe = 0;
    int32_t fontsize = 0;
    QString fontname;
    uint16_t SW_Art = 0;
    double SW_Grenzwert = 0;
    uint16_t SW_VarIdx = 0;

    // Reads the object from an old binary picture file (after its kind byte);
    // false when the file ended early (nothing of the missing bytes is used).
    virtual bool oldladen(const tload &ldprg);
    // Reads the object from an old sectioned project record whose tag and kind
    // code the loader removed; false when a field was damaged.
    virtual bool newladen(QString &st);
    virtual void draw(TCanvas &blatt);
    virtual uint8_t getkennung();
    // The object's own pen and brush (wie false) or the grey not-XOR overlay (true).
    virtual void SetStyle(TCanvas &blatt, bool wie);
    virtual QString getzsatz();
    // Inside the rectangle, edges included.
    virtual bool getroffen(int32_t x, int32_t y);
    virtual void NeuBerechnen();
    virtual void moveobjekt(int16_t dx, int16_t dy);
    // Strictly inside the box spanned by the two corners (in any order).
    virtual bool intersect(tpunkt minp, tpunkt maxp);
    virtual QString name();
    virtual void get_bounds(tpunkt &pkt1, tpunkt &pkt2);
    virtual bool ifgruppenobject();
    virtual QString ObjName();
    virtual int32_t getsize();
    virtual int32_t getanz();
    virtual int16_t getsymbolindex();
    virtual void getswitchdata(uint16_t &SWArt, double &SWGrenzwert, uint16_t &SWVarIdx);
    virtual void setswitchdata(uint16_t SWArt, double SWGrenzwert, uint16_t SWVarIdx);
    virtual void setsf(uint32_t sf);
    virtual void setsm(uint8_t sm);
    virtual void setsb(uint8_t sb);
    virtual void setff(uint32_t ff);
    virtual void setfm(uint8_t fm);
    virtual int32_t GetCursorId(int32_t x, int32_t y);
    virtual int16_t getanzobj();
    virtual bool hat_schalteigenschaft();
    virtual void mirror(bool um_x, bool um_y, tpunkt Pkt);
    virtual bool loadswitch(const tload &ldprg);
    virtual bool loadstyle(const tload &ldprg);
    virtual bool VariableUsed(int32_t nr);
    // Hands every variable number the object uses (those VariableUsed
    // answers for) to `besuch`, which may change it.
    virtual void VariablenBesuchen(const std::function<void(uint16_t &nummer)> &besuch);
    virtual bool TextListUsed(int32_t nr);
    virtual bool GrafikListUsed(const QString &aname);
    virtual QString getfont();
    virtual QString getbmpfile();
    virtual void objdreh(tpunkt pkt, int32_t winkel);
    virtual void ChangeVarIdx(uint16_t aoldidx, uint16_t anewidx);
    virtual void ChangeTxtIdx(uint16_t aoldidx, uint16_t anewidx);
    virtual void setBoebelMode(TBoebelMode aBoebelMode);
    virtual bool HMouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    virtual bool HMouseMove(TShiftState Shift, int32_t X, int32_t Y);
    virtual bool HMouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y);
    virtual void setmarkiert(bool amarkiert);
    virtual bool getmarkiert();
    virtual void SetMarkiertIfVariableUsed(int32_t nr);

    bool GetVisible() const { return fVisible; }
    void SetVisible(bool avisible);

    // Old sectioned records: the rule (three integers) and the pen and fill
    // (palette indices, 255 meaning none).
    void newladenschalt(RecordFields &st);
    void newladenstyle(RecordFields &st);
    // The fields of an old sectioned record, which has no tag left.
    static RecordFields sektionsfelder(const QString &st);

    // Filled shapes: the outline of `pkt` with the pen set on the canvas,
    // filled with pattern `vstyle` in colour `bcol` (none: outline only).
    static void polygon(TCanvas &blatt, uint16_t vstyle, uint32_t bcol, uint32_t pcol, const pointarray &pkt);
    static void Rectangle(TCanvas &blatt, uint16_t vstyle, uint32_t bcol, uint32_t pcol, int16_t x1, int16_t y1,
                          int16_t x2, int16_t y2);
    // A bevelled frame of w rings running from c1 (light side) and c3 (dark
    // side) towards c2.
    static void ColorFrame(TCanvas &c, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t w, uint32_t c1,
                           uint32_t c2, uint32_t c3);
    static uint32_t RGBtoColor(int32_t rot, int32_t gruen, int32_t blau);
    // Turns the vector (x, y) by dw degrees, clockwise on the screen.
    static void drehe(double &x, double &y, double dw);

protected:
    // Record heads shared by the kinds: the project and clipboard head
    // (name, rule), the pen triple, the fill pair and the target head.
    QString kopffelder() const;
    QString stiftfelder() const;
    QString fuellfelder() const;
    QString zielkopf() const;
    void kopfLesen(RecordFields &f);
    void stiftLesen(RecordFields &f);
    void fuellLesen(RecordFields &f);
    // Copies pen, fill, rule and rectangle into `ziel` (what objcopy keeps).
    void gemeinsamKopieren(tGrObjekt &ziel) const;

    // Sets `feld` and `changed` when the value differs.
    template <typename T>
    void setzen(T &feld, T wert)
    {
        if (feld != wert) {
            feld = wert;
            changed = true;
        }
    }
};

// Whole pixels: halves go to the even neighbour.
int32_t runden(double v);
