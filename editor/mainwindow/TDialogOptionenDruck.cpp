/*
 * Builds the dialog in which the user picks the parts of a printout. The constructor makes a bar
 * with the two closing buttons and one row of radio buttons per section, and the click slots
 * switch the picture number box on or off. Nothing is printed or stored here: the choice stays in
 * the public buttons and in cbImgNr, for the caller to read once exec() has returned Accepted.
 */
#include "TDialogOptionenDruck.h"

#include "Knopfleiste.h" // editor/model/dialogs

#include "ColorValue.h" // platform

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TDialogOptionenDruck::TDialogOptionenDruck(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("DialogOptionenDruck"));
    formSetzen(*this, QStringLiteral(" Druckumfang "), QSize(416, 304));

    auto *leiste = new Knopfleiste(this);
    btnOk = new QPushButton(QStringLiteral("Übernehmen"), leiste);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancel = new QPushButton(QStringLiteral("Abbruch"), leiste);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    leiste->addWidget(btnOk);
    leiste->addWidget(btnCancel);

    rbPrjJa = knopf("rbPrjJa", QStringLiteral("Ja"));
    rbPrjNein = knopf("rbPrjNein", QStringLiteral("Nein"));
    rbAlle = knopf("rbAlle", QStringLiteral("Alle"));
    rbAuswahl = knopf("rbAuswahl", QStringLiteral("Auswahl"));
    rbKeines = knopf("rbKeines", QStringLiteral("Keines"));
    cbImgNr = new QComboBox(this);
    cbImgNr->setObjectName(QStringLiteral("cbImgNr"));
    rbAlarmJa = knopf("rbAlarmJa", QStringLiteral("Ja"));
    rbAlarmNein = knopf("rbAlarmNein", QStringLiteral("Nein"));
    rbVarJa = knopf("rbVarJa", QStringLiteral("Ja"));
    rbVarNein = knopf("rbVarNein", QStringLiteral("Nein"));
    rbTextJa = knopf("rbTextJa", QStringLiteral("Ja"));
    rbTextNein = knopf("rbTextNein", QStringLiteral("Nein"));

    auto *raster = new QGridLayout;
    raster->setHorizontalSpacing(16);
    raster->setVerticalSpacing(12);
    // All radio buttons are children of the dialog, and Qt treats sibling radio buttons as one
    // exclusive set. The QButtonGroup limits that to the row, so the sections can be answered
    // independently. The title takes column 0 and the buttons follow from column 1: Alle lands in
    // 1, Auswahl in 2, Keines in 3. The list must not be empty, since its first button becomes the
    // buddy that the title's Alt key reaches.
    const auto reihe = [&](int zeile, const QString &titel, std::initializer_list<QRadioButton *> knoepfe) {
        auto *label = new QLabel(titel, this);
        label->setBuddy(*knoepfe.begin());
        raster->addWidget(label, zeile, 0);
        auto *gruppe = new QButtonGroup(this);
        int spalte = 1;
        for (QRadioButton *k : knoepfe) {
            gruppe->addButton(k);
            raster->addWidget(k, zeile, spalte++);
        }
    };
    reihe(0, QStringLiteral("&Projektinfo:"), {rbPrjJa, rbPrjNein});
    reihe(1, QStringLiteral("&Bilder:"), {rbAlle, rbAuswahl, rbKeines});
    auto *nummer = new QLabel(QStringLiteral("Bild&nummer:"), this);
    nummer->setBuddy(cbImgNr);
    // Spans columns 1 and 2, so that the number box comes to stand in column 3 below Keines.
    raster->addWidget(nummer, 2, 1, 1, 2, Qt::AlignRight);
    raster->addWidget(cbImgNr, 2, 3);
    reihe(3, QStringLiteral("&Alarme:"), {rbAlarmJa, rbAlarmNein});
    reihe(4, QStringLiteral("&Variablenliste:"), {rbVarJa, rbVarNein});
    reihe(5, QStringLiteral("&Textlisten:"), {rbTextJa, rbTextNein});
    // The empty column 4 takes the surplus width, which keeps the buttons close to their titles.
    raster->setColumnStretch(4, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(leiste);
    layout->addSpacing(8);
    layout->addLayout(raster);
    layout->addStretch();

    // Starts with all sections chosen. The five buttons belong to different groups, so checking
    // one does not clear another.
    for (QRadioButton *ja : {rbPrjJa, rbAlle, rbAlarmJa, rbVarJa, rbTextJa})
        ja->setChecked(true);
    cbImgNr->setEnabled(true);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // clicked() is not emitted by setChecked(), so code that presets the picture choice must also
    // set the enabled state of cbImgNr.
    connect(rbAuswahl, &QRadioButton::clicked, this, &TDialogOptionenDruck::rbAuswahlClick);
    connect(rbAlle, &QRadioButton::clicked, this, &TDialogOptionenDruck::rbAlleClick);
    connect(rbKeines, &QRadioButton::clicked, this, &TDialogOptionenDruck::rbAlleClick);
}

void TDialogOptionenDruck::formSetzen(QDialog &dialog, const QString &titel, QSize groesse)
{
    dialog.setWindowTitle(titel);
    // Changes a copy of the palette in the window colour alone; the other colours stay as the
    // dialog had them.
    QPalette farben = dialog.palette();
    farben.setColor(QPalette::Window, qvx::ColorValue::toQColor(0xFFF5EC));
    dialog.setPalette(farben);
    dialog.setAutoFillBackground(true);
    dialog.resize(groesse);
}

QRadioButton *TDialogOptionenDruck::knopf(const char *name, const QString &text)
{
    auto *k = new QRadioButton(text, this);
    k->setObjectName(QString::fromLatin1(name));
    return k;
}

void TDialogOptionenDruck::rbAuswahlClick()
{
    cbImgNr->setEnabled(true);
}

// Serves rbAlle and rbKeines alike, since neither needs a picture number.
void TDialogOptionenDruck::rbAlleClick()
{
    cbImgNr->setEnabled(false);
}
