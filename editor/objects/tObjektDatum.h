#pragma once

#include "tAnkerText.h"

#include <QDate>

// A date field: the panel's current date in a bitmap font, day, month and
// year in the order and form that `status` chooses, joined by `Tz`. Edited
// in tDialogObjektDatum.
class tObjektDatum : public tAnkerText {
public:
    static constexpr QStringView Tag = u"-ObjektDatum(";
    static constexpr QStringView Zieltag = u"-(ODatum;";

    // The bits of `status`.
    enum : uint8_t {
        MTJ = 1,    // month, day, year
        TMJ = 2,    // day, month, year
        JMT = 4,    // year, month, day
        TMN = 8,    // day with a leading zero
        MMN = 0x10, // month with a leading zero
        JHA = 0x20, // the year with its century
    };

    tObjektDatum();

    QString font = Standardfont.toString();
    uint8_t status = 0;
    QString Tz = QStringLiteral(".");

    // What the date tool gives a new field.
    void werkzeugvorgaben();

    // The date as the field shows it: day and month in two places (a blank
    // or, by their bits, a zero before one digit), the year in two or four;
    // the highest order bit decides the order, none gives an empty text.
    static QString datumstext(uint8_t status, const QString &Tz, QDate datum);

    QString &fontdatei() override { return font; }
    QString anzeigetext(const QDateTime &jetzt) const override;

    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    // The separator in code page 437.
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;
    bool oldladen(const tload &ldprg) override;
    bool newladen(QString &st) override;
    QString name() override;
    int32_t getsize() override;
    std::unique_ptr<tGrafikobjekt> objcopy() override;

protected:
    // 8 cells, 10 with the century.
    int zellen() override;

private:
    // The fields after the font, in the project and the old sectioned
    // record alike; then NeuBerechnen.
    bool restLesen(RecordFields &f);
};
