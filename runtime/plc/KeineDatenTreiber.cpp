/*
 * Both transfers ignore their argument and return the error from keineDaten, so a caller can't
 * take a block or order as done.
 */
#include "KeineDatenTreiber.h"

namespace qvx::rt {

KeineDatenTreiber::KeineDatenTreiber(PlcThreadContext &context, bool mitPort)
    : m_context(context)
    , m_mitPort(mitPort)
{
}

PlcStatus KeineDatenTreiber::keineDaten()
{
    return PlcStatus::fehler(PlcFehler::KeineDaten, PlcFehlerquelle::Runtime);
}

PlcStatus KeineDatenTreiber::readBlock(const PlcBlock &)
{
    return keineDaten();
}

PlcStatus KeineDatenTreiber::writeOrder(const WriteOrder &)
{
    return keineDaten();
}

} // namespace qvx::rt
