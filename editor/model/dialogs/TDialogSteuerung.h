#pragma once

#include "DialogHilfen.h"

#include <QDialog>
#include <QString>

#include <cstdint>

class QGroupBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class tSteuerung;
class TDialogSPSParameter;

// The coupling the dialog works on: the caller sets it to the project's
// coupling before the dialog opens; after OK it is the chosen coupling,
// holding the connection values set in the dialog.
extern tSteuerung *AktSteuerung;

// Choice of the project's coupling (driver) among the workspace's couplings,
// with its preview picture and information lines, and the connection values
// through TDialogSPSParameter. The values travel with the user from driver to
// driver; they reach the chosen coupling, and AktSteuerung changes, only on OK.
class TDialogSteuerung : public QDialog {
    Q_OBJECT
public:
    explicit TDialogSteuerung(QWidget *parent = nullptr);

    // The connection values being edited, taken from AktSteuerung when the
    // dialog is shown.
    QString lSPSKennung;
    QString lComPort;
    QString lBaudrate;
    QString lDatenbits;
    QString lStoppbits;
    uint16_t lParity = 0;
    uint16_t lProtokolltimeout = 0;
    uint16_t lZeichentimeout = 0;
    uint16_t lStationsnummer = 0;
    bool lChangeByteInWord = false;
    bool lChangeWordInLong = false;
    QString lIPAdresse;
    QString lIPPort;
    uint16_t lVisibleStates = 0;
    // The project's flag "In Runtime nicht änderbar"; set by the caller
    // before the dialog is shown, read after OK.
    bool Portsettingsfixed = false;

    QListWidget *ListBox1;
    QLabel *Image2;
    QPlainTextEdit *Memo1;
    QPushButton *BitBtn1;
    QGroupBox *GroupConnect;
    QGroupBox *GroupVorschau;
    QGroupBox *GroupInfo;
    DialogKnoepfe Knoepfe;

    // The coupling the list shows chosen; nullptr without one.
    tSteuerung *Auswahl() const { return m_auswahl; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void aktivieren();
    void werteLesen(const tSteuerung &steuerung);
    void werteSchreiben(tSteuerung &steuerung) const;
    void zeigen(int zeile);
    void parameter();
    void uebernehmen();

    tSteuerung *m_auswahl = nullptr;
    bool m_gelesen = false;
    QString m_aktKennung;              // the coupling the dialog was opened on
    bool m_aktChangeByteInWord = false; // and its byte order
    bool m_byteFolgeGesetzt = false;   // the user set the byte order in the parameters
};
