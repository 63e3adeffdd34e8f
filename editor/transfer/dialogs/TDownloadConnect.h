#pragma once

#include "DownloadProgress.h"
#include "DownloadProtocol.h"
#include "DownloadScript.h"

#include <QDialog>

#include <functional>

class QLabel;
class QProgressBar;

// The transfer's progress window: one instance for the editor's whole run,
// hidden between downloads. It carries the serial download engine and shows
// what the engine and the download commands report.
class TDownloadConnect : public QDialog, public DownloadProgress {
    Q_OBJECT
public:
    // FormCreate: file gauge at 0, engine initialised, window hidden.
    explicit TDownloadConnect(QWidget *parent = nullptr);
    ~TDownloadConnect() override;

    QLabel *GesammtLabel;
    QProgressBar *bearbeitet;
    QLabel *befehllabel;
    QProgressBar *statusbar;

    DownloadProtocol protocol;
    DownloadScript script;
    // Bytes the terminal acknowledged in a serial download.
    int32_t gesamtsumme() const { return protocol.gesamtsumme; }
    TComm *comm1() const { return script.comm1(); }

    // Where status lines go (the main window's status bar); none by default.
    std::function<void(const QString &)> Statusanzeige;

    void setprogresstext(bool wo, const QString &st) override;
    void fileProgress(int64_t position, int64_t size) override;
    void totalMaximum(int64_t bytes) override;
    void totalProgress(int64_t bytes) override;
    void statusText(const QString &text) override;
    bool repeatFailedFile(const QString &file) override;
    void nameTooLong(const QString &file) override;
    void busy(bool on) override;
    void idle() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // FormActivate: texts from the language file, abort flag cleared.
    void FormActivate();

    int64_t m_totalScale = 1;
    bool m_cursor = false;
};
