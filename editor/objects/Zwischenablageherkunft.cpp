#include "Zwischenablageherkunft.h"

#include "tProjekt.h" // editor/model

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString pruefsumme(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString sitzungVon(const tProjekt &projekt)
{
    return QStringLiteral("%1:%2").arg(QCoreApplication::applicationPid()).arg(quintptr(&projekt));
}

QString dateiVon(const tProjekt &projekt)
{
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
    // The session's variables mean nothing to another project.
    for (auto &bezug : h.variablen)
        bezug.laufnummer = 0;
    return h;
}

bool Zwischenablageherkunft::gleichesProjekt(const tProjekt &projekt) const
{
    const QString datei = dateiVon(projekt);
    if (datei != projektdatei)
        return false;
    return !datei.isEmpty() || sitzung == sitzungVon(projekt);
}

QByteArray Zwischenablageherkunft::daten(const QString &text) const
{
    QJsonArray liste;
    for (auto it = variablen.constBegin(); it != variablen.constEnd(); ++it)
        liste.append(QJsonObject{{QStringLiteral("nummer"), int(it.key())}, {QStringLiteral("name"), it->name}});
    const QJsonObject o{{QStringLiteral("text"), pruefsumme(text)},
                        {QStringLiteral("projektdatei"), projektdatei},
                        {QStringLiteral("projektordner"), projektordner},
                        {QStringLiteral("sitzung"), sitzung},
                        {QStringLiteral("variablen"), liste}};
    return QJsonDocument(o).toJson(QJsonDocument::Compact);
}

std::optional<Zwischenablageherkunft> Zwischenablageherkunft::lesen(const QByteArray &daten, const QString &text)
{
    const QJsonObject o = QJsonDocument::fromJson(daten).object();
    if (o.value(QStringLiteral("text")).toString() != pruefsumme(text))
        return std::nullopt;
    Zwischenablageherkunft h;
    h.projektdatei = o.value(QStringLiteral("projektdatei")).toString();
    h.projektordner = o.value(QStringLiteral("projektordner")).toString();
    h.sitzung = o.value(QStringLiteral("sitzung")).toString();
    for (const QJsonValue v : o.value(QStringLiteral("variablen")).toArray()) {
        const int nummer = v.toObject().value(QStringLiteral("nummer")).toInt(-1);
        if (nummer > 0 && nummer <= 0xFFFF)
            h.variablen.insert(uint16_t(nummer), {v.toObject().value(QStringLiteral("name")).toString(), 0});
    }
    return h;
}
