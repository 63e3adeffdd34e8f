#pragma once

#include <QWidget>

class QLabel;
class QTimer;

// The start window, which also serves as the about window: a borderless
// picture with product name, version and copyright. It closes itself after
// 4 s, on a click on the picture, on Esc or Enter, or when a modal dialog
// opens (staying on top, it would hide that dialog).
class TFirstQVXWin : public QWidget {
    Q_OBJECT
public:
    explicit TFirstQVXWin(QWidget *hauptfenster = nullptr);

    QLabel *Image1;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *Label3;
    QTimer *Timer2;

    // Product name (ending with a blank), version and copyright of this program.
    static void versionsinfo_setzen();

protected:
    bool event(QEvent *ereignis) override;
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    void FormActivate();
    void schliessen();
};
