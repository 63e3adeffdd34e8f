#include "TEinstellungForm.h"

namespace qvx::rt {

TEinstellungForm::TEinstellungForm(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("EinstellungForm"));
}

} // namespace qvx::rt
