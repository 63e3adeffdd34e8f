/*
 * Checks that a picture's number and name are its own within the project in work, and finds
 * pictures and unused names by the same comparisons. ValidCheck runs the inherited check first and
 * then both of its own, which search the project's pictures with the picture itself left out.
 * Messages go through BackInfo, which may be empty; the outcome of the picture's own checks does
 * not depend on it.
 */
#include "tBildBasis.h"

#include "qvxtypes.h"
#include "tProjekt.h"
#include "tSprachObjekt.h"

bool tBildBasis::ValidCheck(int32_t level, const BackinfoProcedure &BackInfo)
{
    if (!tGrundObjekt::ValidCheck(level, BackInfo))
        return false;
    // Taken before the condition so that a doubled number and a doubled name are both reported;
    // placed behind the && it would be skipped whenever the name fails.
    const bool nummerOk = nummerPruefen(level + 2, BackInfo);
    if (namePruefen(level + 2, BackInfo) && nummerOk)
        return true;
    fehlerMelden(level, BackInfo);
    return false;
}

tBildBasis *tBildBasis::mitNummer(const tProjekt &projekt, uint16_t nummer, const tBildBasis *ausser)
{
    for (const auto &bild : projekt.Bilder)
        if (bild.get() != ausser && bild->bildnummer == nummer)
            return bild.get();
    return nullptr;
}

bool tBildBasis::nummerPruefen(int32_t level, const BackinfoProcedure &BackInfo) const
{
    const tProjekt *projekt = aktuelles_projekt();
    const tBildBasis *anderes = projekt ? mitNummer(*projekt, bildnummer, this) : nullptr;
    if (!anderes)
        return true;
    if (BackInfo) {
        const QString text = tSprachObjekt::getsprachtext(SprachTexte::ValidCheck::EBildnummerDoppelt);
        // The inner call puts the number into the first "%", the outer one the other picture's
        // name into the next, so the language text has to use them in this order.
        BackInfo(level, QStringLiteral("Bild [") + Bildname + QStringLiteral("] ")
                            + prozent_durch_text(prozent_durch_text(text, QString::number(bildnummer)), anderes->Bildname));
    }
    return false;
}

tBildBasis *tBildBasis::mitNamen(const tProjekt &projekt, const QString &name, const tBildBasis *ausser)
{
    // As the picture page compares names: letters A to Z without case.
    const QString gross = shortstr_gross(name.left(255));
    // Both names are cut to 255 characters before comparing, so names that differ only beyond that
    // count as equal.
    for (const auto &bild : projekt.Bilder)
        if (bild.get() != ausser && shortstr_gross(bild->Bildname.left(255)) == gross)
            return bild.get();
    return nullptr;
}

QString tBildBasis::freierName(const tProjekt &projekt, const QString &name, const tBildBasis *ausser)
{
    QString frei = name;
    // The suffix is put on the original name each time, so suffixes do not pile up: with "Pumpe"
    // and "Pumpe (2)" taken, n runs to 3 and gives "Pumpe (3)".
    for (int n = 2; mitNamen(projekt, frei, ausser); ++n)
        frei = name + QStringLiteral(" (%1)").arg(n);
    return frei;
}

bool tBildBasis::namePruefen(int32_t level, const BackinfoProcedure &BackInfo) const
{
    const tProjekt *projekt = aktuelles_projekt();
    const tBildBasis *anderes = projekt ? mitNamen(*projekt, Bildname, this) : nullptr;
    if (!anderes)
        return true;
    if (BackInfo) {
        const QString text = tSprachObjekt::getsprachtext(SprachTexte::ValidCheck::EBildnameDoppelt);
        BackInfo(level, QStringLiteral("Bild [") + Bildname + QStringLiteral("] ")
                            + prozent_durch_text(text, QString::number(anderes->bildnummer)));
    }
    return false;
}

void tBildBasis::fehlerMelden(int32_t level, const BackinfoProcedure &BackInfo) const
{
    if (BackInfo)
        BackInfo(level, QStringLiteral("Bild [") + Bildname + QStringLiteral("] mit Fehler"));
}
