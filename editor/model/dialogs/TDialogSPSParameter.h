#pragma once

#include "DialogHilfen.h"

#include <QDialog>
#include <QString>

#include <array>
#include <cstdint>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

// The connection values of a coupling. The caller fills the fields, sets
// VisibleStates to the values the driver has and shows the dialog; after OK
// the fields hold what the user chose. Only the controls of the visible values
// are shown, stacked 40 pixels apart below the check box.
class TDialogSPSParameter : public QDialog {
    Q_OBJECT
public:
    explicit TDialogSPSParameter(QWidget *parent = nullptr);

    bool SettingsFixiert = false;
    QString ComPort;
    QString Baudrate;
    QString Datenbits;
    QString Stoppbits;
    uint16_t Paritaet = 0;
    uint16_t ProtokollTimeout = 0;
    uint16_t ZeichenTimeout = 0;
    uint16_t Stationsnummer = 0;
    QString IPAdresse;
    QString IPPort;
    bool ChangeBytes = false;
    bool ChangeWords = false;
    // Bit 0 port, 1 baud rate, 2 data bits, 3 stop bits, 4 parity, 5 protocol
    // time-out, 6 character time-out, 7 station number, 8 byte order, 9 word
    // order, 10 IP address, 11 IP port.
    uint16_t VisibleStates = 0;

    QCheckBox *PortSettingFixiert;
    QComboBox *comboport;
    QComboBox *ComboBaud;
    QComboBox *ComboData;
    QComboBox *ComboStopp;
    QComboBox *ComboParity;
    QComboBox *ComboPTO;
    QComboBox *ComboZTO;
    QLineEdit *Slavenum;
    QComboBox *ComboBIW;
    QComboBox *ComboWID;
    QLineEdit *IP_Nummer;
    QLineEdit *IP_Port;
    QWidget *Panel;
    DialogKnoepfe Knoepfe;

    // The control of visibility bit `bit` and its label.
    QWidget *steuerelement(int bit) const { return m_elemente[size_t(bit)]; }
    QLabel *beschriftung(int bit) const { return m_beschriftungen[size_t(bit)]; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void aktivieren();
    void texteSetzen();
    void anordnen();
    void wertZeigen(int bit);
    bool pruefen();
    void uebernehmen();

    std::array<QWidget *, 12> m_elemente{};
    std::array<QLabel *, 12> m_beschriftungen{};
};
