/*
 * Lists the workspace's terminal types and shows picture and information lines for the selected
 * one. The rows are filled once in the constructor, and a row number serves as index into the same
 * vector afterwards, so that vector must not be reordered or shortened while the dialog exists.
 * Selecting a row sets m_auswahl through zeigen(), and OK copies it to AktTerminal.
 */
#include "tDialogTerminal.h"

#include "tOberflaeche.h"
#include "tSprachObjekt.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

tTerminal *AktTerminal = nullptr;

namespace {

// The workspace's terminal types, none without a workspace.
const std::vector<std::unique_ptr<tTerminal>> &terminals()
{
    // Static, so that the returned reference stays valid when there is no workspace.
    static const std::vector<std::unique_ptr<tTerminal>> keine;
    return Oberflaeche ? Oberflaeche->Terminals : keine;
}

} // namespace

// The frames receive the widgets they enclose, so ListBox1, bildterminal and Memo1 must stay
// declared before the groups in the class: members are initialised in the order of declaration.
tDialogTerminal::tDialogTerminal(QWidget *parent)
    : QDialog(parent), ListBox1(new QListWidget(this)), bildterminal(new QLabel(this)), Memo1(new QPlainTextEdit(this)),
      GroupWahl(rahmen(this, "GroupWahl", ListBox1)), GroupVorschau(rahmen(this, "GroupVorschau", bildterminal)),
      GroupInfo(rahmen(this, "GroupInfo", Memo1)), Knoepfe(this)
{
    setObjectName(QStringLiteral("tDialogTerminal"));
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    bildterminal->setObjectName(QStringLiteral("bildterminal"));
    bildterminal->setMinimumSize(240, 180);
    bildterminal->setAlignment(Qt::AlignCenter);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);

    auto *mitte = new QHBoxLayout;
    mitte->addWidget(GroupWahl);
    mitte->addWidget(GroupVorschau, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(Knoepfe.leiste());
    layout->addLayout(mitte);
    layout->addWidget(GroupInfo);

    for (const auto &terminal : terminals())
        ListBox1->addItem(terminal->PanelName);
    ganzeEintraege(ListBox1);
    connect(ListBox1, &QListWidget::currentRowChanged, this, &tDialogTerminal::zeigen);
    connect(Knoepfe.OKButton, &QPushButton::clicked, this, &tDialogTerminal::uebernehmen);
}

void tDialogTerminal::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimised
    // window. Skipping them keeps the row the user has selected meanwhile.
    if (!event->spontaneous())
        aktivieren();
}

void tDialogTerminal::aktivieren()
{
    using namespace SprachTexte;
    setToolTip(tSprachObjekt::getsprachtext(DialogTerminal::Hint));
    setWindowTitle(tSprachObjekt::getsprachtext(DialogTerminal::Caption));
    GroupWahl->setTitle(tSprachObjekt::getsprachtext(DialogTerminal::CWahl));
    GroupVorschau->setTitle(tSprachObjekt::getsprachtext(DialogTerminal::CVorschau));
    GroupInfo->setTitle(tSprachObjekt::getsprachtext(DialogTerminal::CInfo));
    Knoepfe.texteSetzen();

    const int zeile = startzeile(terminals(), AktTerminal, [](const tTerminal &eintrag, const tTerminal &akt) {
        return eintrag.PanelName == akt.Terminalname;
    });
    ListBox1->setCurrentRow(zeile);
    // Called directly as well, because setCurrentRow() sends no signal when the row is already
    // current, and preview and OK button would not be refreshed.
    zeigen(zeile);
}

void tDialogTerminal::zeigen(int zeile)
{
    const auto &liste = terminals();
    // The list reports -1 when no row is current; that or a row past the end leaves no selection,
    // which disables OK and empties the preview.
    m_auswahl = zeile >= 0 && size_t(zeile) < liste.size() ? liste[size_t(zeile)].get() : nullptr;
    Knoepfe.OKButton->setEnabled(m_auswahl != nullptr);
    if (!m_auswahl) {
        bildterminal->clear();
        Memo1->clear();
        return;
    }
    vorschauZeigen(bildterminal, tOberflaeche::terminalOrdner(), m_auswahl->Bitmap);
    infoZeigen(Memo1, m_auswahl->info1, m_auswahl->info2, m_auswahl->info3, m_auswahl->info4, m_auswahl->info5);
}

void tDialogTerminal::uebernehmen()
{
    if (!m_auswahl)
        return;
    // Only the pointer is passed on; the workspace keeps owning the terminal type.
    AktTerminal = m_auswahl;
    accept();
}
