#pragma once

#include "ObjektTabelle.h"
#include "TCanvas.h"
#include "tGrundObjekt.h"

#include "ColorValue.h"

#include <QImage>
#include <QPainter>
#include <QStringList>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

// A small sheet to draw on: an image filled with a background colour, a
// painter and the objects' canvas over it.
struct Blatt {
    QImage bild;
    std::unique_ptr<QPainter> maler;
    std::unique_ptr<TCanvas> canvas;

    Blatt(int breite, int hoehe, uint32_t hintergrund = 0xFFFFFF)
        : bild(breite, hoehe, QImage::Format_RGB32)
    {
        bild.fill(qvx::ColorValue::toQColor(hintergrund));
        maler = std::make_unique<QPainter>(&bild);
        canvas = std::make_unique<TCanvas>(*maler);
    }
    // The colour of a pixel as the system's value $00BBGGRR.
    uint32_t pixel(int x, int y)
    {
        maler->end();
        const uint32_t wert = qvx::ColorValue::fromQColor(QColor(bild.pixel(x, y)));
        maler->begin(&bild);
        return wert;
    }
    // One row of pixels as characters: '#' for `farbe`, '.' for anything else.
    QString zeile(int y, uint32_t farbe, int von = 0, int bis = -1)
    {
        maler->end();
        QString ergebnis;
        for (int x = von; x <= (bis < 0 ? bild.width() - 1 : bis); ++x)
            ergebnis += qvx::ColorValue::fromQColor(QColor(bild.pixel(x, y))) == farbe ? u'#' : u'.';
        maler->begin(&bild);
        return ergebnis;
    }
};

// The lines a writer gives.
inline QStringList zeilen(const std::function<void(const SaveProcedure &)> &schreiber)
{
    QStringList ergebnis;
    schreiber([&](const QString &z) { ergebnis << z; });
    return ergebnis;
}

// A LadeProcedure over a list of lines.
inline LadeProcedure lader(QStringList rest)
{
    auto zeilen = std::make_shared<QStringList>(std::move(rest));
    return [zeilen]() -> std::optional<QString> {
        if (zeilen->isEmpty())
            return std::nullopt;
        return zeilen->takeFirst();
    };
}

// A tload over bytes; delivers what is left when asked for more.
inline tload byteLeser(QByteArray daten)
{
    auto rest = std::make_shared<QByteArray>(std::move(daten));
    return [rest](void *ziel, uint16_t anz) -> uint16_t {
        const auto n = static_cast<uint16_t>(std::min<qsizetype>(anz, rest->size()));
        std::memcpy(ziel, rest->constData(), n);
        rest->remove(0, n);
        return n;
    };
}

// One row of a record table: the project record read, and the exact project
// (also clipboard) and target lines the object then writes.
struct SatzFall {
    const char *name;
    QString ein;
    QString projekt;
    QString ziel;
};

inline void satzTabelle(const std::vector<SatzFall> &faelle)
{
    for (const SatzFall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        std::unique_ptr<tGrafikobjekt> o = objekt_fuer_zeile(fall.ein);
        ASSERT_TRUE(o);
        EXPECT_TRUE(o->V7LoadFromProjekt(fall.ein, {}));
        EXPECT_EQ(zeilen([&](const SaveProcedure &s) { o->V7SaveToProjekt(s); }), QStringList{fall.projekt});
        QStringList ablage;
        o->V7SaveToClpbrd(ablage);
        EXPECT_EQ(ablage, QStringList{fall.projekt});
        EXPECT_EQ(zeilen([&](const SaveProcedure &s) { o->V7SaveToTarget(s); }), QStringList{fall.ziel});

        std::unique_ptr<tGrafikobjekt> eingefuegt = objekt_fuer_zeile(fall.projekt);
        ASSERT_TRUE(eingefuegt);
        ablage << QStringLiteral("-ObjektLine(\"danach\")");
        EXPECT_TRUE(eingefuegt->V7LoadFromClpbrd(ablage));
        EXPECT_EQ(ablage, QStringList{QStringLiteral("-ObjektLine(\"danach\")")});
        EXPECT_EQ(zeilen([&](const SaveProcedure &s) { eingefuegt->V7SaveToProjekt(s); }), QStringList{fall.projekt});
    }
}

// Readable QStrings in test messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
