#pragma once

#include <QList>
#include <QString>

// The desktop fonts the programs name, mapped once at start to free fonts
// that Debian packages (metric-compatible where such a font exists).
namespace qvx::FontSubstitution {

struct Row {
    QString family;      // as the programs name it
    QString replacement; // the free font that stands in
};

// The one table for editor, runtime and installer.
QList<Row> table();
// Enters every row with QFont::insertSubstitution; call after the
// application object exists.
void install();

} // namespace qvx::FontSubstitution
