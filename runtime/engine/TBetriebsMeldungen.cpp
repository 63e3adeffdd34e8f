#include "TBetriebsMeldungen.h"

namespace qvx::rt {

TBetriebsMeldungen::~TBetriebsMeldungen() = default;

void TBetriebsMeldungen::insert(const QString &, const QString &, const QString &, const QString &, const QString &)
{
}

} // namespace qvx::rt
