/*
 * Lets the user pick the language from the files found in the program folder. The constructor
 * reads the list once; showEvent selects the row that fits Sprache, and a choice by the user
 * writes the new code to Sprache at once. Rows of ComboBox1 and entries of Codes correspond by
 * index.
 */
#include "TDialogOptionenProgramm.h"

#include "toptionen.h"
#include "tSprachObjekt.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TDialogOptionenProgramm::TDialogOptionenProgramm(QWidget *parent, const QString &programmordner)
    : tSatzDialog(parent, "OKButton", "CancelButton"), LabelSprache(new QLabel(QStringLiteral("Sprache"), this)),
      ComboBox1(new QComboBox(this))
{
    setObjectName(QStringLiteral("DialogOptionenProgramm"));
    LabelSprache->setObjectName(QStringLiteral("LabelSprache"));
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(LabelSprache);
    zeile->addWidget(ComboBox1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(werkzeugleiste());
    layout->addLayout(zeile);
    layout->addStretch();
    sprachenLesen(programmordner.isEmpty() ? optionen.programpfad : programmordner);
    // activated is sent only for a choice by the user, so setCurrentIndex in showEvent cannot
    // change Sprache.
    connect(ComboBox1, &QComboBox::activated, this, [this](int i) {
        if (i >= 0 && i < Codes.size())
            Sprache = Codes[i];
    });
}

// Adds row and code together, which keeps both lists in step; a file that cannot be opened adds
// neither.
void TDialogOptionenProgramm::sprachenLesen(const QString &programmordner)
{
    const QDir system(QDir(programmordner).filePath(QStringLiteral("system")));
    // "*.BLF" without regard to case; folders are left out.
    const QFileInfoList alle = system.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo &info : alle) {
        if (!info.fileName().endsWith(QStringLiteral(".blf"), Qt::CaseInsensitive))
            continue;
        QFile datei(info.filePath());
        if (!datei.open(QIODevice::ReadOnly))
            continue;
        // Reads at most 4096 bytes, so a file without line breaks is not loaded whole.
        QString erste = QString::fromUtf8(datei.readLine(4096)).trimmed();
        // A byte order mark is not white space, so trimmed() would leave it in the displayed name.
        if (erste.startsWith(QChar(0xFEFF)))
            erste.remove(0, 1);
        ComboBox1->addItem(erste);
        // Cut at the first dot, not the last: "abc.x.blf" gives "abc".
        Codes << info.fileName().section(u'.', 0, 0);
    }
}

void TDialogOptionenProgramm::showEvent(QShowEvent *event)
{
    using namespace SprachTexte;
    setToolTip(text(DialogProgOption::Hint));
    setWindowTitle(text(DialogProgOption::Caption));
    ComboBox1->setToolTip(text(DialogProgOption::HSprache));
    LabelSprache->setText(text(DialogProgOption::CSprache));
    knopfTexte();
    // An unknown code gives -1: the box shows no choice and Sprache stays until the user picks
    // one. If two files share a code, the last one is selected.
    const int zeile = int(Codes.lastIndexOf(Sprache));
    ComboBox1->setCurrentIndex(zeile);
    tSatzDialog::showEvent(event);
}
