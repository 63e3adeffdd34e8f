/*
 * Collects the records of each channel in memory and lays them out as one byte image: a header
 * that grows by ten bytes per channel, then the comment, then the records. bild() builds the image
 * anew from the stored channels at each call, and schreiben() passes it to SafeFile.
 */
#include "tDymFileSchreiber.h"

#include "SafeFile.h"

#include "tDymFile.h"


namespace {

void anhaengen16(QByteArray &ziel, uint16_t wert)
{
    ziel.append(char(wert & 0xFF));
    ziel.append(char(wert >> 8));
}

void anhaengen32(QByteArray &ziel, int32_t wert)
{
    const auto u = static_cast<uint32_t>(wert);
    for (int i = 0; i < 4; ++i)
        ziel.append(char((u >> (8 * i)) & 0xFF));
}

} // namespace

void tDymFileSchreiber::setzeKanal(int kanal, uint16_t satzgroesse, const QList<QByteArray> &saetze)
{
    if (kanal < 0 || kanal >= tDymFile::KanalAnzahl)
        return;
    m_kanaele[kanal].satzgroesse = satzgroesse;
    m_kanaele[kanal].saetze = saetze;
}

QByteArray tDymFileSchreiber::bild() const
{
    QByteArray kopf(tDymFile::Signatur.data(), tDymFile::SignaturLaenge);
    QByteArray daten = m_kommentar;
    for (const Kanal &kanal : m_kanaele) {
        // Offsets count from the end of the header: a comment of 5 bytes puts the first filled
        // channel at 5.
        anhaengen32(kopf, kanal.saetze.isEmpty() ? 0 : int32_t(daten.size()));
        anhaengen16(kopf, kanal.satzgroesse);
        anhaengen32(kopf, int32_t(kanal.saetze.size()));
        for (const QByteArray &satz : kanal.saetze) {
            // With a size of 4, "AB" gets two zeros and a record of six bytes loses its last two.
            QByteArray feld = satz.left(kanal.satzgroesse);
            feld.append(QByteArray(kanal.satzgroesse - feld.size(), '\0'));
            daten.append(feld);
        }
    }
    return kopf + daten;
}

bool tDymFileSchreiber::schreiben(const QString &dateiname, QString *fehler) const
{
    return qvx::SafeFile::write(dateiname, bild(), fehler);
}
