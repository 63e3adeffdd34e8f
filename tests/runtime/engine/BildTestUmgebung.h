#pragma once

#include "TBildUmgebung.h"
#include "TSettings.h"
#include "objekt_aus_satz.h"

#include <QColor>
#include <QImage>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

// A picture environment for tests: every answer settable, every report kept.
// Installed for the lifetime of the object; restores the settings it touches.
class BildTestUmgebung : public qvx::rt::TBildUmgebung {
public:
    BildTestUmgebung() : m_settings(qvx::rt::Settings) { installieren(this); }
    ~BildTestUmgebung() override
    {
        installieren(nullptr);
        qvx::rt::Settings = m_settings;
    }

    int _500msSignal() const override { return blink; }
    bool AlarmVorhanden() const override { return alarm; }
    uint16_t TransferblockLesen(int wort) const override
    {
        return wort >= 0 && wort < int(transfer.size()) ? transfer[size_t(wort)] : 0;
    }
    int aktuelleBildnummer() const override { return bildnummer; }
    bool projektHatBenutzer() const override { return benutzer; }
    std::optional<int> angemeldeteEbene() const override { return ebene; }
    int plcEbene() const override { return plc; }
    void melden(const QString &text) override { meldungen << text; }

    int blink = 0;
    bool alarm = false;
    std::array<uint16_t, 22> transfer{};
    int bildnummer = 0;
    bool benutzer = false;
    std::optional<int> ebene;
    int plc = 25;
    QStringList meldungen;

private:
    qvx::rt::TSettings m_settings;
};

inline QColor farbeBei(const QImage &bild, int x, int y)
{
    return QColor(bild.pixel(x, y));
}

// The object of a record line as its class; none when the line gives none or another kind.
template <class T>
std::unique_ptr<T> objektLesen(const QString &zeile)
{
    std::unique_ptr<qvx::rt::TzObj> o = qvx::rt::objekt_aus_satz(zeile);
    if (!dynamic_cast<T *>(o.get()))
        return nullptr;
    return std::unique_ptr<T>(static_cast<T *>(o.release()));
}
