/*
 * Shows the project's pictures as a table or as thumbnails, two views over one model and one
 * selection, and carries out the commands on them. The project's `Bilder` vector owns the pictures
 * and the rows refer to them, so new, copy and delete change the vector first and then rebuild the
 * rows and the project tree. Sorting goes the other way and carries the row order back into the
 * vector. Cells draw their thumbnails through draw_bild_thumbnail, which makes the drawn picture
 * the shared AktBild for a moment; the editor uses AktBild too, so it has to be restored
 * afterwards.
 */
#include "BilderSeite.h"

#include "BildVorschauZelle.h"

#include "BildEditor.h"
#include "THauptFenster.h"

#include "MsgInfo.h"       // editor/model
#include "bitmap_skalieren.h" // editor/model
#include "qvxtypes.h"      // editor/model
#include "tKopf.h"         // editor/model
#include "tProjekt.h"      // editor/model
#include "tSprachObjekt.h" // editor/model
#include "tTaste.h"        // editor/model
#include "tTerminal.h"     // editor/model
#include "BildNummern.h"   // editor/objects
#include "Mausprotokoll.h" // editor/objects
#include "TDialogOptionenBild.h" // editor/objects/dialogs
#include "TCanvas.h"       // editor/objects
#include "tBild.h"         // editor/objects

#include "ColorValue.h" // platform

#include <QGroupBox>
#include <QListView>
#include <QPainter>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTreeView>
#include <QTreeWidget>
#include <QVBoxLayout>


namespace {

tProjekt *projekt()
{
    return THauptFenster::projekt();
}

} // namespace

BilderSeite::BilderSeite(THauptFenster &fenster, QWidget *seite)
    : ListenSeite(seite, "AdvPanelGroup12", "bild_liste", 3, fenster.ColumnToSort)
    , m_fenster(fenster)
{
    setObjectName(QStringLiteral("BilderSeite"));
    TBbildEdit = knopf("TBbildEdit");
    TBbildDelete = knopf("TBbildDelete");
    TBbildKopie = knopf("TBbildKopie");
    TBbildNeu = knopf("TBbildNeu");
    TBbildImport = knopf("TBbildImport");
    TBbildExport = knopf("TBbildExport");
    TBBildAnsicht = knopf("TBBildAnsicht");
    TBBildInfo = knopf("TBBildInfo");
    TBbildImport->setVisible(false);
    TBbildExport->setVisible(false);

    liste->setStyleSheet(QStringLiteral("QTreeView { background: #ECF5FF; }"));
    // Every row holds a thumbnail and one line of text: one height serves all,
    // and only the rows shown draw their thumbnails.
    liste->setUniformRowHeights(true);
    namenBearbeiten(fenster.listedit);
    bild_vorschau = new QListView(Panel);
    bild_vorschau->setObjectName(QStringLiteral("bild_vorschau"));
    bild_vorschau->setViewMode(QListView::IconMode);
    bild_vorschau->setModel(modell);
    // Must follow setModel, which gives the view a selection model of its own. Sharing the list's
    // one keeps the selection when the view is switched and lets ausgewaehlt() serve both views.
    bild_vorschau->setSelectionModel(liste->selectionModel());
    bild_vorschau->setSelectionMode(QAbstractItemView::ExtendedSelection);
    bild_vorschau->setSelectionBehavior(QAbstractItemView::SelectRows);
    bild_vorschau->setResizeMode(QListView::Adjust);
    bild_vorschau->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The cast relies on the panel having a QVBoxLayout. The list is taken out of that layout and
    // put into the stack, which then fills the list's former place.
    auto *innen = static_cast<QVBoxLayout *>(Panel->layout());
    innen->removeWidget(liste);
    m_ansichten = new QStackedWidget(Panel);
    m_ansichten->addWidget(liste);
    m_ansichten->addWidget(bild_vorschau);
    innen->addWidget(m_ansichten, 1);

    connect(TBbildNeu, &QAction::triggered, this, &BilderSeite::TBBildNeuClick);
    connect(TBbildEdit, &QAction::triggered, this, &BilderSeite::bild_listeDblClick);
    connect(TBbildKopie, &QAction::triggered, this, &BilderSeite::TBBildKopieClick);
    connect(TBbildDelete, &QAction::triggered, this, &BilderSeite::TBBildDeleteClick);
    connect(TBBildAnsicht, &QAction::triggered, this, &BilderSeite::TBBildAnsichtClick);
    for (QAbstractItemView *ansicht : {static_cast<QAbstractItemView *>(liste), static_cast<QAbstractItemView *>(bild_vorschau)}) {
        connect(ansicht, &QAbstractItemView::doubleClicked, this, &BilderSeite::bild_listeDblClick);
        connect(ansicht, &QAbstractItemView::clicked, this, &BilderSeite::bild_listeClick);
    }
    // The model reports changes made by code as well as by the user, so a change counts as a
    // rename only while `listedit` is set and the name column is concerned.
    connect(modell, &QStandardItemModel::itemChanged, this, [this](QStandardItem *zelle) {
        if (m_fenster.listedit && zelle->column() == 0)
            bild_listeEdited(zelle->row(), zelle->text());
    });
}

bool BilderSeite::symbolansicht() const
{
    return m_ansichten->currentWidget() == bild_vorschau;
}

QSize BilderSeite::vorschauGroesse() const
{
    const tProjekt *p = projekt();
    // Shifting by 2 divides by four: a terminal of 320 x 240 gives thumbnails of 80 x 60.
    if (p && p->Plattform)
        return {p->Plattform->AufloesungX >> 2, p->Plattform->AufloesungY >> 2};
    return {60, 80};
}

tBild *BilderSeite::bild(int zeile) const
{
    // The downcasts hold because generate_bildliste fills the rows with tBild records. A null
    // record stays null through both casts.
    return static_cast<tBild *>(static_cast<tBildBasis *>(satz(zeile)));
}

QStringList BilderSeite::zellen(tGrundObjekt *satz) const
{
    const auto *b = static_cast<const tBildBasis *>(satz);
    const tProjekt *p = projekt();
    const bool start = p && p->Kopfdaten && p->Kopfdaten->startbild == b->bildnummer;
    return {b->Bildname, QString::number(b->bildnummer), start ? QStringLiteral("x") : QStringLiteral("-")};
}

int BilderSeite::vergleich(int spalte, int a, int b) const
{
    // Column 1 holds the picture number and is compared as a number; as text, "10" would come
    // before "9".
    return spalte == 1 ? zahlVergleich(spalte, a, b) : textVergleich(spalte, a, b);
}

QImage BilderSeite::bild_zeichnen(tBild &bild, QSize groesse)
{
    // AktBild points to the picture being drawn while its objects draw themselves, and is put back
    // before returning, so rendering does not switch the open picture. A return added in between
    // would have to restore it too.
    tBild *vorher = AktBild;
    AktBild = &bild;
    bild.changed = true;
    QImage voll(groesse, QImage::Format_RGB32);
    voll.fill(qvx::ColorValue::toQColor(bild.hgfarbe));
    {
        // The block ends the painter before the finished image is returned.
        QPainter maler(&voll);
        TCanvas leinwand(maler);
        for (const auto &objekt : bild.bildobjekte)
            objekt->draw(leinwand);
    }
    AktBild = vorher;
    return voll;
}

QImage BilderSeite::draw_bild_thumbnail(tBild &bild, QSize groesse)
{
    // bild_zeichnen sets no scale on its painter, so the picture is drawn at full terminal size
    // first and the finished image is shrunk.
    QImage voll = bild_zeichnen(bild, terminal_aufloesung());
    bitmap_skalieren(voll, groesse.width(), groesse.height());
    return voll;
}

QStandardItem *BilderSeite::ersteZelle()
{
    // The cell receives the size when it is created, so m_vorschauGroesse must be current before a
    // row is added.
    return new BildVorschauZelle(m_vorschauGroesse, [](tGrundObjekt *satz, QSize groesse) {
        tBild *b = static_cast<tBild *>(static_cast<tBildBasis *>(satz));
        const QImage vorschau = draw_bild_thumbnail(*b, groesse);
        // AktBild is the open picture again at this point, not the one just drawn. It is marked as
        // changed after every thumbnail.
        if (AktBild)
            AktBild->changed = true;
        return vorschau;
    });
}

void BilderSeite::generate_bildliste()
{
    tProjekt *p = projekt();
    if (!p)
        return;
    // AktBild is remembered across the rebuild and put back before it is used to find the row to
    // select.
    tBild *merken = AktBild;
    // The size is fixed before the rows are added, because ersteZelle hands it to each new cell.
    m_vorschauGroesse = vorschauGroesse();
    bild_vorschau->setIconSize(m_vorschauGroesse);
    leeren();
    for (const auto &b : p->Bilder) {
        const int zeile = zeileAnhaengen(static_cast<tBild *>(b.get()));
        modell->item(zeile, 0)->setEditable(true);
    }
    AktBild = merken;
    if (!AktBild)
        return;
    AktBild->changed = true;
    for (int z = 0; z < zeilen(); ++z) {
        // The row is found by name, and the first match is selected. If no row matches, the
        // selection is not set here.
        if (modell->item(z, 0)->text() == AktBild->Bildname) {
            auswaehlen(z);
            break;
        }
    }
}

void BilderSeite::TBBildAnsichtClick()
{
    if (symbolansicht()) {
        m_ansichten->setCurrentWidget(liste);
        return;
    }
    m_ansichten->setCurrentWidget(bild_vorschau);
    // The rows are rebuilt on entering the thumbnail view; going back to the list takes the early
    // return above and keeps them.
    generate_bildliste();
}

void BilderSeite::neuAufbauen()
{
    m_fenster.create_tree();
    generate_bildliste();
}

void BilderSeite::TBBildNeuClick()
{
    tProjekt *p = projekt();
    if (!p)
        return;
    auto neu = std::make_unique<tBild>();
    // Index and number are chosen while the picture is still outside the project. Cancelling the
    // dialog therefore just frees `neu` and leaves the project as it was.
    neu->Bildindex = GetFreeBildindex(*p);
    neu->bildnummer = GetFreeBildnummer(*p);
    neu->hgfarbe = 0xFFFFFF;
    neu->zoomfaktor = 1.0;
    // The dialog finds its picture through this static pointer, which is cleared after exec() on
    // both outcomes so that it cannot outlast the picture.
    TDialogOptionenBild::DlgBild = neu.get();
    TDialogOptionenBild dialog(&m_fenster);
    const bool ok = dialog.exec() == QDialog::Accepted;
    TDialogOptionenBild::DlgBild = nullptr;
    if (!ok)
        return;
    // The plain pointer is kept because `neu` is null after the move; the picture's address does
    // not change when the vector takes it over.
    tBild *bild = neu.get();
    p->Bilder.push_back(std::move(neu));
    m_fenster.create_tree();
    m_fenster.show_bild(bild);
    m_fenster.viewstate(THauptFenster::Bildeditor);
    p->veraendert = true;
    generate_bildliste();
}

void BilderSeite::bild_listeDblClick()
{
    // With several rows selected the pictures are shown one after the other, so the last one is
    // shown last.
    for (int zeile : ausgewaehlt()) {
        m_fenster.show_bild(bild(zeile));
        m_fenster.viewstate(THauptFenster::Bildeditor);
    }
}

void BilderSeite::bild_listeClick()
{
    const QList<int> reihen = ausgewaehlt();
    // A single click makes the last selected picture the AktBild without opening the editor; an
    // empty selection leaves AktBild unchanged.
    if (!reihen.isEmpty())
        AktBild = bild(reihen.back());
}

std::unique_ptr<tBild> BilderSeite::kopie(tBild &quelle, uint16_t index, uint16_t nummer)
{
    // The copy is not added to the project here; the caller owns it and must supply a free index
    // and number.
    auto neu = std::make_unique<tBild>();
    neu->Bildname = kopieName(quelle.Bildname);
    neu->Bildindex = index;
    neu->bildnummer = nummer;
    neu->hgfarbe = quelle.hgfarbe;
    neu->BildUserLevel = quelle.BildUserLevel;
    neu->BildUserAccess = quelle.BildUserAccess;
    neu->zoomfaktor = quelle.zoomfaktor;
    neu->PosX = quelle.PosX;
    neu->PosY = quelle.PosY;
    neu->RangeX = quelle.RangeX;
    neu->RangeY = quelle.RangeY;
    neu->anz_objekte = quelle.anz_objekte;
    neu->mem_belegt = quelle.mem_belegt;
    neu->changed = true;
    // Key assignments are copied pairwise up to the shorter of the two lists, so a differing
    // number of keys cannot run past the end.
    const std::vector<tTaste *> von = quelle.bildtasten(), nach = neu->bildtasten();
    for (size_t i = 0; i < von.size() && i < nach.size(); ++i)
        nach[i]->belegungKopieren(*von[i]);
    for (const auto &objekt : quelle.bildobjekte) {
        // An object whose objcopy gives null is skipped.
        if (auto k = objekt->objcopy())
            neu->bildobjekte.push_back(std::move(k));
    }
    return neu;
}

void BilderSeite::TBBildKopieClick()
{
    tProjekt *p = projekt();
    const QList<int> reihen = ausgewaehlt();
    if (!p || reihen.isEmpty())
        return;
    // The sources are collected as pointers before the project grows. They stay valid while
    // push_back reallocates the vector, since the pictures themselves do not move.
    std::vector<tBild *> quellen;
    for (int zeile : reihen)
        quellen.push_back(bild(zeile));
    for (tBild *quelle : quellen) {
        // The free numbers are fetched inside the loop, after the previous copy has joined the
        // project, so that copy's numbers are already taken into account.
        std::unique_ptr<tBild> neu = kopie(*quelle, GetFreeBildindex(*p), GetFreeBildnummer(*p));
        // Keys call pictures by name: every copy gets one of its own.
        neu->Bildname = tBildBasis::freierName(*p, neu->Bildname);
        p->Bilder.push_back(std::move(neu));
    }
    p->veraendert = true;
    neuAufbauen();
}

void BilderSeite::TBBildDeleteClick()
{
    loeschen(SprachTexte::Programm::CQueryDeleteBild);
}

void BilderSeite::entfernen(tGrundObjekt *satz)
{
    tProjekt *p = projekt();
    if (!p)
        return;
    for (auto it = p->Bilder.begin(); it != p->Bilder.end(); ++it) {
        if (static_cast<tGrundObjekt *>(it->get()) == satz) {
            // The open picture is closed in the editor before it is destroyed, so the editor is
            // not left working on a deleted picture.
            if (AktBild == static_cast<tBild *>(it->get()))
                m_fenster.bildEditor()->bild_schliessen();
            p->Bilder.erase(it);
            p->veraendert = true;
            // erase invalidates the iterator, so the loop must end here.
            return;
        }
    }
}

void BilderSeite::zeilenEntfernen(const QList<int> &)
{
    // The rows are rebuilt from the project as a whole, so the list of emptied rows is not needed.
    neuAufbauen();
}

void BilderSeite::sortieren(int spalte)
{
    // The base class sorts the rows first; the code below then reads the new row order.
    ListenSeite::sortieren(spalte);
    tProjekt *p = projekt();
    if (!p)
        return;
    // Ownership moves over in row order: with the vector A, B, C and the rows C, A, B, the result
    // is C, A, B. Moved entries stay behind as null, which is why `b` is tested before comparing.
    // The pictures keep their addresses, so the rows and AktBild remain valid.
    std::vector<std::unique_ptr<tBildBasis>> geordnet;
    for (int zeile = 0; zeile < zeilen(); ++zeile) {
        for (auto &b : p->Bilder) {
            if (b && b.get() == static_cast<tBildBasis *>(bild(zeile)))
                geordnet.push_back(std::move(b));
        }
    }
    for (auto &rest : p->Bilder) {
        if (rest)
            geordnet.push_back(std::move(rest)); // none expected; nothing is lost
    }
    p->Bilder = std::move(geordnet);
    m_fenster.create_tree();
}

void BilderSeite::bild_listeEdited(int zeile, const QString &name)
{
    tProjekt *p = projekt();
    tBild *b = bild(zeile);
    if (!p || !b)
        return;
    QString ergebnis = name;
    // Names are compared in upper case and by their first 255 characters, so "Start" and "START"
    // clash, as do longer names that differ only beyond that length.
    const QString gross = shortstr_gross(name.left(255));
    for (const auto &anderes : p->Bilder) {
        if (anderes.get() != b && shortstr_gross(anderes->Bildname.left(255)) == gross) {
            show_msginfo(MsgWarnung, KnoepfeWeiter,
                         prozent_durch_text(tSprachObjekt::getsprachtext(SprachTexte::Programm::EQueryBildExists), name));
            // On a clash the old name is kept, and the cell is set back to it at the end.
            ergebnis = b->Bildname;
        }
    }
    // The tree node is searched by the old name, so this has to happen before `b->Bildname` is
    // overwritten.
    const QList<QTreeWidgetItem *> knoten = m_fenster.baum->findItems(b->Bildname, Qt::MatchExactly | Qt::MatchRecursive);
    if (!knoten.isEmpty())
        knoten.front()->setText(0, ergebnis);
    if (ergebnis != b->Bildname)
        p->veraendert = true;
    b->Bildname = ergebnis;
    // Cleared before the cell text is corrected: setText raises itemChanged again, and with
    // `listedit` still set that would start another rename.
    m_fenster.listedit = false;
    if (modell->item(zeile, 0)->text() != ergebnis)
        modell->item(zeile, 0)->setText(ergebnis);
}
