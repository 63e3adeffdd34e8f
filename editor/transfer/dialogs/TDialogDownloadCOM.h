#pragma once

#include <QDialog>

#include <cstdint>

class DownloadDialogKnoepfe;
class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;

// Port, speed and station address of a serial download. The caller sets
// the three values before showing it; after OK they hold the choice.
class TDialogDownloadCOM : public QDialog {
    Q_OBJECT
public:
    // FormCreate: the list of ports that can be opened.
    explicit TDialogDownloadCOM(QWidget *parent = nullptr);

    int Port = 1;
    int Geschwindigkeit = 6;  // speed number: 1 = 115200 Bd ... 12 = 300 Bd
    uint8_t Station = 1;

    QComboBox *PortNummer;
    QComboBox *BaudRate;
    QLineEdit *SlaveNummer;
    QToolButton *AdvToolBarButton1;
    QToolButton *AdvToolBarButton2;

    void OKButtomClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormActivate();

    DownloadDialogKnoepfe *m_knoepfe;
    QLabel *m_portLabel;
    QLabel *m_speedLabel;
    QLabel *m_slaveLabel;
};
