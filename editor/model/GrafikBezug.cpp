#include "GrafikBezug.h"

#include "MsgInfo.h"
#include "qvxtypes.h"
#include "tProjekt.h"
#include "tSprachObjekt.h"
#include "toptionen.h"

namespace {
QStringList *&sammlung()
{
    static QStringList *liste = nullptr;
    return liste;
}
} // namespace

GrafikBezug::GrafikBezug(BitmapOrdner ordner_, Registrieren registrieren)
    : ordner(std::move(ordner_))
    , m_registrieren(std::move(registrieren))
{
}

GrafikBezug GrafikBezug::verankernd(BitmapOrdner ordner)
{
    GrafikBezug bezug(std::move(ordner), {});
    bezug.m_verankern = true;
    return bezug;
}

int32_t GrafikBezug::InsertBMP(const QString &datei, int32_t dx, int32_t dy, int32_t nummer) const
{
    return m_registrieren ? m_registrieren(datei, dx, dy, nummer) : nummer;
}

void GrafikBezug::uebernehmen(QString &pfad)
{
    if (m_verankern) {
        ordner.verankern(pfad);
        return;
    }
    const QString vorher = pfad;
    if (ordner.uebernehmen(pfad) != BitmapOrdner::Fehler)
        return;
    QString zeile = prozent_durch_text(tSprachObjekt::getsprachtext(SprachTexte::Grafiklist::EKopie), vorher);
    m_fehler << prozent_durch_text(zeile, ordner.fehler());
}

void GrafikBezug::fehlerMelden()
{
    if (m_fehler.isEmpty())
        return;
    if (QStringList *liste = sammlung()) {
        *liste << m_fehler;
        m_fehler.clear();
        return;
    }
    show_msginfo(MsgWarnung, KnoepfeWeiter, m_fehler.join(QLatin1Char('#')));
    m_fehler.clear();
}

void GrafikBezug::sammelnIn(QStringList *liste)
{
    sammlung() = liste;
}

GrafikBezug grafik_bezug()
{
    tProjekt *projekt = aktuelles_projekt();
    if (!projekt)
        return GrafikBezug(BitmapOrdner(optionen.projektpfad, QString()), {});
    return GrafikBezug(BitmapOrdner(projekt->projektordner(), projekt->BMPVerzeichnis),
                       [projekt](const QString &datei, int32_t dx, int32_t dy, int32_t nummer) {
                           return projekt->InsertBMP(datei, dx, dy, nummer);
                       });
}
