/*
 * Lets the user pick a date and a time and hands both to the system clock. The constructor builds
 * the widgets and their wiring but leaves labels, captions and picker values open; FormActivate
 * fills them in the current language and with the present moment. OK reads the pickers through
 * gewaehlt() and ends with mrOk only once the clock has accepted the value, while Cancel rejects
 * without touching it.
 */
#include "TZeitDatum.h"

#include "SystemClock.h"
#include "TMessagedialog.h"
#include "TNewImageButton.h"
#include "Uhrfehler.h"
#include "udeclare.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimeEdit>

namespace qvx::rt {

namespace {

// Sized in pixels, not points, so the text keeps its proportion to the fixed pixel size of the
// dialog whatever the screen's DPI.
QFont grosseSchrift()
{
    QFont schrift(QStringLiteral("Calibri"));
    schrift.setPixelSize(26);
    return schrift;
}

} // namespace

TZeitDatum::TZeitDatum(QWidget *hauptform, const tSprache *sprache, tUserList *benutzer)
    : TDialogRahmen(hauptform, sprache, benutzer)
    , DatePicker(new QDateEdit(this))
    , TimePicker(new QTimeEdit(this))
    , spindateLabel(new QLabel(this))
    , spintimeLabel(new QLabel(this))
    , OK_Button(knopf(QStringLiteral("OK_Button")))
    , Cancel_Button(knopf(QStringLiteral("Cancel_Button")))
{
    setObjectName(QStringLiteral("ZeitDatum"));
    anAnmeldungBinden();
    DatePicker->setObjectName(QStringLiteral("DatePicker"));
    TimePicker->setObjectName(QStringLiteral("TimePicker"));
    spindateLabel->setObjectName(QStringLiteral("spindateLabel"));
    spintimeLabel->setObjectName(QStringLiteral("spintimeLabel"));
    DatePicker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    TimePicker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    DatePicker->setCalendarPopup(true);
    // The casts give the braced list one element type; without them the range-for could not deduce
    // it from three different pointer types.
    for (QWidget *w : {static_cast<QWidget *>(DatePicker), static_cast<QWidget *>(TimePicker),
                       static_cast<QWidget *>(spindateLabel), static_cast<QWidget *>(spintimeLabel)})
        w->setFont(grosseSchrift());
    DatePicker->setMinimumHeight(48);
    TimePicker->setMinimumHeight(48);

    auto *felder = new QGridLayout;
    felder->addWidget(spindateLabel, 0, 0);
    felder->addWidget(DatePicker, 0, 1);
    felder->addWidget(spintimeLabel, 1, 0);
    felder->addWidget(TimePicker, 1, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(Cancel_Button);
    knoepfe->addWidget(OK_Button);
    inhalt()->addLayout(felder);
    inhalt()->addStretch(1);
    inhalt()->addLayout(knoepfe);
    setFixedSize(460, 260);

    OK_Button->OnClick = [this](TNewImageButton *) { OK_ButtonClick(); };
    Cancel_Button->OnClick = [this](TNewImageButton *) { reject(); };
}

void TZeitDatum::FormActivate()
{
    setTitel(GT(LaufzeitTexte::T10600));
    spintimeLabel->setText(GT(LaufzeitTexte::T10601));
    spindateLabel->setText(GT(LaufzeitTexte::T10602));
    Cancel_Button->setCaption(GT(LaufzeitTexte::T5005));
    OK_Button->setCaption(GT(LaufzeitTexte::T5000));
    // Read once, so that date and time belong to the same instant; two reads around midnight could
    // pair the old date with the new time.
    const QDateTime jetzt = QDateTime::currentDateTime();
    DatePicker->setDate(jetzt.date());
    TimePicker->setTime(jetzt.time());
    // The focus starts on Cancel, so a stray key press does not land on the button that sets the
    // clock.
    Cancel_Button->setFocus(Qt::OtherFocusReason);
}

QDateTime TZeitDatum::gewaehlt() const
{
    // Rebuilding the time from its three parts drops the milliseconds that FormActivate put into
    // the picker: 14:05:09.730 becomes 14:05:09.000.
    const QTime zeit = TimePicker->time();
    return QDateTime(DatePicker->date(), QTime(zeit.hour(), zeit.minute(), zeit.second()));
}

bool TZeitDatum::SetSystemClock(const QDateTime &zeit, ClockError *fehler)
{
    return SystemClock::instance().setLocalTime(zeit, fehler);
}

void TZeitDatum::OK_ButtonClick()
{
    // Checked again at the click, before the clock is touched, because the login may have changed
    // while the dialog was open.
    if (!anmeldungGilt())
        return reject();
    ClockError fehler;
    if (SetSystemClock(gewaehlt(), &fehler)) {
        done(mrOk);
        return;
    }
    const QString grund = uhrfehler_text(fehler, [this](const LaufzeitText &t) { return GT(t); });
    TMessagedialog::zeigen(0, GT(LaufzeitTexte::T20005), prozent_text_einsetzen(GT(LaufzeitTexte::T20710), grund));
}

} // namespace qvx::rt
