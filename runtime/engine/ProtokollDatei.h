#pragma once

#include "Laufzeitdatei.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <functional>

// The record files that the runtime keeps below its history folder (journal,
// alarm history): one record per line, read as far as it is sound.
namespace qvx::rt::ProtokollDatei {

// Position just behind the first `tag` of the line that stands outside a
// quoted text; -1 when there is none.
qsizetype tagEnde(QStringView zeile, QStringView tag);
// The field is enclosed in double quotes.
bool gequotet(const QString &feld);

// The file `dateiname` of the history folder.
Laufzeitdatei datei(const QString &dateiname);

// Reads the file (created empty when missing) and hands every line, without
// its line end (CR LF, LF or a CR alone), to `zeile`, which says whether the
// line was sound; a line too long for the record line reader is not. When a line
// was not, the original is kept beside the file as "<name>-defekt-<time>.log"
// before anything is taken; `kopie` gets that copy's path. False when the file
// cannot be created, read or copied, or is refused (a link out of the folder,
// a FIFO): the caller takes nothing then.
bool lesen(const Laufzeitdatei &datei, const QString &name, const std::function<bool(const QByteArray &)> &zeile,
           QString &kopie);

} // namespace qvx::rt::ProtokollDatei
