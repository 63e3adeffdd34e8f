#pragma once

#include "tGrafikobjekt.h"

#include <functional>
#include <optional>

// Several picture objects bound into one: selected, moved, resized, rotated,
// mirrored, copied and given a visibility rule as a whole. The group owns its
// members and hands every geometric operation down to them; its rectangle is
// derived from theirs. Project and clipboard text hold it as a bracket of
// records ("-Group(" ... "-GroupEnd"); the target gets the members' records
// only. Handles: 0 rotate, 1 centre, 2-9 resize; no point handles.
class tObjektGrafikGruppe : public tGrafikobjekt {
public:
    static constexpr QStringView Tag = u"-Group(";
    static constexpr QStringView Endtag = u"-GroupEnd";
    // Groups nest at most this deep when read; a deeper group's members
    // become members of the deepest group allowed.
    static constexpr int MaxTiefe = 64;

    // Why the reader skipped a line; Gesperrt: a member's line just read
    // named picture paths that are refused (BitmapOrdner::neuGesperrt).
    enum class Ladegrund { Fehlerhaft, Unbekannt, ZuTief, Gesperrt };

    tObjektGrafikGruppe();
    ~tObjektGrafikGruppe() override;

    // The members in drawing order (the first lowest); groups may nest.
    tGrafikObjektArray Items;

    // Told about each line the project reader skips inside the bracket: a
    // line of no kind, a damaged record (or the missing end) or a group head
    // nested too deep; in the old binary format, an unknown kind byte; and
    // a member line that named refused picture paths.
    // Called right after the line was pulled, so a caller
    // counting its lines knows the number. Nested groups inherit it.
    std::function<void(Ladegrund)> Melder;
    // The nesting level of this group while it is read (1 at the top).
    int Tiefe = 1;
    // The line of the enclosing picture (its end, a new picture, a soft key)
    // that ended the bracket early, for the caller to read again.
    std::optional<QString> Abbruchzeile;
    // The group's own line was damaged: it read nothing more, and its
    // members are read where it stands.
    bool kopfFehlerhaft() const { return m_kopfFehlerhaft; }

    // Appends `p` at the end; the group takes it over and recomputes.
    void appendobj(std::unique_ptr<tGrafikobjekt> p);
    // Hands the members out, leaving the group empty (the ungroup command).
    tGrafikObjektArray herausnehmen();

    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    // The same lines through the members' clipboard records.
    void V7SaveToClpbrd(QStringList &sl) override;
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    // Reads the head and the members up to "-GroupEnd". Ends early, keeping
    // the members read so far, at the end of the lines or at a line of an
    // enclosing record. False when anything was skipped or the end missing.
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;
    bool ValidCheck(int32_t level, const BackinfoProcedure &BackInfo) override;
    // Members each introduced by a kind byte, up to the byte 255. False when
    // the file ends inside a member or a kind byte is unknown (told to Melder
    // as Unbekannt); the members read whole before stay.
    bool oldladen(const tload &ldprg) override;
    bool newladen(QString &st) override;
    bool getroffen(int32_t x, int32_t y) override;
    void NeuBerechnen() override;
    void moveobjekt(int16_t dx, int16_t dy) override;
    QString name() override;
    bool ifgruppenobject() override;
    int32_t getsize() override;
    int32_t getanz() override;
    void setswitchdata(uint16_t SWArt, double SWGrenzwert, uint16_t SWVarIdx) override;
    void setsf(uint32_t sf) override;
    void setsm(uint8_t sm) override;
    void setsb(uint8_t sb) override;
    void setff(uint32_t ff) override;
    void setfm(uint8_t fm) override;
    int16_t getanzobj() override;
    bool hat_schalteigenschaft() override;
    void mirror(bool um_x, bool um_y, tpunkt Pkt) override;
    bool VariableUsed(int32_t nr) override;
    void VariablenBesuchen(const std::function<void(uint16_t &nummer)> &besuch) override;
    // Handed down as well, so a text list shown only inside a group counts
    // as used.
    bool TextListUsed(int32_t nr) override;
    bool GrafikListUsed(const QString &aname) override;
    QString getfont() override;
    QString getbmpfile() override;
    void objdreh(tpunkt pkt, int32_t winkel) override;
    void ChangeVarIdx(uint16_t aoldidx, uint16_t anewidx) override;
    void ChangeTxtIdx(uint16_t aoldidx, uint16_t anewidx) override;
    void setBoebelMode(TBoebelMode aBoebelMode) override;
    // Unmarking unmarks every member, nested ones too.
    void setmarkiert(bool amarkiert) override;
    void SetMarkiertIfVariableUsed(int32_t nr) override;
    std::unique_ptr<tGrafikobjekt> objcopy() override;
    // The undo copy keeps the members' names too.
    std::unique_ptr<tGrafikobjekt> UndoKopie() override;
    void draw(TCanvas &blatt) override;
    void setpoint(int32_t index, int32_t x, int32_t y) override;
    void scale(const Tfrect &target) override;

protected:
    void griffePlatzieren() override;

private:
    // The last read ended without "-GroupEnd" (reported once, by the
    // innermost group).
    bool m_abgeschnitten = false;
    bool m_kopfFehlerhaft = false;

    std::unique_ptr<tObjektGrafikGruppe> kopieMit(std::unique_ptr<tGrafikobjekt> (tGrafikobjekt::*kopie)());
    void melden(Ladegrund grund) const;
    // The rectangle from the members' current bounds, without recomputing them.
    void grenzenUebernehmen();
    // Reads the member record `zeile`; false when it was skipped. `flach`
    // counts the group brackets read into this group past the depth limit.
    bool mitgliedLesen(const QString &zeile, const LadeProcedure &LadeProc, int &flach);
    bool altMitgliedLesen(uint8_t art, const tload &ldprg, int &flach);
    // True for a line that belongs to an enclosing record.
    static bool fremdesEnde(const QString &zeile);
    // The members' texts (fonts, bitmaps) joined with ";", `eigen` first.
    QString verbinden(const QString &eigen, QString (tGrafikobjekt::*teil)());
};
