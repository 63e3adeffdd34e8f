/*
 * Looks up the name and word count of a variable type in one table, with range checks that answer
 * unknown numbers with an empty text or 0.
 */
#include "tVarTyp.h"

namespace qvx::rt {

namespace {
struct TypInfo {
    const char *name;
    int words;
};
// The index is the tVarTyp value, so the rows must keep the order of the enum.
constexpr TypInfo Types[VarTypCount] = {
    {"No Type", 0}, {"16Bits", 1}, {"Integer", 1},   {"Word", 1},   {"Longint", 2}, {"Hex", 1},    {"ASCII", 0},
    {"BCD", 1},     {"S5Timer", 1}, {"S5Counter", 1}, {"Single", 2}, {"Real48", 3},  {"Double", 4},
};
} // namespace

QString varTypName(int typ)
{
    return typ >= 0 && typ < VarTypCount ? QString::fromLatin1(Types[typ].name) : QString();
}

int varTypWords(int typ)
{
    return typ >= 0 && typ < VarTypCount ? Types[typ].words : 0;
}

} // namespace qvx::rt
