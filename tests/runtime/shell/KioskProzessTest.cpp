// QLRT started as on the panel (full screen, no developer word) on an X
// server without a window manager, a pymodbus server as the PLC, worked from
// outside: the window system's close request sent as a window manager sends
// it, touches and keys by xdotool. The process, what the PLC holds and the
// journal on disk are the proof. Skipped where Xvfb or xdotool is missing.
#include "EinAusgabeSatz.h"
#include "PymodbusPeer.h"
#include "QlrtAufX.h"
#include "Schliessanfrage.h"
#include "ShellTestHilfen.h"
#include "TSettings.h"
#include "TempDir.h"
#include "Warten.h"
#include "XServer.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <csignal>

namespace {

using testhilfe::warten;

constexpr int Geheim = 100, Wert = 101;
const char *const Bediener = "-(Benutzer;\"Bediener\";\"bedienen\";5;2;True;10;False)\r\n";
const char *const Admin = "-(Benutzer;\"Admin\";\"demo\";0;1;True;10;True)\r\n";
const QString Verweigert = QStringLiteral("wurde öffnen das Runtimemenü verweigert");

class Kiosk : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!XServer::vorhanden(false) || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            GTEST_SKIP() << "Xvfb or xdotool is not installed";
        sps = PymodbusPeer::tcp();
        ASSERT_TRUE(sps) << "pymodbus did not start";
        testhilfe::laufzeitordner(root);
    }
    void TearDown() override
    {
        testhilfe::bildschirmBeiFehler(x);
        testhilfe::qlrtBeenden(qlrt);
    }

    // QLRT with the users `benutzer` on a picture of a password field at 30
    // (variable Geheim) and a plain field at 60 (Wert), once its window is up
    // and the PLC's values are shown.
    void starten(const QByteArray &benutzer, bool tastatur = false, bool fensterverwaltung = false)
    {
        root.write(QStringLiteral("projekt/user.dat"), benutzer);
        EinAusgabeSatz geheim, offen;
        geheim.y = 30, geheim.variable = 1, geheim.format = QStringLiteral("####"), geheim.passwort = true;
        offen.y = 60, offen.variable = 2, offen.format = QStringLiteral("####");
        testhilfe::zieldatei(root, QStringLiteral("PROJECT.RUN"),
                             {QStringLiteral("-(Startbild;1)"),
                              QStringLiteral("-(ProjektSettings;True;0;0;False;0;False;False;0;False;0;True)"),
                              QStringLiteral("-(Terminal;\"ZEP602\";1024;768)"),
                              testhilfe::modbusKopplung(false, sps->port(), 1),
                              QStringLiteral("-(Variable;1;%1;3;2;0;False;0;False)").arg(Geheim),
                              QStringLiteral("-(Variable;2;%1;3;2;0;False;0;False)").arg(Wert),
                              QStringLiteral("-(Picture;1)")});
        testhilfe::zieldatei(root, QStringLiteral("1.pic"),
                             {QStringLiteral("-(Picture;1;12632256;False;0)"), geheim.zeile(), offen.zeile(),
                              QStringLiteral("-(PictureEnd)")});
        qvx::rt::TSettings s;
        s.KeyPressLogging = true;
        s.OnScreenKeyboard = tastatur;
        root.useAsRoot();
        ASSERT_TRUE(qvx::rt::settings_speichern(s));
        ASSERT_TRUE(sps->set(Wert, "word", QStringLiteral("17")));
        ASSERT_TRUE(x.starten(bilder.path(), fensterverwaltung)) << "no X server";
        if (fensterverwaltung) {
            ASSERT_NO_FATAL_FAILURE(tastenbindungenBereit());
        }
        ASSERT_TRUE(testhilfe::qlrtStarten(qlrt, root, sperren, x.display(), {}));
        ASSERT_TRUE(warten([&] { return !(fenster = sichtbar(QStringLiteral("Bildnummer"))).isEmpty(); }, 30000))
            << "no window: " << qlrt.readAllStandardError().constData();
        ASSERT_TRUE(warten([&] { return journal().contains(QStringLiteral("erfolgreich")); }, 30000))
            << "no link to the PLC: " << journal().toStdString();
    }

    QString xdotool(const QStringList &argumente) { return testhilfe::xdotool(x.display(), argumente); }
    // The first key xdotool sends changes the server's key map; the window
    // manager then takes its key bindings (Alt+F4) away and binds them anew,
    // and a key sent meanwhile reaches the program. So a Shift goes out
    // before the program starts, and the window manager is seen handling a
    // later request (the number of desktops) after that change.
    void tastenbindungenBereit()
    {
        tasten({"shift"});
        for (const char *zahl : {"2", "1"}) {
            xdotool({"set_num_desktops", zahl});
            ASSERT_TRUE(warten([&] { return xdotool({"get_num_desktops"}) == QLatin1String(zahl); }, 20000))
                << "the window manager does not answer";
        }
    }
    // The first shown window whose name holds `name`; empty when none is.
    QString sichtbar(const QString &name)
    {
        return xdotool({"search", "--onlyvisible", "--name", name}).section(QLatin1Char('\n'), 0, 0);
    }
    // Without a window manager the program gives its windows the input
    // focus itself: keys go out once the window has it.
    bool fokussiert(const QString &id) { return testhilfe::fokussiert(x.display(), id); }
    // A window whose name holds `name` is shown and has the focus.
    bool erscheint(const QString &name) { return testhilfe::erscheint(x.display(), name); }
    bool verschwindet(const QString &name) { return warten([&] { return sichtbar(name).isEmpty(); }, 20000); }
    // Alt+F4 or the close button, as a window manager passes it on.
    void schliessen() { ASSERT_TRUE(schliessenErbitten(x.display(), fenster.toULong())); }
    void tasten(const QStringList &namen)
    {
        for (const QString &name : namen)
            xdotool({"key", "--delay", "50", name});
    }
    void tippen(int px, int py)
    {
        xdotool({"mousemove", "--window", fenster, QString::number(px), QString::number(py)});
        xdotool({"click", "1"});
    }
    // The log-on dialog the request offers: the first name of the list and `passwort`.
    void anmelden(const QString &passwort)
    {
        ASSERT_TRUE(erscheint(QStringLiteral("abmelden"))) << "no log-on dialog";
        tasten({"Return"});
        xdotool({"type", "--delay", "50", passwort});
        tasten({"Return"});
    }
    // The refusal box, closed with Return.
    void verweigert()
    {
        ASSERT_TRUE(erscheint(QStringLiteral("Fehler"))) << "no refusal: " << journal().toStdString();
        tasten({"Return"});
        ASSERT_TRUE(verschwindet(QStringLiteral("Fehler")));
    }
    // "33" and Enter into the plain field reach the PLC: the runtime works on.
    void arbeitetWeiter(const char *zahl)
    {
        tippen(23, 63);
        ASSERT_TRUE(fokussiert(fenster));
        tasten({QString(QLatin1Char(zahl[0])), QString(QLatin1Char(zahl[1])), "Return"});
        EXPECT_TRUE(warten([&] { return sps->get(Wert, "word") == QLatin1String(zahl); }, 20000))
            << sps->get(Wert, "word").toStdString();
    }
    QString journal() const { return QString::fromUtf8(root.read(QStringLiteral("history/Meldung.log"))); }
    // The texts of the journal's entries, the newest first.
    QStringList journaltexte() const
    {
        QStringList texte;
        // -Message("date";"time";"kind";"owner";"text"); with quotes doubled in the text
        for (const QString &zeile : journal().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            QString text = zeile.section(QStringLiteral("\";\""), 4);
            if (text.endsWith(QStringLiteral("\");")))
                texte << text.chopped(3).replace(QStringLiteral("\"\""), QStringLiteral("\""));
        }
        return texte;
    }
    int journalZahl(const QString &teil) const { return int(journal().count(teil)); }
    // "4711" and Enter into the password field: written, journalled masked,
    // and no key journalled since the touch names a character.
    void geheimEingeben(bool tastatur)
    {
        const int vorher = int(journaltexte().size());
        tippen(23, 33);
        if (tastatur)
            ASSERT_TRUE(erscheint(QStringLiteral("Keyboard"))) << "no on-screen keyboard";
        else
            ASSERT_TRUE(fokussiert(fenster));
        tasten({"4", "7", "1", "1", "Return"});
        ASSERT_TRUE(warten([&] { return sps->get(Geheim, "word") == QLatin1String("4711"); }, 20000))
            << sps->get(Geheim, "word").toStdString();
        ASSERT_TRUE(warten([&] { return journal().contains(QStringLiteral("[******] -> Adr. 100")); }, 20000))
            << journal().toStdString();
        const QStringList texte = journaltexte();
        const QStringList tasten = texte.mid(0, int(texte.size()) - vorher).filter(QStringLiteral("Tastendruck"));
        EXPECT_TRUE(tasten.filter(QRegularExpression(QStringLiteral("[0-9]"))).isEmpty())
            << tasten.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(journal().contains(QStringLiteral("4711")));
    }
    void endetMitSigterm() { endetMitSignal(SIGTERM, "SIGTERM"); }
    // The service's stop, a console's Ctrl+C or hang-up: the runtime ends in
    // order, journalled as asked by the system.
    void endetMitSignal(int signal, const char *name)
    {
        ASSERT_EQ(::kill(pid_t(qlrt.processId()), signal), 0);
        ASSERT_TRUE(qlrt.waitForFinished(20000));
        EXPECT_EQ(qlrt.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(qlrt.exitCode(), 0);
        EXPECT_EQ(journaltexte().mid(0, 2),
                  QStringList({"Runtime gestoppt", QStringLiteral("Runtime durch das Signal %1 beendet").arg(name)}));
    }

    TempDir root, sperren, bilder;
    XServer x;
    std::unique_ptr<PymodbusPeer> sps;
    QProcess qlrt;
    QString fenster;
};

} // namespace

// Nobody logged on: the close request offers the log-on; cancelled, it is
// refused. Bediener logging on there is refused, and so is his next request.
// The runtime reads, writes and journals on; SIGTERM ends it in order.
TEST_F(Kiosk, TheCloseRequestEndsNothingForNobodyAndForAnOperator)
{
    ASSERT_NO_FATAL_FAILURE(starten(QByteArray(Bediener) + Admin));
    ASSERT_NO_FATAL_FAILURE(schliessen());
    ASSERT_TRUE(erscheint(QStringLiteral("abmelden"))) << "no log-on dialog";
    tasten({"Escape"});
    ASSERT_NO_FATAL_FAILURE(verweigert());
    EXPECT_EQ(journalZahl(QStringLiteral("Benutzer [--] ") + Verweigert), 1);

    ASSERT_NO_FATAL_FAILURE(schliessen());
    ASSERT_NO_FATAL_FAILURE(anmelden(QStringLiteral("bedienen")));
    ASSERT_NO_FATAL_FAILURE(verweigert());
    EXPECT_EQ(journalZahl(QStringLiteral("Benutzer [Bediener] hat sich angemeldet")), 1);
    ASSERT_NO_FATAL_FAILURE(schliessen());
    ASSERT_NO_FATAL_FAILURE(verweigert());
    EXPECT_EQ(journalZahl(QStringLiteral("Benutzer [Bediener] ") + Verweigert), 2);

    EXPECT_EQ(qlrt.state(), QProcess::Running);
    ASSERT_NO_FATAL_FAILURE(arbeitetWeiter("33"));
    EXPECT_FALSE(journal().contains(QStringLiteral("Runtime gestoppt")));
    EXPECT_FALSE(journal().contains(QStringLiteral("Runtime wurde von")));
    ASSERT_NO_FATAL_FAILURE(endetMitSigterm());
}

// The administrator is asked "Runtime wirklich beenden ?": "Nein" and a
// second request while the question is up leave it running, "Ja" ends it
// with status 0 as the menu's way out does.
TEST_F(Kiosk, AsAdministratorTheCloseRequestAsksAndOnlyYesEnds)
{
    ASSERT_NO_FATAL_FAILURE(starten(QByteArray(Admin) + Bediener));
    ASSERT_NO_FATAL_FAILURE(schliessen());
    ASSERT_NO_FATAL_FAILURE(anmelden(QStringLiteral("demo")));
    ASSERT_TRUE(erscheint(QStringLiteral("Nachfrage"))) << "no question: " << journal().toStdString();
    ASSERT_NO_FATAL_FAILURE(schliessen());
    tasten({"Return"});  // "Nein" has the focus
    ASSERT_TRUE(verschwindet(QStringLiteral("Nachfrage")));
    EXPECT_FALSE(qlrt.waitForFinished(1000));
    EXPECT_TRUE(sichtbar(QStringLiteral("Nachfrage")).isEmpty()) << "a second question for one request";
    ASSERT_NO_FATAL_FAILURE(arbeitetWeiter("44"));

    ASSERT_NO_FATAL_FAILURE(schliessen());
    ASSERT_TRUE(erscheint(QStringLiteral("Nachfrage")));
    tasten({"Tab", "Return"});  // "Ja"
    ASSERT_TRUE(qlrt.waitForFinished(20000)) << "the runtime did not end";
    EXPECT_EQ(qlrt.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(qlrt.exitCode(), 0);
    EXPECT_EQ(journaltexte().mid(0, 2), QStringList({"Runtime gestoppt", "Runtime wurde von [Admin] beendet"}));
}

// The service stopped while the close request's question is up: SIGTERM
// ends the runtime in order, the question unanswered.
TEST_F(Kiosk, ATerminationSignalWhileTheCloseQuestionIsUpEndsInOrder)
{
    ASSERT_NO_FATAL_FAILURE(starten(QByteArray(Admin)));
    ASSERT_NO_FATAL_FAILURE(schliessen());
    ASSERT_NO_FATAL_FAILURE(anmelden(QStringLiteral("demo")));
    ASSERT_TRUE(erscheint(QStringLiteral("Nachfrage"))) << "no question: " << journal().toStdString();
    ASSERT_NO_FATAL_FAILURE(endetMitSigterm());
    EXPECT_FALSE(journal().contains(QStringLiteral("Runtime wurde von"))) << journal().toStdString();
}

// Key journalling on: "4711" and Enter into the password field are written
// and journalled masked, and no entry since the touch names a digit; "33"
// into the plain field is journalled key by key as before.
TEST_F(Kiosk, DigitsTypedIntoAPasswordFieldAreNotJournalled)
{
    ASSERT_NO_FATAL_FAILURE(starten(QByteArray(Admin)));
    ASSERT_NO_FATAL_FAILURE(geheimEingeben(false));
    ASSERT_NO_FATAL_FAILURE(arbeitetWeiter("33"));
    ASSERT_TRUE(warten([&] { return journal().contains(QStringLiteral("[33] -> Adr. 101")); }, 20000));
    EXPECT_EQ(journalZahl(QStringLiteral("Tastendruck [\"\"3\"\"-Key]")), 2) << journal().toStdString();
}

// The same typed on the password field's on-screen keyboard.
TEST_F(Kiosk, DigitsTypedOnAPasswordFieldsKeyboardAreNotJournalled)
{
    ASSERT_NO_FATAL_FAILURE(starten(QByteArray(Admin), true));
    ASSERT_NO_FATAL_FAILURE(geheimEingeben(true));
}

// The close request sent to each other window of the runtime closes it as
// its cancel does, never as its OK, and ends nothing: the log-on dialog
// (nobody logs on), a burst of requests (one log-on dialog), the refusal,
// the menu and the administrator's question.
TEST_F(Kiosk, TheCloseRequestToAnyOtherWindowActsAsCancelAndEndsNothing)
{
    ASSERT_NO_FATAL_FAILURE(starten(QByteArray(Admin) + Bediener));
    const auto zu = [&](const QString &name) {
        const QString id = sichtbar(name);
        ASSERT_FALSE(id.isEmpty()) << "no window " << name.toStdString();
        ASSERT_TRUE(schliessenErbitten(x.display(), id.toULong()));
        ASSERT_TRUE(verschwindet(name)) << name.toStdString() << " stayed";
    };
    tippen(600, 600);
    ASSERT_TRUE(fokussiert(fenster));
    tasten({"Pause"});  // the Setup key
    ASSERT_TRUE(erscheint(QStringLiteral("abmelden"))) << "no log-on dialog";
    // The picture window's request while the log-on dialog is up.
    ASSERT_NO_FATAL_FAILURE(schliessen());
    EXPECT_FALSE(qlrt.waitForFinished(1000));
    EXPECT_EQ(xdotool({"search", "--onlyvisible", "--name", "abmelden"}).split(QLatin1Char('\n')).size(), 1);
    ASSERT_NO_FATAL_FAILURE(zu(QStringLiteral("abmelden")));

    for (int i = 0; i < 20; ++i)
        ASSERT_NO_FATAL_FAILURE(schliessen());
    ASSERT_TRUE(erscheint(QStringLiteral("abmelden"))) << "no log-on dialog";
    EXPECT_EQ(xdotool({"search", "--onlyvisible", "--name", "abmelden"}).split(QLatin1Char('\n')).size(), 1);
    ASSERT_NO_FATAL_FAILURE(zu(QStringLiteral("abmelden")));
    ASSERT_TRUE(erscheint(QStringLiteral("Fehler"))) << "no refusal";
    ASSERT_NO_FATAL_FAILURE(zu(QStringLiteral("Fehler")));
    EXPECT_FALSE(qlrt.waitForFinished(1000));
    EXPECT_TRUE(sichtbar(QStringLiteral("abmelden")).isEmpty()) << "a second log-on for one burst";
    EXPECT_FALSE(journal().contains(QStringLiteral("hat sich angemeldet")));

    tippen(600, 600);
    ASSERT_TRUE(fokussiert(fenster));
    tasten({"Pause"});
    ASSERT_NO_FATAL_FAILURE(anmelden(QStringLiteral("demo")));
    ASSERT_TRUE(warten([&] { return journal().contains(QStringLiteral("[Admin] hat sich angemeldet")); }, 20000));
    tippen(600, 600);
    ASSERT_TRUE(fokussiert(fenster));
    tasten({"Pause"});
    ASSERT_TRUE(erscheint(QStringLiteral("abmelden")));
    tasten({"Tab", "Return"});  // from Abmelden to the menu button
    ASSERT_TRUE(erscheint(QStringLiteral("Men"))) << "no menu";
    ASSERT_NO_FATAL_FAILURE(zu(QStringLiteral("Men")));
    ASSERT_NO_FATAL_FAILURE(schliessen());
    ASSERT_TRUE(erscheint(QStringLiteral("Nachfrage"))) << "no question";
    ASSERT_NO_FATAL_FAILURE(zu(QStringLiteral("Nachfrage")));
    EXPECT_FALSE(qlrt.waitForFinished(1000)) << "the question's close request ended the runtime";
    ASSERT_NO_FATAL_FAILURE(arbeitetWeiter("33"));
    EXPECT_FALSE(journal().contains(QStringLiteral("Runtime gestoppt")));
    ASSERT_NO_FATAL_FAILURE(endetMitSigterm());
}

// The close request to the password field's on-screen keyboard takes back
// what was typed there: nothing is written.
TEST_F(Kiosk, TheCloseRequestToAPasswordFieldsKeyboardWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(starten(QByteArray(Admin), true));
    ASSERT_TRUE(sps->set(Geheim, "word", QStringLiteral("5")));
    tippen(23, 33);
    ASSERT_TRUE(erscheint(QStringLiteral("Keyboard"))) << "no on-screen keyboard";
    tasten({"4", "7", "1", "1"});
    ASSERT_TRUE(schliessenErbitten(x.display(), sichtbar(QStringLiteral("Keyboard")).toULong()));
    ASSERT_TRUE(verschwindet(QStringLiteral("Keyboard")));
    ASSERT_TRUE(sps->set(Wert, "word", QStringLiteral("18")));
    ASSERT_TRUE(warten([&] { return journal().contains(QStringLiteral("erfolgreich")); }, 20000));
    EXPECT_EQ(sps->get(Geheim, "word"), QStringLiteral("5"));
    EXPECT_FALSE(journal().contains(QStringLiteral("Adr. 100")));
    EXPECT_EQ(qlrt.state(), QProcess::Running);
}

// Ctrl+C and a hang-up end the runtime as the service's stop does, also
// with the administrator's question up.
TEST_F(Kiosk, InterruptAndHangUpEndTheRuntimeInOrder)
{
    ASSERT_NO_FATAL_FAILURE(starten(QByteArray(Admin)));
    ASSERT_NO_FATAL_FAILURE(endetMitSignal(SIGINT, "SIGINT"));
    ASSERT_TRUE(testhilfe::qlrtStarten(qlrt, root, sperren, x.display(), {}));
    ASSERT_TRUE(warten([&] { return !(fenster = sichtbar(QStringLiteral("Bildnummer"))).isEmpty(); }, 30000));
    ASSERT_NO_FATAL_FAILURE(schliessen());
    ASSERT_NO_FATAL_FAILURE(anmelden(QStringLiteral("demo")));
    ASSERT_TRUE(erscheint(QStringLiteral("Nachfrage"))) << "no question: " << journal().toStdString();
    ASSERT_NO_FATAL_FAILURE(endetMitSignal(SIGHUP, "SIGHUP"));
}

// Digits typed into the password field and left by the key that moves the
// focus on, then digits into the plain field: nothing names the secret ones,
// the plain ones are journalled as before.
TEST_F(Kiosk, DigitsLeftInAPasswordFieldByAFocusKeyAreNotJournalled)
{
    ASSERT_NO_FATAL_FAILURE(starten(QByteArray(Admin)));
    for (const char *weiter : {"Down", "Tab", "Up"}) {
        SCOPED_TRACE(weiter);
        tippen(23, 33);
        ASSERT_TRUE(fokussiert(fenster));
        tasten({"9", "8", weiter});
        tasten({"Escape"});
    }
    ASSERT_NO_FATAL_FAILURE(arbeitetWeiter("33"));
    ASSERT_TRUE(warten([&] { return journal().contains(QStringLiteral("[33] -> Adr. 101")); }, 20000));
    EXPECT_FALSE(journal().contains(QStringLiteral("\"9\"")));
    EXPECT_FALSE(journal().contains(QStringLiteral("\"8\"")));
    EXPECT_FALSE(journal().contains(QStringLiteral("98"))) << journal().toStdString();
    EXPECT_EQ(journalZahl(QStringLiteral("Tastendruck [\"\"3\"\"-Key]")), 2) << journal().toStdString();
}

// With a window manager (openbox): its Alt+F4 on the picture window and on
// the log-on dialog ends nothing for nobody; as the administrator it asks.
TEST_F(Kiosk, AWindowManagersAltF4EndsNothingForNobody)
{
    if (!XServer::vorhanden(true))
        GTEST_SKIP() << "openbox is not installed";
    ASSERT_NO_FATAL_FAILURE(starten(QByteArray(Admin) + Bediener, false, true));
    tippen(600, 600);
    ASSERT_TRUE(fokussiert(fenster));
    tasten({"alt+F4"});
    ASSERT_TRUE(erscheint(QStringLiteral("abmelden"))) << "no log-on dialog: " << journal().toStdString();
    tasten({"alt+F4"});
    ASSERT_NO_FATAL_FAILURE(verweigert());
    EXPECT_FALSE(journal().contains(QStringLiteral("hat sich angemeldet")));
    tippen(600, 600);
    ASSERT_TRUE(fokussiert(fenster));
    tasten({"alt+F4"});
    ASSERT_NO_FATAL_FAILURE(anmelden(QStringLiteral("demo")));
    ASSERT_TRUE(erscheint(QStringLiteral("Nachfrage"))) << "no question: " << journal().toStdString();
    tasten({"alt+F4"});
    ASSERT_TRUE(verschwindet(QStringLiteral("Nachfrage")));
    EXPECT_FALSE(qlrt.waitForFinished(1000)) << "Alt+F4 on the question ended the runtime";
    ASSERT_NO_FATAL_FAILURE(arbeitetWeiter("33"));
    ASSERT_NO_FATAL_FAILURE(endetMitSigterm());
}
