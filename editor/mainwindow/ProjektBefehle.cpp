/*
 * Creates, opens, saves and closes the one project held in Oberflaeche->OpenProjekt. A load fills
 * a separate tProjekt first: laden picks the reader by the file's name and the format ProjektDatei
 * reports, and uebernehmen swaps the result in once schliessen has let the old project go.
 * schliessen is therefore the gate for new, opened and imported projects alike, and a refusal
 * there leaves the open project in place. optionen.projektpfad is shared by these steps: the
 * dialogs start from it, and it moves on only after a successful takeover or save under a new
 * name.
 */
#include "ProjektBefehle.h"

#include "BildEditor.h"
#include "BilderSeite.h"
#include "ProjektUebersicht.h"
#include "TabellenSeiten.h"
#include "TFortschritt1.h"
#include "TFortschritt2.h"
#include "THauptFenster.h"

#include "AbschnittsLeser.h" // editor/objects
#include "AltProjektImport.h" // editor/objects
#include "MsgInfo.h"        // editor/model
#include "ProjektDatei.h"   // editor/model
#include "qvxtypes.h"       // editor/model
#include "tBild.h"          // editor/objects
#include "tKopf.h"          // editor/model
#include "tOberflaeche.h"   // editor/model
#include "tProjekt.h"       // editor/model
#include "tSprachObjekt.h"  // editor/model
#include "toptionen.h"      // editor/model
#include "tDialogTerminal.h" // editor/model/dialogs

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>

namespace {

QString text(const SprachText &t)
{
    return tSprachObjekt::getsprachtext(t);
}

void fehler(const SprachText &t, const QString &einsatz = QString())
{
    QString meldung = text(t);
    // The default argument is a null string and means that there is nothing to insert; an empty
    // but non-null insert is still put into the message.
    if (!einsatz.isNull())
        meldung = prozent_durch_text(meldung, einsatz);
    show_msginfo(MsgFehler, KnoepfeWeiter, meldung);
}

// The folder of a project file as the options keep it, ending with "/".
QString ordnerVon(const QString &datei)
{
    return QFileInfo(datei).absolutePath() + QLatin1Char('/');
}

// The folder the file dialogs start in.
QString startordner()
{
    // The fallback is only returned here, the option itself keeps its value; oeffnen instead
    // writes the fallback into the option.
    if (!optionen.projektpfad.isEmpty() && verzeichnis_vorhanden(optionen.projektpfad))
        return optionen.projektpfad;
    return optionen.programpfad + QStringLiteral("Projects/");
}

// A Windows filter text ("Name|*.a;*.b|...") as the file dialog's filters.
QStringList filterListe(const QString &filter)
{
    const QStringList teile = filter.split(QLatin1Char('|'));
    QStringList liste;
    // Name and pattern come in pairs: "Project|*.qvx;*.prj" gives "Project (*.qvx *.prj)". A last
    // name without a pattern is dropped, because i + 1 must still be inside the list.
    for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
        QString muster = teile[i + 1];
        muster.replace(QLatin1Char(';'), QLatin1Char(' '));
        liste << teile[i].trimmed() + QStringLiteral(" (") + muster + QLatin1Char(')');
    }
    return liste;
}

// The main window's file dialog, made when first needed.
QFileDialog &dateiDialog(QFileDialog *&dialog, QWidget *fenster, const QString &name)
{
    // The pointer is a reference to the window's own field, so the next call finds the same dialog
    // again; the window is its parent and deletes it. Callers must set the settings they rely on
    // each time.
    if (!dialog) {
        dialog = new QFileDialog(fenster);
        dialog->setObjectName(name);
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->setModal(true);
    }
    return *dialog;
}

// The window's commands stay locked while a project is read.
class Sperre {
public:
    explicit Sperre(THauptFenster &fenster)
        : m_fenster(fenster)
    {
        m_fenster.befehleSperren(true);
    }
    // Unlocking in the destructor covers early returns and exceptions as well. Copying is deleted
    // because each copy would unlock once more when it ends.
    ~Sperre() { m_fenster.befehleSperren(false); }
    Sperre(const Sperre &) = delete;
    Sperre &operator=(const Sperre &) = delete;

private:
    THauptFenster &m_fenster;
};

} // namespace

ProjektBefehle::ProjektBefehle(THauptFenster &fenster)
    : m_fenster(fenster)
{
}

void ProjektBefehle::neu()
{
    if (!schliessen())
        return;
    Oberflaeche->OpenProjekt = std::make_unique<tProjekt>();
    tProjekt &p = *Oberflaeche->OpenProjekt;
    ProjektUebersicht &seite = *m_fenster.uebersicht();
    // Copies the message check box as it stands into the project that is open, so the new project
    // must already be in OpenProjekt. The call also marks the project changed, which is why the
    // flag is reset after it.
    seite.CheckBox1Click();
    p.veraendert = false;
    // Must exist before show_projekt, which fills the name, author and date fields only from an
    // existing header.
    p.Kopfdaten = std::make_unique<tKopf>();
    if (!Oberflaeche->Terminals.empty())
        p.Plattform = Oberflaeche->Terminals.front().get();
    AktTerminal = p.Plattform;
    if (!Oberflaeche->Steuerungen.empty())
        p.Steuerung = Oberflaeche->Steuerungen.front().get();
    seite.show_projekt();
    m_fenster.update_settings();
    m_fenster.create_tree();
    m_fenster.viewstate(THauptFenster::Uebersicht);
}

void ProjektBefehle::oeffnen()
{
    QFileDialog &dialog = dateiDialog(m_fenster.OpenDialog1, &m_fenster, QStringLiteral("OpenDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QStringLiteral("qvx"));
    dialog.setNameFilters(filterListe(text(SprachTexte::Programm::CProjektFileTypesLoad)));
    dialog.setWindowTitle(text(SprachTexte::Programm::CFileLoadTitel));
    if (!verzeichnis_vorhanden(optionen.projektpfad))
        optionen.projektpfad = optionen.programpfad + QStringLiteral("Projects/");
    dialog.setDirectory(optionen.projektpfad);
    dialog.selectFile(QString());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    laden(dialog.selectedFiles().constFirst());
}

QString ProjektBefehle::speichernDialog(const tProjekt &projekt)
{
    QString vorschlag = projekt.Kopfdaten ? projekt.Kopfdaten->ProjektName : QString();
    // A separator or colon in the project name would be read as part of a path: "Hall 1/2" is
    // proposed as "Hall 1 2".
    for (QChar zeichen : {QLatin1Char('\\'), QLatin1Char('/'), QLatin1Char(':')})
        vorschlag.replace(zeichen, QLatin1Char(' '));
    QFileDialog &dialog = dateiDialog(m_fenster.SaveDialog1, &m_fenster, QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(QStringLiteral("qvx"));
    dialog.setNameFilters(filterListe(text(SprachTexte::Programm::CProjektFileTypesSave)));
    dialog.setWindowTitle(text(SprachTexte::Programm::CFileSaveTitel));
    dialog.setDirectory(startordner());
    dialog.selectFile(vorschlag);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

bool ProjektBefehle::speichern()
{
    tProjekt *p = THauptFenster::projekt();
    if (!p)
        return false;
    // Without a file name the dialog decides; cancelling it gives false here, which in turn stops
    // a close that wanted the save.
    if (p->filename.isEmpty())
        return speichernUnter();
    return ProjektDatei::speichern(*p);
}

bool ProjektBefehle::speichernUnter()
{
    tProjekt *p = THauptFenster::projekt();
    if (!p)
        return false;
    const QString datei = speichernDialog(*p);
    if (datei.isEmpty())
        return false;
    // The pictures are found from the old folder before the options move
    // on, and a project that stays without a file keeps finding them there.
    const bool gesichert = ProjektDatei::speichernUnter(*p, datei);
    if (gesichert)
        optionen.projektpfad = ordnerVon(datei);
    return gesichert;
}

bool ProjektBefehle::schliessen()
{
    if (tProjekt *p = THauptFenster::projekt()) {
        // The order of the conditions matters: the question appears only for a changed project,
        // and saving is tried only after the answer j_bk. With another answer the changes are
        // dropped and the close goes on.
        if (p->veraendert
            && show_msginfo(MsgAbfrage, KnoepfeJaNein, text(SprachTexte::Programm::CQuerySichern)) == j_bk
            && !speichern())
            return false;
        // The editor has to let go of its picture before reset frees the project.
        m_fenster.bildEditor()->bild_schliessen();
        Oberflaeche->OpenProjekt.reset();
    }
    // From here on the views are emptied even when no project was open. The timer stays stopped
    // until laden starts it again.
    m_fenster.Timer1->stop();
    m_fenster.baum->clear();
    m_fenster.bilderSeite()->leeren();
    // No list row may keep a record of the closed project.
    m_fenster.tabellen()->show_projekt();
    m_fenster.bildEditor()->bild_schliessen();
    return true;
}

std::unique_ptr<tProjekt> ProjektBefehle::v7Lesen(const QString &pfad)
{
    ProjektTextDatei &datei = projekt_textdatei();
    if (!datei.oeffnenLesen(pfad)) {
        fehler(SprachTexte::Programm::EProjektLoadError);
        return nullptr;
    }
    // Consumes the format line, so that V7LoadFromProjekt gets the line after it first.
    datei.leseZeile(); // "{V7}"
    TFortschritt2 fortschritt(&m_fenster);
    fortschritt.show();
    auto projekt = std::make_unique<tProjekt>();
    // The project pulls its lines through this callback, one per call. The progress is shown after
    // the line was read, so the position already includes it; an empty optional is passed on
    // unchanged.
    projekt->V7LoadFromProjekt(pfad, [&] {
        std::optional<QString> zeile = lade_line_utf8();
        fortschritt.show_ladefortschritt(0, datei.groesse(), datei.position());
        return zeile;
    });
    datei.oeffnenLesen(QByteArray());
    projekt->bildtasten_aufloesen();
    projekt->check_for_bmps();
    projekt->filename = pfad;
    // Reset last, so that a change marked by one of the steps above does not lead to a save query
    // for a project just read.
    projekt->veraendert = false;
    return projekt;
}

void ProjektBefehle::laden(const QString &pfad)
{
    const QString klein = pfad.toLower();
    if (klein.contains(QLatin1String(".qvx"))) {
        switch (ProjektDatei::format(pfad)) {
        case ProjektDatei::Format::V7: {
            std::unique_ptr<tProjekt> neu;
            {
                // The inner block ends the lock before uebernehmen, whose schliessen may ask the
                // user and open the save dialog.
                const Sperre sperre(m_fenster);
                neu = v7Lesen(pfad);
            }
            // A nullptr needs no message here, v7Lesen has already shown one.
            if (neu)
                uebernehmen(pfad, std::move(neu));
            break;
        }
        case ProjektDatei::Format::Unlesbar:
            fehler(SprachTexte::Programm::EProjektLoadError);
            break;
        case ProjektDatei::Format::Abschnitte:
            importieren(pfad, [&](tProjekt &projekt) { return abschnitteLesen(pfad, projekt); });
            break;
        case ProjektDatei::Format::Unbekannt:
            fehler(SprachTexte::Programm::EProjektfehler0);
            break;
        }
    } else if (klein.contains(QLatin1String(".prj"))) {
        binaerImportieren(pfad);
    } else {
        fehler(SprachTexte::Programm::EProjektLoadError);
        return;
    }
    // Also reached when a reader failed or the user kept the old project: the timer may have been
    // stopped on the way, and the window shows whichever project is open now. Only an unknown file
    // ending returns before this.
    m_fenster.Timer1->start();
    m_fenster.show_projekt();
}

bool ProjektBefehle::importieren(const QString &pfad, const Einleser &einleser)
{
    auto projekt = std::make_unique<tProjekt>();
    {
        const Sperre sperre(m_fenster);
        // Both guards end with this block, before the project is handed on or, after a failed
        // read, freed.
        const ProjektBezug bezug(projekt.get());
        if (!einleser(*projekt))
            return false;
        projekt->check_for_bmps();
        // Marked changed so that closing an imported project asks to save it.
        projekt->veraendert = true;
    }
    return uebernehmen(pfad, std::move(projekt));
}

bool ProjektBefehle::abschnitteLesen(const QString &pfad, tProjekt &projekt)
{
    TFortschritt2 fortschritt(&m_fenster);
    fortschritt.show();
    AbschnittsLeser::Anzeige anzeige;
    // The callbacks refer to the local progress window, so they may be used only while
    // AbschnittsLeser::laden runs.
    anzeige.fortschritt = [&](qint64 groesse, qint64 position) { fortschritt.show_ladefortschritt(0, groesse, position); };
    anzeige.abschnitt = [&](const QString &abschnitt) { fortschritt.Label1->setText(abschnitt); };
    return AbschnittsLeser::laden(pfad, projekt, anzeige);
}

void ProjektBefehle::binaerImportieren(const QString &pfad)
{
    m_fenster.Timer1->stop();
    TFortschritt1 fortschritt(&m_fenster);
    const bool geoeffnet = importieren(pfad, [&](tProjekt &projekt) {
        return AltProjektImport::lesen(pfad, projekt, [&](const ImportFortschritt &stand) {
            // The window appears with the first progress report; an import that ends before it
            // shows none.
            if (!fortschritt.isVisible())
                fortschritt.show();
            fortschritt.show_importfortschritt(stand);
        });
    });
    // uebernehmen has just set projektpfad to the folder of `pfad`, and the import folder takes it
    // from there. A failed or refused import leaves both as they were.
    if (geoeffnet)
        optionen.DOSimportpfad = optionen.projektpfad;
}

bool ProjektBefehle::uebernehmen(const QString &pfad, std::unique_ptr<tProjekt> projekt)
{
    if (!schliessen())
        return false;
    // Set only after schliessen: saving the old project there may itself set this path, and that
    // save still needs the old folder to find its pictures.
    optionen.projektpfad = ordnerVon(pfad);
    Oberflaeche->OpenProjekt = std::move(projekt);
    return true;
}
