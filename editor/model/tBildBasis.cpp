#include "tBildBasis.h"

#include "qvxtypes.h"
#include "tProjekt.h"
#include "tSprachObjekt.h"

bool tBildBasis::ValidCheck(int32_t level, const BackinfoProcedure &BackInfo)
{
    if (!tGrundObjekt::ValidCheck(level, BackInfo))
        return false;
    if (nummerPruefen(level + 2, BackInfo))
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
        BackInfo(level, QStringLiteral("Bild [") + Bildname + QStringLiteral("] ")
                            + prozent_durch_text(prozent_durch_text(text, QString::number(bildnummer)), anderes->Bildname));
    }
    return false;
}

void tBildBasis::fehlerMelden(int32_t level, const BackinfoProcedure &BackInfo) const
{
    if (BackInfo)
        BackInfo(level, QStringLiteral("Bild [") + Bildname + QStringLiteral("] mit Fehler"));
}
