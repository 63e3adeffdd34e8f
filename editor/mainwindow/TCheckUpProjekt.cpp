#include "TCheckUpProjekt.h"

TCheckUpProjekt *CheckUpProjekt = nullptr;

TCheckUpProjekt::TCheckUpProjekt(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CheckUpProjekt"));
}
