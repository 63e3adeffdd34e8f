/*
 * Builds the variable export as comma-separated lines and writes it. exportieren() lets erzeugen()
 * gather all lines first and calls ExportDatei::schreiben() only when that succeeds, so a variable
 * with a forbidden character leads to a message and no write.
 */
#include "VariablenExportfile.h"

#include "ExportDatei.h"
#include "MsgInfo.h"
#include "RecordCodec.h"
#include "qvxtypes.h"
#include "tSprachObjekt.h"
#include "tVariable.h"

#include <QStringList>

// The column order must match zeile(), which fills the fields by position.
const QString VariablenExportfile::Kopf = QStringLiteral("Index,Variablenname,Adresse,Typ,Laenge");

QString VariablenExportfile::zeile(const tVariable &variable, uint16_t steuerungstyp)
{
    // Name and type pass through feld(); they are also the two fields erzeugen() checks for
    // forbidden characters.
    return QStringList{QString::number(variable.VariablenIndex), ExportDatei::feld(variable.VariablenName),
                       RecordCodec::setpara_Adresse(int32_t(variable.adresse), steuerungstyp),
                       ExportDatei::feld(variable.vartype), QString::number(variable.laenge)}
        .join(u',');
}

bool VariablenExportfile::erzeugen(const std::vector<const tVariable *> &variablen, uint16_t steuerungstyp,
                                   QByteArray &bytes, QString *fehler)
{
    QStringList zeilen{Kopf};
    // The first offending variable ends the run. bytes is assigned only after the loop, so on
    // failure it keeps what the caller had in it.
    for (const tVariable *variable : variablen) {
        if (ExportDatei::ungueltigesZeichen(variable->VariablenName) >= 0
            || ExportDatei::ungueltigesZeichen(variable->vartype) >= 0) {
            if (fehler)
                *fehler = prozent_durch_text(
                    tSprachObjekt::getsprachtext(SprachTexte::Programm::EExportVariableZeichen),
                    variable->VariablenName);
            return false;
        }
        zeilen << zeile(*variable, steuerungstyp);
    }
    bytes = ExportDatei::bytes(zeilen);
    return true;
}

bool VariablenExportfile::exportieren(const QString &pfad, const std::vector<const tVariable *> &variablen,
                                      uint16_t steuerungstyp)
{
    QByteArray bytes;
    QString fehler;
    if (!erzeugen(variablen, steuerungstyp, bytes, &fehler)) {
        show_msginfo(MsgFehler, KnoepfeWeiter, fehler);
        return false;
    }
    return ExportDatei::schreiben(pfad, bytes, SprachTexte::Programm::MSGExportVariableOK);
}
