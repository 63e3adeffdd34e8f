/*
 * Lists the users and creates, edits and deletes them in the shared user list. New and edit both
 * fill a TDiaUserEdit, run it through editorZeigen and copy its values back with werteUebernehmen,
 * then save the list and rebuild the display. Every handler opens a modal dialog first and checks
 * anmeldungGilt afterwards, because the log-on that allowed the change can end in the meantime.
 * Rows are matched to users by name, not by a stored pointer.
 */
#include "TPasswordeditor.h"

#include "Benutzerbilder.h"
#include "EigenerDialog.h"
#include "TDiaUserEdit.h"
#include "TMessagedialog.h"
#include "TNewImageButton.h"
#include "tUserList.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace qvx::rt {

namespace {

constexpr int Zeilenhoehe = 32;

// Copies the editor's values into the user. With mitPasswort false the stored password stays as it
// is; the two numbers are forced into their ranges, so a Kennung of -3 becomes 0 and one above
// MaxWort becomes MaxWort.
void werteUebernehmen(const TDiaUserEdit &editor, tUserItem &benutzer, bool mitPasswort)
{
    benutzer.Benutzername = editor.Benutzername();
    if (mitPasswort)
        benutzer.PasswortSetzen(editor.Passwort());
    benutzer.Ebene = editor.Ebene();
    benutzer.Kennung = std::clamp(editor.Kennung(), 0, tUserItem::MaxWort);
    benutzer.AutoLogout = editor.AutoLogout();
    benutzer.Dauer = std::clamp(editor.Dauer(), 0, tUserItem::MaxDauer);
    benutzer.Admin = editor.Admin();
}

} // namespace

TPasswordeditor::TPasswordeditor(const DialogKontext &kontext)
    : TDialogRahmen(kontext.hauptform, kontext.sprache, &kontext.benutzer())
    , ListBox2(new QListWidget(this))
    , BtnTextlisteNeu(knopf(QStringLiteral("BtnTextlisteNeu")))
    , BtnTextlisteEdit(knopf(QStringLiteral("BtnTextlisteEdit")))
    , BtnTextlisteDelete(knopf(QStringLiteral("BtnTextlisteDelete")))
    , OK_Button(knopf(QStringLiteral("OK_Button")))
    , m_kontext(kontext)
{
    setObjectName(QStringLiteral("Passwordeditor"));
    anAnmeldungBinden();
    PanelHeader->setObjectName(QStringLiteral("Panel1"));
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    QFont schrift(QStringLiteral("Calibri"));
    schrift.setPixelSize(20);
    ListBox2->setFont(schrift);
    // Holds because RefreshList gives each row the same height; rows of different height would be
    // laid out wrongly with this set.
    ListBox2->setUniformItemSizes(true);
    ListBox2->setMinimumSize(320, 8 * Zeilenhoehe);
    for (auto [b, bild] : {std::pair{BtnTextlisteNeu, Benutzerbilder::neu()},
                           {BtnTextlisteEdit, Benutzerbilder::bearbeiten()},
                           {BtnTextlisteDelete, Benutzerbilder::loeschen()}}) {
        b->setPicture(bild);
        b->setMinimumSize(60, 50);
        b->resize(60, 50);
    }
    auto *knoepfe = new QVBoxLayout;
    knoepfe->addWidget(BtnTextlisteNeu);
    knoepfe->addWidget(BtnTextlisteEdit);
    knoepfe->addWidget(BtnTextlisteDelete);
    knoepfe->addStretch(1);
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(ListBox2, 1);
    zeile->addLayout(knoepfe);
    auto *unten = new QHBoxLayout;
    unten->addStretch(1);
    unten->addWidget(OK_Button);
    inhalt()->addLayout(zeile);
    inhalt()->addLayout(unten);

    BtnTextlisteNeu->OnClick = [this](TNewImageButton *) { BtnTextlisteNeuClick(); };
    BtnTextlisteEdit->OnClick = [this](TNewImageButton *) { BtnTextlisteEditClick(); };
    BtnTextlisteDelete->OnClick = [this](TNewImageButton *) { BtnTextlisteDeleteClick(); };
    OK_Button->OnClick = [this](TNewImageButton *) { done(mrOk); };
    connect(ListBox2, &QListWidget::itemDoubleClicked, this, [this] { BtnTextlisteEditClick(); });
}

TPasswordeditor::~TPasswordeditor() = default;

void TPasswordeditor::FormActivate()
{
    setTitel(GT(LaufzeitTexte::T10500));
    OK_Button->setCaption(GT(LaufzeitTexte::T5005));
    // The list has to be filled before a row can be selected; the -1 stands for no selection in an
    // empty list.
    RefreshList();
    ListBox2->setCurrentRow(ListBox2->count() > 0 ? 0 : -1);
}

// Esc goes back as the back button does.
void TPasswordeditor::reject()
{
    // Ends with mrOk through the button's handler instead of a cancel: the changes made here are
    // already in the user list, so there is nothing to take back.
    OK_Button->Click();
}

// Rebuilds the rows from the user list, which drops the selection. New and edit select a row again
// afterwards; the edit and delete handlers return on a negative row, so a missing selection does
// no harm.
void TPasswordeditor::RefreshList()
{
    ListBox2->clear();
    for (const QString &name : m_kontext.benutzer().NameList()) {
        auto *eintrag = new QListWidgetItem(name, ListBox2);
        eintrag->setSizeHint(QSize(0, Zeilenhoehe));
    }
    PanelHeader->setText(GT(LaufzeitTexte::T10504));
    BtnTextlisteEdit->setEnabled(ListBox2->count() > 0);
    BtnTextlisteDelete->setEnabled(ListBox2->count() > 0);
}

int TPasswordeditor::editorZeigen(TDiaUserEdit &editor)
{
    // The hook gets the editor filled but not yet shown. It has to run before exec, which returns
    // only when the editor is closed.
    if (OnEditor)
        OnEditor(editor);
    return editor.exec();
}

void TPasswordeditor::BtnTextlisteNeuClick()
{
    tUserList &liste = m_kontext.benutzer();
    EigenerDialog<TDiaUserEdit> eigener(m_kontext.hauptform, m_kontext.sprache, &liste);
    TDiaUserEdit &editor = *eigener;  // read only after an OK, when it is there
    // While there is no administrator, the new user is proposed as one, named "Administrator" and
    // with MustAdmin set. Once one exists, the proposal is "nobody" without the right.
    const bool ersterAdmin = liste.AdminCount() == 0;
    editor.setBenutzername(ersterAdmin ? QStringLiteral("Administrator") : QStringLiteral("nobody"));
    editor.setPasswort(QString());
    editor.setEbene(0);
    editor.setAdmin(ersterAdmin);
    editor.setKennung(0);
    editor.setAutoLogout(true);
    editor.setDauer(5);
    editor.setMustAdmin(ersterAdmin);
    editor.OK_Button->setCaption(GT(LaufzeitTexte::T5006));
    // The lambda holds a reference to the list and is used while the editor of this call is open.
    // A name is taken here if any user has it.
    editor.NameVergeben = [&liste](const QString &name) { return liste.ExistsUser(name); };
    // The log-on is asked after the editor has closed. An OK given under a log-on that has ended
    // since creates no user.
    if (editorZeigen(editor) != mrOk || !anmeldungGilt())
        return;
    // The user is filled completely before the list takes over ownership; after the move the
    // pointer here is empty. The password is set even when the field was left blank, as a new user
    // has none to keep.
    auto benutzer = std::make_unique<tUserItem>();
    werteUebernehmen(editor, *benutzer, true);
    liste.Add(std::move(benutzer));
    liste.SaveUserList();
    RefreshList();
    // The new row is looked up by its exact name, because its place depends on the order in which
    // NameList returns the users.
    const auto treffer = ListBox2->findItems(editor.Benutzername(), Qt::MatchExactly);
    if (!treffer.isEmpty())
        ListBox2->setCurrentItem(treffer.front());
}

void TPasswordeditor::BtnTextlisteEditClick()
{
    const int zeile = ListBox2->currentRow();
    if (zeile < 0)
        return;
    tUserList &liste = m_kontext.benutzer();
    tUserItem *benutzer = liste.GetUser(ListBox2->item(zeile)->text());
    if (!benutzer)
        return;
    EigenerDialog<TDiaUserEdit> eigener(m_kontext.hauptform, m_kontext.sprache, &liste);
    TDiaUserEdit &editor = *eigener;  // read only after an OK, when it is there
    editor.OK_Button->setCaption(GT(LaufzeitTexte::T5000));
    editor.setBenutzername(benutzer->Benutzername);
    // The old password is not shown. A blank field after OK therefore means unchanged, which the
    // isEmpty test below passes on to werteUebernehmen.
    editor.setPasswort(QString());
    editor.setEbene(benutzer->Ebene);
    editor.setKennung(benutzer->Kennung);
    editor.setAutoLogout(benutzer->AutoLogout);
    editor.setDauer(benutzer->Dauer);
    editor.setAdmin(benutzer->Admin);
    // The last administrator must stay one. With one administrator in the list, editing that user
    // sets MustAdmin; with two, either may give up the right.
    editor.setMustAdmin(benutzer->Admin && liste.AdminCount() < 2);
    // The user's own present name does not count as taken, otherwise an edit that leaves the name
    // alone would be refused. The name of another user does.
    editor.NameVergeben = [&liste, benutzer](const QString &name) {
        return name != benutzer->Benutzername && liste.ExistsUser(name);
    };
    if (editorZeigen(editor) != mrOk || !anmeldungGilt())
        return;
    werteUebernehmen(editor, *benutzer, !editor.Passwort().isEmpty());
    liste.SaveUserList();
    RefreshList();
    // An edit neither adds nor removes a user, so the row number is still within the rebuilt list.
    ListBox2->setCurrentRow(zeile);
}

void TPasswordeditor::BtnTextlisteDeleteClick()
{
    const int zeile = ListBox2->currentRow();
    if (zeile < 0)
        return;
    if (TMessagedialog::zeigen(1, GT(LaufzeitTexte::T5008), GT(LaufzeitTexte::T10506)) != mrYes || !anmeldungGilt())
        return;
    tUserList &liste = m_kontext.benutzer();
    const QString name = ListBox2->item(zeile)->text();
    // Compared before the deletion, because CurrentUser may point to the very user that DeleteUser
    // removes.
    const bool angemeldet = liste.CurrentUser && liste.CurrentUser->Benutzername == name;
    // DeleteUser can refuse, and then nobody is logged off. If the user deleted was the one logged
    // on, the pointer is cleared before the journal and kennungSenden, so neither works with a
    // user who is gone.
    if (liste.DeleteUser(name) && angemeldet) {
        liste.CurrentUser = nullptr;
        const auto &k = m_kontext;
        k.journal(LaufzeitTexte::T20006, k.GT(LaufzeitTexte::T20007), k.mitName(LaufzeitTexte::T10507, name));
        k.kennungSenden();
    }
    RefreshList();
}

} // namespace qvx::rt
