/*
 * Shows modal message boxes through one replaceable object. Callers go through instance(), which
 * asks the slot for the object to use and offers it a function-local real one, built at the first
 * call.
 */
#include "Meldungsfenster.h"

#include "ServiceSlot.h"
#include "dialogs/EigenerDialog.h"

#include <QMessageBox>

namespace qvx::rt {

namespace {
ServiceSlot<Meldungsfenster> slot;

QMessageBox::Icon symbol(Meldungsfenster::Art art)
{
    switch (art) {
    case Meldungsfenster::Art::Information:
        return QMessageBox::Information;
    case Meldungsfenster::Art::Warnung:
        return QMessageBox::Warning;
    case Meldungsfenster::Art::Fehler:
        return QMessageBox::Critical;
    case Meldungsfenster::Art::Ohne:
        break;
    }
    // Ohne leaves the switch to end here, as would a value outside the enumeration.
    return QMessageBox::NoIcon;
}
} // namespace

void Meldungsfenster::zeigen(Art art, const QString &titel, const QString &text, QWidget *besitzer)
{
    EigenerDialog<QMessageBox>(symbol(art), titel, text, QMessageBox::Ok, besitzer)->exec();
}

Meldungsfenster &Meldungsfenster::instance()
{
    static Meldungsfenster real;
    return slot.get(real);
}

Meldungsfenster *Meldungsfenster::setInstance(Meldungsfenster *fenster)
{
    return slot.set(fenster);
}

} // namespace qvx::rt
