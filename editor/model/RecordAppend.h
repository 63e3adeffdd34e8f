#pragma once

#include <QString>
#include <cstdint>
#include <span>

// The appending forms of the record field codec: each adds the field that
// its setpara_* gives to the end of `zeile`, without a text of its own, for
// writers that build a record in one text.
namespace RecordCodec {

void addpara_float(QString &zeile, double fl);
void addpara_string(QString &zeile, const QString &st);
void addpara_int(QString &zeile, int32_t i);

// Number fields, each as addpara_float writes it, separated by ";", added
// to `zeile` at once (a point list writes many in a row).
void addparas_float(QString &zeile, std::span<const double> werte);

} // namespace RecordCodec
