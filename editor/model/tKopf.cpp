/*
 * Keeps the project head and converts it to and from its project line. The target gets only the
 * start picture. Reading works on a copy that replaces the object once all fields have passed.
 */
#include "tKopf.h"

#include "RecordFields.h"
#include "RecordLine.h"
#include "qvxtypes.h"

#include <limits>

namespace {
constexpr char16_t Tag[] = u"-Kopf(";
}

tKopf::tKopf()
{
    datatype = SatzKopf;
    Erstellt = datum_heute();
    // Copied rather than asked for again, so both dates agree even if midnight passes in between.
    Geaendert = Erstellt;
}

void tKopf::V7SaveToProjekt(const SaveProcedure &SaveProc)
{
    SaveProc(RecordLine::projekt(Tag, {Setpara_string(ProjektName), Setpara_string(Autor), Setpara_string(Erstellt),
                                       Setpara_string(Geaendert), Setpara_string(info1), Setpara_string(info2),
                                       Setpara_string(info3), setpara_int(startbild)}));
}

void tKopf::V7SaveToTarget(const SaveProcedure &SaveProc)
{
    SaveProc(RecordLine::target(u"Startbild", {setpara_int(startbild)}));
}

bool tKopf::V7LoadFromProjekt(const QString &StIn, const LadeProcedure &)
{
    RecordFields f(StIn, Tag);
    tKopf gelesen(*this);
    // This order has to match the one in V7SaveToProjekt(), as the fields carry no names.
    for (QString *text : {&gelesen.ProjektName, &gelesen.Autor, &gelesen.Erstellt, &gelesen.Geaendert,
                          &gelesen.info1, &gelesen.info2, &gelesen.info3})
        *text = f.nextString();
    const int32_t start = f.nextInt();
    gelesen.startbild = static_cast<uint16_t>(start);
    // The check uses the full number: 70000 has become 4464 in the copy, which is dropped here.
    if (!f.ok() || start < 0 || start > std::numeric_limits<uint16_t>::max())
        return false;
    *this = gelesen;
    return true;
}
