#pragma once

#include <QString>

#include <cstdint>

namespace qvx::rt {

// One alarm definition of a "-(Alarm;" record: number (= PLC alarm bit),
// bitmap font, behaviour and text. The text keeps the code page 437 codes
// that the bitmap fonts expect.
class tAlarmItemObj {
public:
    static constexpr int MaxZSatz = 12;
    static constexpr int MaxText = 255;

    // Type bits of the record.
    static constexpr int TypDynamisch = 1;
    static constexpr int TypUnterbrechend = 2;
    static constexpr int TypHistorieKomm = 4;
    static constexpr int TypHistorieGeht = 8;

    // Fills the definition from the fields behind the record tag: number,
    // font name, type, text.
    void SetByText(const QString &st);

    int32_t Nummer = 0;
    QString ZSatz = QStringLiteral("SYS_0816.FON");
    bool Dynamisch = false;
    bool Unterbrechend = false;
    bool HistorieKomm = false;
    bool HistorieGeht = false;
    QString Text;
};

} // namespace qvx::rt
