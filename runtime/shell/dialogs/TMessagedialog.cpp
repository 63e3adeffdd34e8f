#include "TMessagedialog.h"

namespace qvx::rt {

TMessagedialog::TMessagedialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("Messagedialog"));
}

} // namespace qvx::rt
