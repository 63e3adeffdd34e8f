/*
 * Runs a touch area: its settings in the project, its two faces as bitmaps for the target, and its
 * cached picture in the editor. One visitor lists the record fields for both writing and reading,
 * so the two can't drift apart. Pictures, keys and variables are stored by name and turned into
 * numbers only when the target is written. bmpname and transcolor identify the single object:
 * copies and pasted objects get new ones, undo copies keep them. V7SaveToTarget must write the
 * faces before the record, because the record contains the bitmap numbers this yields.
 */
#include "tObjektTouchfeld.h"

#include "TouchfeldZeichnung.h"

#include "Bilddatei.h"     // editor/model
#include "GrafikBezug.h"   // editor/model
#include "MsgInfo.h"       // editor/model
#include "ProjektDatei.h"  // editor/model
#include "RecordCodec.h"   // editor/model
#include "RecordFields.h"  // editor/model
#include "ZielSchreiber.h" // editor/model
#include "qvxtypes.h"      // editor/model
#include "tBildBasis.h"    // editor/model
#include "tProjekt.h"      // editor/model
#include "tSprachObjekt.h" // editor/model
#include "tVariable.h"     // editor/model

#include "SafeFile.h" // platform

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>
#include <span>

namespace {

// In these three tables the position is the enumeration value: aufzaehlung indexes with it and
// Leser casts the position back. Reordering the texts would change the meaning of saved projects.
constexpr QStringView Rahmentexte[] = {u"FrmNo", u"Frm2D", u"Frm3D"};
constexpr QStringView Horztexte[] = {u"HPLeft", u"HPCenter", u"HPRight"};
constexpr QStringView Verttexte[] = {u"VPTop", u"VPCenter", u"VPBottom"};

// Static storage: the handles are made from these shapes on first use.
constexpr TShapeType Griffformen[] = {stBackslash, stVert, stSlash, stHoriz, stHoriz, stSlash, stVert, stBackslash};

// The record text of an enumeration value.
template <typename E>
QString aufzaehlung(const tGrundObjekt &o, E wert, std::span<const QStringView, 3> texte)
{
    // A value above 2 is written as the last text instead of reading past the table.
    return o.Setpara_string(texte[std::min<size_t>(wert, 2)].toString());
}

// Writes the fields of the project record.
struct Schreiber {
    const tGrundObjekt &o;
    QStringList &f;
    template <typename T>
    void ganz(T v) { f << o.setpara_int(int32_t(v)); }
    // Positions and sizes are saved as whole numbers, so fractions left by dragging or rotating
    // are gone after loading.
    void rund(double v) { f << o.setpara_int(runden(v)); }
    void text(const QString &v) { f << o.Setpara_string(v); }
    // Writes just like text; it is separate because Leser reads paths with a call of its own.
    void pfad(const QString &v) { text(v); }
    void wahr(bool v) { f << o.setpara_bool(v); }
    template <typename E>
    void wahl(E v, std::span<const QStringView, 3> texte) { f << aufzaehlung(o, v, texte); }
};

// Reads them in the same order. An enumeration text that matches none of
// its three leaves the field as it is.
struct Leser {
    RecordFields &f;
    template <typename T>
    void ganz(T &v) { v = T(f.nextInt()); }
    // The bounds keep a damaged record from placing the area at absurd coordinates.
    void rund(double &v) { v = f.nextInt(-MaxKoordinate, MaxKoordinate); }
    void text(QString &v) { v = f.nextString(); }
    void pfad(QString &v) { v = f.nextPfad(); }
    void wahr(bool &v) { v = f.nextBool(); }
    template <typename E>
    void wahl(E &v, std::span<const QStringView, 3> texte)
    {
        const QString text = f.nextString();
        for (size_t i = 0; i < texte.size(); ++i)
            if (text == texte[i])
                v = E(i);
    }
};

// Fields 5 to 66 of the project record in their order, for the writer and
// the reader alike.
template <typename Touchfeld, typename Besucher>
void felderBesuchen(Touchfeld &t, Besucher &&b)
{
    // Touchfeld is deduced as const for the writer and non-const for the reader, which is why one
    // list serves both. The order is the file format: a field inserted in the middle would shift
    // all later ones in projects already saved.
    b.rund(t.left), b.rund(t.top), b.rund(t.width), b.rund(t.height);
    b.wahl(t.Frame, Rahmentexte), b.ganz(t.FrameWidth);
    b.ganz(t.Frame2DColor), b.ganz(t.Frame3DLightColor), b.ganz(t.Frame3DDarkColor);
    b.text(t.CaptionNormal), b.text(t.CaptionPressed);
    b.text(t.CaptionNFont), b.ganz(t.CaptionNSize), b.ganz(t.CaptionNStyle), b.ganz(t.CaptionNColor);
    b.wahl(t.CaptionNHorzPos, Horztexte), b.wahl(t.CaptionNVertPos, Verttexte);
    b.text(t.CaptionPFont), b.ganz(t.CaptionPSize), b.ganz(t.CaptionPStyle), b.ganz(t.CaptionPColor);
    b.wahl(t.CaptionPHorzPos, Horztexte), b.wahl(t.CaptionPVertPos, Verttexte);
    b.ganz(t.FillColorNormal), b.ganz(t.FillColorPressed);
    b.pfad(t.BMPFileNormal), b.ganz(t.BMPHCDNumNormal), b.pfad(t.BMPFilePressed), b.ganz(t.BMPHCDNumPressed);
    b.wahr(t.BMPNTransparent), b.ganz(t.BMPNTColor), b.wahl(t.BMPNHorzPos, Horztexte);
    b.wahl(t.BMPNVertPos, Verttexte), b.wahr(t.BMPNStretch);
    b.wahr(t.BMPPTransparent), b.ganz(t.BMPPTColor), b.wahl(t.BMPPHorzPos, Horztexte);
    b.wahl(t.BMPPVertPos, Verttexte), b.wahr(t.BMPPStretch);
    b.wahr(t.LEDEnable), b.ganz(t.LEDColorOn), b.ganz(t.LEDColorOff), b.wahl(t.LEDHorzPos, Horztexte);
    b.wahl(t.LEDVertPos, Verttexte), b.ganz(t.LEDSize), b.text(t.LEDVariable);
    b.wahr(t.PWEbeneEnabled), b.ganz(t.PasswortEbene), b.wahr(t.PWViewEnabled);
    b.ganz(t.FunkCode), b.text(t.FunkKeyValue), b.text(t.FunkVarValue), b.text(t.FunkPicValue), b.text(t.FunkFCValue);
    b.wahr(t.FunkMinMaxEnabled), b.ganz(t.FunkCountMin), b.ganz(t.FunkCountMax), b.wahr(t.FunkCountStop);
    b.wahr(t.FunkEinrast), b.text(t.bmpname), b.ganz(t.transcolor), b.ganz(t.FunkCountStep);
}

const tVariable *variable(const QString &name)
{
    if (const tProjekt *p = aktuelles_projekt())
        for (const auto &v : p->variablen)
            if (v->VariablenName == name)
                return v.get();
    return nullptr;
}

// Gives the place in the project's picture list, counted from 0. It shifts when pictures are moved
// or removed, so it is worked out when needed and not stored.
int32_t bildposition(const QString &name)
{
    if (const tProjekt *p = aktuelles_projekt())
        for (size_t i = 0; i < p->Bilder.size(); ++i)
            if (p->Bilder[i]->Bildname == name)
                return int32_t(i);
    return -1;
}

bool variablenFunktion(int32_t code)
{
    // Relies on the codes from FunkSetzen to FunkStatus lying in one block that holds only
    // functions working on a variable.
    return code >= tObjektTouchfeld::FunkSetzen && code <= tObjektTouchfeld::FunkStatus;
}

// Indexed by the error numbers of funktionsbezug and ledbezug: 0 picture, 1 key, 2 function
// variable, 3 LED variable.
const SprachText *const Zielfehlertexte[] = {&SprachTexte::Touchfeld::Error00, &SprachTexte::Touchfeld::Error01,
                                             &SprachTexte::Touchfeld::Error02, &SprachTexte::Touchfeld::Error03};

} // namespace

const std::array<QStringView, 28> tObjektTouchfeld::TouchTastenNamen = {
    u"F1 -", u"F2 -", u"F3 -", u"F4 -", u"F5 -", u"F6 -", u"F7 -", u"F8 -", u"F9 -", u"F10-",
    u"F11-", u"F12-", u"F13-", u"F14-", u"F15-", u"F16-", u"S1 -", u"S2 -", u"S3 -", u"S4 -",
    u"S5 -", u"S6 -", u"S7 -", u"S8 -", u"S9 -", u"S10-", u"S11-", u"S12-"};

int tObjektTouchfeld::tastenIndex(const QString &FunkKeyValue)
{
    if (FunkKeyValue.size() < 4)
        return -1;
    // The names are padded to four characters, so F1 and F10 differ within them. A value starting
    // with "F10-" gives 9, one starting with "S1 -" gives 16; whatever follows is ignored.
    const QStringView anfang = QStringView(FunkKeyValue).left(4);
    for (size_t i = 0; i < TouchTastenNamen.size(); ++i)
        if (TouchTastenNamen[i] == anfang)
            return int(i);
    return -1;
}

tObjektTouchfeld::tObjektTouchfeld()
    : bmpname(neuerBmpname())
    , transcolor(neueTranscolor())
{
    left = top = 0;
    width = 64;
    height = 40;
    symbolindex = 22;
    kennung = 23;
    // Only the eight resize handles exist, at 0 to 7; there are none for rotating or for single
    // points.
    BoebelAnlegen(Griffformen);
}

QString tObjektTouchfeld::neuerBmpname()
{
    // Yields 0 to 9999998, thus at most seven digits, which bmpnameGueltig accepts.
    return QString::number(QRandomGenerator::global()->bounded(9999999));
}

uint32_t tObjektTouchfeld::neueTranscolor()
{
    return QRandomGenerator::global()->bounded(0xFFFFFF);
}

bool tObjektTouchfeld::bmpnameGueltig(const QString &name)
{
    if (name.isEmpty() || name.size() > 10)
        return false;
    // Compares with '0' to '9' directly, because QChar::isDigit would also let digits of other
    // scripts through into the file name.
    return std::all_of(name.begin(), name.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString tObjektTouchfeld::projektfelder() const
{
    // The head fields come first, then the visited ones. The tag is left to the callers, so
    // project and clipboard records have the same content.
    QStringList f{kopffelder()};
    felderBesuchen(*this, Schreiber{*this, f});
    return f.join(u';') + u')';
}

bool tObjektTouchfeld::datenLesen(const QString &StIn)
{
    RecordFields f(StIn, Tag);
    if (!f.hasTag())
        return false;
    kopfLesen(f);
    felderBesuchen(*this, Leser{f});
    // Runs even after a faulty record, so handles match whatever values were taken over.
    NeuBerechnen();
    return f.ok();
}

void tObjektTouchfeld::bitmapUebernehmen(GrafikBezug &bezug)
{
    // Goes through pointers, so that uebernehmen works on the members themselves and not on
    // copies.
    for (QString *pfad : {&BMPFileNormal, &BMPFilePressed})
        if (!pfad->isEmpty())
            bezug.uebernehmen(*pfad);
}

void tObjektTouchfeld::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    GrafikBezug bezug = grafik_bezug();
    // Must come before projektfelder, which writes the two paths as they stand at that moment.
    bitmapUebernehmen(bezug);
    bezug.fehlerMelden();
    SaveProc(Tag.toString() + projektfelder());
}

void tObjektTouchfeld::V7SaveToClpbrd(QStringList &sl)
{
    sl << Tag.toString() + projektfelder();
}

bool tObjektTouchfeld::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &)
{
    const bool ok = datenLesen(StIn);
    // The name becomes part of file names: only plain decimal names stay.
    if (!bmpnameGueltig(bmpname))
        bmpname = neuerBmpname();
    // 0 counts as not set and is replaced, as is an unusable name above.
    if (transcolor == 0)
        transcolor = neueTranscolor();
    return ok;
}

bool tObjektTouchfeld::V7LoadFromClpbrd(QStringList &sl)
{
    if (sl.isEmpty())
        return false;
    // Takes its own line off the list, so the next object finds its record at the front.
    const bool ok = datenLesen(sl.takeFirst());
    // The original may still exist; with the same name, both would write their faces to the same
    // files.
    bmpname = neuerBmpname();
    transcolor = neueTranscolor();
    return ok;
}

// Turns the function's stored name into the number for the target: 0 without a function, a picture
// position, a key index, the special function's number or a variable index. -1 means that nothing
// was found. *fehler is written only for a missing picture, key or variable, so the caller has to
// preset it.
int32_t tObjektTouchfeld::funktionsbezug(int *fehler) const
{
    const auto fehlt = [fehler](int nummer) {
        if (fehler)
            *fehler = nummer;
        return -1;
    };
    switch (FunkCode) {
    case FunkOhne:
        return 0;
    case FunkBild: {
        const int32_t pos = bildposition(FunkPicValue);
        return pos >= 0 ? pos : fehlt(0);
    }
    case FunkTaste: {
        const int index = tastenIndex(FunkKeyValue);
        return index >= 0 ? index : fehlt(1);
    }
    case FunkSonder: {
        bool ok = false;
        const int32_t nummer = FunkFCValue.toInt(&ok);
        // Text that isn't a number gives -1 without an error number, so no message follows.
        return ok ? nummer : -1;
    }
    default:
        if (!variablenFunktion(FunkCode))
            return -1;
        const tVariable *v = variable(FunkVarValue);
        return v ? v->VariablenIndex : fehlt(2);
    }
}

int32_t tObjektTouchfeld::ledbezug(int *fehler) const
{
    // A switched-off LED gives 0 and is no error; -1 is kept for an LED whose variable is missing.
    if (!LEDEnable)
        return 0;
    if (const tVariable *v = variable(LEDVariable))
        return v->VariablenIndex;
    if (fehler)
        *fehler = 3;
    return -1;
}

void tObjektTouchfeld::bezugFehler(int fehler) const
{
    // The callers preset -1, so this also covers the case in which nothing went wrong.
    if (fehler < 0 || fehler > 3)
        return;
    show_msginfo(MsgFehler, KnoepfeWeiter,
                 prozent_durch_text(tSprachObjekt::getsprachtext(*Zielfehlertexte[fehler]), Objektname));
}

// Builds a record whose length depends on the function. The position, bitmap and LED fields are
// always there; what follows FunkCode varies, so the reader has to look at FunkCode first.
QString tObjektTouchfeld::zielfelder(int32_t ref, int32_t ledRef) const
{
    QStringList f{setpara_int(SW_Art), setpara_int(SW_VarIdx), setpara_float(SW_Grenzwert)};
    for (const double d : {left, top, width, height})
        f << setpara_int(runden(d));
    f << setpara_int(BMPHCDNumNormal) << setpara_int(BMPHCDNumPressed) << setpara_int(int32_t(transcolor))
      << setpara_bool(LEDEnable) << setpara_int(int32_t(LEDColorOn)) << setpara_int(int32_t(LEDColorOff))
      << aufzaehlung(*this, LEDHorzPos, Horztexte) << aufzaehlung(*this, LEDVertPos, Verttexte)
      << setpara_int(LEDSize) << Setpara_string(QString::number(ledRef)) << setpara_bool(PWEbeneEnabled)
      << setpara_int(PasswortEbene) << setpara_bool(PWViewEnabled) << setpara_int(FunkCode);
    // Written only for codes from FunkBild to FunkSonder; for others the record has no reference
    // at all, not even a 0.
    if (FunkCode >= FunkBild && FunkCode <= FunkSonder)
        f << setpara_int(ref);
    if (FunkCode == FunkErhoehen || FunkCode == FunkVerringern) {
        // With limits on, five fields follow: the flag, minimum, maximum, stop and step. With
        // limits off there are two: the flag and the step.
        f << setpara_bool(FunkMinMaxEnabled);
        if (FunkMinMaxEnabled)
            f << setpara_int(FunkCountMin) << setpara_int(FunkCountMax) << setpara_bool(FunkCountStop);
        f << setpara_int(FunkCountStep);
    } else if (FunkCode == FunkStatus) {
        f << setpara_bool(FunkEinrast);
    }
    return f.join(u';') + u')';
}

QString tObjektTouchfeld::gesichtsdatei(const QString &ordner, bool gedrueckt) const
{
    // With the name 123 the files are N123.bmp for the normal face and P123.bmp for the pressed
    // one.
    return ordner + (gedrueckt ? QStringLiteral("/P") : QStringLiteral("/N")) + bmpname + QStringLiteral(".bmp");
}

// Draws both faces, writes them as 24-bit bitmaps and enters them in the project, whose numbers
// zielfelder then puts into the record. If the second file fails, the first is already written and
// entered.
bool tObjektTouchfeld::gesichterSchreiben(QString &fehler)
{
    tProjekt *projekt = aktuelles_projekt();
    // The bitmap folder is named like the project file, also before its first save.
    const QString verzeichnis = !projekt                     ? QString()
        : projekt->filename.isEmpty() ? projekt->BMPVerzeichnis
                                      : ProjektDatei::bmpVerzeichnis(projekt->filename);
    const QString ordner = projekt ? QDir(projekt->projektordner()).filePath(verzeichnis) : QString();
    // Without a project ordner is empty, so the function ends here and the code below can use
    // projekt without a check.
    if (ordner.isEmpty() || !QDir().mkpath(ordner)) {
        fehler = tSprachObjekt::getsprachtext(SprachTexte::Programm::EOrdner) + QStringLiteral(": ") + ordner;
        return false;
    }
    const int32_t w = runden(width), h = runden(height);
    for (const bool gedrueckt : {false, true}) {
        const QString datei = gesichtsdatei(ordner, gedrueckt);
        QString grund;
        if (!qvx::SafeFile::write(datei, Bilddatei::alsBmp24(TouchfeldZeichnung::zielgesicht(*this, gedrueckt)),
                                  &grund)) {
            // Filled in two rounds: the inner call puts in the file, the outer one the reason.
            fehler = prozent_durch_text(
                prozent_durch_text(tSprachObjekt::getsprachtext(SprachTexte::Download::ESchreiben), datei), grund);
            return false;
        }
        (gedrueckt ? BMPHCDNumPressed : BMPHCDNumNormal) = projekt->InsertBMP(datei, w, h, 0);
    }
    return true;
}

void tObjektTouchfeld::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    tProjekt *projekt = aktuelles_projekt();
    // An earlier face that could not be written has stopped the target.
    if (projekt && !projekt->Zielfehler.isEmpty())
        return;
    // A face larger than the screen is never drawn; the target stops with
    // the area's name after the other objects were looked at.
    const QString zuGross =
        projekt ? ZielSchreiber::zuGross(*projekt, ObjName(), runden(width), runden(height)) : QString();
    QString fehler;
    // Too large a face is only noted, and no bitmap is written for it. The record still follows,
    // so that missing references in the same object are reported too.
    if (!zuGross.isEmpty())
        projekt->ZuGrosseBilder << zuGross;
    else if (!gesichterSchreiben(fehler)) {
        if (projekt)
            projekt->Zielfehler = fehler;
        return;
    }
    // -1 stands for no error, as the two functions write here only when something is missing.
    int funkFehler = -1, ledFehler = -1;
    const int32_t ref = funktionsbezug(&funkFehler);
    // A missing reference shows a message but doesn't stop the output; the record then carries -1.
    bezugFehler(funkFehler);
    const int32_t ledRef = ledbezug(&ledFehler);
    bezugFehler(ledFehler);
    // The target's LED size follows the frame: its width, or 0 without a frame. It has to be set
    // before zielfelder reads it, and it overwrites the member.
    LEDSize = Frame == frmNo ? 0 : FrameWidth;
    SaveProc(Zieltag.toString() + zielfelder(ref, ledRef));
}

bool tObjektTouchfeld::ValidCheck(int32_t level, const BackinfoProcedure &BackInfo)
{
    if (!tGrafikobjekt::ValidCheck(level, BackInfo))
        return false;
    using namespace SprachTexte;
    // In front of :: the compiler looks only for namespaces and types, so ValidCheck here means
    // the group of texts, not this method. The checks stop at the first fault.
    if (LEDEnable && !variable(LEDVariable))
        return pruefFehler(level, BackInfo, tSprachObjekt::getsprachtext(ValidCheck::Error06));
    if (FunkCode == FunkBild && bildposition(FunkPicValue) < 0)
        return pruefFehler(level, BackInfo, tSprachObjekt::getsprachtext(ValidCheck::Error07));
    if (FunkCode == FunkTaste && tastenIndex(FunkKeyValue) < 0)
        return pruefFehler(level, BackInfo, tSprachObjekt::getsprachtext(ValidCheck::Error08));
    if (variablenFunktion(FunkCode) && !variable(FunkVarValue))
        return pruefFehler(level, BackInfo, tSprachObjekt::getsprachtext(ValidCheck::Error03));
    return true;
}

bool tObjektTouchfeld::oldladen(const tload &)
{
    return true;
}

bool tObjektTouchfeld::newladen(QString &)
{
    return true;
}

QString tObjektTouchfeld::getzsatz()
{
    return {};
}

bool tObjektTouchfeld::getroffen(int32_t x, int32_t y)
{
    if (tGrafikobjekt::getroffen(x, y))
        return true;
    // All four edges count as hits, also where x equals left + width.
    return x >= left && x <= left + width && y >= top && y <= top + height;
}

void tObjektTouchfeld::griffePlatzieren()
{
    // The resize handles start at index 0, as there are no others before them.
    GroesseGriffeSetzen(0);
}

void tObjektTouchfeld::NeuBerechnen()
{
    griffeNachfuehren();
    changed = true;
}

void tObjektTouchfeld::moveobjekt(int16_t dx, int16_t dy)
{
    left += dx;
    top += dy;
    NeuBerechnen();
}

QString tObjektTouchfeld::name()
{
    return tSprachObjekt::getsprachtext(SprachTexte::TouchfeldObj::NoName);
}

int32_t tObjektTouchfeld::getsize()
{
    return 0;
}

void tObjektTouchfeld::mirror(bool um_x, bool um_y, tpunkt Pkt)
{
    // Mirrors the position and keeps the size; the face itself isn't flipped. With left 10, width
    // 20 and the axis at 50, the new left is 100 - 10 - 20 = 70, so 10 to 30 becomes 70 to 90.
    if (um_x)
        left = 2 * Pkt.x - left - width;
    if (um_y)
        top = 2 * Pkt.y - top - height;
    NeuBerechnen();
}

bool tObjektTouchfeld::VariableUsed(int32_t nr)
{
    if (tGrafikobjekt::VariableUsed(nr))
        return true;
    const auto benannt = [nr](const QString &name) {
        const tProjekt *p = aktuelles_projekt();
        // The area knows its variables by name, so the number is compared by way of the project's
        // list.
        return p && std::any_of(p->variablen.begin(), p->variablen.end(), [&](const auto &v) {
                   return v->VariablenName == name && v->VariablenIndex == nr;
               });
    };
    // A name left over from an earlier function doesn't count: FunkVarValue matters only while the
    // function works on a variable, LEDVariable only while the LED is on.
    if (variablenFunktion(FunkCode) && benannt(FunkVarValue))
        return true;
    return LEDEnable && benannt(LEDVariable);
}

void tObjektTouchfeld::objdreh(tpunkt pkt, int32_t winkel)
{
    // Only the centre turns around pkt; the area stays upright and keeps its size. With left 10,
    // width 20 and pkt.x 50, the centre lies 30 to the left; if it is level with pkt, half a turn
    // puts it 30 to the right, so left becomes 70.
    double x = left + width / 2 - pkt.x, y = top + height / 2 - pkt.y;
    // Adding 360 makes angles down to -360 non-negative: -90 is passed as 270.
    drehe(x, y, winkel + 360);
    left = pkt.x + x - width / 2;
    top = pkt.y + y - height / 2;
    NeuBerechnen();
}

std::unique_ptr<tGrafikobjekt> tObjektTouchfeld::objcopy()
{
    auto kopie = std::make_unique<tObjektTouchfeld>();
    gemeinsamKopieren(*kopie);
    // Assigns only the settings part. bmpname and transcolor aren't in it, so the copy keeps the
    // fresh ones from its constructor and writes its own face files.
    static_cast<TouchfeldEinstellungen &>(*kopie) = *this;
    kopie->NeuBerechnen();
    return kopie;
}

std::unique_ptr<tGrafikobjekt> tObjektTouchfeld::UndoKopie()
{
    std::unique_ptr<tGrafikobjekt> kopie = tGrafikobjekt::UndoKopie();
    // Relies on the base class handing back a tObjektTouchfeld.
    auto &t = static_cast<tObjektTouchfeld &>(*kopie);
    // An undo copy stands in for this very object, so it has to keep the identity that objcopy
    // renews.
    t.bmpname = bmpname;
    t.transcolor = transcolor;
    return kopie;
}

const QImage &tObjektTouchfeld::gesicht()
{
    // Everything the picture depends on goes into one key. It starts with the file state of the
    // last drawing, so the first comparison covers only the settings, size and flags, without
    // touching the disk.
    Gesicht aus{*this, width, height, Pressed, m_targetsave, m_gesichtAus.bild};
    const auto jetzt = std::chrono::steady_clock::now();
    // While nothing else changed, the picture file is looked at again only
    // after a short while, so repaints stay cheap.
    const bool gleich = !m_gesicht.isNull() && aus == m_gesichtAus;
    // The file state is fetched at once when something changed, since Pressed may now select
    // another file, and otherwise only after Nachsehabstand has passed.
    if (!gleich || jetzt - m_nachgesehen > Nachsehabstand) {
        aus.bild = TouchfeldZeichnung::bildstand(Pressed ? BMPFilePressed : BMPFileNormal);
        m_nachgesehen = jetzt;
    }
    // Now the key includes the fresh file state, so a picture file changed on disk leads to a new
    // drawing as well. If the key is the same, the cached image is returned.
    if (m_gesicht.isNull() || !(aus == m_gesichtAus)) {
        m_gesicht = TouchfeldZeichnung::gesicht(*this);
        m_gesichtAus = std::move(aus);
    }
    return m_gesicht;
}

void tObjektTouchfeld::draw(TCanvas &blatt)
{
    NeuBerechnen();
    // QRect includes both corner points, hence the - 1: left 10 and width 64 cover pixels 10 to
    // 73. The right edge is rounded from left + width, so areas that adjoin also meet on screen.
    const QRect ziel(QPoint(runden(left), runden(top)), QPoint(runden(left + width) - 1, runden(top + height) - 1));
    // An area that rounds to no width or height has no picture, but the base class still draws its
    // part.
    if (ziel.isValid()) {
        const QImage &bild = gesicht();
        QPainter &p = blatt.painter();
        p.save();
        // Set explicitly, as the canvas may have another mode in force; save and restore give that
        // mode back.
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.drawImage(ziel, bild);
        p.restore();
    }
    tGrafikobjekt::draw(blatt);
}

void tObjektTouchfeld::setpoint(int32_t index, int32_t x, int32_t y)
{
    CheckScreenBorder(x, y);
    // -1 stands for the whole area, which moves by the distance between the mouse and MausX,
    // MausY. 0 to 7 are the resize handles; other indexes change nothing.
    if (index == -1) {
        left += x - MausX;
        top += y - MausY;
        NeuBerechnen();
    } else if (index >= 0 && index <= 7) {
        GroesseZiehen(Rolle(index), x, y);
    }
}

void tObjektTouchfeld::scale(const Tfrect &target)
{
    // Takes over the rectangle as it is instead of applying a factor, so the former position and
    // size play no part.
    left = target.left;
    top = target.top;
    width = target.right - target.left;
    height = target.bottom - target.top;
    NeuBerechnen();
}
