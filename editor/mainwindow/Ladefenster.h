#pragma once

#include "MsgInfo.h" // editor/model

#include <QDialog>

// A progress window of a load or import: frameless, on top of every window
// and centred on the main window. While a message of the editor shows, the
// window is hidden, so that nothing of QLE lies over the message or takes a
// click meant for it; it comes back once the message is closed.
class Ladefenster : public QDialog {
    Q_OBJECT
public:
    explicit Ladefenster(QWidget *hauptfenster);
    ~Ladefenster() override;
    Ladefenster(const Ladefenster &) = delete;
    Ladefenster &operator=(const Ladefenster &) = delete;

protected:
    // Centres the window on the main window.
    void zentrieren();

private:
    backinfo melden(uint8_t art, uint8_t knoepfe, const QString &text);

    MsgInfoHandler m_vorher;
};
