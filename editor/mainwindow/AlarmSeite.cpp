/*
 * Shows the alarms of the open project as list rows and lets the user create, edit, copy, delete,
 * export and import them, with a drawn preview of the first selected alarm. The project owns the
 * alarms, while the rows only refer to them, so each action changes the project's list and then
 * adds or renews the matching row. What is particular to alarms, such as cell texts, sort order
 * and removal, reaches the base class ListenSeite through overrides. Changes made here set the
 * project's veraendert flag. The preview is painted from the current selection, so it needs an
 * update() whenever the selected alarm changes without the selection changing.
 */
#include "AlarmSeite.h"

#include "ProjektListen.h"
#include "THauptFenster.h"

#include "AlarmExportfile.h"       // editor/model
#include "AlarmVorschau.h"         // editor/model
#include "MsgInfo.h"               // editor/model
#include "tAlarm.h"                // editor/model
#include "tFontListe.h"            // editor/model
#include "tProjekt.h"              // editor/model
#include "tKopf.h"                 // editor/model
#include "tSprachObjekt.h"         // editor/model
#include "tTerminal.h"             // editor/model
#include "toptionen.h"             // editor/model
#include "dialogs/TDialogAlarm.h"  // editor/model
#include "dialogs/tPaintBox.h"     // editor/model

#include "Paths.h" // platform

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// The flag tests in zellen() arrive here as masked integers; any bit left set converts to true.
QString janein(bool wert)
{
    return tSprachObjekt::getsprachtext(wert ? SprachTexte::Programm::CJa : SprachTexte::Programm::CNein);
}

QString sprachtext(const SprachText &text)
{
    return tSprachObjekt::getsprachtext(text);
}

} // namespace

// The column count of 6 has to agree with the header labels below and with the list zellen()
// returns.
AlarmSeite::AlarmSeite(THauptFenster &fenster, QWidget *seite)
    : ListenSeite(seite, "AdvPanelGroup2", "alarm_liste", 6, fenster.ColumnToSort)
    , m_fenster(fenster)
{
    TBAlarmEdit = knopf("TBAlarmEdit");
    TBAlarmDelete = knopf("TBAlarmDelete");
    TBAlarmKopie = knopf("TBAlarmKopie");
    TBAlarmNeu = knopf("TBAlarmNeu");
    TBAlarmImport = knopf("TBAlarmImport");
    TBAlarmExport = knopf("TBAlarmExport");
    // Only the action is hidden; it stays connected, and TBAlarmImportClick() can still be called
    // directly.
    TBAlarmImport->setVisible(false);
    modell->setHorizontalHeaderLabels({QStringLiteral("Nummer"), QStringLiteral("Nachricht"), QStringLiteral("Dyn"),
                                       QStringLiteral("Brk"), QStringLiteral("Ein"), QStringLiteral("Aus")});

    auto *vorschauPanel = new QGroupBox(this);
    vorschauPanel->setObjectName(QStringLiteral("AdvPanelGroup3"));
    vorschauPanel->setTitle(QStringLiteral("Vorschau"));
    auto *layout = new QVBoxLayout(vorschauPanel);
    // The box keeps no picture of its own: each paint asks vorschau() for a new image, so a plain
    // update() is enough to bring the preview up to date.
    PBAlarmView = new tPaintBox(vorschauPanel, [this](QPainter &painter) { painter.drawImage(0, 0, vorschau()); });
    PBAlarmView->setObjectName(QStringLiteral("PBAlarmView"));
    PBAlarmView->setMinimumSize(660, 75);
    layout->addWidget(PBAlarmView);
    // The local variable named layout hides the method of the page, hence the explicit this.
    this->layout()->addWidget(vorschauPanel);

    connect(TBAlarmNeu, &QAction::triggered, this, &AlarmSeite::TBAlarmNeuClick);
    connect(TBAlarmEdit, &QAction::triggered, this, &AlarmSeite::alarm_listeDblClick);
    connect(liste, &QTreeView::doubleClicked, this, &AlarmSeite::alarm_listeDblClick);
    connect(TBAlarmKopie, &QAction::triggered, this, &AlarmSeite::TBAlarmKopieClick);
    connect(TBAlarmDelete, &QAction::triggered, this, &AlarmSeite::TBAlarmDeleteClick);
    connect(TBAlarmExport, &QAction::triggered, this, &AlarmSeite::TBAlarmExportClick);
    connect(TBAlarmImport, &QAction::triggered, this, &AlarmSeite::TBAlarmImportClick);
    // Tied to the selection model the list has at this moment. Giving the list another model later
    // would replace the selection model too, and the preview would no longer follow the selection.
    connect(liste->selectionModel(), &QItemSelectionModel::selectionChanged, PBAlarmView,
            qOverload<>(&QWidget::update));
}

// The cast is unchecked and relies on this page adding nothing but tAlarm rows.
tAlarm *AlarmSeite::alarm(int zeile) const
{
    return static_cast<tAlarm *>(satz(zeile));
}

// Emptying first lets this be called again after a project change; with no project open the list
// just stays empty.
void AlarmSeite::fuellen()
{
    leeren();
    if (tProjekt *p = THauptFenster::projekt())
        for (const auto &a : p->alarme)
            zeileAnhaengen(a.get());
    PBAlarmView->update();
}

// The order must match the header labels. The last four cells each show one bit of alarmtyp: an
// alarm with Dynamisch and HistoryGehen set reads yes, no, no, yes.
QStringList AlarmSeite::zellen(tGrundObjekt *satz) const
{
    const auto *a = static_cast<const tAlarm *>(satz);
    return {QString::number(a->AlarmIndex), a->AlarmText, janein(a->alarmtyp & tAlarm::Dynamisch),
            janein(a->alarmtyp & tAlarm::Unterbrechend), janein(a->alarmtyp & tAlarm::HistoryKommen),
            janein(a->alarmtyp & tAlarm::HistoryGehen)};
}

// Column 0 holds the alarm index and is compared as a number; as text, 10 would come before 9.
int AlarmSeite::vergleich(int spalte, int a, int b) const
{
    return spalte == 0 ? zahlVergleich(spalte, a, b) : textVergleich(spalte, a, b);
}

// Needs an open project, as the pointer is used without a check.
void AlarmSeite::entfernen(tGrundObjekt *satz)
{
    tProjekt *p = THauptFenster::projekt();
    p->veraendert = true;
    satzEntfernen(p->alarme, satz);
}

void AlarmSeite::TBAlarmNeuClick()
{
    tProjekt *p = THauptFenster::projekt();
    if (!p)
        return;
    // The new alarm belongs to this function until the dialog is accepted; leaving early on cancel
    // destroys it and the project is untouched.
    auto neu = std::make_unique<tAlarm>(sprachtext(SprachTexte::Alarm::NoName));
    neu->neuerAlarm(uint16_t(p->GetFreeAlarmIndex()));
    if (!imDialog<TDialogAlarm>(AktAlarm, neu.get()))
        return;
    p->veraendert = true;
    // The plain pointer is taken before the move, which leaves neu empty. It stays valid as the
    // list grows, because the list holds owning pointers and not the alarms themselves.
    tAlarm *a = neu.get();
    p->alarme.push_back(std::move(neu));
    auswaehlen(zeileAnhaengen(a));
}

// Serves the edit button as well as the double click. With several rows selected, only the first
// is edited, and the dialog is given the project's own alarm, not a copy.
void AlarmSeite::alarm_listeDblClick()
{
    const QList<int> reihen = ausgewaehlt();
    if (reihen.isEmpty() || !alarm(reihen.front()))
        return;
    if (!imDialog<TDialogAlarm>(AktAlarm, alarm(reihen.front())))
        return;
    THauptFenster::projekt()->veraendert = true;
    zeileErneuern(reihen.front());
    PBAlarmView->update();
}

void AlarmSeite::TBAlarmKopieClick()
{
    tProjekt *p = THauptFenster::projekt();
    const QList<int> reihen = ausgewaehlt();
    if (!p || reihen.isEmpty())
        return;
    for (int r : reihen) {
        // Asked again for every copy, after the previous one has joined the project. When no index
        // within 0 to MaxIndex is left, the loop ends with a warning, and the copies made so far
        // remain.
        const int32_t frei = p->GetFreeAlarmIndex();
        if (frei < 0 || frei > tAlarm::MaxIndex) {
            show_msginfo(MsgWarnung, KnoepfeWeiter, sprachtext(SprachTexte::Programm::CAlarmRangeErr));
            break;
        }
        const tAlarm *quelle = alarm(r);
        auto kopie = std::make_unique<tAlarm>(kopieName(quelle->AlarmText));
        // The copy gets its own index and a name derived from the source; only type and font are
        // carried over. A new field in tAlarm that copies should keep must be added here.
        kopie->neuerAlarm(uint16_t(frei));
        kopie->alarmtyp = quelle->alarmtyp;
        kopie->zeichensatz = quelle->zeichensatz;
        p->veraendert = true;
        tAlarm *a = kopie.get();
        p->alarme.push_back(std::move(kopie));
        zeileAnhaengen(a);
    }
    if (zeilen() > 0)
        auswaehlen(zeilen() - 1);
}

void AlarmSeite::TBAlarmDeleteClick()
{
    loeschen(SprachTexte::Programm::CQueryDelAlarm);
    PBAlarmView->update();
}

// Although const, this changes the global options: an empty or vanished folder is replaced by the
// program's alarm folder, and the replacement is stored.
QString AlarmSeite::alarmOrdner() const
{
    if (optionen.Alarmepfad.isEmpty() || !QDir(optionen.Alarmepfad).exists())
        optionen.Alarmepfad = qvx::Paths::programDir() + QStringLiteral("/Lib/Alarms/");
    return optionen.Alarmepfad;
}

QString AlarmSeite::waehlen(bool speichern, const QString &titel, const QString &vorschlag)
{
    // A set dateiWahl takes the place of both dialogs. The save dialog does not ask before an
    // existing file is chosen.
    const QString pfad = dateiWahl ? dateiWahl(speichern, titel, vorschlag)
                         : speichern
                             ? QFileDialog::getSaveFileName(this, titel, QDir(alarmOrdner()).filePath(vorschlag),
                                                            QStringLiteral("Text Datei (*.txt);;Alle Dateien (*)"),
                                                            nullptr, QFileDialog::DontConfirmOverwrite)
                             : QFileDialog::getOpenFileName(this, titel, alarmOrdner(),
                                                            QStringLiteral("Text Datei (*.txt);;Alle Dateien (*)"));
    // The folder of the choice becomes the start of the next dialog: "/tmp/a.txt" stores "/tmp/".
    // Cancelling keeps the old one.
    if (!pfad.isEmpty())
        optionen.Alarmepfad = QFileInfo(pfad).absolutePath() + u'/';
    return pfad;
}

void AlarmSeite::TBAlarmExportClick()
{
    tProjekt *p = THauptFenster::projekt();
    if (!p)
        return;
    // A file of the header alone is no export: the user is told to select.
    const QList<int> reihen = ausgewaehlt();
    if (reihen.isEmpty()) {
        show_msginfo(MsgInformation, KnoepfeWeiter, sprachtext(SprachTexte::Programm::EExportKeinAlarm));
        return;
    }
    const QString name = (p->Kopfdaten ? p->Kopfdaten->ProjektName : QString()) + u' '
                         + sprachtext(SprachTexte::Programm::CPrjAlarme);
    QString pfad = waehlen(true, sprachtext(SprachTexte::Programm::TExportAlarm), name);
    if (pfad.isEmpty())
        return;
    // A typed "alarme" becomes "alarme.txt", while "alarme.csv" keeps its ending.
    if (QFileInfo(pfad).suffix().isEmpty())
        pfad += QStringLiteral(".txt");
    std::vector<const tAlarm *> auswahl;
    for (int r : reihen)
        auswahl.push_back(alarm(r));
    AlarmExportfile::exportieren(pfad, auswahl);
}

void AlarmSeite::TBAlarmImportClick()
{
    tProjekt *p = THauptFenster::projekt();
    if (!p)
        return;
    const QString pfad = waehlen(false, sprachtext(SprachTexte::Programm::TImportAlarm), QString());
    if (pfad.isEmpty())
        return;
    // The import reports new and overwritten alarms apart. New ones need a row; overwritten ones
    // already have one, which is found by comparing pointers and then refreshed in place.
    const AlarmExportfile::Ergebnis ergebnis = AlarmExportfile::importieren(*p, pfad);
    for (tAlarm *a : ergebnis.neu)
        zeileAnhaengen(a);
    for (int r = 0; r < zeilen(); ++r)
        if (std::find(ergebnis.ueberschrieben.begin(), ergebnis.ueberschrieben.end(), alarm(r))
            != ergebnis.ueberschrieben.end())
            zeileErneuern(r);
}

QImage AlarmSeite::vorschau() const
{
    QImage bild(PBAlarmView->size(), QImage::Format_RGB32);
    // A fresh QImage has undefined pixels, so it must be filled before anything is drawn.
    bild.fill(Qt::white);
    AlarmVorschau daten;
    const tProjekt *p = THauptFenster::projekt();
    if (p && p->Plattform) {
        daten.mitTerminal = true;
        daten.aufloesungX = p->Plattform->AufloesungX;
    }
    // Without a selection the fields of AlarmVorschau keep their defaults and are drawn like that.
    const QList<int> reihen = ausgewaehlt();
    if (!reihen.isEmpty() && alarm(reihen.front())) {
        const tAlarm *a = alarm(reihen.front());
        daten.text = a->AlarmText;
        daten.font = a->zeichensatz;
        // The glyph size is read from the shared font list right after the font is chosen there. A
        // size of 0 or less is replaced by 8 x 16; if the choice fails, the defaults of
        // AlarmVorschau remain.
        if (FontListe().fontwahl(a->zeichensatz)) {
            daten.glyphBreite = FontListe().getsx() > 0 ? FontListe().getsx() : 8;
            daten.glyphHoehe = FontListe().getsy() > 0 ? FontListe().getsy() : 16;
        }
    }
    QPainter painter(&bild);
    daten.zeichnen(painter, bild.rect());
    return bild;
}
