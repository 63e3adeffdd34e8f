/*
 * Treats several objects as one: the group owns its members in Items, passes most operations on to
 * them and derives its own rectangle from theirs. In a project file it is a bracket of start line,
 * members and end line, and brackets may nest. The two member loaders, for text and for binary
 * data, keep going where they can: a group that cannot be built is dissolved into its parent, and
 * a counter then skips its end mark. After a change to members the rectangle has to be brought up
 * to date by NeuBerechnen(), or by grenzenUebernehmen() when the members are already computed.
 */
#include "tObjektGrafikGruppe.h"

#include "ObjektTabelle.h"
#include "tBild.h"

#include "BitmapOrdner.h"  // editor/model
#include "RecordFields.h"  // editor/model
#include "tSprachObjekt.h" // editor/model

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
// Rotate 0, centre 1, resize from 2, no points.
constexpr tGrafikobjekt::Griffe Griffsatz{0, 1, 2, -1, -1};

// Blank lines and lines starting with a semicolon are passed over inside a group, without a
// report.
bool ohneDaten(const QString &zeile)
{
    const QString rest = zeile.trimmed();
    return rest.isEmpty() || rest.startsWith(u';');
}
} // namespace

tObjektGrafikGruppe::tObjektGrafikGruppe()
{
    symbolindex = 1;
    kennung = 0;
    BoebelAnlegen(Rundgriffe);
}

tObjektGrafikGruppe::~tObjektGrafikGruppe()
{
    for (auto &m : Items)
        m.reset();
    Items.clear();
}

// Takes ownership and recomputes the whole group; a null pointer is ignored.
void tObjektGrafikGruppe::appendobj(std::unique_ptr<tGrafikobjekt> p)
{
    if (!p)
        return;
    Items.push_back(std::move(p));
    NeuBerechnen();
}

// Hands the members to the caller and leaves the group empty. Its rectangle keeps the last values,
// as nothing is recomputed here.
tGrafikObjektArray tObjektGrafikGruppe::herausnehmen()
{
    tGrafikObjektArray members = std::move(Items);
    // A moved-from container has no guaranteed content, so it is emptied explicitly.
    Items.clear();
    changed = true;
    return members;
}

void tObjektGrafikGruppe::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    SaveProc(Tag.toString() + kopffelder() + u')');
    for (const auto &m : Items)
        m->V7SaveToProjekt(SaveProc);
    SaveProc(Endtag.toString());
}

void tObjektGrafikGruppe::V7SaveToClpbrd(QStringList &sl)
{
    sl << Tag.toString() + kopffelder() + u')';
    for (const auto &m : Items)
        m->V7SaveToClpbrd(sl);
    sl << Endtag.toString();
}

// The target format gets the members one after another, with no line for the group itself, so
// nesting disappears there.
void tObjektGrafikGruppe::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    for (const auto &m : Items)
        m->V7SaveToTarget(SaveProc);
}

void tObjektGrafikGruppe::melden(Ladegrund grund) const
{
    if (Melder)
        Melder(grund);
}

// Recognises lines that can only stand outside a group. Meeting one means that the end line is
// absent, and reading on would swallow the rest of the picture.
bool tObjektGrafikGruppe::fremdesEnde(const QString &zeile)
{
    // The picture's own records: its end, the next picture, its soft keys.
    for (QStringView tag : {tBild::Endtag, tBild::Tag, QStringView(u"-Key("), QStringView(u"-KeyNew(")})
        if (RecordFields::isRecord(zeile, tag))
            return true;
    return false;
}

// Reads lines until the end line that belongs to this group. If the data stops or a picture record
// comes first, the members read so far stay, the result is false and Abbruchzeile holds the line
// already taken from `LadeProc`, for the caller to process; it is empty when there was no further
// line.
bool tObjektGrafikGruppe::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc)
{
    Abbruchzeile.reset();
    m_abgeschnitten = false;
    RecordFields f(StIn, Tag);
    if (!f.hasTag())
        return false;
    Items.clear();
    kopfLesen(f);
    m_kopfFehlerhaft = !f.ok();
    if (m_kopfFehlerhaft) {
        // Its members are read where the group stands, its end line goes with it.
        melden(Ladegrund::Fehlerhaft);
        return false;
    }
    bool ok = true;
    // Counts the dissolved groups whose end lines are still to come.
    int flach = 0;
    while (!m_abgeschnitten) {
        const std::optional<QString> zeile = LadeProc ? LadeProc() : std::nullopt;
        if (!zeile || fremdesEnde(*zeile)) {
            // The bracket was cut off: keep what was read.
            Abbruchzeile = zeile;
            m_abgeschnitten = true;
            melden(Ladegrund::Fehlerhaft);
        } else if (RecordFields::isRecord(*zeile, Endtag)) {
            // With one dissolved group inside, the first end line finds 1 and is skipped, and the
            // second finds 0 and closes this group.
            if (flach-- == 0)
                break;
        } else if (!ohneDaten(*zeile)) {
            // The call stands before `&& ok` so that later members are still read after one has
            // failed.
            ok = mitgliedLesen(*zeile, LadeProc, flach) && ok;
        }
    }
    // The members were computed as they were read, so only the union of their rectangles is left
    // to do.
    grenzenUebernehmen();
    return ok && !m_abgeschnitten;
}

// Creates the object for one line, lets it read itself and appends it. A plain object that fails
// is dropped, while a nested group that fails further in is kept with the members it has. False
// means that something was lost, not that reading must stop.
bool tObjektGrafikGruppe::mitgliedLesen(const QString &zeile, const LadeProcedure &LadeProc, int &flach)
{
    std::unique_ptr<tGrafikobjekt> m = objekt_fuer_zeile(zeile, true);
    if (!m) {
        melden(Ladegrund::Unbekannt);
        return false;
    }
    auto *gruppe = dynamic_cast<tObjektGrafikGruppe *>(m.get());
    if (gruppe && Tiefe >= MaxTiefe) {
        // Too deep: its members join this group and its end is skipped.
        melden(Ladegrund::ZuTief);
        ++flach;
        return false;
    }
    if (!gruppe) {
        const bool gelesen = m->V7LoadFromProjekt(zeile, LadeProc);
        if (!gelesen)
            melden(Ladegrund::Fehlerhaft);
        // Asked after failed loads too, so a blocked picture is reported even if its object is
        // dropped.
        if (BitmapOrdner::hatNeuGesperrte())
            melden(Ladegrund::Gesperrt);
        if (!gelesen)
            return false;
        m->NeuBerechnen();
        Items.push_back(std::move(m));
        return true;
    }
    // A nested group keeps its members and reports its own lines.
    gruppe->Melder = Melder;
    // Set before loading, because the nested group checks its own members against MaxTiefe with
    // this value.
    gruppe->Tiefe = Tiefe + 1;
    const bool gelesen = gruppe->V7LoadFromProjekt(zeile, LadeProc);
    gruppe->Melder = nullptr;
    if (gruppe->m_kopfFehlerhaft) {
        // Its members join this group and its end is skipped.
        ++flach;
        return false;
    }
    // Cut off inside it: this group ends there too, reported once.
    if (gruppe->m_abgeschnitten) {
        // Ends the loop of this group as well. The unread line moves up one level each time, so it
        // arrives at the outermost group and its caller.
        m_abgeschnitten = true;
        Abbruchzeile = std::move(gruppe->Abbruchzeile);
        // A moved-from optional still counts as filled, hence the reset.
        gruppe->Abbruchzeile.reset();
        gruppe->m_abgeschnitten = false;
    }
    Items.push_back(std::move(m));
    return gelesen;
}

bool tObjektGrafikGruppe::ValidCheck(int32_t level, const BackinfoProcedure &BackInfo)
{
    if (!tGrafikobjekt::ValidCheck(level, BackInfo))
        return false;
    return std::all_of(Items.begin(), Items.end(), [&](const auto &m) { return m->ValidCheck(level, BackInfo); });
}

// Binary form: a kind byte before each member and 255 as the end mark, with dissolved groups
// counted as in the text form. Running out of data where a kind byte is due ends the group without
// an error.
bool tObjektGrafikGruppe::oldladen(const tload &ldprg)
{
    bool ok = true;
    int flach = 0;
    while (ldprg && ok) {
        uint8_t art = 255;
        if (ldprg(&art, 1) != 1 || (art == 255 && flach-- == 0))
            break;
        if (art != 255)
            ok = altMitgliedLesen(art, ldprg, flach);
    }
    grenzenUebernehmen();
    return ok;
}

// Unlike in the text form, a false result ends the reading, because the start of the next member
// is then unknown.
bool tObjektGrafikGruppe::altMitgliedLesen(uint8_t art, const tload &ldprg, int &flach)
{
    std::unique_ptr<tGrafikobjekt> m = art < 17 ? objekt_fuer_altkennung(art) : nullptr;
    if (!m) {
        // The member's length is unknown, so nothing after it can be read.
        melden(Ladegrund::Unbekannt);
        return false;
    }
    auto *gruppe = dynamic_cast<tObjektGrafikGruppe *>(m.get());
    if (gruppe && Tiefe >= MaxTiefe) {
        // Nothing needs skipping in the data: a group has no fields between its kind byte and its
        // first member, so the next byte read is already a member's kind.
        ++flach;
        return true;
    }
    if (gruppe) {
        gruppe->Tiefe = Tiefe + 1;
        gruppe->Melder = Melder;
    }
    // False: the file ended inside this member or an unknown kind ended it.
    const bool gelesen = m->oldladen(ldprg);
    if (gruppe)
        gruppe->Melder = nullptr;
    else if (gelesen)
        m->NeuBerechnen();
    // A group keeps the whole members it read before it ended.
    if (gelesen || (gruppe && !gruppe->Items.empty()))
        Items.push_back(std::move(m));
    return gelesen;
}

// Reads the group's own switch data and name; members are not part of this section. `st` is left
// at the text that follows.
bool tObjektGrafikGruppe::newladen(QString &st)
{
    RecordFields f = sektionsfelder(st);
    newladenschalt(f);
    Objektname = f.nextString();
    st = f.rest();
    NeuBerechnen();
    return f.ok();
}

bool tObjektGrafikGruppe::getroffen(int32_t x, int32_t y)
{
    if (tGrafikobjekt::getroffen(x, y))
        return true;
    // Tests from the last member back, so the one drawn on top is asked first.
    return std::any_of(Items.rbegin(), Items.rend(), [&](const auto &m) { return m->getroffen(x, y); });
}

// Members come first, since the group's rectangle is built from their bounds.
void tObjektGrafikGruppe::NeuBerechnen()
{
    for (const auto &m : Items)
        m->NeuBerechnen();
    grenzenUebernehmen();
}

// Sets the group's rectangle to the union of its members' bounds. Members (10,20)-(50,40) and
// (30,5)-(80,25) give left 10, top 5, width 70 and height 35. An empty group keeps its last
// rectangle.
void tObjektGrafikGruppe::grenzenUebernehmen()
{
    if (Items.empty())
        return;
    double l = 0, t = 0, r = 0, b = 0;
    bool erstes = true;
    for (const auto &m : Items) {
        tpunkt p1, p2;
        m->get_bounds(p1, p2);
        // A member's two corners may come in either order, as with a line drawn from right to
        // left, so they are sorted before they are compared.
        const double ml = std::min(p1.x, p2.x), mt = std::min(p1.y, p2.y);
        const double mr = std::max(p1.x, p2.x), mb = std::max(p1.y, p2.y);
        l = runden(erstes ? ml : std::min(ml, l));
        t = runden(erstes ? mt : std::min(mt, t));
        r = runden(erstes ? mr : std::max(mr, r));
        b = runden(erstes ? mb : std::max(mb, b));
        erstes = false;
    }
    left = l;
    top = t;
    width = r - l;
    height = b - t;
    griffeNachfuehren();
}

void tObjektGrafikGruppe::griffePlatzieren()
{
    GroesseGriffeSetzen(Griffsatz.groesse);
}

// Shifts the members only; left and top of the group stay as they are until the next
// NeuBerechnen().
void tObjektGrafikGruppe::moveobjekt(int16_t dx, int16_t dy)
{
    for (auto &m : Items)
        m->moveobjekt(dx, dy);
}

QString tObjektGrafikGruppe::name()
{
    return tSprachObjekt::getsprachtext(SprachTexte::GroupObj::NoName);
}

bool tObjektGrafikGruppe::ifgruppenobject()
{
    return true;
}

// The sum of the members alone, with nothing added for the group, whereas getanzobj() starts at 1
// and counts the group too.
int32_t tObjektGrafikGruppe::getsize()
{
    int32_t summe = 0;
    for (auto &m : Items)
        summe += m->getsize();
    return summe;
}

int32_t tObjektGrafikGruppe::getanz()
{
    int32_t summe = 0;
    for (auto &m : Items)
        summe += m->getanz();
    return summe;
}

void tObjektGrafikGruppe::setswitchdata(uint16_t SWArt, double SWGrenzwert, uint16_t SWVarIdx)
{
    tGrafikobjekt::setswitchdata(SWArt, SWGrenzwert, SWVarIdx);
    for (auto &m : Items)
        m->setswitchdata(SWArt, SWGrenzwert, SWVarIdx);
}

void tObjektGrafikGruppe::setsf(uint32_t sf)
{
    tGrafikobjekt::setsf(sf);
    for (auto &m : Items)
        m->setsf(sf);
}

void tObjektGrafikGruppe::setsm(uint8_t sm)
{
    tGrafikobjekt::setsm(sm);
    for (auto &m : Items)
        m->setsm(sm);
}

void tObjektGrafikGruppe::setsb(uint8_t sb)
{
    tGrafikobjekt::setsb(sb);
    for (auto &m : Items)
        m->setsb(sb);
}

void tObjektGrafikGruppe::setff(uint32_t ff)
{
    tGrafikobjekt::setff(ff);
    for (auto &m : Items)
        m->setff(ff);
}

void tObjektGrafikGruppe::setfm(uint8_t fm)
{
    tGrafikobjekt::setfm(fm);
    for (auto &m : Items)
        m->setfm(fm);
}

int16_t tObjektGrafikGruppe::getanzobj()
{
    int16_t summe = 1;
    for (auto &m : Items)
        summe = int16_t(summe + m->getanzobj());
    return summe;
}

bool tObjektGrafikGruppe::hat_schalteigenschaft()
{
    return SW_Art != 0
        || std::any_of(Items.begin(), Items.end(), [](const auto &m) { return m->hat_schalteigenschaft(); });
}

// All members use the same axis point, which keeps their arrangement; mirroring each about its own
// centre would pull the group apart.
void tObjektGrafikGruppe::mirror(bool um_x, bool um_y, tpunkt Pkt)
{
    for (auto &m : Items)
        m->mirror(um_x, um_y, Pkt);
    NeuBerechnen();
}

bool tObjektGrafikGruppe::VariableUsed(int32_t nr)
{
    return tGrafikobjekt::VariableUsed(nr)
        || std::any_of(Items.begin(), Items.end(), [nr](const auto &m) { return m->VariableUsed(nr); });
}

void tObjektGrafikGruppe::VariablenBesuchen(const std::function<void(uint16_t &nummer)> &besuch)
{
    tGrafikobjekt::VariablenBesuchen(besuch);
    for (auto &m : Items)
        m->VariablenBesuchen(besuch);
}

// Looks at the members alone, as ChangeTxtIdx does; the group has no text list number of its own
// to compare.
bool tObjektGrafikGruppe::TextListUsed(int32_t nr)
{
    return std::any_of(Items.begin(), Items.end(), [nr](const auto &m) { return m->TextListUsed(nr); });
}

bool tObjektGrafikGruppe::GrafikListUsed(const QString &aname)
{
    return tGrafikobjekt::GrafikListUsed(aname)
        || std::any_of(Items.begin(), Items.end(), [&](const auto &m) { return m->GrafikListUsed(aname); });
}

// Joins the group's own value and those of its members with semicolons. Empty parts are left out,
// so "", "A.BMP", "", "B.BMP" gives "A.BMP;B.BMP"; duplicates stay. The call through the member
// pointer is virtual, so a nested group contributes its own joined list.
QString tObjektGrafikGruppe::verbinden(const QString &eigen, QString (tGrafikobjekt::*teil)())
{
    QStringList teile;
    if (!eigen.isEmpty())
        teile << eigen;
    for (auto &m : Items) {
        const QString t = ((*m).*teil)();
        if (!t.isEmpty())
            teile << t;
    }
    return teile.join(u';');
}

QString tObjektGrafikGruppe::getfont()
{
    return verbinden(tGrafikobjekt::getfont(), &tGrafikobjekt::getfont);
}

QString tObjektGrafikGruppe::getbmpfile()
{
    return verbinden(tGrafikobjekt::getbmpfile(), &tGrafikobjekt::getbmpfile);
}

void tObjektGrafikGruppe::objdreh(tpunkt pkt, int32_t winkel)
{
    for (auto &m : Items)
        m->objdreh(pkt, winkel);
    NeuBerechnen();
}

void tObjektGrafikGruppe::ChangeVarIdx(uint16_t aoldidx, uint16_t anewidx)
{
    tGrafikobjekt::ChangeVarIdx(aoldidx, anewidx);
    for (auto &m : Items)
        m->ChangeVarIdx(aoldidx, anewidx);
}

void tObjektGrafikGruppe::ChangeTxtIdx(uint16_t aoldidx, uint16_t anewidx)
{
    for (auto &m : Items)
        m->ChangeTxtIdx(aoldidx, anewidx);
}

void tObjektGrafikGruppe::setBoebelMode(TBoebelMode aBoebelMode)
{
    BoebelModeSetzen(aBoebelMode, Griffsatz, false);
}

// Deselecting reaches down to the members, which SetMarkiertIfVariableUsed may have marked singly;
// selecting marks the group alone.
void tObjektGrafikGruppe::setmarkiert(bool amarkiert)
{
    tGrafikobjekt::setmarkiert(amarkiert);
    if (!amarkiert)
        for (auto &m : Items)
            m->setmarkiert(false);
}

void tObjektGrafikGruppe::SetMarkiertIfVariableUsed(int32_t nr)
{
    for (auto &m : Items)
        m->SetMarkiertIfVariableUsed(nr);
}

// Deep copy shared by objcopy and UndoKopie; `kopie` picks which of the two the members use, and
// nested groups follow suit. A member that returns no copy is left out. Items is filled directly,
// so the group is computed once at the end and not after each member.
std::unique_ptr<tObjektGrafikGruppe>
tObjektGrafikGruppe::kopieMit(std::unique_ptr<tGrafikobjekt> (tGrafikobjekt::*kopie)())
{
    auto g = std::make_unique<tObjektGrafikGruppe>();
    gemeinsamKopieren(*g);
    g->Objektname = Objektname;
    for (auto &m : Items)
        if (std::unique_ptr<tGrafikobjekt> k = ((*m).*kopie)())
            g->Items.push_back(std::move(k));
    g->NeuBerechnen();
    return g;
}

std::unique_ptr<tGrafikobjekt> tObjektGrafikGruppe::objcopy()
{
    return kopieMit(&tGrafikobjekt::objcopy);
}

// Differs from objcopy in using the members' undo copies and in keeping fVisible.
std::unique_ptr<tGrafikobjekt> tObjektGrafikGruppe::UndoKopie()
{
    std::unique_ptr<tObjektGrafikGruppe> g = kopieMit(&tGrafikobjekt::UndoKopie);
    g->fVisible = fVisible;
    return g;
}

// Later members cover earlier ones, and the group's own line and handles come last so that they
// stay visible.
void tObjektGrafikGruppe::draw(TCanvas &blatt)
{
    for (auto &m : Items)
        m->draw(blatt);
    Drehlinie(blatt, Griffsatz.dreh, Griffsatz.mitte);
    tGrafikobjekt::draw(blatt);
}

// Index -1 moves the whole group, 0 to 9 drag one of its handles, and 10 to 1000 only recompute
// and mark it changed. Other values have no effect.
void tObjektGrafikGruppe::setpoint(int32_t index, int32_t x, int32_t y)
{
    CheckScreenBorder(x, y);
    if (index == -1) {
        for (auto &m : Items) {
            // The members take over the group's mouse position before their own move, so they all
            // work from the same reference point.
            m->MausX = MausX;
            m->MausY = MausY;
            m->setpoint(-1, x, y);
        }
        NeuBerechnen();
        changed = true;
    } else if (index >= 0 && index <= 9) {
        griffZiehen(index, x, y, Griffsatz);
    } else if (index >= 10 && index <= 1000) {
        NeuBerechnen();
        changed = true;
    }
}

// Fits the group into `target` by scaling each member's offset and size. With left 10, width 100
// and a target from 20 to 220, sx is 2; a member at left 30 with width 10 goes to 60 and ends at
// 80.
void tObjektGrafikGruppe::scale(const Tfrect &target)
{
    // A group without height or width, such as a single straight line, keeps the factor 1 in that
    // direction and avoids a division by zero.
    const double sy = height == 0 ? 1 : (target.bottom - target.top) / height;
    const double sx = width == 0 ? 1 : (target.right - target.left) / width;
    for (auto &m : Items) {
        const double l = (m->left - left) * sx + target.left;
        const double t = (m->top - top) * sy + target.top;
        m->scale({l, t, l + m->width * sx, t + m->height * sy});
    }
    // Only now may the group's own rectangle change, since the loop measures the members against
    // the old left and top.
    left = target.left;
    top = target.top;
    width = target.right - target.left;
    height = target.bottom - target.top;
    griffeNachfuehren();
    changed = true;
}
