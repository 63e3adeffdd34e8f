#pragma once

#include "DialogKontext.h"
#include "TDialogRahmen.h"

class QLabel;

namespace qvx::rt {

// The runtime menu: user administration, date and time, language, program
// settings, back, leaving the runtime and shutting the panel down. The main
// block makes one instance at start (instance()); the log-on dialog shows one
// of its own.
class TEinstellungForm : public TDialogRahmen {
    Q_OBJECT
public:
    explicit TEinstellungForm(const DialogKontext &kontext);
    ~TEinstellungForm() override;

    // The instance of the main block; null when there is none.
    static TEinstellungForm *instance();

    QLabel *Label3;
    QLabel *Label1;
    TNewImageButton *ButtonBenutzer;
    TNewImageButton *ButtonDatum;
    TNewImageButton *ButtonSprache;
    TNewImageButton *ButtonEinstellung;
    TNewImageButton *ButtonZuruek;
    TNewImageButton *ButtonBeenden;
    TNewImageButton *ButtonShutDown;

    void ButtonBenutzerClick();
    void ButtonDatumClick();
    void ButtonSpracheClick();
    void ButtonEinstellungClick();
    void ButtonZuruekClick();
    void ButtonBeendenClick();
    void ButtonShutDownClick();

    // Leaving and shutting down, also reached without the menu (runtime
    // functions 9 and 10). Nothing happens unless the question is answered "Ja".
    static void verlassen(const DialogKontext &kontext);
    static void abschalten(const DialogKontext &kontext);

protected:
    void FormActivate() override;
    bool FormKeyDown(int taste) override;

private:
    void kleinerAufNiedrigerAnzeige();
    DialogKontext m_kontext;
};

} // namespace qvx::rt
