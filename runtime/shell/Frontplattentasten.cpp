/*
 * Dresses a key button by its object name. schemaAnwenden picks the colours by scheme number and
 * hands the caption colour to beschriften, which looks for a picture first, then for a fixed
 * caption, and last derives a numbered one. The tables are constant and nothing is remembered
 * between calls, so a key can be dressed again at any time.
 */
#include "Frontplattentasten.h"

#include "ColorValue.h"
#include "Knopfbilder.h"
#include "TNewImageButton.h"

#include <QFont>

#include <algorithm>
#include <iterator>

namespace qvx::rt::Frontplattentasten {

namespace {

constexpr uint32_t Gedrueckt = 0x4096EB;
constexpr uint32_t Hot = 0xB7B3AD;
constexpr uint32_t LampeAus = 0x003800;
constexpr uint32_t LampeAn = 0x00FF00;
constexpr int Bildgroesse = 32;

struct Schema {
    uint32_t gesicht, schrift;
};
constexpr Schema Schemata[] = {{0xFFFFFF, 0x000000}, {0x70675B, 0xFFFFFF}, {0x8D8B88, 0xFFFFFF}};

struct Name {
    const char *objekt, *text;
};
// Read back with fromUtf8, so the umlaut has to be stored as UTF-8 in the literal.
constexpr Name Namen[] = {
    {"BtnKeyWindows", "Win"}, {"BtnKeyComputer", "Setup"}, {"BtnKeyInfo", "Info"}, {"BtnKeyMenue", "Men\u00FC"},
    {"BtnKeyDelete", "Del"},  {"BtnKeyHome", "Home"},      {"BtnKeyShift", "Shift"}, {"BtnKeyAlt", "Alt"},
    {"BtnKeyControl", "Ctrl"}, {"BtnKeyNumDot", "."},      {"BtnKeyNumMinus", "-"}, {"BtnKeyTab", "Tab"},
    {"BtnKeyESC", "ESC"},
};

struct Bild {
    const char *objekt;
    QImage (*zeichnen)(const QColor &);
};
// The lambdas capture nothing, which lets them convert to the plain function pointer in Bild.
const Bild Bilder[] = {
    {"BtnKeyUp", [](const QColor &f) { return Knopfbilder::pfeil(Knopfbilder::Richtung::Hoch, f, Bildgroesse); }},
    {"BtnKeyDown", [](const QColor &f) { return Knopfbilder::pfeil(Knopfbilder::Richtung::Runter, f, Bildgroesse); }},
    {"BtnKeyLeft", [](const QColor &f) { return Knopfbilder::pfeil(Knopfbilder::Richtung::Links, f, Bildgroesse); }},
    {"BtnKeyRight", [](const QColor &f) { return Knopfbilder::pfeil(Knopfbilder::Richtung::Rechts, f, Bildgroesse); }},
    {"BtnKeyEnter", [](const QColor &f) { return Knopfbilder::eingabe(f, Bildgroesse); }},
};

const QString Vorsilbe = QStringLiteral("BtnKey");

// "F1", "S12", "7" from "BtnKeyF1", "BtnKeyS12", "BtnKeyNum7"; empty for other keys.
QString nummernName(const QString &objekt)
{
    const QString rest = objekt.mid(Vorsilbe.size());
    // Prefix and number are both checked: "S12" gives a valid 12 in the "F" round too, but fails
    // startsWith there and matches in the "S" round. "Shift" starts with "S", but "hift" is no
    // number.
    for (const QString &art : {QStringLiteral("F"), QStringLiteral("S"), QStringLiteral("Num")}) {
        bool zahl = false;
        rest.mid(art.size()).toInt(&zahl);
        if (rest.startsWith(art) && zahl)
            return art == QLatin1String("Num") ? rest.mid(art.size()) : rest;
    }
    return QString();
}

bool hatLampe(const QString &objekt)
{
    // A name that merely begins with "BtnKeyF" is not enough; a number has to follow the F.
    return objekt == QLatin1String("BtnKeyInfo") || (objekt.startsWith(QLatin1String("BtnKeyF")) && !nummernName(objekt).isEmpty());
}

QString name(const QString &objekt)
{
    for (const Name &n : Namen)
        if (objekt == QLatin1String(n.objekt))
            return QString::fromUtf8(n.text);
    return nummernName(objekt);
}

} // namespace

void beschriften(TNewImageButton *taste, uint32_t schriftfarbe)
{
    const QString objekt = taste->objectName();
    QFont schrift(QStringLiteral("Calibri"));
    schrift.setPixelSize(18);
    schrift.setBold(true);
    taste->setFont(schrift);
    taste->setFontColor(schriftfarbe);
    taste->setCaptionVertPos(TNewImageButton::cvpCenter);
    taste->setPictureVertPos(TNewImageButton::gvpCenter);
    // Pictures are painted in the caption colour, so a change of that colour means calling this
    // again.
    const auto bild = std::find_if(std::begin(Bilder), std::end(Bilder),
                                   [&](const Bild &b) { return objekt == QLatin1String(b.objekt); });
    if (bild != std::end(Bilder)) {
        taste->setCaption(QString());
        taste->setPicture(bild->zeichnen(ColorValue::toQColor(schriftfarbe)));
    } else {
        taste->setCaption(name(objekt));
    }
    // Other keys are left as they are: a lamp switched on earlier is not switched off here.
    if (hatLampe(objekt)) {
        taste->setLEDEnabled(true);
        taste->setLEDMargins(QMargins(4, 4, 4, 4));
        taste->setLEDDarkColor(LampeAus);
        taste->setLEDLightColor(LampeAn);
    }
}

bool schemaAnwenden(TNewImageButton *taste, uint16_t schema)
{
    // Three schemes exist, so 3 is the first number refused; the button is then untouched.
    if (schema >= std::size(Schemata))
        return false;
    taste->setColor(Schemata[schema].gesicht);
    taste->setColorDown(Gedrueckt);
    taste->setColorHot(Hot);
    beschriften(taste, Schemata[schema].schrift);
    return true;
}

} // namespace qvx::rt::Frontplattentasten
