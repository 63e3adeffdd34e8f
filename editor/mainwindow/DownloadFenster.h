#pragma once

#include <QDialog>

// Stands in for the transfer progress window until the transfer library
// provides it: created once at start, shown by nothing.
class DownloadFenster : public QDialog {
    Q_OBJECT
public:
    explicit DownloadFenster(QWidget *parent = nullptr);
};

extern DownloadFenster *DownloadConnect;
