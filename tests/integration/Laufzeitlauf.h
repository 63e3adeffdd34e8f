#pragma once

// The runtime's main form, run offscreen on the target image in the runtime
// folder "projekt" with its communication thread, for tests that hold the
// editor's classes beside it. The runtime's headers stay in Laufzeitlauf.cpp
// (see Laufzeitleser.h).
#include <QImage>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

class Laufzeitlauf {
public:
    // The runtime root must hold "projekt" with the image and its fonts.
    Laufzeitlauf();
    ~Laufzeitlauf();
    Laufzeitlauf(const Laufzeitlauf &) = delete;
    Laufzeitlauf &operator=(const Laufzeitlauf &) = delete;

    bool gestartet() const;
    // The loading report and the message boxes shown so far.
    QStringList meldungen() const;
    int bildnummer() const;
    void bildZeigen(int nummer);

    // What the value objects of the shown picture show, numbered in drawing
    // order per kind: "Ausgabe1" (an output field's text), "Balken1" (a bar
    // graph's value), "Trend1" (a trend's sample count) and "Trend1.Wert" (its
    // newest sample), "Liste1" (the entry a text or graphic list object shows,
    // -1 none).
    QVariantMap werte() const;
    // Entries of the active alarm list, those not acknowledged, and entries
    // of the alarm history.
    int alarme() const;
    int unquittiert() const;
    int historie() const;
    // The operating-message journal's texts, newest first.
    QStringList journal() const;
    // The shown picture as its sheet draws it now.
    QImage prozessbild() const;
    // The value of PLC word `index` in the read image, as the runtime reads it.
    int wort(int index) const;
    // Who is logged on; empty for nobody.
    QString angemeldet() const;

    // Runs the event loop until `bedingung` holds or `ms` have passed.
    static bool warten(const std::function<bool()> &bedingung, int ms = 10000);
    // Mouse on the picture.
    void druecken(QPoint p);
    void loslassen(QPoint p);
    void tippen(QPoint p);
    // Taps at `p`, answers the log-on dialog that comes with `name` and
    // `passwort`, and closes the runtime menu when it comes. Gives which of
    // the two dialogs came: "Anmeldung", "Menü", both or none.
    QStringList tippenMitDialogen(QPoint p, const QString &name, const QString &passwort);

private:
    struct Teile;
    std::unique_ptr<Teile> m;
};
