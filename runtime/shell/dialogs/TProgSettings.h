#pragma once

#include "DialogKontext.h"
#include "TDialogRahmen.h"

#include <QStringList>

#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace qvx::rt {

// The runtime settings on three pages (PLC connection, barcode scanner,
// runtime options). OK stores them, switches the debug panel, sets the PLC
// driver up anew and reopens the scanner port; Cancel changes nothing.
class TProgSettings : public TDialogRahmen {
    Q_OBJECT
public:
    explicit TProgSettings(const DialogKontext &kontext);
    ~TProgSettings() override;

    // "COM"n for every port 1..256 whose device opens for reading (without
    // blocking and without touching its lines).
    static QStringList vorhandenePorts();

    QWidget *PnlProcess;
    QWidget *PnlBarcode;
    QWidget *PnlSettings;
    TNewImageButton *ImageButton1;
    TNewImageButton *ImageButton2;
    TNewImageButton *ImageButton3;
    TNewImageButton *OK_Button;
    TNewImageButton *Cancel_Button;
    QLabel *Label2, *Label9, *Label11, *Label20;

    QComboBox *comboport, *ComboBaud, *ComboData, *ComboStopp, *ComboParity, *ComboPTO, *ComboZTO;
    QLineEdit *Slavenum, *IP_Nummer, *IP_Port;
    QComboBox *ComboBIW, *ComboWID, *AdvComboBox1, *SingleWordAlignCombo;
    QComboBox *COM2Port, *COM2Baud, *COM2Data, *COM2Stop, *COM2Parity;
    QComboBox *backlightmanager, *BacklightTime, *TouchModeCombo, *KeyBoardEmulCombo, *OnScreenCombo, *ScaleCombo,
        *SchemeCombo;
    QCheckBox *CheckDebug, *CheckAlarmIndikator, *CheckAlarmHistory, *CheckLogFlow, *CheckLogKey,
        *CheckLogDriverErr;

    void ImageButton1Click();
    void ImageButton2Click();
    void ImageButton3Click();
    void BUT_OKClick();

    // The label of a control of the pages (its row), null when it has none.
    QLabel *beschriftung(QWidget *control) const;

protected:
    void FormActivate() override;
    bool FormKeyDown(int taste) override;
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    struct Zeile {
        QLabel *label;
        QWidget *control;
        int vonId, bisId;
    };
    QComboBox *liste(const char *name, QWidget *seite, const QStringList &eintraege = {});
    QLineEdit *feld(const char *name, QWidget *seite);
    QCheckBox *haken(const char *name, QWidget *seite);
    void zeileAnlegen(QWidget *control, const char *label, int vonId, int bisId);
    void festeZeile(QWidget *control, const char *label, const QString &text);
    void seitenMessen(const QSize &anzeige);
    int abstand(int oben, int anzahl) const;
    void platzieren(QLabel *label, QWidget *control, int y, int hoehe) const;
    void festeSeitenStapeln();
    void zeilenStapeln();
    void beschriften();
    void werteZeigen();
    void seite(QWidget *gezeigt);

    DialogKontext m_kontext;
    std::vector<Zeile> m_zeilen;  // the PLC page's rows, shown by driver id
    std::vector<Zeile> m_feste;   // the scanner and runtime pages' rows
    QSize m_seite;
    std::vector<std::pair<QWidget *, QLabel *>> m_labels;
};

} // namespace qvx::rt
