#pragma once

#include "RecordCodec.h"
#include "satztyp.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

// Writes one line of a project, target or clipboard text.
using SaveProcedure = std::function<void(const QString &value)>;
// The next line of the file being read; nothing at the end of the file.
using LadeProcedure = std::function<std::optional<QString>()>;
// One line of a check report, indented by `level`.
using BackinfoProcedure = std::function<void(int32_t level, const QString &value)>;
// Reads up to `anz` bytes of an old binary project into `data`; the number read.
using tload = std::function<uint16_t(void *data, uint16_t anz)>;

// Root of every project object of the editor. Containers write, read and
// check their objects through the virtual operations without knowing their
// class; every record reader and writer uses the field codec.
//
// The virtual operations keep this order; subclasses append theirs. An
// operation that a class must provide when it is used that way logs a
// programming error in the base (soft assert) and does nothing. Readers
// return true when every field of their record(s) was well formed; a reader
// that returns false has still read what it could.
class tGrundObjekt {
public:
    tGrundObjekt() = default;
    tGrundObjekt(const tGrundObjekt &) = default;
    tGrundObjekt &operator=(const tGrundObjekt &) = default;
    virtual ~tGrundObjekt();

    satztyp datatype = SatzListe;

    virtual void insert(tGrundObjekt *source);
    virtual void destroy_list(tGrundObjekt *&source);
    // Reads the object from a definition file; the base does nothing.
    virtual bool laden(const QString &filename);
    // Reads the object from one line of the old sectioned project text (key
    // already removed); the base does nothing.
    virtual bool load_satz(QString &st);
    virtual void V7SaveToProjekt(const SaveProcedure &SaveProc);
    virtual void V7SaveToTarget(const SaveProcedure &SaveProc);
    // `StIn` is the whole record line, tag included; multi-line records pull
    // their further lines with `LadeProc`.
    virtual bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc);
    virtual void V7SaveToClpbrd(QStringList &sl);
    virtual bool V7LoadFromClpbrd(QStringList &sl);
    // True when the object is usable for the target; overrides call the base
    // first, report to `BackInfo` at `level` and check their parts at level + 2.
    virtual bool ValidCheck(int32_t level, const BackinfoProcedure &BackInfo);

    // The field codec (RecordCodec); any object can serve as codec.
    virtual QString nextpara(QString &st) const;
    virtual double getpara_float(const QString &st) const;
    virtual QString setpara_float(double fl) const;
    virtual QString getpara_string(const QString &st) const;
    virtual QString Setpara_string(const QString &st) const;
    virtual int32_t getpara_int(const QString &st) const;
    virtual QString setpara_int(int32_t i) const;
    virtual bool getpara_bool(const QString &st) const;
    virtual QString setpara_bool(bool b) const;
    virtual uint16_t getpara_Adresse(const QString &st) const;
    virtual QString setpara_Adresse(int32_t adr, uint16_t typ) const;

    // Checked readers and the project form of addresses (see RecordCodec).
    static bool tryGetpara_float(const QString &st, double &value);
    static bool tryGetpara_string(const QString &st, QString &value);
    static bool tryGetpara_int(const QString &st, int32_t &value);
    static bool tryGetpara_bool(const QString &st, bool &value);
    static bool tryGetpara_Adresse(const QString &st, uint16_t &value);
    static QString setpara_AdresseProjekt(int32_t adr, uint16_t typ);
};
