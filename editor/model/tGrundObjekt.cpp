/*
 * Gives project objects their default behaviour and passes the field codec on to RecordCodec. The
 * defaults come in two kinds: operations a class has to provide for itself raise a soft assert,
 * while the old-format readers and ValidCheck() quietly succeed. A subclass overrides just what it
 * is used for, and a forgotten override of the first kind shows up in the log.
 */
#include "tGrundObjekt.h"

#include "SoftAssert.h"

tGrundObjekt::~tGrundObjekt() = default;

void tGrundObjekt::insert(tGrundObjekt *)
{
    // A string literal is never null, so its negation is always false: the condition fails on each
    // call, and the text serves as the message.
    QVX_ASSERT(!"tGrundObjekt::insert is not provided");
}

void tGrundObjekt::destroy_list(tGrundObjekt *&)
{
    QVX_ASSERT(!"tGrundObjekt::destroy_list is not provided");
}

bool tGrundObjekt::laden(const QString &)
{
    // Success rather than an assert: a class without a definition file does not make its caller's
    // loading fail.
    return true;
}

bool tGrundObjekt::load_satz(QString &)
{
    return true;
}

void tGrundObjekt::V7SaveToProjekt(const SaveProcedure &)
{
    QVX_ASSERT(!"V7SaveToProjekt is not provided by this class");
}

void tGrundObjekt::V7SaveToTarget(const SaveProcedure &)
{
    QVX_ASSERT(!"V7SaveToTarget is not provided by this class");
}

bool tGrundObjekt::V7LoadFromProjekt(const QString &, const LadeProcedure &)
{
    // The result is that of the failed assertion, so a reader needs no separate return after it.
    return QVX_ASSERT(!"V7LoadFromProjekt is not provided by this class");
}

void tGrundObjekt::V7SaveToClpbrd(QStringList &)
{
    QVX_ASSERT(!"V7SaveToClpbrd is not provided by this class");
}

bool tGrundObjekt::V7LoadFromClpbrd(QStringList &)
{
    return QVX_ASSERT(!"V7LoadFromClpbrd is not provided by this class");
}

bool tGrundObjekt::ValidCheck(int32_t, const BackinfoProcedure &)
{
    // The base has no objection of its own; overrides join their checks to this result with && or
    // return early when it is false.
    return true;
}

QString tGrundObjekt::nextpara(QString &st) const
{
    // The const covers the object only: st is handed on as a modifiable reference, so pass a
    // working copy if the line is still needed.
    return RecordCodec::nextpara(st);
}

double tGrundObjekt::getpara_float(const QString &st) const
{
    return RecordCodec::getpara_float(st);
}

QString tGrundObjekt::setpara_float(double fl) const
{
    return RecordCodec::setpara_float(fl);
}

QString tGrundObjekt::getpara_string(const QString &st) const
{
    return RecordCodec::getpara_string(st);
}

QString tGrundObjekt::Setpara_string(const QString &st) const
{
    return RecordCodec::Setpara_string(st);
}

int32_t tGrundObjekt::getpara_int(const QString &st) const
{
    return RecordCodec::getpara_int(st);
}

QString tGrundObjekt::setpara_int(int32_t i) const
{
    return RecordCodec::setpara_int(i);
}

bool tGrundObjekt::getpara_bool(const QString &st) const
{
    return RecordCodec::getpara_bool(st);
}

QString tGrundObjekt::setpara_bool(bool b) const
{
    return RecordCodec::setpara_bool(b);
}

uint16_t tGrundObjekt::getpara_Adresse(const QString &st) const
{
    return RecordCodec::getpara_Adresse(st);
}

QString tGrundObjekt::setpara_Adresse(int32_t adr, uint16_t typ) const
{
    return RecordCodec::setpara_Adresse(adr, typ);
}

bool tGrundObjekt::tryGetpara_float(const QString &st, double &value)
{
    // The checked readers are static and go straight to RecordCodec, so overriding getpara_float()
    // and its siblings in a subclass does not affect them.
    return RecordCodec::tryGetpara_float(st, value);
}

bool tGrundObjekt::tryGetpara_string(const QString &st, QString &value)
{
    return RecordCodec::tryGetpara_string(st, value);
}

bool tGrundObjekt::tryGetpara_int(const QString &st, int32_t &value)
{
    return RecordCodec::tryGetpara_int(st, value);
}

bool tGrundObjekt::tryGetpara_bool(const QString &st, bool &value)
{
    return RecordCodec::tryGetpara_bool(st, value);
}

bool tGrundObjekt::tryGetpara_Adresse(const QString &st, uint16_t &value)
{
    return RecordCodec::tryGetpara_Adresse(st, value);
}

QString tGrundObjekt::setpara_AdresseProjekt(int32_t adr, uint16_t typ)
{
    return RecordCodec::setpara_AdresseProjekt(adr, typ);
}
