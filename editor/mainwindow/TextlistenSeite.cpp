/*
 * Shows the text lists of the open project as table rows and lets the user add, edit, copy and
 * delete them. The rows refer to objects the project owns, so generate_textlistliste has to run
 * again when another project is opened. New and edited lists go through a dialog on a separate
 * object, and the project changes only once the dialog is accepted. Deleting runs through
 * loeschbar and entfernen, with m_verwendet carrying the number of refusals back to the click
 * handler.
 */
#include "TextlistenSeite.h"

#include "ProjektListen.h"
#include "THauptFenster.h"
#include "Verwendung.h"

#include "MsgInfo.h"                   // editor/model
#include "qvxtypes.h"                  // editor/model
#include "tProjekt.h"                  // editor/model
#include "tSprachObjekt.h"             // editor/model
#include "tTextliste.h"                // editor/model
#include "dialogs/TDialogTextliste.h"  // editor/model

#include "tBild.h" // editor/objects

#include <QAction>
#include <QStandardItemModel>
#include <QTreeView>

// The three column titles have to stay in step with the order of the texts in zellen and with the
// column numbers in vergleich.
TextlistenSeite::TextlistenSeite(THauptFenster &fenster, QWidget *seite)
    : ListenSeite(seite, "AdvPanelGroup9", "TextListeListe", 3, fenster.ColumnToSort)
{
    TBTextListEdit = knopf("TBTextListEdit");
    TBTextListDelete = knopf("TBTextListDelete");
    TBTextListKopie = knopf("TBTextListKopie");
    TBTextListeNeu = knopf("TBTextListeNeu");
    TBTextListImport = knopf("TBTextListImport");
    TBTextListExport = knopf("TBTextListExport");
    TBTextListImport->setVisible(false);
    TBTextListExport->setVisible(false);
    modell->setHorizontalHeaderLabels({QStringLiteral("Index"), QStringLiteral("Name"), QStringLiteral("Type")});
    connect(TBTextListeNeu, &QAction::triggered, this, &TextlistenSeite::TBTextListeNeuClick);
    connect(TBTextListEdit, &QAction::triggered, this, &TextlistenSeite::TextListeListeDblClick);
    connect(liste, &QTreeView::doubleClicked, this, &TextlistenSeite::TextListeListeDblClick);
    connect(TBTextListKopie, &QAction::triggered, this, &TextlistenSeite::TBTextListKopieClick);
    connect(TBTextListDelete, &QAction::triggered, this, &TextlistenSeite::TBTextListDeleteClick);
}

// The cast holds because generate_textlistliste and the click handlers put nothing but tTextliste
// objects into the rows.
tTextliste *TextlistenSeite::textliste(int zeile) const
{
    return static_cast<tTextliste *>(satz(zeile));
}

void TextlistenSeite::generate_textlistliste()
{
    leeren();
    if (tProjekt *p = THauptFenster::projekt())
        for (const auto &t : p->TextListen)
            zeileAnhaengen(t.get());
}

uint16_t TextlistenSeite::next_textlisten_index(const tProjekt &projekt)
{
    return projekt.GetFreeListenIndex();
}

QStringList TextlistenSeite::zellen(tGrundObjekt *satz) const
{
    const auto *t = static_cast<const tTextliste *>(satz);
    return {QString::number(t->ListenIndex), t->ListenName,
            tSprachObjekt::getsprachtext(t->vergleichsart ? SprachTexte::Programm::CWert : SprachTexte::Programm::CBit)};
}

// The type column is ordered by the flag and not by its translated text: false minus true gives
// -1, so bit lists come before value lists in every language.
int TextlistenSeite::vergleich(int spalte, int a, int b) const
{
    switch (spalte) {
    case 0: return zahlVergleich(spalte, a, b);
    case 2: return int(textliste(a)->vergleichsart) - int(textliste(b)->vergleichsart);
    default: return textVergleich(spalte, a, b);
    }
}

// Needs an open project. A refusal names the list and the first picture that uses it, and is
// counted so that TBTextListDeleteClick can add its closing message; the counter is mutable
// because this method is const.
bool TextlistenSeite::loeschbar(tGrundObjekt *satz) const
{
    const auto *t = static_cast<const tTextliste *>(satz);
    const tBild *bild = Verwendung::textliste(*THauptFenster::projekt(), t->ListenIndex);
    if (!bild)
        return true;
    ++m_verwendet;
    QString text = tSprachObjekt::getsprachtext(SprachTexte::Programm::TextlistInUse);
    text = prozent_durch_text(prozent_durch_text(text, t->ListenName), bild->Bildname);
    show_msginfo(MsgInformation, KnoepfeWeiter, text);
    return false;
}

void TextlistenSeite::entfernen(tGrundObjekt *satz)
{
    tProjekt *p = THauptFenster::projekt();
    p->veraendert = true;
    satzEntfernen(p->TextListen, satz);
}

void TextlistenSeite::TBTextListeNeuClick()
{
    tProjekt *p = THauptFenster::projekt();
    if (!p)
        return;
    auto neu = std::make_unique<tTextliste>();
    neu->ListenName = tSprachObjekt::getsprachtext(SprachTexte::TextListe::NoName);
    neu->ListenIndex = p->GetFreeListenIndex();
    neu->vergleichsart = false;
    // When the dialog is cancelled, neu is destroyed here and the project stays untouched.
    if (!imDialog<TDialogTextliste>(AktTextliste, neu.get()))
        return;
    p->veraendert = true;
    // The plain pointer is taken before the move, which leaves neu empty; the object itself stays
    // at the same address inside the project.
    tTextliste *t = neu.get();
    p->TextListen.push_back(std::move(neu));
    auswaehlen(zeileAnhaengen(t));
}

void TextlistenSeite::TextListeListeDblClick()
{
    tProjekt *p = THauptFenster::projekt();
    const QList<int> reihen = ausgewaehlt();
    if (!p || reihen.isEmpty() || !textliste(reihen.front()))
        return;
    tTextliste *alt = textliste(reihen.front());
    auto kopie = std::make_unique<tTextliste>(*alt);
    if (!imDialog<TDialogTextliste>(AktTextliste, kopie.get()))
        return;
    // The values are assigned into the existing object instead of replacing it, so the pointers
    // held by the project and by the row stay valid.
    p->veraendert = true;
    *alt = *kopie;
    zeileErneuern(reihen.front());
}

void TextlistenSeite::TBTextListKopieClick()
{
    tProjekt *p = THauptFenster::projekt();
    if (!p)
        return;
    for (int r : ausgewaehlt()) {
        auto kopie = std::make_unique<tTextliste>(*textliste(r));
        kopie->ListenName = kopieName(textliste(r)->ListenName);
        // The number is fetched after the previous copy has joined the project. With lists 1 and 2
        // selected and no others present, the copies get 3 and 4; fetched once before the loop,
        // both would get 3.
        kopie->ListenIndex = next_textlisten_index(*p);
        p->veraendert = true;
        tTextliste *t = kopie.get();
        p->TextListen.push_back(std::move(kopie));
        zeileAnhaengen(t);
    }
}

void TextlistenSeite::TBTextListDeleteClick()
{
    // Reset before loeschen, because loeschbar only adds to the counter and an earlier delete
    // would otherwise trigger the message again.
    m_verwendet = 0;
    loeschen(SprachTexte::Programm::CQueryTexlistDelete);
    if (m_verwendet > 0)
        show_msginfo(MsgInformation, KnoepfeWeiter,
                     tSprachObjekt::getsprachtext(SprachTexte::Programm::MSGTextlistDelete));
}
