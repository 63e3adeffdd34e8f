/*
 * Records where copied objects came from and turns that into compact JSON and back. On a copy,
 * `von` gathers the project's file, folder, session and the names behind the objects' numbers, and
 * `daten` writes them with a checksum of the clipboard text. On a paste, `lesen` accepts the bytes
 * only if that checksum fits the text at hand, and `gleichesProjekt` then compares the result with
 * the project pasted into.
 */
#include "Zwischenablageherkunft.h"

#include "tProjekt.h" // editor/model

#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace {

QString pruefsumme(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

// This program run, told from every other (a process id may come again).
const QString &lauf()
{
    // Created at the first call and kept until the program ends. A UUID holds no colon, so `lesen`
    // can cut it off the session text at the first one.
    static const QString kennung = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return kennung;
}

QString sitzungVon(const tProjekt &projekt)
{
    return QStringLiteral("%1:%2").arg(lauf()).arg(projekt.Kennung);
}

QString dateiVon(const tProjekt &projekt)
{
    // The absolute path lets one file compare equal however its name was given; an unsaved project
    // gives an empty text.
    return projekt.filename.isEmpty() ? QString() : QFileInfo(projekt.filename).absoluteFilePath();
}

} // namespace

QString Zwischenablageherkunft::format()
{
    return QStringLiteral("application/x-qvx-zorv-herkunft");
}

Zwischenablageherkunft Zwischenablageherkunft::von(const tProjekt &projekt, const tGrafikObjektArray &objekte)
{
    Zwischenablageherkunft h;
    h.projektdatei = dateiVon(projekt);
    h.projektordner = projekt.projektordner();
    h.sitzung = sitzungVon(projekt);
    h.variablen = VariablenBindung::namen(objekte, &projekt);
    h.textlisten = ListenBindung::textlisten(objekte, projekt);
    return h;
}

bool Zwischenablageherkunft::gleichesProjekt(const tProjekt &projekt) const
{
    const QString datei = dateiVon(projekt);
    if (datei != projektdatei)
        return false;
    // Two projects without a file both have an empty path, so only the session tells them apart.
    // With a file the path alone decides, which also holds across program runs.
    return !datei.isEmpty() || sitzung == sitzungVon(projekt);
}

QByteArray Zwischenablageherkunft::daten(const QString &text) const
{
    QJsonArray liste;
    // The serial goes out as text because a JSON number is read back as a double, which is exact
    // only up to 2^53.
    for (auto it = variablen.constBegin(); it != variablen.constEnd(); ++it)
        liste.append(QJsonObject{{QStringLiteral("nummer"), int(it.key())},
                                 {QStringLiteral("name"), it->name},
                                 {QStringLiteral("lauf"), QString::number(it->laufnummer)}});
    QJsonArray textlisten;
    for (auto it = this->textlisten.constBegin(); it != this->textlisten.constEnd(); ++it)
        textlisten.append(QJsonObject{{QStringLiteral("nummer"), int(it.key())}, {QStringLiteral("name"), *it}});
    const QJsonObject o{{QStringLiteral("text"), pruefsumme(text)},
                        {QStringLiteral("projektdatei"), projektdatei},
                        {QStringLiteral("projektordner"), projektordner},
                        {QStringLiteral("sitzung"), sitzung},
                        {QStringLiteral("variablen"), liste},
                        {QStringLiteral("textlisten"), textlisten}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<Zwischenablageherkunft> Zwischenablageherkunft::lesen(const QByteArray &daten, const QString &text)
{
    // Damaged or empty bytes give an empty object, whose missing "text" reads as an empty string
    // and never equals a checksum of 64 hex digits.
    const QJsonObject o = QJsonDocument::fromJson(daten).object();
    if (o.value(QStringLiteral("text")).toString() != pruefsumme(text))
        return std::nullopt;
    Zwischenablageherkunft h;
    h.projektdatei = o.value(QStringLiteral("projektdatei")).toString();
    h.projektordner = o.value(QStringLiteral("projektordner")).toString();
    h.sitzung = o.value(QStringLiteral("sitzung")).toString();
    // Serials of variables mean something only in the program run that gave them.
    const bool hier = h.sitzung.section(QLatin1Char(':'), 0, 0) == lauf();
    for (const QJsonValue v : o.value(QStringLiteral("variablen")).toArray()) {
        // A missing or non-numeric entry becomes -1 and is dropped, as is 0, which names no
        // variable. The upper bound keeps the cast from wrapping: 65537 would otherwise become 1.
        const int nummer = v.toObject().value(QStringLiteral("nummer")).toInt(-1);
        if (nummer > 0 && nummer <= 0xFFFF)
            h.variablen.insert(uint16_t(nummer), {v.toObject().value(QStringLiteral("name")).toString(),
                                                  hier ? v.toObject().value(QStringLiteral("lauf")).toString().toULongLong() : 0});
    }
    for (const QJsonValue v : o.value(QStringLiteral("textlisten")).toArray())
        if (const QJsonValue nummer = v.toObject().value(QStringLiteral("nummer")); nummer.isDouble())
            h.textlisten.insert(nummer.toInt(), v.toObject().value(QStringLiteral("name")).toString());
    return h;
}
