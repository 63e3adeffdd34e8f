#include "TBildUmgebung.h"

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

TBildUmgebung &TBildUmgebung::aktuell()
{
    return installiert ? *installiert : standIn;
}

void TBildUmgebung::installieren(TBildUmgebung *umgebung)
{
    installiert = umgebung;
}

} // namespace qvx::rt
