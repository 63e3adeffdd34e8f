#include "TBildUmgebung.h"

#include "SyntheticKeys.h"

#include <QDebug>

namespace qvx::rt {

namespace {
TBildUmgebung standIn;
TBildUmgebung *installiert = nullptr;
} // namespace

TBildUmgebung::~TBildUmgebung() = default;

void TBildUmgebung::melden(const QString &text)
{
    qWarning().noquote() << text;
}

bool TBildUmgebung::ebeneFreigegeben(int ebene) const
{
    if (!projektHatBenutzer())
        return ebene >= plcEbene();
    // With nobody logged on nothing is released; a user of level 5 gets 5 and 20 but not 4.
    const std::optional<int> angemeldet = angemeldeteEbene();
    return angemeldet && ebene >= *angemeldet;
}

void TBildUmgebung::tasteEmulieren(Qt::Key taste, bool gedrueckt)
{
    if (gedrueckt)
        SyntheticKeys::press(taste);
    else
        SyntheticKeys::release(taste);
}

TBildUmgebung &TBildUmgebung::aktuell()
{
    return installiert ? *installiert : standIn;
}

void TBildUmgebung::installieren(TBildUmgebung *umgebung)
{
    installiert = umgebung;
}

} // namespace qvx::rt
