#include "TDebugPanel.h"

namespace qvx::rt {

namespace {
constexpr int Breite = 320;
constexpr int Hoehe = 240;
} // namespace

TDebugPanel::TDebugPanel(QWidget *parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("DebugPanel"));
    resize(Breite, Hoehe);
    hide();
}

void TDebugPanel::schalten(bool an)
{
    m_an = an;
}

} // namespace qvx::rt
