/*
 * Lets the user pick or type the drive for a USB download and turns it into the stick folder. Each
 * showing rebuilds the drive list and preselects an entry from the folder the caller passed in. OK
 * resolves the text through UsbTransfer::stickFolder and closes the dialog only when a folder
 * comes back, so an accepted dialog holds a non-empty path.
 */
#include "TDialogDownloadUSB.h"

#include "DownloadDialogKnoepfe.h"
#include "Drives.h"
#include "MsgInfo.h"
#include "UsbTransfer.h"
#include "tSprachObjekt.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>

#include <algorithm>

TDialogDownloadUSB::TDialogDownloadUSB(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), ComboBox1(new QComboBox(this)),
      Label1(new QLabel(this)),
      m_knoepfe(new DownloadDialogKnoepfe(this, "OKButtom", "AbbruchButtom", [this] { OKButtomClick(); }))
{
    setObjectName(QStringLiteral("TDialogDownloadUSB"));
    OKButtom = m_knoepfe->start();
    AbbruchButtom = m_knoepfe->cancel();
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setEditable(true);
    // Typed folders are not added to the list, so its entries keep the same positions as those in
    // Laufwerke, which the preselection relies on.
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setMinimumWidth(260);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(ComboBox1);

    auto *layout = new QGridLayout(this);
    layout->addWidget(OKButtom, 0, 0);
    layout->addWidget(AbbruchButtom, 0, 1);
    layout->addWidget(Label1, 1, 0, 1, 3);
    layout->addWidget(ComboBox1, 2, 0, 1, 3);
    layout->setColumnStretch(2, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    m_knoepfe->tastenVorschau();
}

void TDialogDownloadUSB::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void TDialogDownloadUSB::FormActivate()
{
    using namespace SprachTexte;
    setToolTip(tSprachObjekt::getsprachtext(USBDialog::Hint));
    setWindowTitle(tSprachObjekt::getsprachtext(USBDialog::Caption));
    Label1->setText(tSprachObjekt::getsprachtext(USBDialog::CCombo1));
    ComboBox1->setToolTip(tSprachObjekt::getsprachtext(USBDialog::HCombo1));
    m_knoepfe->texteSetzen(Buttons::CUSBStartButton, Buttons::HUSBStartButton);
    // Both lists are emptied together, since GetLaufwerke appends to each and a second showing
    // would otherwise offer every drive twice.
    ComboBox1->clear();
    Laufwerke.clear();
    GetLaufwerke(2);
    GetLaufwerke(3);
    vorwaehlen();
}

int TDialogDownloadUSB::GetLaufwerke(int typ)
{
    // Fixed drives are never offered: a download there is a download to the
    // wrong place.
    const QStringList drives = typ == 2 ? qvx::Drives::removable() : QStringList();
    Laufwerke << drives;
    ComboBox1->addItems(drives);
    return int(drives.size());
}

void TDialogDownloadUSB::vorwaehlen()
{
    // The stick of the last download when it is there again, else the first.
    const QString letzter = QDir::cleanPath(USBdialog_data.Verzeichnis + QStringLiteral("/.."));
    const qsizetype index = USBdialog_data.Verzeichnis.isEmpty() ? -1 : Laufwerke.indexOf(letzter);
    // A drive that is not found gives -1, raised to 0 for the first entry; with no drives the
    // index stays -1.
    ComboBox1->setCurrentIndex(Laufwerke.isEmpty() ? -1 : int(std::max<qsizetype>(index, 0)));
    if (Laufwerke.isEmpty())
        ComboBox1->setEditText(QString());
}

void TDialogDownloadUSB::OKButtomClick()
{
    QString error;
    // Reads the text rather than the selected entry, so typed folders count too. An empty result
    // without a message means that no stick folder was found, and the general drive error is shown
    // instead.
    const QString folder = UsbTransfer::stickFolder(ComboBox1->currentText(), &error);
    if (folder.isEmpty()) {
        show_msginfo(MsgFehler, KnoepfeWeiter,
                     error.isEmpty() ? tSprachObjekt::getsprachtext(SprachTexte::USBDialog::ELaufwerk) : error);
        return;
    }
    USBdialog_data.Verzeichnis = folder;
    accept();
}
