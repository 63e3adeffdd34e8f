#pragma once

// The predecessor's binary project and picture files, put together byte by
// byte from their formats: a channel file ("ZRVT0101", 16 descriptors of
// start, record size and count, then the records) and a picture file
// (signature, 32-byte block, 48 key entries of 35 bytes, objects).
#include <QByteArray>
#include <QList>
#include <QtEndian>

#include <array>
#include <string>

inline QByteArray wortLE(int wert)
{
    return QByteArray(1, char(wert & 0xFF)) + char((wert >> 8) & 0xFF);
}

inline QByteArray langLE(int32_t wert)
{
    return wortLE(wert & 0xFFFF) + wortLE((wert >> 16) & 0xFFFF);
}

// A record of `groesse` zero bytes to fill at offsets.
class AltSatz {
public:
    explicit AltSatz(int groesse)
        : m_daten(groesse, '\0')
    {
    }
    AltSatz &bytes(int offset, const QByteArray &b)
    {
        m_daten.replace(offset, b.size(), b);
        return *this;
    }
    // A length byte, then the characters (bytes as given).
    AltSatz &text(int offset, const std::string &t) { return bytes(offset, char(t.size()) + QByteArray::fromStdString(t)); }
    AltSatz &wort(int offset, int w) { return bytes(offset, wortLE(w)); }
    AltSatz &byte(int offset, int b) { return bytes(offset, QByteArray(1, char(b))); }
    operator QByteArray() const { return m_daten; }

private:
    QByteArray m_daten;
};

struct AltProjekt {
    static QByteArray kopfSatz(const std::string &name, const std::string &terminal, const std::string &steuerung,
                               int lesen, int schreiben)
    {
        return AltSatz(300)
            .text(0, name)
            .text(31, "Autor")
            .text(67, "01.02.1999")
            .text(78, "03.04.2000")
            .text(89, " Zeile 1")
            .text(125, "Zeile 2")
            .text(161, "Zeile 3")
            .wort(197, 1)
            .text(201, terminal)
            .wort(254, lesen)
            .wort(256, schreiben)
            .wort(259, 2)
            .text(261, steuerung);
    }
    // Type bits: dynamic, interrupting, history on coming, on going.
    static QByteArray alarmSatz(int nummer, const std::string &font, std::array<int, 4> typ, const std::string &text)
    {
        return AltSatz(274).byte(0, nummer).text(1, font).byte(14, typ[0]).byte(15, typ[1]).byte(16, typ[2]).byte(17, typ[3]).text(18, text);
    }
    static QByteArray variableSatz(const std::string &name, int adresse, int typ, int laenge)
    {
        return AltSatz(36).text(0, name).wort(31, adresse).byte(33, typ).wort(34, laenge);
    }
    static QByteArray bildSatz(const std::string &name, const std::string &datei, int farbe)
    {
        return AltSatz(45).text(0, name).text(31, datei).byte(44, farbe);
    }

    QByteArray kopf = kopfSatz("Projekt", "PNL_2MBM.TRM", "S5_AS511.CPL", 0, 0);
    bool ohneKopf = false;
    QList<QByteArray> bilder, alarme, variablen;

    // Head (0), pictures (2), alarms (4), variables (5), in this order in the file.
    QByteArray datei() const
    {
        struct Kanal { int nummer; int groesse; QList<QByteArray> saetze; };
        const Kanal kanaele[] = {{0, 300, ohneKopf ? QList<QByteArray>() : QList<QByteArray>{kopf}},
                                 {2, 45, bilder}, {4, 274, alarme}, {5, 36, variablen}};
        std::array<QByteArray, 16> deskriptoren;
        deskriptoren.fill(QByteArray(10, '\0'));
        QByteArray daten;
        for (const Kanal &k : kanaele) {
            deskriptoren[k.nummer] = langLE(int32_t(daten.size())) + wortLE(k.groesse) + langLE(int32_t(k.saetze.size()));
            for (const QByteArray &s : k.saetze)
                daten += s;
        }
        QByteArray ergebnis("ZRVT0101");
        for (const QByteArray &d : deskriptoren)
            ergebnis += d;
        return ergebnis + daten;
    }
};

struct AltBild {
    static constexpr int SignaturLaenge = 18;

    explicit AltBild(int hintergrund)
        : block(32, '\0')
        , tasten(48 * 35, '\0')
    {
        block[31] = char(hintergrund);
    }
    void taste(int eintrag, int funktion, int ziel)
    {
        tasten.replace(eintrag * 35, 2, wortLE(funktion));
        tasten.replace(eintrag * 35 + 33, 2, wortLE(ziel));
    }
    QByteArray datei() const { return QByteArray("QVX_Zorv_Bild_File") + block + tasten + objekte; }

    // Kind byte 1: pen and fill (palette), two points, no rule.
    static QByteArray linie(int x1, int y1, int x2, int y2)
    {
        return QByteArray(1, 1) + QByteArray::fromHex("0f01000001") + wortLE(x1) + wortLE(y1) + wortLE(x2) + wortLE(y2) +
               wortLE(0);
    }
    // Kind byte 2: the closed ring of five points.
    static QByteArray rechteck(int x, int y, int breite, int hoehe)
    {
        QByteArray r = QByteArray(1, 2) + QByteArray::fromHex("0f01000001");
        for (const auto &[px, py] : {std::pair{x, y}, {x + breite, y}, {x + breite, y + hoehe}, {x, y + hoehe}, {x, y}})
            r += wortLE(px) + wortLE(py);
        return r + wortLE(0);
    }

    QByteArray block;
    QByteArray tasten;
    QByteArray objekte;
};
