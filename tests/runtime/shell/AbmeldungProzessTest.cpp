// QLRT as its own process on an X server (Xvfb with openbox), worked with
// xdotool, against a libmodbus server as the PLC: what the PLC's log-off
// leaves open, and which input field a focus number of the PLC names.
// Skipped where Xvfb, openbox or xdotool is not installed.
#include "EinAusgabeSatz.h"
#include "ModbusPeer.h"
#include "PtyPair.h"
#include "QlrtAufX.h"
#include "ShellTestHilfen.h"
#include "TSettings.h"
#include "TempDir.h"
#include "Warten.h"
#include "XServer.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <memory>

namespace {

using testhilfe::warten;

// The blocks from and to the PLC, the user register.
constexpr int VonSps = 0, AnSps = 40, Benutzerregister = 90;
constexpr int Bildwort = VonSps, Steuerwort = VonSps + 2, Kommandowort = VonSps + 21, Fokuswort = AnSps + 1;
constexpr int SerielleSchnittstelle = 1, Station = 1;

// The registers of the twelve fields of picture 13 in file order; field 11 is
// of level 2.
constexpr int Register[] = {130, 131, 133, 135, 137, 139, 141, 143, 150, 155, 154, 145};
constexpr int GeschuetztesFeld = 11;

QString taste(int code, int funktion, int wert)
{
    return QStringLiteral("-(Key;%1;False;0;%2;%3;False;0;0;False;False;1)").arg(code).arg(funktion).arg(wert);
}

enum class Ueber { Tcp, Rtu };

class Abmeldeprozess : public ::testing::TestWithParam<Ueber> {
protected:
    void SetUp() override
    {
        if (!testhilfe::xBedienbar())
            GTEST_SKIP() << "Xvfb, openbox or xdotool is not installed";
        if (GetParam() == Ueber::Rtu) {
            leitung = std::make_unique<PtyPair>(SerielleSchnittstelle);
            ASSERT_TRUE(leitung->ok());
            sps.reset(ModbusPeer::rtu(leitung->controller(), Station));
        } else {
            sps.reset(ModbusPeer::tcp());
        }
        ASSERT_TRUE(sps);
        testhilfe::laufzeitordner(root);
        // Admin (number 7) is the log-on dialog's first name.
        root.write(QStringLiteral("projekt/user.dat"), "-(Benutzer;\"Admin\";\"demo\";0;7;True;10;True)\r\n"
                                                       "-(Benutzer;\"Bediener\";\"bedienen\";5;2;True;10;False)\r\n");
    }
    void TearDown() override
    {
        testhilfe::bildschirmBeiFehler(x);
        testhilfe::qlrtBeenden(qlrt);
    }

    // QLRT on picture 13 (the start picture): its twelve fields, then
    // `zeilen`; picture 14 is empty. `tastatur`: the on-screen keyboard on.
    void starten(const QStringList &zeilen, bool tastatur = false)
    {
        QStringList projekt{QStringLiteral("-(Startbild;13)"),
                            QStringLiteral("-(ProjektSettings;True;%1;0;True;%2;False;False;0;False;0;True)").arg(VonSps).arg(AnSps),
                            QStringLiteral("-(BenutzerSettings;True;%1;False;\"\";0)").arg(Benutzerregister),
                            QStringLiteral("-(Terminal;\"ZEP602\";640;480)"),
                            testhilfe::modbusKopplung(leitung != nullptr, leitung ? SerielleSchnittstelle : sps->port(), Station)};
        QStringList bild{QStringLiteral("-(Picture;13;12632256;False;0)")};
        for (int i = 0; i < 12; ++i) {
            projekt << QStringLiteral("-(Variable;%1;%2;3;2;0;False;0;False)").arg(i + 1).arg(Register[i]);
            EinAusgabeSatz f;
            f.y = 20 + 30 * i, f.variable = i + 1, f.format = QStringLiteral("####");
            f.ebeneAn = i + 1 == GeschuetztesFeld, f.ebene = 2;
            bild << f.zeile();
        }
        projekt << QStringLiteral("-(Picture;13)") << QStringLiteral("-(Picture;14)");
        testhilfe::zieldatei(root, QStringLiteral("PROJECT.RUN"), projekt);
        testhilfe::zieldatei(root, QStringLiteral("14.pic"),
                             {QStringLiteral("-(Picture;14;12632256;False;0)"), QStringLiteral("-(PictureEnd)")});
        testhilfe::zieldatei(root, QStringLiteral("13.pic"), bild + zeilen + QStringList{QStringLiteral("-(PictureEnd)")});
        root.useAsRoot();
        qvx::rt::TSettings s;
        s.KeyPressLogging = true;
        s.OnScreenKeyboard = tastatur;
        ASSERT_TRUE(qvx::rt::settings_speichern(s));
        ASSERT_TRUE(x.starten(bilder.path(), true)) << "no X server";
        ASSERT_TRUE(testhilfe::qlrtStarten(qlrt, root, sperren, x.display(), {QStringLiteral("Rerozo")}));
        ASSERT_TRUE(warten([&] { return !(fenster = xdotool({"search", "--onlyvisible", "--name", "Bildnummer"})
                                              .section(QLatin1Char('\n'), 0, 0)).isEmpty(); }, 30000))
            << "no window: " << qlrt.readAllStandardError().constData();
        ASSERT_TRUE(warten([&] { return sps->requests() > 3; }, 20000)) << "the runtime reads nothing";
    }

    QString xdotool(const QStringList &argumente) { return testhilfe::xdotool(x.display(), argumente); }
    // A window of that title is shown.
    bool fensterDa(const QString &titel)
    {
        return !xdotool({"search", "--onlyvisible", "--name", titel}).isEmpty();
    }
    // A window of that title is shown and has the input focus: keys sent
    // now reach it.
    bool erscheint(const QString &titel) { return testhilfe::erscheint(x.display(), titel); }
    // The main form has the input focus again.
    bool formFokussiert() { return testhilfe::fokussiert(x.display(), fenster); }
    void tasten(const QStringList &namen)
    {
        for (const QString &name : namen)
            xdotool({"key", "--delay", "50", name});
    }
    // Admin is logged off by the PLC (bit 14), or with `zeit` by his log-off
    // time running out.
    void abmelden(bool zeit)
    {
        const QString abgemeldet = QStringLiteral("Benutzer [Admin] wurde automatisch abgemeldet");
        const int vorher = journalZahl(abgemeldet);
        if (!zeit)
            sps->setRegister(Steuerwort, 0x4000);
        ASSERT_TRUE(warten([&] { return journalZahl(abgemeldet) > vorher; }, zeit ? 100000 : 20000)) << "not logged off";
        ASSERT_TRUE(warten([&] { return sps->reg(Benutzerregister) == 0; }, 20000));
        sps->setRegister(Steuerwort, 0);
    }
    // With nobody logged on, `taste` offers the log-on; Esc there, the
    // refusal is journalled, and Return closes its box.
    void anmeldungVerlangt(const QString &taste)
    {
        const QString verweigert = QStringLiteral("Benutzer [--] wurde öffnen das Runtimemenü verweigert");
        const int vorher = journalZahl(verweigert);
        ASSERT_TRUE(formFokussiert()) << "the form has no focus";
        xdotool({"key", taste});
        ASSERT_TRUE(erscheint(QStringLiteral("Benutzer an-/abmelden"))) << "no log-on asked for";
        tasten({"Escape"});
        ASSERT_TRUE(warten([&] { return journalZahl(verweigert) > vorher; }, 20000));
        // The refusal is journalled before its box is shown.
        ASSERT_TRUE(erscheint(QStringLiteral("Fehler"))) << "no refusal shown";
        tasten({"Return"});
        EXPECT_TRUE(warten([&] { return !fensterDa(QStringLiteral("Fehler")) && !fensterDa(QStringLiteral("Benutzer an-/abmelden")); },
                           20000));
    }
    QString journal() const { return QString::fromUtf8(root.read(QStringLiteral("history/Meldung.log"))); }
    int journalZahl(const QString &teil) const { return int(journal().count(teil)); }
    // Some read passes of the runtime, and with them main cycles.
    bool zyklen(int anfragen = 40)
    {
        const int bis = sps->requests() + anfragen;
        return warten([&] { return sps->requests() >= bis; }, 30000);
    }

    // Admin logged on through the log-on dialog that key F4 opens.
    void anmelden()
    {
        const int vorher = journalZahl(QStringLiteral("Benutzer [Admin] hat sich angemeldet"));
        // The key reaches the form once the window manager gave it the focus.
        ASSERT_TRUE(formFokussiert()) << "the form has no focus";
        xdotool({"key", "F4"});
        ASSERT_TRUE(erscheint(QStringLiteral("Benutzer an-/abmelden"))) << "no log-on";
        tasten({"Return"});
        xdotool({"type", "--delay", "50", "demo"});
        tasten({"Return"});
        ASSERT_TRUE(warten([&] { return journalZahl(QStringLiteral("Benutzer [Admin] hat sich angemeldet")) > vorher; },
                           20000));
        ASSERT_TRUE(warten([&] { return !fensterDa(QStringLiteral("Benutzer an-/abmelden")); }, 20000));
        ASSERT_TRUE(warten([&] { return sps->reg(Benutzerregister) == 7; }, 20000));
        ASSERT_TRUE(formFokussiert()) << "the form has not got the focus back";
    }
    // The runtime reports `feld` as focused in the block to the PLC.
    bool fokusGemeldet(int feld)
    {
        return warten([&] { return sps->reg(Fokuswort) >> 8 == feld; }, 20000);
    }

    TempDir root, sperren, bilder;
    QString fenster;  // the main form's window
    XServer x;
    std::unique_ptr<PtyPair> leitung;
    std::unique_ptr<ModbusPeer> sps;
    QProcess qlrt;
};

} // namespace

// Admin opens the user administration (F1, runtime function 8), and again
// the menu (F2, runtime function 5); the PLC logs him off (bit 14): the
// dialog goes, the user register is 0, and F1 offers the log-on instead of
// the user administration; no user was deleted.
TEST_P(Abmeldeprozess, ThePlcsLogOffClosesTheDialogsOfTheAdministrator)
{
    starten({taste(1, 9, 8), taste(2, 9, 5), taste(4, 9, 0)});
    const QByteArray benutzer = root.read(QStringLiteral("history/LocalUser.dat"));
    ASSERT_FALSE(benutzer.isEmpty());
    const struct {
        const char *taste;
        const char *titel;
    } faelle[] = {{"F1", "Benutzerverwaltung"}, {"F2", "Men"}};
    for (const auto &f : faelle) {
        anmelden();
        if (HasFatalFailure())
            return;
        xdotool({"key", f.taste});
        ASSERT_TRUE(warten([&] { return fensterDa(QString::fromLatin1(f.titel)); }, 20000)) << f.titel;
        x.bildschirm().save(bilder.file(QString::fromLatin1(f.taste) + QStringLiteral("-offen.png")));
        const int vorher = journalZahl(QStringLiteral("Benutzer [Admin] wurde automatisch abgemeldet"));
        sps->setRegister(Steuerwort, 0x4000);
        ASSERT_TRUE(warten([&] { return journalZahl(QStringLiteral("Benutzer [Admin] wurde automatisch abgemeldet")) > vorher; },
                           20000));
        EXPECT_TRUE(warten([&] { return !fensterDa(QString::fromLatin1(f.titel)); }, 20000)) << f.titel << " stayed";
        EXPECT_TRUE(warten([&] { return sps->reg(Benutzerregister) == 0; }, 20000));
        sps->setRegister(Steuerwort, 0);

        ASSERT_TRUE(formFokussiert()) << "the form has not got the focus back";
        xdotool({"key", "F1"});
        EXPECT_TRUE(erscheint(QStringLiteral("Benutzer an-/abmelden"))) << "no log-on asked for";
        EXPECT_FALSE(fensterDa(QStringLiteral("Benutzerverwaltung")));
        tasten({"Escape"});
        ASSERT_TRUE(warten([&] { return !fensterDa(QStringLiteral("Benutzer an-/abmelden")); }, 20000));
        ASSERT_TRUE(erscheint(QStringLiteral("Fehler"))) << "no refusal shown";
        tasten({"Return"});  // the refusal's box
        ASSERT_TRUE(warten([&] { return journal().contains(QStringLiteral("Benutzer [--] wurde öffnen das Runtimemenü verweigert")); },
                           20000));
        EXPECT_TRUE(warten([&] { return fensterDa(QStringLiteral("Bildnummer")) && !fensterDa(QStringLiteral("Fehler")); },
                           20000));
    }
    EXPECT_EQ(root.read(QStringLiteral("history/LocalUser.dat")), benutzer);
    EXPECT_EQ(qlrt.state(), QProcess::Running);
}

// Started with nobody logged on, the field of level 2 still has its number
// 11: with Admin logged on, the PLC's focus requests 2, 10, 11 and 12 are
// reported back and an entry goes to that field's register; Down from field
// 10 reports 11.
TEST_P(Abmeldeprozess, TheFocusNumbersOfThePlcNameTheFieldsInFileOrder)
{
    starten({taste(4, 9, 0)});
    anmelden();
    if (HasFatalFailure())
        return;
    int wert = 70;
    for (int feld : {2, 10, 11, 12}) {
        sps->setRegister(Kommandowort, uint16_t(feld << 8));
        ASSERT_TRUE(zyklen());
        ++wert;
        xdotool({"type", "--delay", "50", QString::number(wert)});
        tasten({"Return"});
        EXPECT_TRUE(warten([&] { return sps->reg(Register[feld - 1]) == wert; }, 20000))
            << "field " << feld << ": register " << Register[feld - 1] << " holds " << sps->reg(Register[feld - 1]);
        EXPECT_TRUE(warten([&] { return journalZahl(QStringLiteral("[%1] -> Adr. %2").arg(wert).arg(Register[feld - 1])) == 1; },
                           20000));
        EXPECT_TRUE(fokusGemeldet(feld)) << "reported " << (sps->reg(Fokuswort) >> 8) << " for " << feld;
    }
    sps->setRegister(Kommandowort, uint16_t(10 << 8));
    ASSERT_TRUE(zyklen());
    tasten({"Down"});
    EXPECT_TRUE(fokusGemeldet(GeschuetztesFeld)) << "reported " << (sps->reg(Fokuswort) >> 8);
    x.bildschirm().save(bilder.file(QStringLiteral("feld-11.png")));
    for (int i = 0; i < 12; ++i) {
        const bool beschrieben = i == 1 || i >= 9;
        EXPECT_EQ(sps->reg(Register[i]) == 0, !beschrieben) << "register " << Register[i];
    }
}

// Admin, with one minute of log-off time, leaves the menu of the Setup key
// open: the timer logs him off, the menu goes, the user register is 0 and
// the Setup key asks for a log-on again. The timer does not depend on the
// coupling: over TCP only.
TEST_P(Abmeldeprozess, TheTimersLogOffClosesTheMenuOfTheSetupKey)
{
    if (GetParam() == Ueber::Rtu)
        GTEST_SKIP() << "the timer does not depend on the coupling";
    root.write(QStringLiteral("projekt/user.dat"), "-(Benutzer;\"Admin\";\"demo\";0;7;True;1;True)\r\n");
    starten({taste(4, 9, 0)});
    anmelden();
    if (HasFatalFailure())
        return;
    xdotool({"key", "Pause"});
    ASSERT_TRUE(erscheint(QStringLiteral("Benutzer an-/abmelden"))) << "no log-on dialog";
    tasten({"Tab", "Return"});  // from Abmelden to the menu button
    ASSERT_TRUE(warten([&] { return fensterDa(QStringLiteral("Men")); }, 20000)) << "no menu";
    x.bildschirm().save(bilder.file(QStringLiteral("menue-offen.png")));
    ASSERT_TRUE(warten([&] { return journalZahl(QStringLiteral("Benutzer [Admin] wurde automatisch abgemeldet")) == 1; },
                       100000))
        << "not logged off";
    EXPECT_TRUE(warten([&] { return !fensterDa(QStringLiteral("Men")); }, 20000)) << "the menu stayed";
    EXPECT_TRUE(warten([&] { return sps->reg(Benutzerregister) == 0; }, 20000));
    ASSERT_TRUE(zyklen());
    x.bildschirm().save(bilder.file(QStringLiteral("menue-abgemeldet.png")));
    EXPECT_FALSE(fensterDa(QStringLiteral("Benutzer an-/abmelden")));
    ASSERT_TRUE(formFokussiert()) << "the form has not got the focus back";
    xdotool({"key", "Pause"});
    ASSERT_TRUE(erscheint(QStringLiteral("Benutzer an-/abmelden")));
    x.bildschirm().save(bilder.file(QStringLiteral("setup-danach.png")));
    tasten({"Escape"});
    EXPECT_TRUE(warten([&] { return !fensterDa(QStringLiteral("Benutzer an-/abmelden")); }, 20000));
    EXPECT_EQ(qlrt.state(), QProcess::Running);
}

// The Setup key's log-on dialog shows Admin's functions; the PLC logs him
// off: the dialog offers the log-on, and another user logs on in it at once.
TEST_P(Abmeldeprozess, AfterThePlcsLogOffTheLogOnDialogLogsAnotherUserOn)
{
    starten({taste(4, 9, 0)});
    anmelden();
    if (HasFatalFailure())
        return;
    xdotool({"key", "Pause"});
    ASSERT_TRUE(erscheint(QStringLiteral("Benutzer an-/abmelden"))) << "no log-on dialog";
    sps->setRegister(Steuerwort, 0x4000);
    ASSERT_TRUE(warten([&] { return sps->reg(Benutzerregister) == 0; }, 20000));
    sps->setRegister(Steuerwort, 0);
    ASSERT_TRUE(zyklen());
    x.bildschirm().save(bilder.file(QStringLiteral("anmeldung-abgemeldet.png")));
    tasten({"Down", "Return"});  // Bediener, on to the password
    xdotool({"type", "--delay", "50", "bedienen"});
    tasten({"Return"});
    EXPECT_TRUE(warten([&] { return sps->reg(Benutzerregister) == 2; }, 20000)) << "register " << sps->reg(Benutzerregister);
    EXPECT_TRUE(warten([&] { return journalZahl(QStringLiteral("Benutzer [Bediener] hat sich angemeldet")) == 1; }, 20000));
    EXPECT_TRUE(warten([&] { return !fensterDa(QStringLiteral("Benutzer an-/abmelden")); }, 20000));
    EXPECT_EQ(qlrt.state(), QProcess::Running);
}

// Admin opens the question of leaving with F3 (runtime function 9, no menu
// in between); he is logged off by the PLC, or by his log-off time of one
// minute: the question goes with him, the runtime runs on, and F3 asks for
// a log-on.
class FrageAbmeldung : public Abmeldeprozess {
protected:
    void pruefen(bool zeit)
    {
        if (zeit)
            root.write(QStringLiteral("projekt/user.dat"), "-(Benutzer;\"Admin\";\"demo\";0;7;True;1;True)\r\n");
        starten({taste(3, 9, 9), taste(4, 9, 0)});
        anmelden();
        if (HasFatalFailure())
            return;
        xdotool({"key", "F3"});
        ASSERT_TRUE(erscheint(QStringLiteral("Nachfrage"))) << "no question";
        x.bildschirm().save(bilder.file(QStringLiteral("frage-offen.png")));
        abmelden(zeit);
        if (HasFatalFailure())
            return;
        EXPECT_TRUE(warten([&] { return !fensterDa(QStringLiteral("Nachfrage")); }, 20000)) << "the question stayed";
        ASSERT_TRUE(zyklen());
        x.bildschirm().save(bilder.file(QStringLiteral("frage-abgemeldet.png")));
        tasten({"Return"});  // "Ja" of a question that stayed
        ASSERT_TRUE(zyklen());
        EXPECT_EQ(qlrt.state(), QProcess::Running);
        EXPECT_FALSE(journal().contains(QStringLiteral("Runtime gestoppt")));
        anmeldungVerlangt(QStringLiteral("F3"));
        EXPECT_EQ(qlrt.state(), QProcess::Running);
    }
};

TEST_P(FrageAbmeldung, ThePlcsLogOffTakesAwayTheQuestionOfLeaving)
{
    pruefen(false);
}

TEST_P(FrageAbmeldung, TheTimersLogOffTakesAwayTheQuestionOfLeaving)
{
    pruefen(true);
}

// Admin touches the field of level 2 (the on-screen keyboard on); while its
// keyboard is open the PLC moves the focus to field 2, or calls picture 14;
// then he is logged off (by the PLC, or by his log-off time): the keyboard
// goes, and "77" typed and confirmed after the log-off reaches neither the
// protected field's register nor the journal as its entry.
class TastaturAbmeldung : public Abmeldeprozess {
protected:
    enum class Wechsel { Fokus, Bild, Keiner };
    void pruefen(Wechsel wechsel, bool zeit)
    {
        if (zeit)
            root.write(QStringLiteral("projekt/user.dat"), "-(Benutzer;\"Admin\";\"demo\";0;7;True;1;True)\r\n");
        starten({taste(4, 9, 0)}, true);
        anmelden();
        if (HasFatalFailure())
            return;
        const int feldY = 20 + 30 * (GeschuetztesFeld - 1);
        xdotool({"mousemove", "--window", fenster, "23", QString::number(feldY + 3)});
        xdotool({"click", "1"});
        ASSERT_TRUE(warten([&] { return fensterDa(QStringLiteral("Keyboard")); }, 20000)) << "no on-screen keyboard";
        if (wechsel == Wechsel::Fokus) {
            sps->setRegister(Kommandowort, uint16_t(2 << 8));
            EXPECT_TRUE(fokusGemeldet(2));
        } else if (wechsel == Wechsel::Bild) {
            sps->setRegister(Bildwort, 14);
            ASSERT_TRUE(warten([&] { return sps->reg(AnSps) == 14; }, 20000)) << "picture 14 not reported";
        }
        ASSERT_TRUE(zyklen());
        x.bildschirm().save(bilder.file(QStringLiteral("tastatur-offen.png")));
        abmelden(zeit);
        if (HasFatalFailure())
            return;
        sps->setRegister(Bildwort, 0);
        sps->setRegister(Kommandowort, 0);
        EXPECT_TRUE(warten([&] { return !fensterDa(QStringLiteral("Keyboard")); }, 20000)) << "the keyboard stayed";
        x.bildschirm().save(bilder.file(QStringLiteral("tastatur-abgemeldet.png")));
        xdotool({"type", "--delay", "50", "77"});
        tasten({"Return"});
        ASSERT_TRUE(zyklen());
        EXPECT_EQ(sps->reg(Register[GeschuetztesFeld - 1]), 0);
        EXPECT_FALSE(journal().contains(QStringLiteral("-> Adr. %1").arg(Register[GeschuetztesFeld - 1])));
        EXPECT_EQ(qlrt.state(), QProcess::Running);
    }
};

TEST_P(TastaturAbmeldung, ThePlcsLogOffAfterAFocusRequestClosesTheKeyboard)
{
    pruefen(Wechsel::Fokus, false);
}

TEST_P(TastaturAbmeldung, ThePlcsLogOffAfterAPictureChangeClosesTheKeyboard)
{
    pruefen(Wechsel::Bild, false);
}

TEST_P(TastaturAbmeldung, ThePlcsLogOffWithTheFocusKeptClosesTheKeyboard)
{
    pruefen(Wechsel::Keiner, false);
}

TEST_P(TastaturAbmeldung, TheTimersLogOffAfterAFocusRequestClosesTheKeyboard)
{
    pruefen(Wechsel::Fokus, true);
}

TEST_P(TastaturAbmeldung, TheTimersLogOffAfterAPictureChangeClosesTheKeyboard)
{
    pruefen(Wechsel::Bild, true);
}

INSTANTIATE_TEST_SUITE_P(Kopplungen, Abmeldeprozess, ::testing::Values(Ueber::Tcp, Ueber::Rtu),
                         [](const ::testing::TestParamInfo<Ueber> &i) {
                             return i.param == Ueber::Rtu ? "ModbusRtuMaster" : "ModbusTcp";
                         });
INSTANTIATE_TEST_SUITE_P(Kopplungen, FrageAbmeldung, ::testing::Values(Ueber::Tcp, Ueber::Rtu),
                         [](const ::testing::TestParamInfo<Ueber> &i) {
                             return i.param == Ueber::Rtu ? "ModbusRtuMaster" : "ModbusTcp";
                         });
INSTANTIATE_TEST_SUITE_P(Kopplungen, TastaturAbmeldung, ::testing::Values(Ueber::Tcp, Ueber::Rtu),
                         [](const ::testing::TestParamInfo<Ueber> &i) {
                             return i.param == Ueber::Rtu ? "ModbusRtuMaster" : "ModbusTcp";
                         });
