#pragma once

#include "Ladefenster.h"

class QLabel;
class QProgressBar;
struct ImportFortschritt;

// The progress window of the binary project import: one gauge for the whole
// import and one for its current part, each with its percentage and what is
// being read. A gauge is redrawn only when its whole percentage changes.
class TFortschritt1 : public Ladefenster {
    Q_OBJECT
public:
    explicit TFortschritt1(QWidget *hauptfenster);

    QProgressBar *ProjektBar;
    QProgressBar *TeilBar;
    QLabel *Label1;
    QLabel *Label2;
    QLabel *projekt_prozent;
    QLabel *Teil_Prozent;

    void show_importfortschritt(qint64 min, qint64 max, qint64 position, const QString &teiltext,
                                const QString &kopftext, qint64 teilposition, qint64 teilmax, qint64 teilmin);
    void show_importfortschritt(const ImportFortschritt &f);

protected:
    void showEvent(QShowEvent *event) override;

private:
    // Sets gauge, label and percentage when the whole percentage changed.
    static void anzeigen(QProgressBar *balken, QLabel *text, QLabel *prozent, double anteil, const QString &beschriftung);
};
