/*
 * Asks for the FTP address of a download, with the global options as the only store for it.
 * Showing the dialog copies the last address into the field, and OK copies the field back before
 * accepting. Cancel leaves the options as they were, so the next showing offers the old address
 * again.
 */
#include "TDialogDownloadFTP.h"

#include "DownloadDialogKnoepfe.h"
#include "tSprachObjekt.h"
#include "toptionen.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QToolButton>

TDialogDownloadFTP::TDialogDownloadFTP(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), IPAdresse(new QLineEdit(this)),
      Label1(new QLabel(this)),
      m_knoepfe(new DownloadDialogKnoepfe(this, "OKButtom", "AbbruchButtom", [this] { OKButtomClick(); }))
{
    setObjectName(QStringLiteral("TDialogDownloadFTP"));
    OKButtom = m_knoepfe->start();
    AbbruchButtom = m_knoepfe->cancel();
    IPAdresse->setObjectName(QStringLiteral("IPAdresse"));
    IPAdresse->setMinimumWidth(260);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(IPAdresse);

    auto *layout = new QGridLayout(this);
    layout->addWidget(OKButtom, 0, 0);
    layout->addWidget(AbbruchButtom, 0, 1);
    layout->addWidget(Label1, 1, 0, 1, 3);
    layout->addWidget(IPAdresse, 2, 0, 1, 3);
    layout->setColumnStretch(2, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TDialogDownloadFTP::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Only a show by the program reloads the field; a restore by the window system must keep a
    // half-typed address.
    if (!event->spontaneous())
        FormActivate();
}

void TDialogDownloadFTP::FormActivate()
{
    using namespace SprachTexte;
    setToolTip(tSprachObjekt::getsprachtext(FTPDialog::Hint));
    setWindowTitle(tSprachObjekt::getsprachtext(FTPDialog::Caption));
    Label1->setText(tSprachObjekt::getsprachtext(FTPDialog::CIPAddress));
    IPAdresse->setToolTip(tSprachObjekt::getsprachtext(FTPDialog::HIPAddress));
    m_knoepfe->texteSetzen(Buttons::CFTPStartButton, Buttons::HFTPStartButton);
    IPAdresse->setText(optionen.lastusedFTP_IP);
}

void TDialogDownloadFTP::OKButtomClick()
{
    // The text is stored as typed, without a check of its form. It has to be stored before accept,
    // because the caller reads the address from the options once the dialog has closed.
    optionen.lastusedFTP_IP = IPAdresse->text();
    accept();
}
