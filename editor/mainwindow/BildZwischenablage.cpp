/*
 * Moves picture objects between AktBild and the system clipboard, and can also put a rendered
 * image of the picture there. Copy and cut turn the marked objects into text and store a record of
 * their origin beside it in the same clipboard entry. Paste reads the text back, has
 * Einfuegeanpassung adapt the objects with that record and the open project, then moves them into
 * the picture and the object tree. Cut and paste take their undo snapshot before touching the
 * picture and repaint afterwards. Copy, cut and paste work on the shared AktBild and return at
 * once when it is null.
 */
#include "BildZwischenablage.h"

#include "BildEditor.h"
#include "ObjListe.h"
#include "Symbole.h"
#include "THauptFenster.h"

#include "BitmapNutzer.h"        // editor/objects
#include "Mausprotokoll.h"       // editor/objects
#include "TCanvas.h"             // editor/objects
#include "Einfuegeanpassung.h"      // editor/objects
#include "Zwischenablageherkunft.h"  // editor/objects
#include "Zwischenablagetext.h"      // editor/objects
#include "tBild.h"               // editor/objects

#include "MsgInfo.h"      // editor/model
#include "SprachText.h"   // editor/model
#include "tProjekt.h"     // editor/model
#include "tSprachObjekt.h" // editor/model

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QToolBar>

namespace {

QAction *neu(QObject *eltern, const char *name, const QString &text)
{
    auto *a = new QAction(text, eltern);
    // Symbole looks the icon up by objectName, so the name has to be set first.
    a->setObjectName(QString::fromLatin1(name));
    a->setIcon(Symbole::fuer(a->objectName()));
    return a;
}

// Copies of the marked objects of `objekte`, whose text goes to the clipboard.
tGrafikObjektArray markierteKopien(const tGrafikObjektArray &objekte)
{
    // An object whose UndoKopie gives null is left out, so this list can be shorter than the
    // number of marked objects.
    tGrafikObjektArray markierte;
    for (const auto &o : objekte)
        if (o->getmarkiert())
            if (auto kopie = o->UndoKopie())
                markierte.push_back(std::move(kopie));
    return markierte;
}

// The text, and beside it where its objects (`kopien`) came from.
void ablegen(const QString &text, const tGrafikObjektArray &kopien)
{
    // Text and origin travel in one QMimeData because setMimeData replaces the whole clipboard
    // content; it also takes ownership of the object. Without an open project just the text is
    // stored.
    auto *daten = new QMimeData;
    daten->setText(text);
    if (const tProjekt *projekt = THauptFenster::projekt()) {
        const Zwischenablageherkunft herkunft = Zwischenablageherkunft::von(*projekt, kopien);
        daten->setData(Zwischenablageherkunft::format(), herkunft.daten(text));
    }
    QGuiApplication::clipboard()->setMimeData(daten);
}

// Gives nullopt when the clipboard has no data or lacks the origin format, as with text copied
// from another program.
std::optional<Zwischenablageherkunft> herkunftLesen(const QString &text)
{
    const QMimeData *daten = QGuiApplication::clipboard()->mimeData();
    if (!daten || !daten->hasFormat(Zwischenablageherkunft::format()))
        return std::nullopt;
    return Zwischenablageherkunft::lesen(daten->data(Zwischenablageherkunft::format()), text);
}

void alleDemarkieren(tBild &bild)
{
    for (auto &o : bild.bildobjekte)
        o->setmarkiert(false);
}

} // namespace

// The tool bar actions are children of this object and the menu items are children of the menu, so
// Qt deletes them with their parents. The editor's AdvPopupMenu1 must already exist when this
// runs.
BildZwischenablage::BildZwischenablage(BildEditor &editor, QToolBar &leiste)
    : QObject(&editor)
    , m_editor(editor)
{
    setObjectName(QStringLiteral("BildZwischenablage"));
    using namespace SprachTexte;
    leiste.addSeparator();
    ToolButCut = neu(this, "ToolButCut", Buttons::HCut.standardText());
    ToolButKopie = neu(this, "ToolButKopie", Buttons::HCopy.standardText());
    ToolButPaste = neu(this, "ToolButPaste", Buttons::HPaste.standardText());
    for (QAction *a : {ToolButCut, ToolButKopie, ToolButPaste})
        Symbole::ausstatten(a);
    leiste.addActions({ToolButCut, ToolButKopie, ToolButPaste});
    QMenu *menue = editor.AdvPopupMenu1;
    menue->addSeparator();
    Ausschneiden2 = neu(menue, "Ausschneiden2", BildMenu::CCut.standardText());
    Kopieren3 = neu(menue, "Kopieren3", BildMenu::CCopy.standardText());
    Einfgen2 = neu(menue, "Einfgen2", BildMenu::CInsert.standardText());
    menue->addActions({Ausschneiden2, Kopieren3, Einfgen2});

    for (QAction *a : {ToolButCut, Ausschneiden2})
        connect(a, &QAction::triggered, this, &BildZwischenablage::Ausschneiden2Click);
    for (QAction *a : {ToolButKopie, Kopieren3})
        connect(a, &QAction::triggered, this, &BildZwischenablage::Kopieren3Click);
    for (QAction *a : {ToolButPaste, Einfgen2})
        connect(a, &QAction::triggered, this, &BildZwischenablage::Einfgen2Click);
    // Paste follows what the clipboard holds, from this or another program.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, &editor, &BildEditor::UpdateButtons);
}

bool BildZwischenablage::einfuegenMoeglich()
{
    return zwischenablage_passt(QGuiApplication::clipboard()->text());
}

void BildZwischenablage::nachAenderung()
{
    emit m_editor.bildvarlisteGeaendert();
    emit m_editor.UpdateButtons();
}

void BildZwischenablage::Kopieren3Click()
{
    if (!AktBild)
        return;
    QGuiApplication::clipboard()->clear();
    ablegen(zwischenablage_text(AktBild->bildobjekte), markierteKopien(AktBild->bildobjekte));
    nachAenderung();
}

void BildZwischenablage::Ausschneiden2Click()
{
    if (!AktBild)
        return;
    // The snapshot has to be taken while the marked objects are still in the picture, or undo
    // could not bring them back.
    AktBild->UnDoPush();
    QClipboard *ablage = QGuiApplication::clipboard();
    ablage->clear();
    // Exactly the objects whose records go to the clipboard leave the picture.
    const QString text = zwischenablage_text(AktBild->bildobjekte);
    // Text and copies are both taken before markierteEntfernen, because afterwards the marked
    // originals are gone and ablegen still needs objects to derive the origin from.
    const tGrafikObjektArray markierte = markierteKopien(AktBild->bildobjekte);
    tProjekt *projekt = THauptFenster::projekt();
    // The project counts as modified just when something was really removed; the repaint below
    // happens either way.
    if (m_editor.markierteEntfernen(false) > 0 && projekt)
        projekt->veraendert = true;
    AktBild->changed = true;
    m_editor.blattPaint();
    ablegen(text, markierte);
    nachAenderung();
}

void BildZwischenablage::Einfgen2Click()
{
    if (!AktBild)
        return;
    AktBild->UnDoPush();
    const QString text = QGuiApplication::clipboard()->text();
    Zwischenablageinhalt inhalt = zwischenablage_lesen(text);
    // Old marks are cleared before the new objects arrive, so that the pasted ones end up as the
    // marked set. Text without a valid header leaves the marks alone.
    if (inhalt.kopfOk)
        alleDemarkieren(*AktBild);
    tProjekt *projekt = THauptFenster::projekt();
    // Runs before the loop because the loop moves the objects out of `inhalt.objekte` and leaves
    // null pointers behind.
    const QStringList angepasst = Einfuegeanpassung::anpassen(inhalt.objekte, herkunftLesen(text), projekt);
    for (auto &o : inhalt.objekte) {
        // The reference is taken before the move: `o` is null afterwards, while the object itself
        // stays at the same address inside the picture.
        tGrafikobjekt &objekt = *o;
        AktBild->bildobjekte.push_back(std::move(o));
        objekt.setmarkiert(true);
        m_editor.objListe->knotenAnhaengen(objekt);
        if (projekt) {
            projekt->veraendert = true;
            BitmapNutzer::belegen(objekt, *projekt);
        }
    }
    AktBild->changed = true;
    m_editor.blattPaint();
    if (inhalt.kopfOk)
        emit m_editor.markierungGeaendert();
    nachAenderung();
    QString bericht = zwischenablage_bericht(inhalt);
    // Adaptation notes are appended as '#'-separated parts. With notes A and B and an empty report
    // the result is the heading text followed by "#A#B"; a report that already has text just gets
    // "#A#B" added.
    if (!angepasst.isEmpty())
        bericht += (bericht.isEmpty() ? tSprachObjekt::getsprachtext(SprachTexte::Programm::EZwischenablageBericht)
                                      : QString())
            + QLatin1Char('#') + angepasst.join(QLatin1Char('#'));
    if (!bericht.isEmpty())
        show_msginfo(MsgWarnung, KnoepfeWeiter, bericht);
}

QImage BildZwischenablage::bildAlsBitmap()
{
    // A new QImage has undefined pixels, so it is filled before anything else, which also gives
    // the white result when no picture is open.
    QImage bild(terminal_aufloesung(), QImage::Format_RGB32);
    bild.fill(Qt::white);
    if (!AktBild)
        return bild;
    QPainter maler(&bild);
    TCanvas can(maler);
    AktBild->zeichnen(can);
    return bild;
}

void BildZwischenablage::TB_PicToClipClick()
{
    QGuiApplication::clipboard()->setImage(bildAlsBitmap());
}
