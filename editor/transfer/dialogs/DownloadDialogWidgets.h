#pragma once

#include "DownloadDialogs.h"

class QWidget;

// The download dialogs as windows: each question shows its dialog modally
// over `parent`.
class DownloadDialogWidgets : public DownloadDialogs {
public:
    explicit DownloadDialogWidgets(QWidget *parent = nullptr) : m_parent(parent) {}

    bool chooseStick(QString &verzeichnis) override;
    bool chooseFtpAddress(QString &address) override;
    bool chooseSerial(int &port, int &speed, uint8_t &station) override;

private:
    QWidget *m_parent;
};
