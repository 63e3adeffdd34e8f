/*
 * Reads and writes the two whole-number bounds of the graph dialogs through a pair of line edits.
 * A dialog fills them with zeigen(), asks fehlerfeld() on OK and, once that reports no field,
 * fetches the values with lesen().
 */
#include "Grenzwertfelder.h"

#include "DialogHilfen.h" // editor/model/dialogs
#include "tSatzDialog.h"  // editor/model/dialogs

#include "tSprachObjekt.h" // editor/model

#include "Rounding.h" // platform

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <limits>

namespace {

QLineEdit *zahlfeld(QWidget *eltern, const char *name)
{
    auto *feld = element<QLineEdit>(eltern, name);
    feld->setAlignment(Qt::AlignRight);
    feld->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9]*")), feld));
    return feld;
}

QString ganz(const real48 &wert)
{
    return QString::number(qvx::Rounding::halfEven(qvx::Real48::toDouble(wert)));
}

std::optional<int32_t> zahl(const QLineEdit *feld)
{
    // The validator lets an empty field, a lone "-" and any number of digits through, so the text
    // is checked again here: 2147483648 is one above the upper limit.
    return tSatzDialog::zahl(feld->text(), std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
}

} // namespace

Grenzwertfelder::Grenzwertfelder(QWidget *eltern)
    : Edit1(zahlfeld(eltern, "Edit1"))
    , Edit2(zahlfeld(eltern, "Edit2"))
{
}

void Grenzwertfelder::zeigen(const real48 &maxwert, const real48 &minwert)
{
    Edit1->setText(ganz(maxwert));
    Edit2->setText(ganz(minwert));
}

QLineEdit *Grenzwertfelder::fehlerfeld() const
{
    for (QLineEdit *feld : {Edit1, Edit2})
        if (!zahl(feld))
            return feld;
    return nullptr;
}

void Grenzwertfelder::lesen(real48 &maxwert, real48 &minwert) const
{
    // value_or(0) would quietly turn an unreadable field into a bound of 0, hence the check with
    // fehlerfeld() beforehand.
    maxwert = qvx::Real48::fromDouble(zahl(Edit1).value_or(0));
    minwert = qvx::Real48::fromDouble(zahl(Edit2).value_or(0));
}

QString Grenzwertfelder::fehlertext(const QLineEdit *feld)
{
    return prozent_durch_text(tSprachObjekt::getsprachtext(SprachTexte::DialogEinAusObj::ERange), feld->text());
}
