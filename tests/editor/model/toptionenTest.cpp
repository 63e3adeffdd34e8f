/*
 * Checks that the editor's options survive saving and loading through QSettings, what a first
 * start yields, how odd stored values are read and what the start argument erases. The fixture
 * gives each test a temporary folder with its own program path and INI store. Several tests walk
 * the table from optionen_felder(), whose entries name a section, a key and the member they belong
 * to, so they cover whatever fields the table lists. One test works on the global `optionen` and
 * the user's store instead, and puts the global back at the end.
 */
#include "toptionen.h"

#include "TempDir.h"

#include <QDir>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

class OptionenTest : public ::testing::Test {
protected:
    OptionenTest() : m_programm(m_dir.path() + QStringLiteral("/programm/"))
    {
        m_dir.useAsProgramDir();
        // Set last, so the variable names m_programm whatever the call before it did. The default
        // folders are derived from this path.
        qputenv("QVX_PROGRAM_DIR", m_programm.toLocal8Bit());
    }

    QSettings &store() { return m_store; }
    toptionen laden(const QStringList &argumente = {})
    {
        toptionen o;
        optionen_laden(m_store, argumente, o);
        return o;
    }

    // The order of these members counts: the program path and the store are both built from m_dir,
    // so it must come first.
    TempDir m_dir;
    QString m_programm;
    QSettings m_store{m_dir.file(QStringLiteral("QVXZorvPro.ini")), QSettings::IniFormat};
};

// A record in which every field differs from its default.
toptionen geaendert()
{
    // Starting from another program folder already changes the paths that are not set below, such
    // as programpfad.
    toptionen o = toptionen::standard(QStringLiteral("/anders"));
    o.Sprachefile = QStringLiteral("001");
    o.c_port = 3;
    o.b_rate = 7;
    o.u_st_num = 200;
    o.Umfang = 4;
    // The comma and the blank are there on purpose, because an INI file treats a comma as a
    // separator between list entries.
    o.projektpfad = QStringLiteral("/daten/Projekte, alt/");
    o.DOSimportpfad = QStringLiteral("/daten/import/");
    o.Alarmepfad = QString::fromUtf8("/daten/Alarme äöü/");
    o.Variablenpfad = QStringLiteral("/daten/var/");
    o.textepfad = QStringLiteral("/daten/texte/");
    o.bilderpfad = QStringLiteral("/daten/bilder/");
    o.symbolepfad = QStringLiteral("/daten/symbole/");
    o.bitmappfad = QStringLiteral("/daten/bitmaps/");
    o.last_open = QStringLiteral("/daten/a.qvx");
    o.Softkeyrect = o.Softkeytext = o.Softkeytextcolor = 0;
    o.RasterAbstand = 5;
    o.RasterTyp = 0;
    o.FangAbstand = 4;
    o.FangTyp = 0;
    o.Panel = o.ProjectPanel = false;
    o.CopyMoveX = -3;
    o.CopyMoveY = 7;
    o.MirrorX = false;
    o.MirrorY = o.MirrorCopy = o.RotateCopy = true;
    o.Angle = 90;
    o.PrintPrjInfo = 1;
    o.PrintImages = 0;
    o.PrintAlarms = o.PrintVars = o.PrintTextList = 2;
    o.USBStickLaufwerk = QStringLiteral("/media/stick/");
    o.lastusedFTP_IP = QStringLiteral("192.168.0.10");
    o.FTPBenutzer = QStringLiteral("panel");
    // Semicolon, equals sign and comma all have a meaning in an INI file and must come back as
    // plain characters.
    o.FTPPasswort = QStringLiteral("geheim;=,");
    return o;
}

TEST_F(OptionenTest, AFirstStartGivesTheDefaults)
{
    const toptionen o = laden();
    EXPECT_EQ(o.Sprachefile, "044");
    EXPECT_EQ(o.c_port, 1);
    EXPECT_EQ(o.b_rate, 5);
    EXPECT_EQ(o.u_st_num, 1);
    EXPECT_EQ(o.Umfang, 0);
    EXPECT_EQ(o.programpfad, m_programm);
    EXPECT_EQ(o.projektpfad, m_programm + "Projects/");
    EXPECT_EQ(o.DOSimportpfad, m_programm + "Projects/demos/");
    EXPECT_EQ(o.Alarmepfad, m_programm + "Lib/Alarms/");
    EXPECT_EQ(o.Variablenpfad, m_programm + "Lib/Variables/");
    EXPECT_EQ(o.textepfad, m_programm + "Lib/Textlists/");
    EXPECT_EQ(o.bilderpfad, m_programm + "Lib/Pictures/");
    EXPECT_EQ(o.symbolepfad, m_programm + "Lib/Symbols/");
    EXPECT_EQ(o.bitmappfad, m_programm + "Lib/Graphics/");
    EXPECT_EQ(o.last_open, m_programm + "Projects/new_project.qvx");
    EXPECT_EQ(o.Softkeyrect, 1);
    EXPECT_EQ(o.Softkeytext, 1);
    EXPECT_EQ(o.Softkeytextcolor, 1);
    EXPECT_EQ(o.RasterAbstand, 10);
    EXPECT_EQ(o.RasterTyp, 1);
    EXPECT_EQ(o.FangAbstand, 10);
    EXPECT_EQ(o.FangTyp, 1);
    EXPECT_FALSE(o.Scala);
    EXPECT_TRUE(o.Panel);
    EXPECT_TRUE(o.ProjectPanel);
    EXPECT_EQ(o.CopyMoveX, 10);
    EXPECT_EQ(o.CopyMoveY, 10);
    EXPECT_TRUE(o.MirrorX);
    EXPECT_FALSE(o.MirrorY);
    EXPECT_FALSE(o.MirrorCopy);
    EXPECT_EQ(o.Angle, 45);
    EXPECT_FALSE(o.RotateCopy);
    EXPECT_EQ(o.PrintPrjInfo, 0);
    EXPECT_EQ(o.PrintImages, 2);
    EXPECT_EQ(o.PrintAlarms, 0);
    EXPECT_EQ(o.PrintVars, 0);
    EXPECT_EQ(o.PrintTextList, 0);
    EXPECT_EQ(o.USBStickLaufwerk, QString());
    EXPECT_EQ(o.lastusedFTP_IP, QString());
    EXPECT_EQ(o.FTPBenutzer, "Quorlan");
    EXPECT_EQ(o.FTPPasswort, "47158830");
    // Loading hands out the defaults without writing them to the store.
    EXPECT_TRUE(store().allKeys().isEmpty());
}

TEST_F(OptionenTest, SavedOptionsComeBack)
{
    toptionen gespeichert = geaendert();
    // geaendert() leaves this flag at its default, so it is switched on here to show that a stored
    // true is not taken over.
    gespeichert.Scala = true;
    ASSERT_TRUE(optionen_speichern(store(), gespeichert));

    toptionen erwartet = gespeichert;
    erwartet.programpfad = m_programm;  // never read back
    erwartet.Scala = false;             // off at every start
    const toptionen o = laden();
    for (const OptionenFeld &f : optionen_felder()) {
        // Each table entry holds a member pointer of its own type; std::visit compares the two
        // records with the right one, and the key names the field on failure.
        std::visit([&](auto member) { EXPECT_EQ(o.*member, erwartet.*member) << f.schluessel; }, f.feld);
    }
}

TEST_F(OptionenTest, TheStoreHoldsTheNamedSectionsAndKeys)
{
    toptionen o = toptionen::standard(m_programm);
    o.Scala = true;
    ASSERT_TRUE(optionen_speichern(store(), o));
    // A second object on the same path looks at the store by section and key, independent of how
    // optionen_laden interprets it.
    QSettings datei(m_dir.file(QStringLiteral("QVXZorvPro.ini")), QSettings::IniFormat);
    EXPECT_EQ(datei.childGroups(),
              QStringList({"Country", "Download", "Folders", "Picture", "Port", "Print", "Project"}));
    EXPECT_EQ(datei.value("Country/Code").toString(), "044");
    // The program folder is stored even though loading takes it from the environment.
    EXPECT_EQ(datei.value("Folders/Program").toString(), m_programm);
    EXPECT_EQ(datei.value("Folders/Symbol").toString(), m_programm + "Lib/Symbols/");
    // Flags are stored as 1 and 0. Scala is written like the others and merely ignored on loading.
    EXPECT_EQ(datei.value("Picture/Scala").toString(), "1");
    EXPECT_EQ(datei.value("Picture/MirrorX").toString(), "1");
    EXPECT_EQ(datei.value("Picture/MirrorY").toString(), "0");
    EXPECT_EQ(datei.value("Picture/GridSize").toString(), "10");
    EXPECT_EQ(datei.value("Picture/Projectpanel").toString(), "1");
    EXPECT_EQ(datei.value("Print/PrintImages").toString(), "2");
    EXPECT_EQ(datei.value("Download/FTP_IP").toString(), "");
    // One key for each field, so empty values such as Download/FTP_IP are stored too and not left
    // out.
    EXPECT_EQ(datei.allKeys().size(), qsizetype(optionen_felder().size()));
}

TEST_F(OptionenTest, StartErasesTheConnectionAndFolderSections)
{
    ASSERT_TRUE(optionen_speichern(store(), geaendert()));
    // The first argument asks for the reset and is accepted in capitals; the project file behind
    // it does not disturb it.
    const toptionen o = laden({QStringLiteral("START"), QStringLiteral("x.qvx")});
    const toptionen standard = toptionen::standard(m_programm);
    const toptionen alt = geaendert();
    for (const OptionenFeld &f : optionen_felder()) {
        const QString sektion = QString::fromUtf8(f.sektion);
        // Picture and Print are the two sections that outlive the reset.
        const bool geloescht = sektion != "Picture" && sektion != "Print";
        // Fields that are only written come back as the default in either case, even when their
        // section is kept.
        const toptionen &erwartet = geloescht || f.art == OptionenFeld::NurSchreiben ? standard : alt;
        std::visit([&](auto member) { EXPECT_EQ(o.*member, erwartet.*member) << f.schluessel; }, f.feld);
    }
    // The sections are gone from the store itself, not just skipped while loading, so the next
    // normal start will not find them either.
    EXPECT_EQ(store().childGroups(), QStringList({"Picture", "Print"}));
}

TEST_F(OptionenTest, StartCountsOnlyAsTheFirstArgument)
{
    ASSERT_TRUE(optionen_speichern(store(), geaendert()));
    // "001" is the saved code and "044" the default, so the code tells whether the reset ran.
    // These two calls must not erase anything: one has the word in second place, the other a
    // longer word.
    EXPECT_EQ(laden({QStringLiteral("x.qvx"), QStringLiteral("start")}).Sprachefile, "001");
    EXPECT_EQ(laden({QStringLiteral("starten")}).Sprachefile, "001");
    // Has to be the last check, because this call really empties the store that the others rely
    // on.
    EXPECT_EQ(laden({QStringLiteral("Start")}).Sprachefile, "044");
}

TEST_F(OptionenTest, StartNeverCreatesKeys)
{
    laden({QStringLiteral("start")});
    // Brings the store and its file into line first, so a key written by the load could not go
    // unnoticed.
    store().sync();
    EXPECT_TRUE(store().allKeys().isEmpty());
}

TEST_F(OptionenTest, StoredValuesOutOfShape)
{
    struct Fall { const char *name; const char *schluessel; QVariant wert; int c_port, station; bool mirrorX; };
    // Each row stores one value and lists all three results; the two it does not touch stay at 1,
    // 1 and true. 300 is 256 + 44, so its low 8 bits give station 44. Text that is neither a
    // number nor a truth value falls back to the default, whereas 5 counts as true.
    const Fall faelle[] = {
        {"station keeps its low 8 bits", "Port/Station", 300, 1, 44, true},
        {"text where a number belongs", "Port/Comport", "drei", 1, 1, true},
        {"Boolean as any number", "Picture/MirrorX", 5, 1, 1, true},
        {"Boolean as 0", "Picture/MirrorX", 0, 1, 1, false},
        {"Boolean as text", "Picture/MirrorX", "false", 1, 1, false},
        {"Boolean that is no number", "Picture/MirrorX", "vielleicht", 1, 1, true},
    };
    for (const Fall &fall : faelle) {
        // Without this the value of the previous row would still be in the store.
        store().clear();
        store().setValue(fall.schluessel, fall.wert);
        const toptionen o = laden();
        EXPECT_EQ(o.c_port, fall.c_port) << fall.name;
        EXPECT_EQ(o.u_st_num, fall.station) << fall.name;
        EXPECT_EQ(o.MirrorX, fall.mirrorX) << fall.name;
    }
}

TEST_F(OptionenTest, AHandWrittenFolderWithCommasComesBackWhole)
{
    m_dir.write("hand.ini", "[Folders]\r\nProject=/daten/a, b/\r\n");
    // QSettings splits an unquoted value at its commas and returns a list, so the loader has to
    // put the path together again.
    QSettings hand(m_dir.file("hand.ini"), QSettings::IniFormat);
    toptionen o;
    optionen_laden(hand, {}, o);
    EXPECT_EQ(o.projektpfad, "/daten/a, b/");
}

TEST_F(OptionenTest, TheEditorsStoreIsTheUsersQVXZorvProIni)
{
    // The global is shared by the whole test program, so its value is kept here and restored on
    // the last line.
    const toptionen alt = optionen;
    // Affects only QSettings objects made afterwards, so it must come before the save. It keeps
    // the test away from the real settings of the user.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_dir.file("config"));
    optionen = geaendert();
    ASSERT_TRUE(optionen_speichern());
    const QString datei = m_dir.file("config/VENNIK/QVXZorvPro.ini");
    EXPECT_TRUE(QFile::exists(datei));
    // It holds the FTP password: owner only, also after a later save.
    const auto nurBesitzer = [&] { return (QFile::permissions(datei) & 0x0077) == 0; };
    // The mask 0x0077 covers the permission bits of the group and of all others.
    EXPECT_TRUE(nurBesitzer());
    // Opens the file to everyone, so that the second save has something to take back.
    QFile::setPermissions(datei, QFile::permissions(datei) | QFile::ReadOther);
    ASSERT_TRUE(optionen_speichern());
    EXPECT_TRUE(nurBesitzer());
    // Emptied so that the values checked below can only come from the store.
    optionen = toptionen();
    optionen_laden(QStringList());
    EXPECT_EQ(optionen.Sprachefile, "001");
    // The stored path came from geaendert(), but the folder of this run wins.
    EXPECT_EQ(optionen.programpfad, m_programm);
    optionen = alt;
}

TEST_F(OptionenTest, FolderExists)
{
    EXPECT_TRUE(verzeichnis_vorhanden(m_dir.path()));
    EXPECT_TRUE(verzeichnis_vorhanden(m_dir.path() + "/"));
    EXPECT_FALSE(verzeichnis_vorhanden(m_dir.file("fehlt")));
    // An existing file of that name is not a folder, and an empty path counts as missing.
    EXPECT_FALSE(verzeichnis_vorhanden(m_dir.write("datei", "x")));
    EXPECT_FALSE(verzeichnis_vorhanden(QString()));
}

} // namespace
