#include "TCheckUpProjekt.h"

#include <QPlainTextEdit>
#include <QVBoxLayout>

TCheckUpProjekt *CheckUpProjekt = nullptr;

TCheckUpProjekt::TCheckUpProjekt(QWidget *parent)
    : QDialog(parent)
    , Memo1(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("CheckUpProjekt"));
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    resize(520, 360);
}

void TCheckUpProjekt::pruefungBeginnt()
{
    Memo1->clear();
    show();
}

void TCheckUpProjekt::zeile(int32_t level, const QString &text)
{
    Memo1->appendPlainText(QString(int(level > 0 ? level : 0) * 2, QLatin1Char(' ')) + text);
}

void TCheckUpProjekt::pruefungEndet(bool ok)
{
    if (ok)
        hide();
    else
        raise();
}
