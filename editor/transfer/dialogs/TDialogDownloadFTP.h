#pragma once

#include <QDialog>

class DownloadDialogKnoepfe;
class QLabel;
class QLineEdit;
class QToolButton;

// The address of the terminal a project goes to by FTP. It comes from and
// goes back to the options' last address.
class TDialogDownloadFTP : public QDialog {
    Q_OBJECT
public:
    explicit TDialogDownloadFTP(QWidget *parent = nullptr);

    QLineEdit *IPAdresse;
    QLabel *Label1;
    QToolButton *OKButtom;
    QToolButton *AbbruchButtom;

    void OKButtomClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormActivate();

    DownloadDialogKnoepfe *m_knoepfe;
};
