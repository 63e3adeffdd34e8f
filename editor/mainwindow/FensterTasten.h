#pragma once

#include <QObject>

class THauptFenster;

// The main window's key preview: every key pressed in one of its controls
// passes here before the control sees it. Enter opens the selected entry of
// the alarm, message, variable, text-list or picture page; Delete deletes
// the selected entries of those pages or the marked objects of the picture
// editor; Shift or Ctrl with an arrow key moves the marked objects of the
// open picture by one pixel or by the grid spacing. A key that one of these
// took goes no further.
class FensterTasten : public QObject {
    Q_OBJECT
public:
    explicit FensterTasten(THauptFenster &fenster);
    ~FensterTasten() override;

    // `key` is set to 0 when the key was taken. `empfaenger` is the control
    // the key is meant for: in a text field Enter and Delete stay with it.
    void FormKeyPress(int &key, const QObject *empfaenger = nullptr);
    // `wiederholt`: an auto-repeat of a held key, whose moves join the undo
    // step of the press that began them.
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift, bool wiederholt = false,
                     const QObject *empfaenger = nullptr);

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    bool textfeld(const QObject *empfaenger) const;
    // Shift or Ctrl with an arrow key on the picture editor page.
    bool pfeilSchritt(int key, Qt::KeyboardModifiers shift, bool wiederholt);
    bool loeschen();

    THauptFenster &m_fenster;
    bool m_schrittGemerkt = false;
};
