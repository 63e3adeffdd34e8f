/*
 * Watches key presses across the application and gives those of the main window a first chance at
 * page-wide commands: Return calls the page's double-click action, Delete its delete command, and
 * arrows with Shift or Ctrl move the marked objects in the picture editor. eventFilter passes a
 * local copy of the key through FormKeyDown and then FormKeyPress. A handler that uses the key
 * sets it to 0, which skips what follows and keeps the event from the control.
 */
#include "FensterTasten.h"

#include "AlarmSeite.h"
#include "BildEditor.h"
#include "BilderSeite.h"
#include "MeldungenSeite.h"
#include "THauptFenster.h"
#include "TabellenSeiten.h"
#include "TextlistenSeite.h"
#include "VariablenSeite.h"

#include "Mausprotokoll.h" // editor/objects
#include "Tastenschritt.h" // editor/objects
#include "tBild.h"         // editor/objects
#include "tProjekt.h"      // editor/model
#include "toptionen.h"     // editor/model

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>

FensterTasten::FensterTasten(THauptFenster &fenster)
    : QObject(&fenster)
    , m_fenster(fenster)
{
    qApp->installEventFilter(this);
}

FensterTasten::~FensterTasten()
{
    qApp->removeEventFilter(this);
}

bool FensterTasten::eventFilter(QObject *objekt, QEvent *ereignis)
{
    if (ereignis->type() != QEvent::KeyPress)
        return false;
    auto *widget = qobject_cast<QWidget *>(objekt);
    // Dialogs are windows of their own, so they keep all their keys; receivers that are no widgets
    // are passed over as well.
    if (!widget || widget->window() != &m_fenster)
        return false;
    // A key that a control passes on to its parent comes here again; the
    // handlers take a key or leave it without a trace, so that does no harm.
    auto *taste = static_cast<QKeyEvent *>(ereignis);
    int key = taste->key();
    FormKeyDown(key, taste->modifiers(), taste->isAutoRepeat(), objekt);
    if (key != 0)
        FormKeyPress(key, objekt);
    return key == 0;
}

// Return and Delete belong to the text while one is being edited. A combo box counts only if it is
// editable, and while listedit is set every receiver counts.
bool FensterTasten::textfeld(const QObject *empfaenger) const
{
    if (m_fenster.listedit)
        return true;
    if (!empfaenger)
        return false;
    if (auto *auswahl = qobject_cast<const QComboBox *>(empfaenger))
        return auswahl->isEditable();
    return qobject_cast<const QLineEdit *>(empfaenger) || qobject_cast<const QAbstractSpinBox *>(empfaenger)
        || qobject_cast<const QTextEdit *>(empfaenger) || qobject_cast<const QPlainTextEdit *>(empfaenger);
}

void FensterTasten::FormKeyPress(int &key, const QObject *empfaenger)
{
    if (!THauptFenster::projekt() || (key != Qt::Key_Return && key != Qt::Key_Enter) || textfeld(empfaenger))
        return;
    TabellenSeiten &t = *m_fenster.tabellen();
    QWidget *seite = m_fenster.pagecontrol1->currentWidget();
    if (seite == m_fenster.TabAlarme)
        t.alarme->alarm_listeDblClick();
    else if (seite == m_fenster.TabMeldungen)
        t.meldungen->Meldung_ListeDblClick();
    else if (seite == m_fenster.TabVariablen)
        t.variablen->Variable_ListeDblClick();
    else if (seite == m_fenster.TabTexte)
        t.textlisten->TextListeListeDblClick();
    else if (seite == m_fenster.TabBilder)
        m_fenster.bilderSeite()->bild_listeDblClick();
    else
        return;
    key = 0;
}

void FensterTasten::FormKeyDown(int &key, Qt::KeyboardModifiers shift, bool wiederholt, const QObject *empfaenger)
{
    // A fresh key press ends the series of repeats that shares one undo entry.
    if (!wiederholt)
        m_schrittGemerkt = false;
    if (!THauptFenster::projekt())
        return;
    const bool editorSeite = m_fenster.pagecontrol1->currentWidget() == m_fenster.TabBildedit;
    if (editorSeite && AktBild && (shift & (Qt::ShiftModifier | Qt::ControlModifier))) {
        // Other keys held with Shift or Ctrl are left to the controls and
        // the commands' shortcuts.
        if (pfeilSchritt(key, shift, wiederholt))
            key = 0;
        // Leaving here also keeps Shift+Delete and Ctrl+Delete away from the delete branch below.
        return;
    }
    if (key == Qt::Key_Delete && !textfeld(empfaenger) && loeschen())
        key = 0;
}

bool FensterTasten::pfeilSchritt(int key, Qt::KeyboardModifiers shift, bool wiederholt)
{
    // With both modifiers held Ctrl wins, so the step is the grid distance rather than one pixel.
    const int schritt = (shift & Qt::ControlModifier) ? optionen.RasterAbstand : 1;
    int dx = 0, dy = 0;
    switch (key) {
    case Qt::Key_Left: dx = -schritt; break;
    case Qt::Key_Right: dx = schritt; break;
    case Qt::Key_Up: dy = -schritt; break;
    case Qt::Key_Down: dy = schritt; break;
    default: return false;
    }
    const QSize schirm = terminal_aufloesung();
    // A blocked move still uses up the key, but leaves no undo entry and does not mark the project
    // as changed.
    if (!tastenschritt_moeglich(AktBild->bildobjekte, dx, dy, schirm))
        return true;
    // The state is saved before the objects move, once per held key: one press with 20 repeats is
    // undone in a single step. If the first press was blocked, the first repeat that can move
    // saves it instead.
    if (!wiederholt || !m_schrittGemerkt)
        AktBild->UnDoPush();
    m_schrittGemerkt = true;
    markierte_schieben(AktBild->bildobjekte, dx, dy, schirm);
    AktBild->changed = true;
    THauptFenster::projekt()->veraendert = true;
    m_fenster.bildEditor()->blattPaint();
    return true;
}

bool FensterTasten::loeschen()
{
    TabellenSeiten &t = *m_fenster.tabellen();
    QWidget *seite = m_fenster.pagecontrol1->currentWidget();
    if (seite == m_fenster.TabAlarme)
        t.alarme->TBAlarmDeleteClick();
    else if (seite == m_fenster.TabMeldungen)
        t.meldungen->TBMeldungDeleteClick();
    else if (seite == m_fenster.TabVariablen)
        t.variablen->TBVariableDeleteClick();
    else if (seite == m_fenster.TabTexte)
        t.textlisten->TBTextListDeleteClick();
    else if (seite == m_fenster.TabBilder)
        m_fenster.bilderSeite()->TBBildDeleteClick();
    else if (seite == m_fenster.TabBildedit && AktBild)
        emit m_fenster.bildEditor()->objekteLoeschen();
    else
        return false;
    // True means that the page's command was called, not that something was deleted; the key is
    // used up either way.
    return true;
}
