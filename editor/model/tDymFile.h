#pragma once

#include <QString>

#include <array>
#include <cstdint>
#include <cstdio>
#include <span>

// Reader of channel files: fixed-size records kept in up to 16 channels that a
// 168-byte header describes (bitmap fonts, projects of the predecessor).
// Errors come back as result codes; nothing is ever read outside the file or
// beyond the caller's buffer.
class tDymFile {
public:
    static constexpr int KanalAnzahl = 16;
    static constexpr int KopfGroesse = 168;
    static constexpr int DeskriptorGroesse = 10;
    static constexpr int SignaturLaenge = 8;
    static constexpr int MaxNamensLaenge = 255;
    // "ZRVT0101", the signature every channel file begins with.
    static const std::array<char, SignaturLaenge> Signatur;

    // Result codes; any other value is the system's I/O error of an open or a read.
    static constexpr uint16_t Ok = 0;
    static constexpr uint16_t NichtOffen = 10001;      // no file open or its header not valid
    static constexpr uint16_t FalscheSignatur = 10002; // header signature is not "ZRVT0101"
    static constexpr uint16_t KanalUngueltig = 10003;  // channel number outside 0..15
    static constexpr uint16_t DateiFehlt = 2;          // file not found
    static constexpr uint16_t LesefehlerEnde = 100;    // file shorter than its header
    static constexpr uint16_t NegativePosition = 131;  // record would lie before the file's start

    tDymFile();
    ~tDymFile();
    tDymFile(const tDymFile &) = delete;
    tDymFile &operator=(const tDymFile &) = delete;

    void init();
    uint16_t oeffnen(const QString &dateiname);
    uint16_t kopf_lesen();
    uint16_t satznr_setzen(int kanal, int32_t satznr);
    // Reads the record at the channel's counter into `puffer`: at most the
    // record size and at most the buffer's size; bytes beyond what the file
    // holds keep their old contents. The counter advances in every case.
    uint16_t satz_lesen(int kanal, std::span<uint8_t> puffer);
    int32_t satzanzahl(int kanal);
    uint16_t satzgroesse(int kanal) const;
    uint16_t satzgroesse_setzen(int kanal, uint16_t groesse);
    void schliessen();

    uint16_t ergebnis() const { return m_ergebnis; }
    bool offen() const { return m_offen; }
    bool kopfGueltig() const { return m_kopfGueltig; }
    QString dateiname() const { return m_dateiname; }
    int32_t satznr(int kanal) const;
    // Descriptor fields of the header image.
    int32_t kanalStart(int kanal) const;

private:
    static bool kanalOk(int kanal) { return kanal >= 0 && kanal < KanalAnzahl; }
    bool lesbar() const { return m_offen && m_kopfGueltig; }
    void kopfZuruecksetzen();
    uint16_t deskriptorWort(int kanal, int offset) const;
    int32_t deskriptorLang(int kanal, int offset) const;

    bool m_offen = false;
    std::FILE *m_datei = nullptr;
    QString m_dateiname;
    uint16_t m_ergebnis = Ok;
    bool m_kopfGueltig = false;
    std::array<uint8_t, KopfGroesse> m_kopf{};
    std::array<int32_t, KanalAnzahl> m_zaehler{};
};
