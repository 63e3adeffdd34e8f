// The user dialogs against the scripted PLC: log-on and log-off with the
// user register, rights of the menu functions, the user administration,
// leaving and shutting down.
#include "BeimDialog.h"
#include "RecordingPowerControl.h"
#include "RTBildUmgebung.h"
#include "SpsTestHilfen.h"
#include "Tasten.h"
#include "TempDir.h"
#include "TNewImageButton.h"
#include "dialogs/DialogKontext.h"
#include "dialogs/Dialogstapel.h"
#include "dialogs/Laufzeitfunktionen.h"
#include "dialogs/TDiaChangePassword.h"
#include "dialogs/TDiaUserEdit.h"
#include "dialogs/TEinstellungForm.h"
#include "dialogs/TLogon.h"
#include "dialogs/TMessagedialog.h"
#include "dialogs/TPasswordeditor.h"
#include "TSettings.h"
#include "tUserList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

using namespace qvx::rt;

namespace {

// Every message of the program while a test runs.
QStringList &spur()
{
    // Function-local so that it exists on first use; the message handler is a plain function that
    // can capture nothing, so it and the tests meet in this one list. It outlives a single test,
    // which is why SetUp empties it.
    static QStringList s;
    return s;
}

// Collects the text only and passes nothing on to the handler it replaced, so messages of a
// running test appear in spur() and not in the output.
void spurSammeln(QtMsgType, const QMessageLogContext &, const QString &text)
{
    spur() << text;
}

class Dialoge : public ::testing::Test, public testhilfe::Bereiche {
protected:
    // The order matters: the root must be set and user.dat written before LoadUserList reads it,
    // and the message handler goes in last, so that the trace starts empty and holds only what the
    // test itself causes.
    void SetUp() override
    {
        root.useAsRoot();
        // The tests read Meldung.log and LocalUser.dat from this directory, so it has to be there
        // before the journal and the user list are used.
        QDir().mkpath(root.file(QStringLiteral("history")));
        // As the editor writes it for the demo project.
        root.write(QStringLiteral("projekt/user.dat"),
                   "-(Benutzer;\"Admin\";\"demo\";0;1;True;10;True)\r\n"
                   "-(Benutzer;\"Bediener\";\"bedienen\";5;2;True;10;False)\r\n");
        projekt.BetriebsMeldungen = std::make_unique<TBetriebsMeldungen>();
        auto liste = std::make_unique<tUserList>();
        // Messages of the user list go through the real message box, where a handler set with
        // antworten() can read and answer them. The local variable hides the fixture's liste()
        // until ownership passes to projekt below.
        liste->Meldung = [](const QString &kopf, const QString &text) { TMessagedialog::zeigen(0, kopf, text); };
        liste->LoadUserList();
        projekt.Benutzer = std::move(liste);
        k.projekt = &projekt;
        k.KennungSenden = [this] { bereiche.Benutzerkennung_senden(); };
        // Changes the picture only if the project has its start picture; the log-off test relies
        // on this to see picture 1 again.
        k.Startbild = [this] {
            if (zyklus.bild_vorhanden(projekt.startbild))
                zyklus.bildWechseln(projekt.startbild);
        };
        // The three callbacks from here on only record that they were called: a test can check
        // whether and in which order the program would have ended, without ending the test run.
        k.Schliessen = [this] { ++geschlossen; };
        k.ThreadUndTimerBeenden = [this] { schritte << "beenden"; };
        k.LedsAus = [this] { schritte << "leds"; };
        spur().clear();
        m_alterHandler = qInstallMessageHandler(spurSammeln);
    }
    // The handler is process-wide; left installed, it would go on collecting the messages of tests
    // outside this fixture.
    void TearDown() override { qInstallMessageHandler(m_alterHandler); }

    tUserList &liste() { return *projekt.Benutzer; }
    // The journal keeps its newest entry at index 0, so the loop runs backwards and the result
    // reads oldest first: last() is the latest entry. The index is a signed int so that an empty
    // journal starts at -1 and ends the loop at once. The start-up entry is dropped because it
    // belongs to no test.
    QStringList eintraege()
    {
        QStringList texte;
        for (int i = projekt.BetriebsMeldungen->Count() - 1; i >= 0; --i)
            texte << projekt.BetriebsMeldungen->eintraege()[size_t(i)].Meldung;
        texte.removeAll("Runtime gestartet");
        return texte;
    }
    // The entries are in memory until Save() writes them, so the file is read only after it.
    // Latin-1 turns each byte into one character, which is enough to search for plain ASCII names
    // and passwords.
    QString meldungLog()
    {
        projekt.BetriebsMeldungen->Save();
        return QString::fromLatin1(root.read(QStringLiteral("history/Meldung.log")));
    }
    // Logs on through the real dialog; the text of an error box, if one came.
    QString anmelden(const QString &name, const QString &passwort)
    {
        QString fehler;
        // A handler waits only for a box that will come.
        const bool passt = liste().CheckPasswort(name, passwort);
        // The handler has to be registered before exec(), which blocks until the dialog closes.
        // Its references to the locals hold because exec() returns within this function.
        beimDialog<TLogon>([&](TLogon &d) {
            d.ComboBoxUser->setCurrentText(name);
            d.EditPasswort->setText(passwort);
            if (!passt)
                antworten(fehler, false);
            // A good log-on closes the dialog by itself; after a refusal it stays, and without the
            // cancel exec() would not return.
            d.AnmeldenButton->Click();
            if (d.isVisible())
                d.Cancel_Button->Click();
        });
        TLogon(k).exec();
        return fehler;
    }
    // The text of the next message box, answered with "Ja" (Button2) or not.
    void antworten(QString &text, bool ja)
    {
        // Returns at once; the box is answered later from an event loop. So `ja` is copied, while
        // `text` is a reference: the caller's string must live until the box has come, and is
        // filled only then.
        beimDialog<TMessagedialog>([&text, ja](TMessagedialog &box) {
            text = box.Textfeld->text();
            (ja ? box.Button2 : box.Button1)->Click();
        });
    }

    TempDir root;
    TMessagedialog box;
    DialogKontext k;
    int geschlossen = 0;
    QStringList schritte;

private:
    QtMessageHandler m_alterHandler = nullptr;
};

} // namespace

// ---------------------------------------------------------------- log-on

TEST_F(Dialoge, AWrongPasswordIsJournalledShownAndTheDialogStays)
{
    // The password differs from the stored "demo" only in its capital letter, so this also holds
    // the comparison to be case-sensitive.
    bool offen = false;
    beimDialog<TLogon>([&](TLogon &d) {
        d.ComboBoxUser->setCurrentText("Admin");
        d.EditPasswort->setText("Demo");
        QString text;
        // Must stand before the click: the click opens the box modally and returns only when it
        // has been answered, which is also why `text` can be checked straight after it.
        antworten(text, false);
        d.AnmeldenButton->Click();
        EXPECT_EQ(text, "Benutzer unbekannt bzw. Passwort falsch !");
        offen = d.isVisible();
        d.Cancel_Button->Click();
    });
    // The result comes from the cancel button pressed at the end of the handler; the refused
    // log-on itself gives no result, since the dialog stays.
    EXPECT_EQ(TLogon(k).exec(), TDialogRahmen::mrCancel);
    EXPECT_TRUE(offen);
    EXPECT_EQ(liste().CurrentUser, nullptr);
    EXPECT_EQ(eintraege(), QStringList({"Anmeldung für Benutzer [Admin] abgelehnt, Passwort falsch!"}));
}

TEST_F(Dialoge, AGoodPasswordPutsTheUsersNumberIntoTheRegisterAndLogOffSendsZero)
{
    // Starts away from the start picture, otherwise the return to picture 1 after the log-off
    // could not be told from no change at all.
    zyklus.bildWechseln(2);
    EXPECT_EQ(anmelden("Admin", "demo"), "");
    ASSERT_NE(liste().CurrentUser, nullptr);
    EXPECT_EQ(liste().CurrentUser->Benutzername, "Admin");
    // CurrentUser changes at once, but the register in the PLC is looked at only after this
    // exchange. Expected is 1, the number user.dat gives to Admin; Bediener has 2.
    bedienen();
    EXPECT_EQ(plc.wert(testhilfe::Benutzer), 1);
    // Admin's line in user.dat gives 10 minutes, that is 600 seconds; the limit of 590 leaves ten
    // seconds for the test to get here.
    EXPECT_GT(liste().GetLogoutTime(), 590);

    Laufzeitfunktionen::ausfuehren(k, 1);
    bedienen();
    EXPECT_EQ(liste().CurrentUser, nullptr);
    EXPECT_EQ(plc.wert(testhilfe::Benutzer), 0);
    EXPECT_EQ(zyklus.AktBildNummer, 1) << "the start picture";
    EXPECT_EQ(eintraege(), QStringList({"Benutzer [Admin] hat sich angemeldet", "Benutzer [Admin] hat sich abgemeldet"}));
}

TEST_F(Dialoge, OnlyAnAdministratorGetsTheMenuButton)
{
    anmelden("Bediener", "bedienen");
    // Both start with the opposite of what is expected, so the test fails if the handler never
    // runs.
    bool menue = true, abmelden = false;
    beimDialog<TLogon>([&](TLogon &d) {
        menue = d.MenueButton->isVisible();
        abmelden = d.AbmeldenButton->isVisible();
        EXPECT_FALSE(d.EditPasswort->isEnabled());
        d.Cancel_Button->Click();
    });
    TLogon(k).exec();
    EXPECT_FALSE(menue);
    EXPECT_TRUE(abmelden);
}

TEST_F(Dialoge, ThePasswordIsNowhereInTheJournalTheTraceOrAMessage)
{
    // One refused and one accepted log-on, since a leak could come from either path: the mistyped
    // password from an error text, the right one from the success path.
    EXPECT_EQ(anmelden("Bediener", "Geheim1x"), "Benutzer unbekannt bzw. Passwort falsch !");
    EXPECT_EQ(anmelden("Bediener", "bedienen"), "");
    const QString log = meldungLog();
    // Shows that the journal was really written; without it the searches below would also pass on
    // an empty file. The name "Bediener" does not trip the search for "bedienen": it ends in
    // another letter and starts with a capital.
    EXPECT_TRUE(log.contains("Bediener"));
    for (const QString &geheim : {QStringLiteral("Geheim1x"), QStringLiteral("bedienen")}) {
        EXPECT_FALSE(log.contains(geheim)) << geheim.toStdString();
        EXPECT_TRUE(spur().filter(geheim).isEmpty()) << geheim.toStdString();
        EXPECT_FALSE(root.read(QStringLiteral("history/LocalUser.dat")).contains(geheim.toLatin1()));
    }
}

// ---------------------------------------------------------------- access

namespace {

// The dialog a menu function shows first, or for the debug panel none.
struct Menuefunktion {
    int nummer;
    const char *dialog;  // its object name; "" for none
};
// Functions 9 and 10 both show a message box, their question. Function 11 switches the debug panel
// without a dialog, so no handler may be set for it: it would keep waiting and catch a later one.
const Menuefunktion Menuefunktionen[] = {
    {5, "EinstellungForm"}, {6, "Dia_Sprache"}, {7, "ZeitDatum"}, {8, "Passwordeditor"},
    {9, "Messagedialog"},   {10, "Messagedialog"}, {11, ""},
};

} // namespace

// Functions 5 to 11 (the menu and what it holds) run from a soft or touch
// key only with the menu's right: nobody logged on is asked to log on
// first, then refused like an operator; an administrator gets them.
TEST_F(Dialoge, MenuFunctionsRunOnlyForALoggedOnAdministrator)
{
    struct Fall {
        const char *name;
        const char *benutzer;
        const char *passwort;
        bool offen;
    };
    int debugpanel = 0;
    k.DebugpanelSchalten = [&](bool) { ++debugpanel; };
    // Settings outlives the test, and function 11 changes DebugMode, so the old value is put back
    // at the end.
    const bool debugmodus = Settings.DebugMode;
    for (const Fall &f : {Fall{"nobody", nullptr, nullptr, false}, Fall{"operator", "Bediener", "bedienen", false},
                          Fall{"administrator", "Admin", "demo", true}}) {
        // Set directly instead of logging off, so each case starts with nobody logged on and
        // without a log-off entry in the journal.
        liste().CurrentUser = nullptr;
        if (f.benutzer)
            anmelden(f.benutzer, f.passwort);
        for (const Menuefunktion &m : Menuefunktionen) {
            const std::string fall = std::string(f.name) + " " + std::to_string(m.nummer);
            QString geoeffnet, fehler;
            if (f.offen && *m.dialog) {
                // Waits for the common base class, so one handler serves all the dialogs of the
                // table. Ending with mrNo means that the questions of functions 9 and 10 are
                // answered "no" and nothing is closed, as the check on `geschlossen` confirms.
                beimDialog<TDialogRahmen>([&](TDialogRahmen &d) {
                    geoeffnet = d.objectName();
                    d.done(TDialogRahmen::mrNo);
                });
            } else if (!f.offen) {
                antworten(fehler, false);
            }
            bool anmeldung = false;
            if (!f.benutzer) {
                // For nobody logged on two dialogs follow each other: the log-on, cancelled here,
                // and then the refusal, for which the handler is already set above.
                beimDialog<TLogon>([&](TLogon &d) {
                    anmeldung = true;
                    d.Cancel_Button->Click();
                });
            }
            const int vorher = debugpanel;
            Laufzeitfunktionen::ausfuehren(k, m.nummer);
            // Lets the event loop run for a moment, so that anything the function has queued takes
            // effect before the checks.
            QTest::qWait(20);
            EXPECT_EQ(anmeldung, !f.benutzer) << fall;
            EXPECT_EQ(geoeffnet, f.offen ? QString::fromLatin1(m.dialog) : QString()) << fall;
            EXPECT_EQ(debugpanel - vorher, f.offen && m.nummer == 11 ? 1 : 0) << fall;
            EXPECT_EQ(geschlossen, 0) << fall;
            if (f.offen)
                continue;
            EXPECT_EQ(fehler, "Benutzer fehlt die Berechtigung die Funktion auszuführen !") << fall;
            // The journal writes "--" in place of a name when nobody is logged on.
            const QString wer = f.benutzer ? QString::fromUtf8(f.benutzer) : QStringLiteral("--");
            EXPECT_EQ(eintraege().last(), "Benutzer [" + wer + "] wurde öffnen das Runtimemenü verweigert, keine Rechte")
                << fall;
        }
    }
    // Only an odd number of switches leaves the value changed. The three cases call function 11
    // three times, and just the administrator's call may get through.
    EXPECT_NE(Settings.DebugMode, debugmodus) << "switched once, by the administrator";
    Settings.DebugMode = debugmodus;
    // The menu form stays behind after its call and is reached through instance(), so the test
    // removes it; deleting a null pointer would do nothing.
    delete TEinstellungForm::instance();
}

TEST_F(Dialoge, WithoutUsersTheMenuOpens)
{
    // Deletes from the back, so Bediener goes before Admin: the last administrator cannot be
    // deleted while other users exist. The loop relies on every call shortening the list.
    while (liste().Count() > 0)
        liste().DeleteUser(liste().Item(liste().Count() - 1)->Benutzername);
    ASSERT_EQ(liste().Count(), 0);
    bool geoeffnet = false;
    beimDialog<TEinstellungForm>([&](TEinstellungForm &d) {
        geoeffnet = true;
        d.ButtonZuruek->Click();
    });
    Laufzeitfunktionen::ausfuehren(k, 5);
    EXPECT_TRUE(geoeffnet);
    delete TEinstellungForm::instance();
}

TEST_F(Dialoge, TheMenuClosesOnEscAndOnTheRuntimesEscCode)
{
    // Two codes have to close the menu: Qt's own Escape and the code the runtime uses. The key is
    // sent to a button inside the form, so the form must react although a child receives it.
    for (int taste : {int(Qt::Key_Escape), TDialogRahmen::TasteEsc}) {
        TEinstellungForm menue(k);
        beimDialog<TEinstellungForm>(
            [taste](TEinstellungForm &d) { testhilfe::tasteDruecken(d.ButtonBenutzer, taste); });
        EXPECT_EQ(menue.exec(), TDialogRahmen::mrCancel) << taste;
    }
}

TEST_F(Dialoge, WithoutUsersAndBeforeTheFirstBlockALevelFiveInputIsNotReleased)
{
    // Replaces the list loaded in SetUp with an empty one that has read no file. With no users the
    // level from the PLC decides, and before its first block there is none to go by.
    projekt.Benutzer = std::make_unique<tUserList>();
    uint16_t signal = 0;
    RTBildUmgebung umgebung(projekt, zyklus, bereiche, signal);
    TzEditObj objekt;
    objekt.PWEbeneEnabled = true;
    objekt.PasswortEbene = 5;
    EXPECT_FALSE(objekt.BenutzerEingabeFreigabe());
    // A level of 3 releases an input that asks for 5, so the smaller number carries the greater
    // right.
    zyklus.PLCEbene = 3;
    EXPECT_TRUE(objekt.BenutzerEingabeFreigabe());
}

// ---------------------------------------------------------------- user administration

namespace {

// Runs `schritt` on the user administration shown modally, then closes it.
void verwaltung(const DialogKontext &k, const std::function<void(TPasswordeditor &)> &schritt)
{
    // The OK button is clicked even if the step has already closed the dialog, as when an
    // administrator deletes himself. That works because the editor is a temporary which lives
    // until its exec() below has returned.
    beimDialog<TPasswordeditor>([schritt](TPasswordeditor &d) {
        schritt(d);
        d.OK_Button->Click();
    });
    TPasswordeditor(k).exec();
}

// The name must match exactly. For an unknown name value(0) yields a null item instead of reaching
// into an empty list, and then nothing is selected.
void waehlen(TPasswordeditor &d, const QString &name)
{
    d.ListBox2->setCurrentItem(d.ListBox2->findItems(name, Qt::MatchExactly).value(0));
}

} // namespace

TEST_F(Dialoge, TheLastAdministratorStaysWhileOthersExist)
{
    QString frage, hinweis;
    verwaltung(k, [&](TPasswordeditor &d) {
        waehlen(d, "Admin");
        beimDialog<TMessagedialog>([&](TMessagedialog &b) {
            frage = b.Textfeld->text();
            // The refusal appears only after "Ja", so its handler is set while the question is
            // still open, before Button2 is clicked.
            antworten(hinweis, false);
            b.Button2->Click();
        });
        d.BtnTextlisteDelete->Click();
        EXPECT_EQ(d.ListBox2->count(), 2);
    });
    EXPECT_EQ(frage, "Soll der Benutzer wirklich gelöscht werden ?");
    EXPECT_EQ(hinweis, "Der letzte Runtime-Administrator kann nicht gelöscht werden, solange noch andere Benutzer "
                       "vorhanden sind !!");
    EXPECT_TRUE(liste().ExistsUser("Admin"));
}

TEST_F(Dialoge, AnEmptyOrExistingNameKeepsTheEditorOpen)
{
    QStringList fehler;
    verwaltung(k, [&](TPasswordeditor &d) {
        beimDialog<TDiaUserEdit>([&](TDiaUserEdit &e) {
            // Each refused name needs its own message handler, since one answers a single box. The
            // valid name after the loop is what closes the editor, so that the click on the
            // new-user button returns.
            for (const char *name : {"", "Bediener"}) {
                e.Edit1->setText(name);
                QString text;
                antworten(text, false);
                e.OK_Button->Click();
                fehler << text;
                EXPECT_TRUE(e.isVisible()) << name;
            }
            e.Edit1->setText("Neu");
            e.OK_Button->Click();
        });
        d.BtnTextlisteNeu->Click();
        EXPECT_EQ(d.ListBox2->currentItem()->text(), "Neu");
    });
    EXPECT_EQ(fehler, QStringList(2, "Der Benutzername ist leer oder schon vergeben !"));
    EXPECT_EQ(liste().NameList(), QStringList({"Admin", "Bediener", "Neu"}));
    EXPECT_TRUE(root.read(QStringLiteral("history/LocalUser.dat")).contains("\"Neu\""));
}

// The user files hold Windows-1252: a name they would change is refused with
// the character named, for a new user and a renamed one; nothing is written
// in place of what was typed, and the next load finds the file whole.
TEST_F(Dialoge, ANameTheUserFilesCannotHoldIsRefusedNamingTheCharacter)
{
    QStringList fehler;
    // Tries names that must all be refused; the editor stays open after each, so the caller has to
    // end it with a valid name or with cancel.
    auto versuchen = [&](TDiaUserEdit &e, const QStringList &namen) {
        for (const QString &name : namen) {
            e.Edit1->setText(name);
            QString text;
            antworten(text, false);
            e.OK_Button->Click();
            fehler << text;
            EXPECT_TRUE(e.isVisible()) << name.toStdString();
        }
    };
    verwaltung(k, [&](TPasswordeditor &d) {
        beimDialog<TDiaUserEdit>([&](TDiaUserEdit &e) {
            // Three kinds of character outside Windows-1252: two letters with a macron, and an
            // emoji that takes two UTF-16 units in a QString. The message must name the emoji as a
            // whole, not one half of it.
            versuchen(e, {QStringLiteral("Ōta"), QStringLiteral("Ūta"), QStringLiteral("Kai\U0001F600")});
            e.Edit1->setText("Otto");
            e.OK_Button->Click();
        });
        d.BtnTextlisteNeu->Click();
        waehlen(d, "Bediener");
        beimDialog<TDiaUserEdit>([&](TDiaUserEdit &e) {
            // The accent is a separate combining character after the "i"; it alone is what the
            // file cannot hold, and the message names it alone.
            versuchen(e, {QStringLiteral("Bedi\u0301ener")});
            e.Cancel_Button->Click();
        });
        d.BtnTextlisteEdit->Click();
    });
    const QString Text = QStringLiteral("Der Benutzername enthält das Zeichen [%1], das die Benutzerdatei nicht "
                                        "aufnehmen kann !");
    EXPECT_EQ(fehler, QStringList({Text.arg(QStringLiteral("Ō")), Text.arg(QStringLiteral("Ū")),
                                   Text.arg(QStringLiteral("\U0001F600")), Text.arg(QStringLiteral("\u0301"))}));
    EXPECT_EQ(liste().NameList(), QStringList({"Admin", "Bediener", "Otto"}));
    const QByteArray datei = root.read(QStringLiteral("history/LocalUser.dat"));
    EXPECT_TRUE(datei.contains("\"Otto\"")) << datei.constData();
    // A question mark is what a text codec commonly puts in place of a character it cannot encode,
    // so none may turn up in the file.
    EXPECT_FALSE(datei.contains('?')) << datei.constData();
    // A second list reads the file afresh, so the check covers what was stored and not what is
    // still in memory.
    tUserList neu;
    neu.LoadUserList();
    EXPECT_TRUE(neu.Lesefehler().isEmpty()) << neu.Lesefehler().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(neu.NameList(), QStringList({"Admin", "Bediener", "Otto"}));
}

TEST_F(Dialoge, WithoutAdministratorsANewUserIsTheAdministrator)
{
    // Takes the right away directly in the list, leaving two users but no administrator. The
    // editor then has to propose one, with the box ticked and locked so that the choice cannot be
    // undone.
    liste().GetUser("Admin")->Admin = false;
    bool gesperrt = false, angehakt = false;
    QString name;
    verwaltung(k, [&](TPasswordeditor &d) {
        beimDialog<TDiaUserEdit>([&](TDiaUserEdit &e) {
            name = e.Edit1->text();
            angehakt = e.CheckBox2->isChecked();
            gesperrt = !e.CheckBox2->isEnabled();
            e.Cancel_Button->Click();
        });
        d.BtnTextlisteNeu->Click();
    });
    EXPECT_EQ(name, "Administrator");
    EXPECT_TRUE(angehakt);
    EXPECT_TRUE(gesperrt);
}

TEST_F(Dialoge, ZeroLogOffMinutesAreRefusedAndEmptyPasswordFieldsKeepThePassword)
{
    QString text;
    verwaltung(k, [&](TPasswordeditor &d) {
        waehlen(d, "Bediener");
        beimDialog<TDiaUserEdit>([&](TDiaUserEdit &e) {
            // The password field is empty although the user has a password. Left empty, it means
            // "unchanged", which the last check of the test confirms with the old password.
            EXPECT_TRUE(e.Edit2->text().isEmpty());
            e.CheckBox1->setChecked(true);
            e.Edit5->setText("0");
            antworten(text, false);
            e.OK_Button->Click();
            EXPECT_TRUE(e.isVisible());
            e.Edit5->setText("3");
            // The index in the box is the level itself: index 7 is stored as level 7, where
            // user.dat had 5.
            e.ComboBox1->setCurrentIndex(7);
            e.OK_Button->Click();
        });
        d.BtnTextlisteEdit->Click();
    });
    EXPECT_EQ(text, "Logout Zeit muss größer/gleich einer Minute sein !");
    const tUserItem *b = liste().GetUser("Bediener");
    EXPECT_EQ(b->Ebene, 7);
    EXPECT_EQ(b->Dauer, 3);
    EXPECT_TRUE(liste().CheckPasswort("Bediener", "bedienen"));
}

TEST_F(Dialoge, DeletingTheLoggedOnOperatorLogsOffAndJournals)
{
    anmelden("Bediener", "bedienen");
    bedienen();
    // Makes sure that the user's number 2 really stood in the register; otherwise the zero after
    // the deletion would prove nothing.
    ASSERT_EQ(plc.wert(testhilfe::Benutzer), 2);
    verwaltung(k, [&](TPasswordeditor &d) {
        waehlen(d, "Bediener");
        QString frage;
        antworten(frage, true);
        d.BtnTextlisteDelete->Click();
    });
    bedienen();
    EXPECT_EQ(liste().CurrentUser, nullptr);
    EXPECT_FALSE(liste().ExistsUser("Bediener"));
    EXPECT_EQ(plc.wert(testhilfe::Benutzer), 0);
    EXPECT_EQ(eintraege().last(), "Benutzer [Bediener] wurde gelöscht und abgemeldet");
}

// ---------------------------------------------------------------- a log-off closes what needed the right

namespace {

constexpr int Steuerwort = 2;  // of the block from the PLC

// Runs `handlung` once the dialog of this object name is the top modal one.
void beiDialog(const QString &name, std::function<void()> handlung)
{
    // Looks every 5 ms for the modal dialog by its object name, since the cases below name their
    // dialogs as text. Use it only for a dialog that will come: until then the timer goes on
    // looking.
    auto *versuch = new QTimer;
    QObject::connect(versuch, &QTimer::timeout, versuch, [versuch, name, handlung] {
        if (QWidget *w = QApplication::activeModalWidget(); w && w->objectName() == name) {
            // Stopped before the action runs, because the action may open a further dialog whose
            // event loop would fire the timer again. Removed with deleteLater and not directly, as
            // the lambda and its copies of `name` and `handlung` belong to the timer's connection
            // and are still in use.
            versuch->stop();
            versuch->deleteLater();
            handlung();
        }
    });
    versuch->start(5);
}

// A step that opens a dialog from the one shown; none: the shown one is the last.
struct Abmeldefall {
    const char *name;
    int funktion;      // the runtime function of the first dialog
    const char *erster;  // its object name
    const char *oben;    // the dialog on top at the log-off
    // Gets the first dialog. Its click opens the dialog named in `oben` and returns only when that
    // one has closed again.
    std::function<void(QWidget &)> weiter;
};

// The button is found by its object name and used without a check, so `knopf` must name a button
// the dialog has.
void klick(QWidget &dialog, const char *knopf)
{
    dialog.findChild<TNewImageButton *>(QString::fromLatin1(knopf))->Click();
}

} // namespace

// The PLC logs the administrator off (rising edge of bit 14) while a dialog
// of the menu's right is open, at every depth: every dialog opened under the
// right closes with what was opened above it (a question answers "no", an
// editor cancels), no user is deleted or changed, nobody is logged on, and
// the user administration wants a new log-on.
TEST_F(Dialoge, ThePlcsLogOffClosesEveryDialogTheRightOpened)
{
    const Abmeldefall faelle[] = {
        {"user administration", 8, "Passwordeditor", "Passwordeditor", nullptr},
        {"delete question", 8, "Passwordeditor", "Messagedialog",
         [](QWidget &d) {
             // The cast holds because this step runs only on the dialog named in `erster`, here
             // the user administration. The same goes for the user editor's case.
             waehlen(static_cast<TPasswordeditor &>(d), "Bediener");
             klick(d, "BtnTextlisteDelete");
         }},
        {"user editor", 8, "Passwordeditor", "DiaUserEdit",
         [](QWidget &d) {
             waehlen(static_cast<TPasswordeditor &>(d), "Bediener");
             klick(d, "BtnTextlisteEdit");
         }},
        {"menu", 5, "EinstellungForm", "EinstellungForm", nullptr},
        {"menu, user administration", 5, "EinstellungForm", "Passwordeditor",
         [](QWidget &d) { klick(d, "ButtonBenutzer"); }},
        {"menu, date and time", 5, "EinstellungForm", "ZeitDatum", [](QWidget &d) { klick(d, "ButtonDatum"); }},
        {"date and time", 7, "ZeitDatum", "ZeitDatum", nullptr},
        {"language", 6, "Dia_Sprache", "Dia_Sprache", nullptr},
    };
    const QByteArray benutzerVorher = root.read(QStringLiteral("history/LocalUser.dat"));
    for (const Abmeldefall &f : faelle) {
        anmelden("Admin", "demo");
        ASSERT_NE(liste().CurrentUser, nullptr) << f.name;
        // The log-off needs a rising edge. The word still holds 0x4000 from the case before, so it
        // goes back to 0 and one cycle has to see it there; otherwise setting the bit again would
        // change nothing.
        plcWort(Steuerwort, 0);
        zyklusLaufen();
        QStringList offen;
        auto abmelden = [&] {
            // 0x4000 is bit 14 counted from 0 (1 << 14 = 16384).
            plcWort(Steuerwort, 0x4000);
            zyklusLaufen();
        };
        beiDialog(QString::fromLatin1(f.erster), [&] {
            if (!f.weiter) {
                abmelden();
                return;
            }
            // Set before the step below, which blocks in the event loop of the dialog it opens;
            // the log-off has to come from inside that loop.
            beiDialog(QString::fromLatin1(f.oben), abmelden);
            f.weiter(*QApplication::activeModalWidget());
        });
        // Should a dialog stay, the test goes on and says so.
        QTimer wache;
        wache.setSingleShot(true);
        QObject::connect(&wache, &QTimer::timeout, [&] {
            // Asks for the top modal dialog anew each time, because closing one uncovers the one
            // below. The names collected on the way make the test fail with a list of what stayed.
            for (QWidget *w = QApplication::activeModalWidget(); w; w = QApplication::activeModalWidget()) {
                offen << w->objectName();
                Dialogstapel::schliessen(w);
            }
        });
        wache.start(5000);
        Laufzeitfunktionen::ausfuehren(k, f.funktion);
        // Without the stop the watch could run out during the second attempt below and close its
        // dialogs.
        wache.stop();
        EXPECT_TRUE(offen.isEmpty()) << f.name << ": stayed open: " << offen.join(", ").toStdString();
        bedienen();
        EXPECT_EQ(liste().CurrentUser, nullptr) << f.name;
        EXPECT_EQ(plc.wert(testhilfe::Benutzer), 0) << f.name;
        EXPECT_EQ(liste().NameList(), QStringList({"Admin", "Bediener"})) << f.name;
        EXPECT_EQ(eintraege().last(), "Benutzer [Admin] wurde automatisch abgemeldet") << f.name;

        bool anmeldung = false;
        QString fehler;
        // Second half of the case: the right must be gone as well as the dialogs. Function 8 asks
        // for a log-on again and, when that is cancelled, refuses.
        beimDialog<TLogon>([&](TLogon &d) {
            anmeldung = true;
            d.Cancel_Button->Click();
        });
        antworten(fehler, false);
        Laufzeitfunktionen::ausfuehren(k, 8);
        EXPECT_TRUE(anmeldung) << f.name;
        EXPECT_EQ(fehler, "Benutzer fehlt die Berechtigung die Funktion auszuführen !") << f.name;
    }
    // Compares the user file byte for byte over all cases, so a change by an editor or a deletion
    // would show even if the names stayed the same.
    EXPECT_EQ(root.read(QStringLiteral("history/LocalUser.dat")), benutzerVorher);
    delete TEinstellungForm::instance();
}

// The log-on dialog of the user logged on, with the password dialog opened
// from it: the PLC's log-off closes the password dialog, and the log-on
// dialog offers the log-on again instead of its menu.
TEST_F(Dialoge, ThePlcsLogOffTurnsTheLogOnDialogBackToTheLogOn)
{
    anmelden("Admin", "demo");
    ASSERT_NE(liste().CurrentUser, nullptr);
    plcWort(Steuerwort, 0);
    zyklusLaufen();
    // Again the opposite of what is expected, so that a handler that never ran does not pass as
    // success.
    bool kennwortOffen = true, menue = true, anmeldung = false;
    beimDialog<TLogon>([&](TLogon &d) {
        beimDialog<TDiaChangePassword>([&](TDiaChangePassword &p) {
            plcWort(Steuerwort, 0x4000);
            zyklusLaufen();
            // The object can still be asked after the log-off, since this handler runs inside the
            // dialog's own exec(). If it did stay open, the reject lets the test go on to its
            // checks instead of hanging.
            kennwortOffen = p.isVisible();
            if (kennwortOffen)
                p.reject();
        });
        d.PW_AendernButton->Click();
        // The click before returns only once the password dialog is gone, so from here on the
        // log-on dialog is seen as the log-off left it.
        menue = d.MenueButton->isVisible();
        anmeldung = d.AnmeldenButton->isVisible() && d.ComboBoxUser->isEnabled();
        // Hiding the buttons is not enough: the dialog must also shrink to the size its remaining
        // content asks for.
        EXPECT_EQ(d.height(), d.sizeHint().height()) << "the functions left their space behind";
        d.Cancel_Button->Click();
    });
    TLogon(k).exec();
    EXPECT_FALSE(kennwortOffen) << "the password dialog stayed open";
    EXPECT_FALSE(menue) << "the menu button is still offered";
    EXPECT_TRUE(anmeldung) << "no log-on offered";
    EXPECT_EQ(liste().CurrentUser, nullptr);
    EXPECT_EQ(eintraege().last(), "Benutzer [Admin] wurde automatisch abgemeldet");
}

// The administrator who deletes himself (another administrator stays) is
// logged off, and the user administration he worked in closes with it.
TEST_F(Dialoge, DeletingOneselfClosesTheUserAdministration)
{
    anmelden("Admin", "demo");
    // With a second administrator Admin is no longer the last one, so the deletion is allowed. The
    // list takes ownership; `zweiter` is empty after the move.
    auto zweiter = std::make_unique<tUserItem>();
    zweiter->Benutzername = QStringLiteral("Chef");
    zweiter->Admin = true;
    liste().Add(std::move(zweiter));
    bool offenNachher = true;
    verwaltung(k, [&](TPasswordeditor &d) {
        waehlen(d, "Admin");
        QString frage;
        antworten(frage, true);
        d.BtnTextlisteDelete->Click();
        offenNachher = d.isVisible();
    });
    EXPECT_FALSE(offenNachher);
    EXPECT_EQ(liste().CurrentUser, nullptr);
    EXPECT_EQ(liste().NameList(), QStringList({"Bediener", "Chef"}));
}

// ---------------------------------------------------------------- leaving and shutting down

TEST_F(Dialoge, NoChangesNothingAndYesJournalsTheUserThenTheStop)
{
    anmelden("Bediener", "bedienen");
    const QStringList vorher = eintraege();
    QString frage;
    antworten(frage, false);
    TEinstellungForm::verlassen(k);
    EXPECT_EQ(frage, "Runtime wirklich beenden ?");
    EXPECT_EQ(geschlossen, 0);
    EXPECT_EQ(eintraege(), vorher);

    antworten(frage, true);
    TEinstellungForm::verlassen(k);
    EXPECT_EQ(geschlossen, 1);
    // Only the entries added since `vorher` count: that list holds the log-on alone, so mid(1)
    // leaves the two of leaving, the user's first and the stop after it.
    EXPECT_EQ(eintraege().mid(vorher.size()),
              QStringList({"Runtime wurde von [Bediener] beendet", "Runtime gestoppt"}));
}

TEST_F(Dialoge, ARefusedShutdownIsShownAndJournalledBeforeTheEnd)
{
    qvx::RecordingPowerControl strom;
    strom.failure = "Operation not permitted";
    // Returns the previous instance, which has to be put back before `strom` goes out of scope, as
    // the program would otherwise keep a pointer to a dead local.
    qvx::PowerControl *alt = qvx::PowerControl::setInstance(&strom);
    QString frage, fehler;
    antworten(frage, true);
    TEinstellungForm::abschalten(k);
    EXPECT_EQ(frage, "System wirklich herunterfahren ?");
    EXPECT_EQ(schritte, QStringList({"beenden"}));
    EXPECT_EQ(geschlossen, 0);
    // The shutdown runs in stages: the timers end at once, the LEDs go off about a second later,
    // and the power call follows later still. So after 1100 ms "leds" is there, but no call yet.
    QTest::qWait(1100);
    EXPECT_EQ(schritte, QStringList({"beenden", "leds"}));
    EXPECT_TRUE(strom.calls.isEmpty());
    // Takes the close counter at the moment the message shows: 0 means the error was seen before
    // the program closed, 1 would mean after, and -1 that no message came.
    int schliessenBeiMeldung = -1;
    beimDialog<TMessagedialog>([&](TMessagedialog &b) {
        fehler = b.Textfeld->text();
        schliessenBeiMeldung = geschlossen;
        b.Button1->Click();
    });
    EXPECT_TRUE(QTest::qWaitFor([&] { return geschlossen == 1; }, 4000));
    qvx::PowerControl::setInstance(alt);
    EXPECT_EQ(strom.calls, QStringList({"powerOff"}));
    EXPECT_EQ(fehler, "Das System konnte nicht heruntergefahren werden: Operation not permitted");
    EXPECT_EQ(schliessenBeiMeldung, 0);
    EXPECT_EQ(eintraege().last(), fehler);
}

// The question of leaving (function 9) or shutting down (function 10),
// opened by the administrator from a key: the PLC's log-off takes it away,
// nothing ends and nothing is shut down; a "Ja" given when the log-on it was
// asked under has ended (another user logged on in between, which no
// log-off closed) ends nothing either and is refused aloud.
TEST_F(Dialoge, TheQuestionOfLeavingOrShuttingDownBelongsToTheLogOnThatAskedIt)
{
    qvx::RecordingPowerControl strom;
    qvx::PowerControl *alt = qvx::PowerControl::setInstance(&strom);
    const struct {
        const char *name;
        int funktion;
        bool abmelden;  // the PLC logs off; otherwise another user logs on
    } faelle[] = {{"leaving, the PLC's log-off", 9, true},
                  {"shutting down, the PLC's log-off", 10, true},
                  {"leaving, another log-on", 9, false},
                  {"shutting down, another log-on", 10, false}};
    for (const auto &f : faelle) {
        anmelden("Admin", "demo");
        ASSERT_NE(liste().CurrentUser, nullptr) << f.name;
        plcWort(Steuerwort, 0);
        zyklusLaufen();
        bool gefragt = false, offen = false;
        QString verweigert;
        beimDialog<TMessagedialog>([&](TMessagedialog &frage) {
            // Both questions contain this word, so one check serves leaving and shutting down.
            gefragt = frage.Textfeld->text().contains("wirklich");
            if (f.abmelden) {
                plcWort(Steuerwort, 0x4000);
                zyklusLaufen();
            } else {
                // Logs the other user on directly, without a log-off in between. No log-off
                // happens that would close the question, so it stays open under a log-on that has
                // ended.
                liste().Anmelden(liste().GetUser("Bediener"));
            }
            offen = frage.isVisible();
            if (offen) {
                frage.Button2->Click();        // "Ja"
                // Still in time after the click: that only ends the question, and the refusal
                // comes once this handler has returned.
                antworten(verweigert, false);  // the refusal that follows
            }
        });
        Laufzeitfunktionen::ausfuehren(k, f.funktion);
        EXPECT_TRUE(gefragt) << f.name;
        EXPECT_EQ(offen, !f.abmelden) << f.name;
        EXPECT_EQ(geschlossen, 0) << f.name;
        // Even the first stage of the shutdown, "beenden", must not have run.
        EXPECT_TRUE(schritte.isEmpty()) << f.name << ": " << schritte.join(", ").toStdString();
        EXPECT_FALSE(eintraege().join("|").contains("beendet")) << f.name;
        if (!f.abmelden) {
            EXPECT_EQ(verweigert, "Benutzer fehlt die Berechtigung die Funktion auszuführen !") << f.name;
        }
        // Ends the second user's log-on, so each case starts with nobody logged on; the exchange
        // after it carries that to the PLC.
        liste().Abmelden();
        bedienen();
    }
    qvx::PowerControl::setInstance(alt);
    EXPECT_TRUE(strom.calls.isEmpty());
}
