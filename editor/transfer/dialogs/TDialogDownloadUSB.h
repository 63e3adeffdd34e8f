#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class DownloadDialogKnoepfe;
class QComboBox;
class QLabel;
class QToolButton;

// The chosen stick folder: drive and "QZQL2005/".
struct tdownload_USBdialog_data {
    QString Verzeichnis;
};

// Choice of the USB stick a project goes to. The list offers the removable
// drives only, the stick of the last download (or the first) chosen; any
// folder may also be typed. OK is taken only for a drive holding the folder
// "QZQL2005", which the editor never creates.
class TDialogDownloadUSB : public QDialog {
    Q_OBJECT
public:
    explicit TDialogDownloadUSB(QWidget *parent = nullptr);

    tdownload_USBdialog_data USBdialog_data;

    QComboBox *ComboBox1;
    QLabel *Label1;
    QToolButton *OKButtom;
    QToolButton *AbbruchButtom;
    // The drive names the list shows.
    QStringList Laufwerke;

    // Drive type 2 (removable): adds those drives to the list; their number.
    // Type 3 (fixed) adds none.
    int GetLaufwerke(int typ);
    void OKButtomClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormActivate();
    void vorwaehlen();

    DownloadDialogKnoepfe *m_knoepfe;
};
