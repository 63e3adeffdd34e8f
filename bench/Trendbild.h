#pragma once

// The target image of the runtime benchmarks, coupled by Modbus TCP to a
// server on loopback: picture 1 with four trend plots and twenty output
// fields, picture 2 empty. The block from the PLC lies at register 100
// (22 words, word 0 the picture request); the trends' values at 5,0..5,3
// and their status words at 5,4..5,7; the fields' values at 6,0..6,19.
#include "EinAusgabeSatz.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

namespace trendbild {

constexpr int Block = 100;
constexpr int Trends = 4, Felder = 20;
constexpr int TrendWert = 5 * 256, TrendStatus = 5 * 256 + 4, FeldWert = 6 * 256;
constexpr int TrendBild = 1, LeeresBild = 2;

inline void schreiben(const QString &datei, const QStringList &zeilen)
{
    QFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        qFatal("cannot write %s", qPrintable(datei));
    for (const QString &z : zeilen)
        f.write(z.toLatin1() + "\r\n");
}

// Writes "projekt/" below `root` with the fonts of the build; `startbild` is shown first.
inline void anlegen(const QString &root, uint16_t port, int startbild)
{
    const QString projekt = root + QStringLiteral("/projekt");
    QDir().mkpath(projekt);
    QDir().mkpath(root + QStringLiteral("/history"));
    const QDir schriften(QCoreApplication::applicationDirPath() + QStringLiteral("/fonts"));
    for (const QString &name : schriften.entryList({QStringLiteral("*.fon"), QStringLiteral("*.FON")}, QDir::Files))
        QFile::copy(schriften.filePath(name), projekt + QLatin1Char('/') + name);

    QStringList run{
        QStringLiteral("-(Startbild;%1)").arg(startbild),
        QStringLiteral("-(ProjektSettings;True;%1;0;False;0;False;False;0;False;0;True)").arg(Block),
        QStringLiteral("-(Terminal;\"ZEP602\";640;480)"),
        QStringLiteral("-(Steuerung;\"090\";1;\"COM1\";\"19200\";\"8\";\"1\";0;1000;50;1;True;False;\"127.0.0.1\";\"%1\")")
            .arg(port)};
    int nummer = 0;
    for (int k = 0; k < 2 * Trends; ++k)
        run << QStringLiteral("-(Variable;%1;5,%2;3;2;0;False;0;False)").arg(++nummer).arg(k);
    for (int k = 0; k < Felder; ++k)
        run << QStringLiteral("-(Variable;%1;6,%2;3;2;0;False;0;False)").arg(++nummer).arg(k);
    run << QStringLiteral("-(Picture;%1)").arg(TrendBild) << QStringLiteral("-(Picture;%1)").arg(LeeresBild);
    schreiben(projekt + QStringLiteral("/PROJECT.RUN"), run);

    QStringList bild{QStringLiteral("-(Picture;%1;12632256;False;0)").arg(TrendBild)};
    for (int k = 0; k < Trends; ++k) {
        const int x = 20 + (k % 2) * 220, y = 20 + (k / 2) * 200;
        // Blue curve on white, values 0..1000, a sample every second, time axis with labels.
        bild << QStringLiteral("-(OPlotgraf;0;0;0;16711680;1;0;16777215;1;%1;%2;%3;%4;0;0;1000;1;2;0;%5;%6)")
                    .arg(x).arg(y).arg(x + 180).arg(y + 140).arg(1 + k).arg(1 + Trends + k);
    }
    for (int k = 0; k < Felder; ++k) {
        EinAusgabeSatz f;
        f.x = 470 + (k / 10) * 80;
        f.y = 20 + (k % 10) * 40;
        f.variable = 1 + 2 * Trends + k;
        f.format = QStringLiteral("#####");
        f.ausgabe = true;
        bild << f.zeile();
    }
    bild << QStringLiteral("-(PictureEnd)");
    schreiben(projekt + QStringLiteral("/%1.pic").arg(TrendBild), bild);
    schreiben(projekt + QStringLiteral("/%1.pic").arg(LeeresBild),
              {QStringLiteral("-(Picture;%1;12632256;False;0)").arg(LeeresBild), QStringLiteral("-(PictureEnd)")});
}

} // namespace trendbild
