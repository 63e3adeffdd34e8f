#pragma once

#include "SystemClock.h"
#include "TDialogRahmen.h"

class QDateEdit;
class QDateTime;
class QLabel;
class QTimeEdit;

namespace qvx::rt {

// Sets the panel's clock to a chosen date and time (whole seconds). A clock
// that refuses is reported in an error box and the dialog stays open.
class TZeitDatum : public TDialogRahmen {
    Q_OBJECT
public:
    TZeitDatum(QWidget *hauptform, const tSprache *sprache, tUserList *benutzer);

    // Sets the local time through the platform's clock; false with the reason.
    static bool SetSystemClock(const QDateTime &zeit, ClockError *fehler);
    // The moment the pickers show, milliseconds 0.
    QDateTime gewaehlt() const;

    QDateEdit *DatePicker;
    QTimeEdit *TimePicker;
    QLabel *spindateLabel;
    QLabel *spintimeLabel;
    TNewImageButton *OK_Button;
    TNewImageButton *Cancel_Button;

protected:
    void FormActivate() override;

private:
    void OK_ButtonClick();
};

} // namespace qvx::rt
