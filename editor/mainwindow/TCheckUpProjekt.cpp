/*
 * Shows a project check's report in a dialog, where pruefen() runs the check itself and the begin,
 * line and end methods let a caller feed in a report of its own.
 */
#include "TCheckUpProjekt.h"

#include "tProjekt.h" // editor/model

#include <QPlainTextEdit>
#include <QVBoxLayout>

TCheckUpProjekt *CheckUpProjekt = nullptr;

TCheckUpProjekt::TCheckUpProjekt(QWidget *parent)
    : QDialog(parent)
    , Memo1(new QPlainTextEdit(this))
{
    setObjectName(QStringLiteral("CheckUpProjekt"));
    setWindowTitle(QStringLiteral("CheckUpProjekt"));
    setModal(false);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Memo1);
    resize(852, 412);
}

void TCheckUpProjekt::pruefungBeginnt()
{
    show();
    raise();
    Memo1->clear();
}

void TCheckUpProjekt::zeile(int32_t level, const QString &text)
{
    // A negative level counts as 0, since a QString cannot have a negative length; level 2 puts
    // two blanks before the text.
    Memo1->appendPlainText(QString(qsizetype(level > 0 ? level : 0), QLatin1Char(' ')) + text);
}

void TCheckUpProjekt::pruefungEndet(bool ok)
{
    if (ok)
        hide();
    else
        raise();
}

bool TCheckUpProjekt::pruefen(tProjekt &projekt)
{
    pruefungBeginnt();
    zeile(0, QStringLiteral("Starte überprüfung ..."));
    // The callback captures `this` and writes each reported line straight into the memo, between
    // the opening and closing lines.
    const bool ok = projekt.ValidCheck(0, [this](int32_t level, const QString &text) { zeile(level, text); });
    zeile(0, ok ? QStringLiteral("beendet ohne Fehler.") : QStringLiteral("beendet mit Fehler."));
    return ok;
}
