/*
 * Asks for port, speed and station address of a serial download. The constructor builds the
 * controls and probes the ports once; each showing then loads the texts and the three public
 * values into the controls. OK checks the station and writes the choice back, so the caller must
 * set the values before showing the dialog and read them after it was accepted.
 */
#include "TDialogDownloadCOM.h"

#include "DownloadDialogKnoepfe.h"
#include "MsgInfo.h"
#include "TCommPorts.h"
#include "tSprachObjekt.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QToolButton>

#include <fcntl.h>
#include <unistd.h>

namespace {

bool portOpens(int port)
{
    const QByteArray path = TCommPorts::devicePath(port).toLocal8Bit();
    // O_NONBLOCK keeps the open from waiting for a carrier signal, and O_NOCTTY keeps the port
    // from becoming the program's controlling terminal. The descriptor is closed at once, as only
    // the success of the open counts.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

QLabel *beschriftung(QWidget *parent, const char *name, QWidget *buddy)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(buddy);
    return label;
}

} // namespace

TDialogDownloadCOM::TDialogDownloadCOM(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), PortNummer(new QComboBox(this)),
      BaudRate(new QComboBox(this)), SlaveNummer(new QLineEdit(this)),
      m_knoepfe(new DownloadDialogKnoepfe(this, "AdvToolBarButton1", "AdvToolBarButton2", [this] { OKButtomClick(); })),
      m_portLabel(beschriftung(this, "PortNummerLabel", PortNummer)),
      m_speedLabel(beschriftung(this, "BaudRateLabel", BaudRate)),
      m_slaveLabel(beschriftung(this, "SlaveNummerLabel", SlaveNummer))
{
    setObjectName(QStringLiteral("TDialogDownloadCOM"));
    AdvToolBarButton1 = m_knoepfe->start();
    AdvToolBarButton2 = m_knoepfe->cancel();
    PortNummer->setObjectName(QStringLiteral("PortNummer"));
    BaudRate->setObjectName(QStringLiteral("BaudRate"));
    SlaveNummer->setObjectName(QStringLiteral("SlaveNummer"));
    SlaveNummer->setAlignment(Qt::AlignRight);
    // The validator only limits typing to five digits; an empty field or 300 still passes it, so
    // the range is checked on OK.
    SlaveNummer->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,5}")), SlaveNummer));
    // The order is part of the stored value: the speed number is the list index plus 1, so 6 means
    // index 5, 14400. Reordering the entries would change the meaning of stored numbers.
    BaudRate->addItems({"115200", "57600", "38400", "28800", "19200", "14400", "9600", "4800", "2400", "1200", "600", "300"});
    for (int port = 1; port <= 99; ++port) {
        if (portOpens(port))
            PortNummer->addItem(QStringLiteral("COM%1").arg(port));
    }

    auto *layout = new QGridLayout(this);
    layout->addWidget(AdvToolBarButton1, 0, 0);
    layout->addWidget(AdvToolBarButton2, 0, 1);
    const std::pair<QLabel *, QWidget *> rows[] = {
        {m_portLabel, PortNummer}, {m_speedLabel, BaudRate}, {m_slaveLabel, SlaveNummer}};
    int row = 1;
    for (const auto &[label, field] : rows) {
        layout->addWidget(label, row, 0, 1, 2);
        layout->addWidget(field, row++, 2);
    }
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Must follow the creation of all controls, since only those present now get the key filter.
    m_knoepfe->tastenVorschau();
}

void TDialogDownloadCOM::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example when a window is restored;
    // loading the values again then would discard what the user has entered.
    if (!event->spontaneous())
        FormActivate();
}

void TDialogDownloadCOM::FormActivate()
{
    using namespace SprachTexte;
    setToolTip(tSprachObjekt::getsprachtext(COMDialog::Hint));
    setWindowTitle(tSprachObjekt::getsprachtext(COMDialog::Caption));
    m_knoepfe->texteSetzen(Buttons::CCOMStartButton, Buttons::HCOMStartButton);
    PortNummer->setToolTip(tSprachObjekt::getsprachtext(COMDialog::HPortNum));
    m_portLabel->setText(tSprachObjekt::getsprachtext(COMDialog::CPortNum));
    BaudRate->setToolTip(tSprachObjekt::getsprachtext(COMDialog::HSpeed));
    m_speedLabel->setText(tSprachObjekt::getsprachtext(COMDialog::CSpeed));
    SlaveNummer->setToolTip(tSprachObjekt::getsprachtext(COMDialog::HSlavenum));
    m_slaveLabel->setText(tSprachObjekt::getsprachtext(COMDialog::CSlavenum));

    SlaveNummer->setText(QString::number(Station));
    if (Geschwindigkeit >= 1 && Geschwindigkeit <= BaudRate->count())
        BaudRate->setCurrentIndex(Geschwindigkeit - 1);
    // The second port is only a fallback; the caller's port replaces it below when it is in the
    // list.
    if (PortNummer->count() > 1)
        PortNummer->setCurrentIndex(1);
    const int eigener = PortNummer->findText(QStringLiteral("COM%1").arg(Port));
    if (eigener >= 0)
        PortNummer->setCurrentIndex(eigener);
}

void TDialogDownloadCOM::OKButtomClick()
{
    bool ok = false;
    const int station = SlaveNummer->text().trimmed().toInt(&ok);
    if (!ok || station < 1 || station > 255) {
        show_msginfo(MsgFehler, KnoepfeWeiter, tSprachObjekt::getsprachtext(SprachTexte::COMDialog::ESlavenum));
        // The rejected text gives way to the station the dialog was opened with, and the dialog
        // stays open. Nothing has been stored at this point.
        SlaveNummer->setText(QString::number(Station));
        SlaveNummer->setFocus();
        return;
    }
    // Without a port to choose the stored one stays.
    if (PortNummer->currentIndex() >= 0)
        Port = PortNummer->currentText().mid(3).toInt();
    Geschwindigkeit = BaudRate->currentIndex() + 1;
    Station = uint8_t(station);
    accept();
}
