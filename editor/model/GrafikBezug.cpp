/*
 * Carries picture paths from the graphic lists to the bitmap folder and gathers what goes wrong on
 * the way. uebernehmen either hands the path to a visitor or lets the folder take the picture;
 * fehlerMelden later passes the gathered failures to the list set by sammelnIn, or shows them.
 */
#include "GrafikBezug.h"

#include "MsgInfo.h"
#include "qvxtypes.h"
#include "tProjekt.h"
#include "tSprachObjekt.h"
#include "toptionen.h"

namespace {
// One pointer for the whole program, returned by reference so that sammelnIn can set it. The list
// belongs to the caller and must live until the pointer is set back to nullptr.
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
    GrafikBezug bezug(ordner, {});
    // The folder is captured by value, so the visitor stays valid when the bezug is returned or
    // copied.
    bezug.m_besuch = [ordner](QString &pfad) { ordner.verankern(pfad); };
    return bezug;
}

GrafikBezug GrafikBezug::besuchend(Besuch besuch)
{
    GrafikBezug bezug(BitmapOrdner(QString(), QString()), {});
    bezug.m_besuch = std::move(besuch);
    return bezug;
}

int32_t GrafikBezug::InsertBMP(const QString &datei, int32_t dx, int32_t dy, int32_t nummer) const
{
    return m_registrieren ? m_registrieren(datei, dx, dy, nummer) : nummer;
}

void GrafikBezug::uebernehmen(QString &pfad)
{
    if (m_besuch) {
        m_besuch(pfad);
        return;
    }
    // Kept so that the message names the path as it came in, whatever the call does to `pfad`.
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
    // The function holds the bare project pointer, so the bezug must not be used after the project
    // is gone.
    return GrafikBezug(BitmapOrdner(projekt->projektordner(), projekt->BMPVerzeichnis),
                       [projekt](const QString &datei, int32_t dx, int32_t dy, int32_t nummer) {
                           return projekt->InsertBMP(datei, dx, dy, nummer);
                       });
}
