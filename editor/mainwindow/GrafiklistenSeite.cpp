/*
 * Lists the project's graphic lists in a one-column page and previews the pictures of the first
 * selected one. Rows come from ListenSeite and hold bare pointers to records that the project
 * owns, so fuellen must run again when another project is loaded. New and edit work on a record
 * outside the project and hand it over only after OK; delete runs through the base class, which
 * calls back loeschbar and entfernen. A change of selection or content leads to vorschauNeu, which
 * sizes the preview widget and schedules its repaint.
 */
#include "GrafiklistenSeite.h"

#include "ProjektListen.h"
#include "THauptFenster.h"
#include "Verwendung.h"

#include "Bilddatei.h"                   // editor/model
#include "BitmapOrdner.h"                // editor/model
#include "MsgInfo.h"                     // editor/model
#include "qvxtypes.h"                    // editor/model
#include "tGrafikItem.h"                 // editor/model
#include "tGrafikliste.h"                // editor/model
#include "tProjekt.h"                    // editor/model
#include "tSprachObjekt.h"               // editor/model
#include "dialogs/tDialogGrafikliste.h"  // editor/model
#include "dialogs/tPaintBox.h"           // editor/model

#include "tBild.h" // editor/objects

#include <QAction>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QPainter>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QColor VorschauGrund(0xDA, 0xEA, 0xFD); // $FDEADA

// The item's picture: its name as it stands, else relative to the project
// folder; a null image when neither file exists or it cannot be decoded.
QImage itemBild(const tGrafikItem &item, const tProjekt &projekt)
{
    const BitmapOrdner ordner(projekt.projektordner(), projekt.BMPVerzeichnis);
    return Bilddatei::laden(ordner.datei(item.ObjektName.left(255)));
}

} // namespace

// Buttons appear in the order of the knopf calls. The selection signal is connected last, when
// BL_PreView exists, because vorschauNeu touches it.
GrafiklistenSeite::GrafiklistenSeite(THauptFenster &fenster, QWidget *seite)
    : ListenSeite(seite, "AdvPanelGroup10", "Grafikliste_Liste", 1, fenster.ColumnToSort)
{
    TBGrafiklisteEdit = knopf("TBGrafiklisteEdit");
    TBGrafiklisteDelete = knopf("TBGrafiklisteDelete");
    TBGrafiklisteCopy = knopf("TBGrafiklisteCopy");
    TBGrafiklisteNeu = knopf("TBGrafiklisteNeu");
    modell->setHorizontalHeaderLabels({QStringLiteral("Name")});

    auto *panel = new QGroupBox(this);
    panel->setObjectName(QStringLiteral("AdvPanelGroup11"));
    panel->setTitle(QStringLiteral("Vorschau"));
    AdvPanelGroup11 = panel;
    auto *layout = new QVBoxLayout(panel);
    // The lambda asks vorschau() for a fresh image at each repaint, so no image is kept here that
    // could go stale after an edit.
    BL_PreView = new tPaintBox(panel, [this](QPainter &painter) {
        const QImage bild = vorschau();
        if (!bild.isNull())
            painter.drawImage(0, 0, bild);
    });
    BL_PreView->setObjectName(QStringLiteral("BL_PreView"));
    layout->addWidget(BL_PreView);
    this->layout()->addWidget(panel);

    connect(TBGrafiklisteNeu, &QAction::triggered, this, &GrafiklistenSeite::TBGrafiklisteNeuClick);
    connect(TBGrafiklisteEdit, &QAction::triggered, this, &GrafiklistenSeite::TBGrafiklisteEditClick);
    connect(liste, &QTreeView::doubleClicked, this, &GrafiklistenSeite::TBGrafiklisteEditClick);
    connect(TBGrafiklisteCopy, &QAction::triggered, this, &GrafiklistenSeite::TBGrafiklisteCopyClick);
    connect(TBGrafiklisteDelete, &QAction::triggered, this, &GrafiklistenSeite::TBGrafiklisteDeleteClick);
    connect(liste->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &GrafiklistenSeite::vorschauNeu);
}

tGrafikliste *GrafiklistenSeite::grafikliste(int zeile) const
{
    return static_cast<tGrafikliste *>(satz(zeile));
}

void GrafiklistenSeite::fuellen()
{
    leeren();
    if (tProjekt *p = THauptFenster::projekt())
        for (const auto &g : p->Grafiklisten)
            zeileAnhaengen(g.get());
    vorschauNeu();
}

QStringList GrafiklistenSeite::zellen(tGrundObjekt *satz) const
{
    return {static_cast<const tGrafikliste *>(satz)->Name};
}

// Called by loeschen for each selected list. One that a picture still uses is counted in
// m_verwendet, which is mutable because this method is const, and a message names the list and the
// picture.
bool GrafiklistenSeite::loeschbar(tGrundObjekt *satz) const
{
    const auto *g = static_cast<const tGrafikliste *>(satz);
    const tBild *bild = Verwendung::grafikliste(*THauptFenster::projekt(), g->Name);
    if (!bild)
        return true;
    ++m_verwendet;
    QString text = tSprachObjekt::getsprachtext(SprachTexte::Programm::MSGDeleteGrafiklist);
    text = prozent_durch_text(prozent_durch_text(text, g->Name), bild->Bildname);
    show_msginfo(MsgInformation, KnoepfeWeiter, text);
    return false;
}

void GrafiklistenSeite::entfernen(tGrundObjekt *satz)
{
    tProjekt *p = THauptFenster::projekt();
    p->veraendert = true;
    satzEntfernen(p->Grafiklisten, satz);
}

void GrafiklistenSeite::TBGrafiklisteNeuClick()
{
    tProjekt *p = THauptFenster::projekt();
    if (!p)
        return;
    auto neu = std::make_unique<tGrafikliste>();
    neu->Name = tSprachObjekt::getsprachtext(SprachTexte::Grafiklist::NoName);
    neu->breite = 64;
    neu->hoehe = 40;
    if (!imDialog<tDialogGrafikliste>(AktGrafikliste, neu.get(), &p->Grafiklisten))
        return;
    p->veraendert = true;
    // Fetched before the move, which leaves `neu` empty. The record itself stays where it is, so
    // the row can keep this address.
    tGrafikliste *g = neu.get();
    p->Grafiklisten.push_back(std::move(neu));
    auswaehlen(zeileAnhaengen(g));
    vorschauNeu();
}

void GrafiklistenSeite::TBGrafiklisteEditClick()
{
    tProjekt *p = THauptFenster::projekt();
    const QList<int> reihen = ausgewaehlt();
    if (!p || reihen.isEmpty() || !grafikliste(reihen.front()))
        return;
    tGrafikliste *alt = grafikliste(reihen.front());
    auto kopie = std::make_unique<tGrafikliste>(*alt);
    if (imDialog<tDialogGrafikliste>(AktGrafikliste, kopie.get(), &p->Grafiklisten)) {
        // The contents are assigned into the existing record instead of swapping the pointer,
        // because the row and the project refer to its address.
        p->veraendert = true;
        *alt = *kopie;
        zeileErneuern(reihen.front());
    }
    vorschauNeu();
}

void GrafiklistenSeite::TBGrafiklisteCopyClick()
{
    tProjekt *p = THauptFenster::projekt();
    if (!p)
        return;
    // The selection is read once, before rows are added, and appended rows are not selected, so
    // copies are not copied again. With rows 0 and 2 of three selected, the copies become rows 3
    // and 4.
    for (int r : ausgewaehlt()) {
        auto kopie = std::make_unique<tGrafikliste>(*grafikliste(r));
        kopie->Name = kopieName(grafikliste(r)->Name);
        for (auto &item : kopie->Items)
            item->HCDNummer = 0;
        p->veraendert = true;
        tGrafikliste *g = kopie.get();
        p->Grafiklisten.push_back(std::move(kopie));
        zeileAnhaengen(g);
    }
    vorschauNeu();
}

// m_verwendet is reset first, counted up by loeschbar during loeschen and read afterwards. If the
// question is declined it stays 0 and the closing message is left out.
void GrafiklistenSeite::TBGrafiklisteDeleteClick()
{
    m_verwendet = 0;
    loeschen(SprachTexte::Programm::CqueryGrafiklistDelete);
    vorschauNeu();
    if (m_verwendet > 0)
        show_msginfo(MsgInformation, KnoepfeWeiter,
                     tSprachObjekt::getsprachtext(SprachTexte::Programm::MSGGrafiklistResult));
}

// A list height of 40 gives a widget 65 pixels high; a negative one counts as 0 and gives 25.
// Without a selected list the widget keeps its height, and vorschau returns a null image, so no
// picture is drawn.
void GrafiklistenSeite::vorschauNeu()
{
    const QList<int> reihen = ausgewaehlt();
    if (!reihen.isEmpty())
        if (const tGrafikliste *g = grafikliste(reihen.front()))
            BL_PreView->setFixedHeight(std::max(g->hoehe, 0) + 25);
    BL_PreView->update();
}

QImage GrafiklistenSeite::vorschau() const
{
    const QList<int> reihen = ausgewaehlt();
    const tProjekt *p = THauptFenster::projekt();
    if (!p || reihen.isEmpty() || !grafikliste(reihen.front()))
        return {};
    const tGrafikliste &g = *grafikliste(reihen.front());
    QImage bild(std::max(BL_PreView->width(), 1), std::max(BL_PreView->height(), g.hoehe + 25),
                QImage::Format_RGB32);
    bild.fill(VorschauGrund);
    QPainter painter(&bild);
    // Each picture is scaled to the list's width and height. With a width of 64 the pictures start
    // at x = 4, 70 and 136; what passes the right edge of the widget is cut off.
    QRect ziel(4, 2, g.breite, g.hoehe);
    for (const auto &item : g.Items) {
        const QImage teil = itemBild(*item, *p);
        if (!teil.isNull())
            painter.drawImage(ziel, teil);
        // Also moves on after a picture that could not be loaded, so its place stays empty and the
        // others keep their positions.
        ziel.translate(g.breite + 2, 0);
    }
    return bild;
}
