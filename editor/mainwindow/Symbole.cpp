/*
 * Picks a control's icon by its objectName and ties its text to its hint. A name is sought in the
 * table of full names first and then, if it begins with "TB", by its ending; the file name found
 * becomes a resource path and then an icon, and a miss at either step gives a null icon. Equipping
 * a control also leaves a dynamic property on it, which the later setting of a hint reads to
 * decide whether the text changes too. The objectName therefore has to be set before a control is
 * equipped.
 */
#include "Symbole.h"

#include <QAction>
#include <QFile>
#include <QToolButton>


namespace {

// Marks a control whose text follows its hint.
constexpr char TextAusHinweis[] = "textAusHinweis";

// One row of either table: `name` is a whole objectName in Namen but just the tail of one in
// Endungen. `datei` carries neither folder nor ".svg", because bild() adds both.
struct Zuordnung {
    const char *name;
    const char *datei;
};

// Controls by their objectName.
constexpr Zuordnung Namen[] = {
    // creation tools
    {"but_pfeil", "pfeil"}, {"but_line", "linie"}, {"but_rect", "rechteck"}, {"but_circ", "kreis"},
    {"but_poly", "polygon"}, {"but_text", "text"}, {"but_bargraf", "bargraf"}, {"but_plotgraf", "plotgraf"},
    {"but_editlist", "textliste_ein"}, {"but_textlist", "textliste_aus"}, {"but_ausgabe", "ausgabe"},
    {"but_eingabe", "eingabe"}, {"but_scalausgabe", "skal_ausgabe"}, {"but_scaleingabe", "skal_eingabe"},
    {"but_barcodeein", "barcode"}, {"but_clockaus", "zeit"}, {"but_dateaus", "datum"}, {"but_bitmap", "bitmap"},
    {"AdvToolBarButton3", "grafikliste"}, {"AdvToolBarButton6", "benutzeranzeige"},
    {"AdvToolBarButton7", "touchfeld"},
    // editing commands, their pop-up entries and the style bar
    {"ToolButton5", "eigenschaften"}, {"Objekteigenschaften1", "eigenschaften"},
    {"ToolButVisible", "sichtbarkeit"}, {"Schaltverhalten1", "sichtbarkeit"},
    {"ButNormalMode", "modus_normal"}, {"NormalMode", "modus_normal"},
    {"ButPunktMode", "modus_punkte"}, {"PunkteMode", "modus_punkte"},
    {"ButDrehMode", "modus_drehen"}, {"DrehMode", "modus_drehen"},
    {"ButDrehLeft90", "drehen_links"}, {"ButDrehRight90", "drehen_rechts"},
    {"ButMirrorHoriz", "spiegeln_h"}, {"ButMirrorVert", "spiegeln_v"},
    {"ToolButinback", "ganz_hinten"}, {"IndenHintergrund2", "ganz_hinten"},
    {"ToolButinfront", "ganz_vorn"}, {"IndenVordergurund2", "ganz_vorn"},
    {"ToolButoneback", "eins_hinten"}, {"umeinesindenHintergrund2", "eins_hinten"},
    {"ToolButonefront", "eins_vorn"}, {"UmEinesindenFordergrund2", "eins_vorn"},
    {"ToolButCenter", "zentrieren"},
    {"ToolButmakegruppe", "gruppieren"}, {"Gruppeerstellen2", "gruppieren"},
    {"ToolButbreakegruppe", "gruppe_aufloesen"}, {"Gruppeauflsen2", "gruppe_aufloesen"},
    {"ToolButcopy", "duplizieren"}, {"Duplizieren2", "duplizieren"},
    {"ToolButDelete", "loeschen"}, {"Lschen3", "loeschen"},
    {"ToolButUndo", "rueckgaengig"}, {"ToolButoptionen", "optionen"},
    {"ToolButCut", "ausschneiden"}, {"Ausschneiden2", "ausschneiden"},
    {"ToolButKopie", "kopieren"}, {"Kopieren3", "kopieren"},
    {"ToolButPaste", "einfuegen"}, {"Einfgen2", "einfuegen"},
    {"ToolButton16", "stiftmuster"}, {"ToolButton17", "stiftbreite"}, {"ToolButton14", "fuellmuster"},
    // view buttons of the picture editor
    {"ToolButzoomin", "zoom_plus"}, {"ToolButzoomout", "zoom_minus"}, {"toolbutgrid", "raster"},
    {"toolbutruler", "lineal"}, {"ToolButBildInfo", "bild_info"}, {"ToolButFuncKey", "funktionstasten"},
    // main menu and quick buttons
    {"MenuButton_Datei", "datei"}, {"MenuButton_Ansicht", "ansicht"}, {"MenuButton_Einstellung", "optionen"},
    {"MenuButton_Hilfe", "hilfe"},
    {"Neu1", "neu"}, {"AdvToolBarButton1", "neu"}, {"oeffnen1", "oeffnen"}, {"AdvToolBarButton2", "oeffnen"},
    {"Speichern2", "speichern"}, {"TB_Save", "speichern"}, {"Speichernunter2", "speichern_unter"},
    {"TB_SaveAs", "speichern_unter"}, {"schliessen2", "schliessen"}, {"Drucken2", "drucken"},
    {"tb_Print", "drucken"}, {"Druckereinrichtung1", "drucker"}, {"Optionen1", "optionen"},
    {"Beenden2", "beenden"}, {"TB_DownloadCOM", "download_com"}, {"TB_DownloadUSB", "download_usb"},
    {"TB_DownloadFTP", "download_ftp"}, {"AdvToolBarButton16", "anzeigemodus"}, {"AdvToolBarButton8", "pruefen"},
    {"tb_PicToClip", "bild_zwischenablage"},
    {"bersicht2", "uebersicht"}, {"Alarme2", "alarme"}, {"Betriebsmeldungen2", "meldungen"},
    {"Benutzer2", "benutzer"}, {"Variablen2", "variablen"}, {"extlisten2", "textlisten"},
    {"Grafiklisten2", "grafiklisten"}, {"Bilder2", "bilder"}, {"Bildeditor2", "bildeditor"}, {"Grid2", "raster"},
    {"InfofromInternet2", "internet"}, {"InfoaboutQVXZorvpro2", "info"},
    // pages
    {"AdvToolBarButton4", "terminal"}, {"AdvToolBarButton5", "kopplung"},
    {"TBBildAnsicht", "ansicht_wechseln"}, {"TBBildInfo", "bild_info"},
};

// The commands of the list pages by the end of their name.
constexpr Zuordnung Endungen[] = {
    {"Neu", "neu"},         {"Edit", "bearbeiten"}, {"Kopie", "kopieren"}, {"Copy", "kopieren"},
    {"Delete", "loeschen"}, {"Import", "import"},   {"Export", "export"},
};

// A template, because QAction and QToolButton offer the same calls but share no base class that
// declares them.
template <typename Steuerelement>
void ausstattenMit(Steuerelement *s)
{
    s->setIcon(Symbole::fuer(s->objectName()));
    s->setProperty(TextAusHinweis, true);
    // A caption of the control's own survives this step; a text that is empty or still the bare
    // objectName gives way to the hint. The mark is set in either case, so the next
    // hinweisSetzen() replaces even such a caption.
    if (!s->toolTip().isEmpty() && (s->text().isEmpty() || s->text() == s->objectName()))
        s->setText(s->toolTip());
}

// An unmarked control has no such property; the invalid QVariant reads as false and its text
// stays. On a marked control an empty hint empties the text as well.
template <typename Steuerelement>
void hinweisSetzenBei(Steuerelement *s, const QString &hinweis)
{
    s->setToolTip(hinweis);
    if (s->property(TextAusHinweis).toBool())
        s->setText(hinweis);
}

} // namespace

QIcon Symbole::bild(const QString &datei)
{
    // "neu" becomes ":/symbole/neu.svg". The file is looked for first because a QIcon made from
    // the path of a missing file need not be null, and callers are promised a null icon.
    const QString pfad = QStringLiteral(":/symbole/") + datei + QStringLiteral(".svg");
    return QFile::exists(pfad) ? QIcon(pfad) : QIcon();
}

QString Symbole::dateiFuer(const QString &objektname)
{
    // The comparison is exact, including case: "toolbutgrid" is found, "ToolButGrid" is not.
    const QByteArray name = objektname.toLatin1();
    for (const Zuordnung &z : Namen) {
        if (name == z.name)
            return QString::fromLatin1(z.datei);
    }
    // Without this test, a control outside the list pages whose name happens to end in "Edit" or
    // "Delete" would get an icon too. "TBxyNeu" passes and yields "neu"; names beginning with
    // "tb_" need a row in Namen.
    if (!name.startsWith("TB"))
        return {};
    // No ending here is the tail of another, so the order of the rows does not matter. A new
    // ending that breaks this must stand before the shorter one.
    for (const Zuordnung &z : Endungen) {
        if (name.endsWith(z.name))
            return QString::fromLatin1(z.datei);
    }
    return {};
}

QIcon Symbole::fuer(const QString &objektname)
{
    const QString datei = dateiFuer(objektname);
    // An empty name stops here, so bild() is not asked for ":/symbole/.svg".
    return datei.isEmpty() ? QIcon() : bild(datei);
}

void Symbole::ausstatten(QAction *aktion)
{
    ausstattenMit(aktion);
}

void Symbole::ausstatten(QToolButton *knopf)
{
    ausstattenMit(knopf);
}

void Symbole::hinweisSetzen(QAction *aktion, const QString &hinweis)
{
    hinweisSetzenBei(aktion, hinweis);
}

void Symbole::hinweisSetzen(QToolButton *knopf, const QString &hinweis)
{
    hinweisSetzenBei(knopf, hinweis);
}
