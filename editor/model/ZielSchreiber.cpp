/*
 * Produces the target image of a project. schreiben() clears the results of an earlier run, makes
 * the folder and gathers the records, then writes pictures, bitmaps, Project.run and the user file
 * in that order. The records and the bitmap list grow together, so bitmaps() has to follow the
 * steps that make records. A failing step leaves its reason in m_fehler and returns false, which
 * stops the steps after it.
 */
#include "ZielSchreiber.h"

#include "Bilddatei.h"
#include "BitmapOrdner.h"
#include "RecordLine.h"
#include "ZielTextdatei.h"
#include "qvxtypes.h"
#include "tAlarm.h"
#include "tBMPListe.h"
#include "tBenutzer.h"
#include "tBildBasis.h"
#include "tGrafikliste.h"
#include "tKopf.h"
#include "tMeldung.h"
#include "tProjekt.h"
#include "tSprachObjekt.h"
#include "tSteuerung.h"
#include "tTaste.h"
#include "tTerminal.h"
#include "tTextliste.h"
#include "tVariable.h"

#include "Paths.h"    // platform
#include "SafeFile.h" // platform

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cstdlib>

namespace {

// Writes the records in container order; no entry may be null.
template <typename T>
void alle(const SaveProcedure &zeile, const std::vector<std::unique_ptr<T>> &saetze)
{
    for (const auto &satz : saetze)
        satz->V7SaveToTarget(zeile);
}

// Inserts the path first and the reason second, so the language text must expect them in that
// order.
QString schreibfehler(const QString &pfad, const QString &grund)
{
    return prozent_durch_text(
        prozent_durch_text(tSprachObjekt::getsprachtext(SprachTexte::Download::ESchreiben), pfad), grund);
}

} // namespace

ZielSchreiber::ZielSchreiber(tProjekt &projekt, QString ordner, Fortschritt fortschritt)
    : m_projekt(projekt)
    , m_ordner(std::move(ordner))
    , m_fortschritt(std::move(fortschritt))
{
}

QString ZielSchreiber::zielordner()
{
    return qvx::Paths::programDir() + QStringLiteral("/download.$$$");
}

QSize ZielSchreiber::groesstesBild(const tProjekt &projekt)
{
    // A resolution of 0 or less sets no limit of its own and gives Groesstmass; 800 stays 800 and
    // 5000 is cut to 4096.
    const auto seite = [](int aufloesung) { return aufloesung > 0 ? std::min(aufloesung, Groesstmass) : Groesstmass; };
    if (!projekt.Plattform)
        return {Groesstmass, Groesstmass};
    return {seite(projekt.Plattform->AufloesungX), seite(projekt.Plattform->AufloesungY)};
}

QString ZielSchreiber::zuGross(const tProjekt &projekt, const QString &objekt, int64_t breite, int64_t hoehe)
{
    // Each side is compared on its own: against a limit of 800 x 480, a picture of -800 x 480
    // fits, while 801 x 10 does not although its area is far smaller.
    const QSize grenze = groesstesBild(projekt);
    breite = std::llabs(breite);
    hoehe = std::llabs(hoehe);
    if (breite <= grenze.width() && hoehe <= grenze.height())
        return {};
    const auto mass = [](int64_t b, int64_t h) { return QString::number(b) + QStringLiteral(" × ") + QString::number(h); };
    QString text = prozent_durch_text(tSprachObjekt::getsprachtext(SprachTexte::Download::EZuGross), objekt);
    text = prozent_durch_text(text, mass(breite, hoehe));
    return prozent_durch_text(text, mass(grenze.width(), grenze.height()));
}

// The constant false lets a failing step store its reason and return in one statement.
bool ZielSchreiber::fehlschlag(const QString &text)
{
    m_fehler = text;
    return false;
}

// The order of the calls is the order of the lines in Project.run. A null Kopfdaten, Plattform or
// Steuerung just leaves its records out, while the settings records are written even when their
// area is switched off.
void ZielSchreiber::projektSaetze(const SaveProcedure &zeile)
{
    const tProjekt &p = m_projekt;
    const uint16_t typ = p.steuerungstyp();
    const auto adresse = [&](int32_t adr) { return p.setpara_Adresse(adr, typ); };
    zeile(RecordLine::target(u"Version", {p.Setpara_string(ProgVersion)}));
    if (p.Kopfdaten)
        p.Kopfdaten->V7SaveToTarget(zeile);
    zeile(RecordLine::target(u"ProjektSettings",
               {p.setpara_bool(p.TransReadEnable), adresse(p.TransReadAdr), p.setpara_int(p.AlarmBitSort),
                p.setpara_bool(p.transWriteenable), adresse(p.TransWriteAdr), p.setpara_bool(p.tranfernumtasten),
                p.setpara_bool(p.QBitsReadEnable), adresse(p.QBitsReadAdr), p.setpara_bool(p.LEDRegEnable),
                adresse(p.LEDRegAdr), p.setpara_bool(p.Portsettingsfixed)}));
    if (p.Plattform)
        p.Plattform->V7SaveToTarget(zeile);
    if (p.Steuerung)
        p.Steuerung->V7SaveToTarget(zeile);
    alle(zeile, p.variablen);
    zeile(RecordLine::target(u"AlarmSettings", {p.setpara_int(p.AlarmBitSort)}));
    alle(zeile, p.alarme);
    zeile(RecordLine::target(u"MeldeSettings",
               {p.setpara_bool(p.MelungenAktiv), adresse(int32_t(p.MeldeRegister))}));
    alle(zeile, p.meldungen);
    alle(zeile, p.TextListen);
    alle(zeile, p.Grafiklisten);
    alle(zeile, p.tasten);
    zeile(RecordLine::target(u"BenutzerSettings",
               {p.setpara_bool(p.BR_Aktive), adresse(p.Benutzerregister), p.setpara_bool(p.BL_Aktive),
                p.Setpara_string(p.BL_Ablage), p.setpara_int(p.BL_Groesse)}));
}

bool ZielSchreiber::schreiben()
{
    ProjektBezug bezug(&m_projekt);
    m_fehler.clear();
    m_projekt.Zielfehler.clear();
    m_projekt.ZuGrosseBilder.clear();
    if (!QDir().mkpath(m_ordner))
        return fehlschlag(tSprachObjekt::getsprachtext(SprachTexte::Programm::EOrdner) + QStringLiteral(": ")
                          + m_ordner);
    // Must happen before projektSaetze(), whose graphic lists register their pictures here;
    // entries of an earlier run would otherwise be turned into bitmaps again.
    m_projekt.BMPListe.clear();
    ZielTextdatei run;
    // The writer refers to run by pointer, so it may be used only while run exists.
    const SaveProcedure zeile = run.schreiber();
    projektSaetze(zeile);
    // The && chain fixes the order and ends at the first failure. bilder() gets the same line
    // writer and can still add records, so run must not be written before it. Project.run is thus
    // written only after pictures and bitmaps have succeeded.
    return bilder(zeile) && bitmaps() && run.schreiben(m_ordner + QStringLiteral("/Project.run"), m_fehler)
        && benutzer();
}

bool ZielSchreiber::bilder(const SaveProcedure &zeile)
{
    QSet<uint16_t> nummern;
    for (const auto &bild : m_projekt.Bilder) {
        // Two pictures of one number would share one file on the target.
        if (nummern.contains(bild->bildnummer))
            return fehlschlag(prozent_durch_text(
                tSprachObjekt::getsprachtext(SprachTexte::Download::EBildnummer), QString::number(bild->bildnummer)));
        nummern.insert(bild->bildnummer);
        // The picture keeps the reason in its own Zielfehler, which is copied so that fehler() can
        // report it.
        if (!bild->ZielSchreiben(zeile, m_ordner))
            return fehlschlag(bild->Zielfehler);
    }
    // The graphic lists' pictures take the size of their list.
    for (const auto &liste : m_projekt.Grafiklisten) {
        // Oversized lists are collected instead of stopping at the first, so that one failure
        // names them all, joined by "#".
        if (const QString text = zuGross(m_projekt, liste->Name, liste->breite, liste->hoehe); !text.isEmpty())
            m_projekt.ZuGrosseBilder << text;
    }
    if (!m_projekt.ZuGrosseBilder.isEmpty())
        return fehlschlag(m_projekt.ZuGrosseBilder.join(QLatin1Char('#')));
    return true;
}

bool ZielSchreiber::bitmaps()
{
    const QString projektordner = m_projekt.projektordner();
    const BitmapOrdner ordner(projektordner, QString());
    for (const auto &eintrag : m_projekt.BMPListe) {
        const QString name = QStringLiteral("PIC") + QString::number(eintrag->HCD_Nummer) + QStringLiteral(".bmp");
        const QString ziel = m_ordner + QLatin1Char('/') + name;
        // Entries with the same HCD_Nummer share one file, which the first of them makes; a file
        // already present is not rebuilt.
        if (QFileInfo(ziel).isFile())
            continue;
        // A missing file was reported by the check; its bitmap stays black.
        // A refused path (out of the project's folder) is never opened: its bitmap stays black.
        const QString quelle = ordner.zugelassenerPfad(eintrag->BMP_File);
        QImage bild;
        if (!quelle.isEmpty() && (QFileInfo(quelle).isFile() || Bilddatei::istJpeg(quelle))) {
            // Unlike a missing picture, one that is there but cannot be loaded stops the writing.
            bild = Bilddatei::laden(quelle);
            if (bild.isNull())
                return fehlschlag(prozent_durch_text(
                    tSprachObjekt::getsprachtext(SprachTexte::Download::EBitmap), eintrag->BMP_File));
        }
        if (m_fortschritt)
            m_fortschritt(QStringLiteral("erzeuge PIC") + QString::number(eintrag->HCD_Nummer));
        // Sizes may be negative; only the magnitude counts, as in zuGross().
        const QSize groesse(std::abs(eintrag->GroesseX), std::abs(eintrag->GroesseY));
        if (!bitmapSchreiben(ziel, bild, groesse, eintrag->BMP_File))
            return false;
    }
    return true;
}

bool ZielSchreiber::bitmapSchreiben(const QString &ziel, const QImage &bild, const QSize &groesse,
                                    const QString &nutzer)
{
    // Its users were checked; a size that still does not fit is never allocated.
    if (const QString text = zuGross(m_projekt, nutzer, groesse.width(), groesse.height()); !text.isEmpty())
        return fehlschlag(text);
    const QImage gross = Bilddatei::strecken(bild, groesse.width(), groesse.height());
    // A failed stretch skips the encoder and ends as empty bytes, so both kinds of failure meet in
    // the one test below.
    const QByteArray datei = gross.isNull() ? QByteArray() : Bilddatei::alsBmp24(gross);
    if (datei.isEmpty())
        return fehlschlag(prozent_durch_text(tSprachObjekt::getsprachtext(SprachTexte::Download::ESpeicher), nutzer));
    QString grund;
    if (!qvx::SafeFile::write(ziel, datei, &grund))
        return fehlschlag(schreibfehler(ziel, grund));
    return true;
}

bool ZielSchreiber::benutzer()
{
    const QString pfad = m_ordner + QStringLiteral("/user.dat");
    // Without users the task is to make sure that no user.dat remains: an absent file already
    // counts as success, and only a failed removal is an error.
    if (m_projekt.Benutzer.empty()) {
        // Users of an earlier image must not reach the panel.
        if (!QFileInfo::exists(pfad) || QFile::remove(pfad))
            return true;
        return fehlschlag(schreibfehler(pfad, QStringLiteral("user.dat")));
    }
    // The flag makes the file confidential, since the user records hold passwords.
    ZielTextdatei datei(true);
    alle(datei.schreiber(), m_projekt.Benutzer);
    return datei.schreiben(pfad, m_fehler);
}
