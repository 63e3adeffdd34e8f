#pragma once

#include "tAnkerText.h"

#include <QTime>

// A time field: the panel's current time of day as hours and minutes in a
// bitmap font, in 24-hour mode or in 12-hour mode with a morning or
// afternoon marker. Edited in tDialogObjektZeit.
class tObjektZeit : public tAnkerText {
public:
    static constexpr QStringView Tag = u"-ObjektZeit(";
    static constexpr QStringView Zieltag = u"-(OZeit;";
    static constexpr int MaxZeichen = 20;

    // The bits of `status`.
    enum : uint8_t {
        Std24 = 1,     // 24-hour mode, else 12-hour mode with a marker
        FuehrendeNull = 2,
    };

    tObjektZeit();

    QString font = Standardfont.toString();
    uint8_t status = 0;
    QString stAM = QStringLiteral("AM");
    QString stPM = QStringLiteral("PM");
    QString Tz = QStringLiteral(":");

    // What the time tool gives a new field.
    void werkzeugvorgaben();

    // Hours (two places, a blank or with its bit a zero before one digit),
    // separator and minutes, cut to 20 characters; in 12-hour mode the hour
    // counts 12, 1 .. 11 and the marker follows, cut again.
    static QString zeittext(uint8_t status, const QString &stAM, const QString &stPM, const QString &Tz, QTime zeit);

    QString &fontdatei() override { return font; }
    QString anzeigetext(const QDateTime &jetzt) const override;

    void V7SaveToProjekt(const SaveProcedure &SaveProc) override;
    // The markers and the separator in code page 437.
    void V7SaveToTarget(const SaveProcedure &SaveProc) override;
    bool V7LoadFromProjekt(const QString &StIn, const LadeProcedure &LadeProc) override;
    bool oldladen(const tload &ldprg) override;
    bool newladen(QString &st) override;
    QString name() override;
    int32_t getsize() override;
    std::unique_ptr<tGrafikobjekt> objcopy() override;

protected:
    // "##" + separator + "##", and the afternoon marker in 12-hour mode.
    int zellen() override;

private:
    // The fields after the font, in the project and the old sectioned
    // record alike; then NeuBerechnen.
    bool restLesen(RecordFields &f);
};
