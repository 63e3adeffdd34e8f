#pragma once

#include <QImage>

namespace qvx::rt {

// The pictures of the user administration's buttons, drawn in white for the
// dialogs' dark buttons: a user with a plus (new), with a pencil (edit) and
// with a cross (delete).
namespace Benutzerbilder {

QImage neu();
QImage bearbeiten();
QImage loeschen();

} // namespace Benutzerbilder

} // namespace qvx::rt
