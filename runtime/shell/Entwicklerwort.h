#pragma once

#include <QString>
#include <QStringList>

// The developer word: given as the last command-line argument it runs the
// runtime in a window, beside other instances, with the desktop shell left
// running. It is a setting ("QLRT.ini" in the program folder, section
// "Runtime", key "Entwicklerwort"); without one the word is "Rerozo".
namespace qvx::rt::Entwicklerwort {

QString standard();
QString lesen();
// `argumente` without the program name: true when there is at least one and
// the last equals the word exactly.
bool gegeben(const QStringList &argumente, const QString &wort);

} // namespace qvx::rt::Entwicklerwort
