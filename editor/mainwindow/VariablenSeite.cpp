/*
 * Shows the variables of the open project as table rows and handles adding, editing, renaming in
 * the cell, copying, deleting and exporting them. A change of a cell by the user and one by the
 * program both arrive at umbenannt through itemChanged, so the program's own changes are bracketed
 * with m_fuellen. While that flag is set, the yes and no texts also come from the stored pair that
 * generate_variableliste looks up. Deleting counts the variables still in use in m_verwendet and
 * reports them once at the end.
 */
#include "VariablenSeite.h"

#include "ProjektListen.h"
#include "THauptFenster.h"
#include "Verwendung.h"

#include "MsgInfo.h"                  // editor/model
#include "VariablenExportfile.h"      // editor/model
#include "tKopf.h"                    // editor/model
#include "tProjekt.h"                 // editor/model
#include "tSprachObjekt.h"            // editor/model
#include "tVariable.h"                // editor/model
#include "toptionen.h"                // editor/model
#include "dialogs/TDialogVariable.h"  // editor/model

#include "Paths.h" // platform

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardItemModel>
#include <QTreeView>

namespace {

QString sprachtext(const SprachText &text)
{
    return tSprachObjekt::getsprachtext(text);
}

QString janein(bool wert)
{
    return sprachtext(wert ? SprachTexte::Programm::CJa : SprachTexte::Programm::CNein);
}

// For types 1 and 2 the low byte is the word and the byte above it the block: 2565 is 0x0A05 and
// becomes "DB10 DW5". Higher bits do not show. Other types show the plain number, here "2565".
QString adresseText(uint32_t adresse, uint16_t typ)
{
    if (typ == 1 || typ == 2)
        return QStringLiteral("DB%1 DW%2").arg((adresse >> 8) & 0xFF).arg(adresse & 0xFF);
    return QString::number(adresse);
}

} // namespace

VariablenSeite::VariablenSeite(THauptFenster &fenster, QWidget *seite)
    : ListenSeite(seite, "AdvPanelGroup8", "Variable_Liste", 7, fenster.ColumnToSort)
    , m_fenster(fenster)
{
    TBVariableEdit = knopf("TBVariableEdit");
    TBVariableDelete = knopf("TBVariableDelete");
    TBVariableKopie = knopf("TBVariableKopie");
    TBVariableNeu = knopf("TBVariableNeu");
    TBVariableImport = knopf("TBVariableImport");
    TBVariableExport = knopf("TBVariableExport");
    TBVariableImport->setVisible(false);
    TBVariableExport->setVisible(false);
    modell->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Index"), QStringLiteral("Adresse"),
                                       QStringLiteral("Länge"), QStringLiteral("Typ"), QStringLiteral("Maske"),
                                       QStringLiteral("Norm.")});
    namenBearbeiten(fenster.listedit);

    connect(TBVariableNeu, &QAction::triggered, this, &VariablenSeite::TBVariableNeuClick);
    connect(TBVariableEdit, &QAction::triggered, this, &VariablenSeite::Variable_ListeDblClick);
    connect(liste, &QTreeView::doubleClicked, this, &VariablenSeite::Variable_ListeDblClick);
    connect(TBVariableKopie, &QAction::triggered, this, &VariablenSeite::TBVariableKopieClick);
    connect(TBVariableDelete, &QAction::triggered, this, &VariablenSeite::TBVariableDeleteClick);
    connect(TBVariableExport, &QAction::triggered, this, &VariablenSeite::TBVariableExportClick);
    connect(modell, &QStandardItemModel::itemChanged, this, &VariablenSeite::umbenannt);
}

tVariable *VariablenSeite::variable(int zeile) const
{
    return static_cast<tVariable *>(satz(zeile));
}

// The flag goes up before the pair is looked up and the rows are built, and comes down last.
// Without it, each cell written here could be taken for a rename by the user.
void VariablenSeite::generate_variableliste()
{
    m_fuellen = true;
    // Looked up once for the whole list, not twice a row.
    m_janein = {janein(true), janein(false)};
    leeren();
    if (tProjekt *p = THauptFenster::projekt())
        for (const auto &v : p->variablen)
            zeileAnhaengen(v.get());
    // Only the name column can be edited in place. setEditable itself makes the model emit
    // itemChanged, so this loop must stay inside the bracket too.
    for (int r = 0; r < zeilen(); ++r)
        modell->item(r, 0)->setEditable(true);
    m_fuellen = false;
}

QStringList VariablenSeite::zellen(tGrundObjekt *satz) const
{
    const auto *v = static_cast<const tVariable *>(satz);
    const tProjekt *p = THauptFenster::projekt();
    return {v->VariablenName,
            QString::number(v->VariablenIndex),
            adresseText(v->adresse, p ? p->steuerungstyp() : 0),
            QString::number(v->laenge),
            v->vartype,
            jaNeinZelle(v->MaskEnabled),
            jaNeinZelle(v->Normalisieren)};
}

// The stored pair is set by generate_variableliste alone. Code that raises m_fuellen for a single
// row therefore shows the texts of the last complete fill.
QString VariablenSeite::jaNeinZelle(bool wert) const
{
    if (!m_fuellen)
        return janein(wert);
    return wert ? m_janein.first : m_janein.second;
}

int VariablenSeite::vergleich(int spalte, int a, int b) const
{
    switch (spalte) {
    case 0:
    case 4: return textVergleich(spalte, a, b);
    case 1:
    case 3: return zahlVergleich(spalte, a, b);
    case 2: {
        // Compares the numbers and not the cell texts, in which "DB10 DW5" would sort before "DB2
        // DW0". A subtraction is avoided because the difference of two uint32_t values need not
        // fit into an int. The two yes/no columns fall to the default and count as equal.
        const uint32_t x = variable(a)->adresse, y = variable(b)->adresse;
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    default: return 0;
    }
}

// Needs an open project. Unlike the text-list page it shows no message for each refusal; it counts
// them for the single message in TBVariableDeleteClick.
bool VariablenSeite::loeschbar(tGrundObjekt *satz) const
{
    if (!Verwendung::variable(*THauptFenster::projekt(), static_cast<tVariable *>(satz)->VariablenIndex))
        return true;
    ++m_verwendet;
    return false;
}

void VariablenSeite::entfernen(tGrundObjekt *satz)
{
    tProjekt *p = THauptFenster::projekt();
    p->veraendert = true;
    satzEntfernen(p->variablen, satz);
}

void VariablenSeite::TBVariableNeuClick()
{
    tProjekt *p = THauptFenster::projekt();
    if (!p)
        return;
    auto neu = std::make_unique<tVariable>();
    neu->VariablenIndex = p->GetFreeVariablenIndex();
    // Starting values the dialog shows for a new variable: 16 bits, which is a length of 2 bytes,
    // with all 16 mask bits set.
    neu->bindung = 1;
    neu->adresse = 0;
    neu->vartype = QStringLiteral("16Bits");
    neu->laenge = 2;
    neu->BitMaske = 0xFFFF;
    if (!imDialog<TDialogVariable>(TDialogVariable::EditSatz, neu.get()))
        return;
    p->veraendert = true;
    tVariable *v = neu.get();
    p->variablen.push_back(std::move(neu));
    // Covers both the new row and setEditable, whose itemChanged would otherwise reach umbenannt.
    m_fuellen = true;
    const int r = zeileAnhaengen(v);
    modell->item(r, 0)->setEditable(true);
    m_fuellen = false;
    auswaehlen(r);
}

void VariablenSeite::Variable_ListeDblClick()
{
    const QList<int> reihen = ausgewaehlt();
    if (reihen.isEmpty() || !variable(reihen.front()))
        return;
    THauptFenster::projekt()->veraendert = true;
    if (!imDialog<TDialogVariable>(TDialogVariable::EditSatz, variable(reihen.front())))
        return;
    m_fuellen = true;
    zeileErneuern(reihen.front());
    m_fuellen = false;
}

void VariablenSeite::TBVariableKopieClick()
{
    tProjekt *p = THauptFenster::projekt();
    const QList<int> reihen = ausgewaehlt();
    if (!p || reihen.isEmpty())
        return;
    m_fuellen = true;
    for (int r : reihen) {
        const tVariable *quelle = variable(r);
        // The copy is built field by field from a new name, so a field added to tVariable has to
        // be added here as well if copies are to keep it. Name and index are the two values that
        // differ from the source.
        auto kopie = std::make_unique<tVariable>(kopieName(quelle->VariablenName));
        // Asked for on every round, after the previous copy was added to the project, so that
        // several copies made in one go do not share an index.
        kopie->VariablenIndex = p->GetFreeVariablenIndex();
        kopie->bindung = quelle->bindung;
        kopie->adresse = quelle->adresse;
        kopie->vartype = quelle->vartype;
        kopie->laenge = quelle->laenge;
        kopie->MaskEnabled = quelle->MaskEnabled;
        kopie->BitMaske = quelle->BitMaske;
        kopie->Normalisieren = quelle->Normalisieren;
        p->veraendert = true;
        tVariable *v = kopie.get();
        p->variablen.push_back(std::move(kopie));
        modell->item(zeileAnhaengen(v), 0)->setEditable(true);
    }
    m_fuellen = false;
}

void VariablenSeite::TBVariableDeleteClick()
{
    m_verwendet = 0;
    // Keeps cell changes during the removal from being read as renames.
    m_fuellen = true;
    loeschen(SprachTexte::Programm::CQueryDelVariable);
    m_fuellen = false;
    if (m_verwendet > 0)
        show_msginfo(MsgInformation, KnoepfeWeiter, sprachtext(SprachTexte::Programm::MSGDeleteVariable));
}

void VariablenSeite::umbenannt(QStandardItem *zelle)
{
    if (m_fuellen || zelle->column() != 0)
        return;
    Variable_ListeEdited(zelle->row(), zelle->text());
}

// Reached from umbenannt once the cell already holds the new text. An unchanged name ends here
// without a message and without marking the project as changed.
void VariablenSeite::Variable_ListeEdited(int zeile, const QString &name)
{
    m_fenster.listedit = false;
    tVariable *v = variable(zeile);
    tProjekt *p = THauptFenster::projekt();
    if (!v || !p || name == v->VariablenName)
        return;
    // Blanks are trimmed only for the test for emptiness. The comparison with other variables is
    // exact, so "Pumpe" and "pumpe" count as different names.
    bool vergeben = name.trimmed().isEmpty();
    for (const auto &andere : p->variablen)
        vergeben = vergeben || (andere.get() != v && andere->VariablenName == name);
    if (vergeben)
        show_msginfo(MsgWarnung, KnoepfeWeiter, sprachtext(SprachTexte::DialogVariable::EWrongName));
    else {
        v->VariablenName = name;
        p->veraendert = true;
    }
    // Runs after a refusal too: the cell still shows the rejected text, and rebuilding the row
    // from the variable brings the old name back.
    m_fuellen = true;
    zeileErneuern(zeile);
    m_fuellen = false;
}

void VariablenSeite::TBVariableExportClick()
{
    tProjekt *p = THauptFenster::projekt();
    if (!p)
        return;
    // A folder that was never set or no longer exists is replaced by the default below the program
    // folder before the dialog opens there.
    if (optionen.Variablenpfad.isEmpty() || !QDir(optionen.Variablenpfad).exists())
        optionen.Variablenpfad = qvx::Paths::programDir() + QStringLiteral("/Lib/Variables/");
    const QString titel = sprachtext(SprachTexte::Programm::TExportVariable);
    // Without header data the project name is empty and the suggestion begins with the blank.
    const QString vorschlag = (p->Kopfdaten ? p->Kopfdaten->ProjektName : QString()) + u' '
                              + sprachtext(SprachTexte::Programm::CPrjVariable);
    QString pfad = dateiWahl ? dateiWahl(titel, vorschlag)
                             : QFileDialog::getSaveFileName(this, titel, QDir(optionen.Variablenpfad).filePath(vorschlag),
                                                            QStringLiteral("Text Datei (*.txt);;Alle Dateien (*)"),
                                                            nullptr, QFileDialog::DontConfirmOverwrite);
    if (pfad.isEmpty())
        return;
    // The chosen folder is remembered with a closing slash and becomes the starting folder of the
    // next export.
    optionen.Variablenpfad = QFileInfo(pfad).absolutePath() + u'/';
    // Only a name without a suffix is extended: "Anlage" becomes "Anlage.txt", while "Anlage.csv"
    // stays as it is.
    if (QFileInfo(pfad).suffix().isEmpty())
        pfad += QStringLiteral(".txt");
    std::vector<const tVariable *> auswahl;
    for (int r : ausgewaehlt())
        auswahl.push_back(variable(r));
    VariablenExportfile::exportieren(pfad, auswahl, p->steuerungstyp());
}
