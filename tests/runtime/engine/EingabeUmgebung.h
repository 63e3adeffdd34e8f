#pragma once

#include "BildTestUmgebung.h"
#include "VariableAccess.h"

#include <QImage>
#include <QPainter>
#include <QStringList>

#include <map>
#include <optional>
#include <utility>
#include <vector>

// The PLC side: every write kept by variable.
class Variablen : public qvx::rt::VariableAccess {
public:
    // The value last written to the variable, as the words then hold it.
    QString getvardata(int nr) const override
    {
        for (auto it = geschrieben.rbegin(); it != geschrieben.rend(); ++it) {
            if (it->first == nr)
                return it->second;
        }
        return {};
    }
    qvx::rt::PlcWriteResult setvardata(int nr, const QString &data) override
    {
        geschrieben.push_back({nr, data});
        return qvx::rt::PlcWriteResult::Queued;
    }
    void SetVarState(int, bool) override {}
    int getvartyp(int) const override { return 3; }
    int getvarsize(int) const override { return 2; }
    std::optional<qvx::rt::Wertebereich> wertebereich(int) const override { return bereich; }
    // "variable:value" of every write, the value trimmed.
    QStringList texte() const
    {
        QStringList t;
        for (const auto &[nr, wert] : geschrieben)
            t << QStringLiteral("%1:%2").arg(nr).arg(wert.trimmed());
        return t;
    }

    std::vector<std::pair<int, QString>> geschrieben;
    std::optional<qvx::rt::Wertebereich> bereich;  // none: every value fits
};

// Adds to the test environment what an input field asks of the program.
class EingabeUmgebung : public BildTestUmgebung {
public:
    qvx::rt::VariableAccess *variablen() const override { return const_cast<Variablen *>(&plc); }
    std::optional<qvx::rt::SpsAdresse> variablenAdresse(int nr) const override
    {
        const auto it = adressen.find(nr);
        return it == adressen.end() ? std::nullopt : std::optional(it->second);
    }
    int adressSchreibweise() const override { return schreibweise; }
    void eingabeJournal(const QString &meldung) override { journal << meldung; }
    void fehlerZeigen(const QString &meldung) override { fehler << meldung; }
    // The log-on (with `anmeldung` the level of the user who logs on) or the refusal.
    void freigabeErbitten(int ebene) override
    {
        erbeten.push_back(ebene);
        if (anmeldung)
            this->ebene = anmeldung;
    }
    std::optional<QString> tastaturZeigen(const qvx::rt::Tastaturwunsch &w) override
    {
        wunsch = w;
        ++tastaturen;
        return tastaturAntwort;
    }

    Variablen plc;
    std::map<int, qvx::rt::SpsAdresse> adressen{{0, {5, 10}}, {1, {0, 400}}, {6, {7, 20}}};
    int schreibweise = 1;
    QStringList journal;
    QStringList fehler;
    qvx::rt::Tastaturwunsch wunsch;
    int tastaturen = 0;
    std::optional<QString> tastaturAntwort;
    std::vector<int> erbeten;
    std::optional<int> anmeldung;
};

// Both drawing passes of an object (objects, then edit layers) into the
// image, filled with `grund` first.
inline void beideDurchgaenge(QImage &bild, qvx::rt::TzObj &objekt, const QColor &grund = Qt::white)
{
    bild.fill(grund);
    QPainter p(&bild);
    objekt.SetCanvas(&p);
    objekt.Zeigen();
    objekt.EditfeldZeigen();
    objekt.SetCanvas(nullptr);
}
