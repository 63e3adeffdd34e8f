#pragma once

#include "MsgInfo.h"

#include <QDialog>


class QHBoxLayout;
class QLabel;
class QToolButton;

// The editor's one modal message dialog. It sizes itself to its text, takes
// caption and button texts from the language file, shows one of three button
// sets and returns the button that closed it. Created once at start; while it
// exists it serves every show_msginfo of the editor.
class TMSGInfo : public QDialog {
    Q_OBJECT
public:
    explicit TMSGInfo(QWidget *hauptfenster = nullptr);
    ~TMSGInfo() override;

    // Shows `text` ("#" and CR start new lines) as kind `art` with button
    // set `knoepfe`; the button pressed, or the set's cancel or "no" answer
    // when the window system closes the dialog.
    backinfo show_msginfo(uint8_t art, uint8_t knoepfe, const QString &text);

    // The lines of a message text.
    static QStringList zeilen(const QString &text);

    // The button that closed the dialog last.
    backinfo aktion = j_bk;

    QToolButton *weiter = nullptr;
    QToolButton *abbruch = nullptr;
    QToolButton *Ja = nullptr;
    QToolButton *Ja_alle = nullptr;
    QToolButton *Nein = nullptr;
    QToolButton *nein_alle = nullptr;
    QLabel *Text = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    QToolButton *knopf(QHBoxLayout *reihe, const char *name, backinfo wert);
    bool gezeigt(const QToolButton *knopf) const;
    void druecken(backinfo wert);
    void zentrieren();

    QWidget *m_leiste = nullptr;
    MsgInfoHandler m_vorher;
};

// The instance created at start; none before and after.
extern TMSGInfo *MSGInfo;
