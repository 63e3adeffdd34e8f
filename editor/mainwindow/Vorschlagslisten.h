#pragma once

#include <QObject>

class QFileDialog;
class QWidget;

// Keeps the suggestion lists of the file dialogs (the lists of matching
// names that open under a typed file name) from outliving their dialog: when
// a file dialog closes, its lists close with it, and a list that opens while
// its dialog is not shown (its folder finished loading late) is closed again.
// Left open, such a list stays on the screen and takes the next click, meant
// for the message that follows. Watches every file dialog of the program
// while it exists.
class Vorschlagslisten : public QObject {
    Q_OBJECT
public:
    Vorschlagslisten();
    ~Vorschlagslisten() override;
    Vorschlagslisten(const Vorschlagslisten &) = delete;
    Vorschlagslisten &operator=(const Vorschlagslisten &) = delete;

protected:
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;

private:
    static void schliessen(const QFileDialog &dialog);
    static void spaeteListe(QWidget *liste);
};
