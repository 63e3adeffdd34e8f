#pragma once

#include "ListenBindung.h"
#include "VariablenBindung.h"

#include <QByteArray>
#include <QString>

#include <optional>

class tProjekt;

// Where the objects of a clipboard text came from: the project and its
// folder, and the names of the variables their numbers meant there. It
// travels beside the text under a format of its own, so every reader of the
// text reads the text as it always was.
struct Zwischenablageherkunft {
    // The clipboard format that carries it.
    static QString format();

    // The project's file (empty while it has none) and the folder its
    // records' relative paths start from.
    QString projektdatei;
    QString projektordner;
    // The project object of this program run ("run token:tProjekt::Kennung").
    QString sitzung;
    // What the numbers the objects use name there: names, and serials
    // (tVariable::Laufnummer) only when read in the program run that wrote them.
    VariablenBindung::Namen variablen;
    // What the text list numbers the objects use name there.
    ListenBindung::Namen textlisten;

    // The origin of `objekte` copied out of `projekt`.
    static Zwischenablageherkunft von(const tProjekt &projekt, const tGrafikObjektArray &objekte);
    // Whether `projekt` is the project the objects came from.
    bool gleichesProjekt(const tProjekt &projekt) const;

    // The bytes that go beside `text`, tied to it.
    QByteArray daten(const QString &text) const;
    // The origin in `daten` when they belong to `text`; nothing otherwise
    // (none, damaged, or left by another copy).
    static std::optional<Zwischenablageherkunft> lesen(const QByteArray &daten, const QString &text);
};
