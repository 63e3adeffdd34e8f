/*
 * Lets the user edit the open picture's settings and its soft-key functions in modal dialogs. Both
 * handlers follow one path: copy the picture's values into a working object the dialog reaches
 * through static members, run the dialog, write the values back on OK, then refresh the editor.
 * The settings path also puts a check against the project's other pictures between OK and the
 * write-back. The working data is shared through those statics, so each handler empties them again
 * once its dialog is destroyed.
 */
#include "BildInfoBefehle.h"

#include "BildEditor.h"
#include "BilderSeite.h"
#include "THauptFenster.h"

#include "BildNummern.h"         // editor/objects
#include "TDialogOptionenBild.h" // editor/objects/dialogs
#include "tBild.h"               // editor/objects

#include "MsgInfo.h"                // editor/model
#include "TDialogFunktionsTasten.h" // editor/model/dialogs
#include "qvxtypes.h"               // editor/model
#include "tKopf.h"                  // editor/model
#include "tProjekt.h"               // editor/model
#include "tSprachObjekt.h"          // editor/model
#include "tTaste.h"                 // editor/model

#include <QAction>
#include <QToolButton>
#include <QTreeWidgetItem>

namespace {

// Runs in both directions, from the picture into the working copy and from there back. A setting
// left out here would reach the dialog with its default value and be lost on OK.
void einstellungenKopieren(const tBild &von, tBild &nach)
{
    nach.Bildname = von.Bildname;
    nach.bildnummer = von.bildnummer;
    nach.hgfarbe = von.hgfarbe;
    nach.BildUserAccess = von.BildUserAccess;
    nach.BildUserLevel = von.BildUserLevel;
}

} // namespace

BildInfoBefehle::BildInfoBefehle(THauptFenster &fenster)
    : QObject(&fenster)
    , m_fenster(fenster)
{
    BildEditor *editor = fenster.bildEditor();
    connect(editor->ToolButBildInfo, &QToolButton::clicked, this, &BildInfoBefehle::ToolButBildInfoClick);
    connect(editor->ToolButFuncKey, &QToolButton::clicked, this, &BildInfoBefehle::ToolButFuncKeyClick);
    connect(fenster.bilderSeite()->TBBildInfo, &QAction::triggered, this, &BildInfoBefehle::ToolButBildInfoClick);
}

// The name is tested before the number, so when both clash the name's message is the one returned.
// An unchanged number is not tested at all, which lets a picture keep the number it already has.
QString BildInfoBefehle::konflikt(const tProjekt &projekt, const tBild &bild, const tBild &neu)
{
    for (const auto &anderes : projekt.Bilder) {
        if (anderes.get() != &bild && anderes->Bildname == neu.Bildname)
            return prozent_durch_text(tSprachObjekt::getsprachtext(SprachTexte::Programm::CBildNameExists),
                                      neu.Bildname);
    }
    if (neu.bildnummer != bild.bildnummer && !BildnummerFrei(projekt, neu.bildnummer))
        return prozent_durch_zahl(tSprachObjekt::getsprachtext(SprachTexte::Programm::CBildNumExists),
                                  neu.bildnummer, 1, 0);
    return {};
}

void BildInfoBefehle::uebernehmen(tProjekt &projekt, tBild &bild, const tBild &neu)
{
    // A picture without a tree node still takes over its settings; just the relabelling is
    // skipped.
    if (QTreeWidgetItem *knoten = m_fenster.baumKnoten(&bild))
        knoten->setText(0, neu.Bildname);
    einstellungenKopieren(neu, bild);
    bild.changed = true;
    projekt.veraendert = true;
}

void BildInfoBefehle::ToolButBildInfoClick()
{
    tProjekt *projekt = THauptFenster::projekt();
    tBild *bild = AktBild;
    if (!projekt || !bild)
        return;
    tBild neu;
    einstellungenKopieren(*bild, neu);
    // The dialog sets the start picture on OK; a settings edit that ends
    // without being taken leaves it as it was.
    const uint16_t startbild = projekt->Kopfdaten ? projekt->Kopfdaten->startbild : 0;
    // These statics point at a local object and at the open picture, so they must be set before
    // the dialog is built and cleared before `neu` goes out of scope.
    TDialogOptionenBild::DlgBild = &neu;
    TDialogOptionenBild::DlgOriginal = bild;
    bool genommen = false;
    {
        TDialogOptionenBild dialog(&m_fenster);
        dialog.setVergebenPruefen(false);
        // A clash runs the same dialog again on the same `neu`, so the loop ends either with
        // settings that were taken or with a cancel.
        while (!genommen && dialog.exec() == QDialog::Accepted) {
            const QString meldung = konflikt(*projekt, *bild, neu);
            if (!meldung.isEmpty()) {
                show_msginfo(MsgWarnung, KnoepfeWeiter, meldung);
                continue;
            }
            uebernehmen(*projekt, *bild, neu);
            genommen = true;
        }
    }
    TDialogOptionenBild::DlgBild = nullptr;
    TDialogOptionenBild::DlgOriginal = nullptr;
    if (!genommen && projekt->Kopfdaten)
        projekt->Kopfdaten->startbild = startbild;
    if (genommen && projekt->Kopfdaten && projekt->Kopfdaten->startbild != startbild)
        projekt->veraendert = true;
    m_fenster.bildEditor()->blattPaint();
    m_fenster.bilderSeite()->generate_bildliste();
}

void BildInfoBefehle::ToolButFuncKeyClick()
{
    tProjekt *projekt = THauptFenster::projekt();
    tBild *bild = AktBild;
    if (!projekt || !bild)
        return;
    auto &arbeit = TDialogFunktionsTasten::Funktionstasten;
    arbeit.clear();
    // Each key gets its own copy at the same index, so edits in the dialog do not touch the
    // picture's keys.
    for (const auto &taste : bild->tasten) {
        arbeit.push_back(std::make_unique<tTaste>());
        arbeit.back()->belegungKopieren(*taste);
    }
    bool ok = false;
    {
        TDialogFunktionsTasten dialog(&m_fenster);
        ok = dialog.exec() == QDialog::Accepted;
    }
    if (ok) {
        projekt->veraendert = true;
        // Copies back by index and stops at the shorter list: with 12 keys and 10 working entries,
        // keys 10 and 11 stay as they were.
        for (size_t i = 0; i < bild->tasten.size() && i < arbeit.size(); ++i)
            bild->tasten[i]->belegungKopieren(*arbeit[i]);
    }
    arbeit.clear();
    BildEditor *editor = m_fenster.bildEditor();
    // The key functions decide which variables the picture uses, so the variable grid is rebuilt;
    // this also happens after a cancel.
    editor->generate_bildvarliste();
    emit editor->UpdateButtons();
}
