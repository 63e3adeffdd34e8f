#pragma once

#include "BitmapOrdner.h"

#include <QStringList>

#include <functional>

// What the graphic lists use of their project while it is saved, checked or
// written for the target: the bitmap folder and the bitmap list. Copies into
// the bitmap folder that fail are gathered and shown in one warning.
class GrafikBezug {
public:
    // Registers one use of a picture file at a size (tProjekt::InsertBMP).
    using Registrieren = std::function<int32_t(const QString &datei, int32_t dx, int32_t dy, int32_t nummer)>;

    GrafikBezug(BitmapOrdner ordner, Registrieren registrieren);
    // A bezug whose uebernehmen only anchors the paths (BitmapOrdner::verankern).
    static GrafikBezug verankernd(BitmapOrdner ordner);
    // A bezug whose uebernehmen hands each path to `besuch` and nothing else.
    using Besuch = std::function<void(QString &pfad)>;
    static GrafikBezug besuchend(Besuch besuch);

    BitmapOrdner ordner;

    // The target number of the picture at this size; `nummer` without a project.
    int32_t InsertBMP(const QString &datei, int32_t dx, int32_t dy, int32_t nummer) const;
    // Brings the picture into the bitmap folder (BitmapOrdner::uebernehmen)
    // and remembers a failed copy.
    void uebernehmen(QString &pfad);
    // The failed copies so far, one line each.
    const QStringList &fehler() const { return m_fehler; }
    // Shows the failed copies in one warning and forgets them; while a
    // gathering list is set they go there instead.
    void fehlerMelden();
    // Sets the list that fehlerMelden fills instead of warning (nullptr: warn).
    static void sammelnIn(QStringList *liste);

private:
    Registrieren m_registrieren;
    QStringList m_fehler;
    Besuch m_besuch;
};

// The bitmap folder and bitmap list of the project in work; without one, the
// options' projects folder and no bitmap list.
GrafikBezug grafik_bezug();
