#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>

// Builds a channel file as tDymFile reads it: the header, an optional comment
// after it, then the channels' records in channel order. Used by the font tool
// and by tests; the programs themselves never write channel files.
class tDymFileSchreiber {
public:
    // The channel's records, each cut or padded with zeros to `satzgroesse`.
    void setzeKanal(int kanal, uint16_t satzgroesse, const QList<QByteArray> &saetze);
    // Free text between the header and the first channel; no channel refers to it.
    void setzeKommentar(const QByteArray &text) { m_kommentar = text; }

    QByteArray bild() const;
    // Writes the whole image under a temporary name and renames it only when complete.
    bool schreiben(const QString &dateiname, QString *fehler = nullptr) const;

private:
    struct Kanal {
        uint16_t satzgroesse = 0;
        QList<QByteArray> saetze;
    };
    std::array<Kanal, 16> m_kanaele;
    QByteArray m_kommentar;
};
