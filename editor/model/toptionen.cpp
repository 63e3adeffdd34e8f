/*
 * Loads and saves the editor's settings in a per-user ini store, driven by one table that ties a
 * section and key to a member of toptionen and its default. Loading first sets the table's fields
 * to their defaults and then lays the stored values over them, so a missing or unreadable number
 * leaves its default in force. Saving walks the same table. The visitors choose between text,
 * Boolean and number by the member's type, so a new option of these types needs a member and a
 * table row but no further code.
 */
#include "toptionen.h"

#include "Paths.h"
#include "SafeFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <optional>
#include <type_traits>

// Until optionen_laden has run, this holds the initial values of the struct and not the table's
// defaults: b_rate is 0 here and 5 after loading.
toptionen optionen;

namespace {

using T = toptionen;
constexpr auto G = OptionenFeld::Gespeichert;
// Rows marked W are skipped when reading, so these fields start from their default each time,
// whatever the store holds.
constexpr auto W = OptionenFeld::NurSchreiben;

// Texts default to text (below the program folder where marked), numbers and
// Booleans to zahl.
const OptionenFeld felder[] = {
    {"Country", "Code", &T::Sprachefile, 0, "044", false, G},
    {"Port", "Comport", &T::c_port, 1, "", false, G},
    {"Port", "Baudrate", &T::b_rate, 5, "", false, G},
    {"Port", "Station", &T::u_st_num, 1, "", false, G},
    {"Port", "Umfang", &T::Umfang, 0, "", false, G},
    {"Folders", "Program", &T::programpfad, 0, "", true, W},
    {"Folders", "Project", &T::projektpfad, 0, "Projects/", true, G},
    {"Folders", "Import", &T::DOSimportpfad, 0, "Projects/demos/", true, G},
    {"Folders", "Alarme", &T::Alarmepfad, 0, "Lib/Alarms/", true, G},
    {"Folders", "Variablen", &T::Variablenpfad, 0, "Lib/Variables/", true, G},
    {"Folders", "Texte", &T::textepfad, 0, "Lib/Textlists/", true, G},
    {"Folders", "Bilder", &T::bilderpfad, 0, "Lib/Pictures/", true, G},
    // One key for writing and reading, so a stored symbol folder comes back.
    {"Folders", "Symbol", &T::symbolepfad, 0, "Lib/Symbols/", true, G},
    {"Folders", "Bitmaps", &T::bitmappfad, 0, "Lib/Graphics/", true, G},
    {"Project", "LastOpen", &T::last_open, 0, "Projects/new_project.qvx", true, G},
    {"Picture", "Softkeyrect", &T::Softkeyrect, 1, "", false, G},
    {"Picture", "Softkeytext", &T::Softkeytext, 1, "", false, G},
    {"Picture", "Softkeytextcolor", &T::Softkeytextcolor, 1, "", false, G},
    {"Picture", "GridSize", &T::RasterAbstand, 10, "", false, G},
    {"Picture", "GridStyle", &T::RasterTyp, 1, "", false, G},
    {"Picture", "FangSize", &T::FangAbstand, 10, "", false, G},
    {"Picture", "FangStyle", &T::FangTyp, 1, "", false, G},
    {"Picture", "Scala", &T::Scala, 0, "", false, W},
    {"Picture", "Panel", &T::Panel, 1, "", false, G},
    {"Picture", "Projectpanel", &T::ProjectPanel, 1, "", false, G},
    {"Picture", "CopyMoveX", &T::CopyMoveX, 10, "", false, G},
    {"Picture", "CopyMoveY", &T::CopyMoveY, 10, "", false, G},
    {"Picture", "MirrorX", &T::MirrorX, 1, "", false, G},
    {"Picture", "MirrorY", &T::MirrorY, 0, "", false, G},
    {"Picture", "MirrorCopy", &T::MirrorCopy, 0, "", false, G},
    {"Picture", "Angle", &T::Angle, 45, "", false, G},
    {"Picture", "RotateCopy", &T::RotateCopy, 0, "", false, G},
    {"Print", "PrintPrjInfo", &T::PrintPrjInfo, 0, "", false, G},
    {"Print", "PrintImages", &T::PrintImages, 2, "", false, G},
    {"Print", "PrintAlarms", &T::PrintAlarms, 0, "", false, G},
    {"Print", "PrintVars", &T::PrintVars, 0, "", false, G},
    {"Print", "PrintTextList", &T::PrintTextList, 0, "", false, G},
    {"Download", "USBStick", &T::USBStickLaufwerk, 0, "", false, G},
    {"Download", "FTP_IP", &T::lastusedFTP_IP, 0, "", false, G},
    // The account the terminals' FTP servers accept unless configured otherwise.
    {"Download", "FTPUser", &T::FTPBenutzer, 0, "Quorlan", false, G},
    {"Download", "FTPPassword", &T::FTPPasswort, 0, "47158830", false, G},
    {"Download", "Downloadseite", &T::Downloadseite, 0, "https://www.vennik.de/downloads/", false, G},
};

// "Picture" and "Print" are not listed, so drawing and print settings survive a "start" argument.
const char *const startsektionen[] = {"Country", "Port", "Folders", "Project", "Download"};

// The table's folder texts are joined on directly, so the folder must end with a slash; one that
// is already there is not doubled.
QString mitSchluss(const QString &ordner)
{
    return ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/');
}

// QSettings takes the part before the slash as the section: "Port/Comport" is the key Comport
// under [Port].
QString pfad(const OptionenFeld &f)
{
    return QLatin1String(f.sektion) + QLatin1Char('/') + QLatin1String(f.schluessel);
}

void setzeStandard(const OptionenFeld &f, toptionen &o, const QString &programmordner)
{
    // With the program folder "/opt/editor/" the Alarme row gives "/opt/editor/Lib/Alarms/". Rows
    // without the mark take their text unchanged.
    const QString text = (f.imProgramm ? programmordner : QString()) + QString::fromUtf8(f.text);
    // The variant holds a pointer to a member; visit calls the lambda with its real type, and `if
    // constexpr` compiles only the assignment that fits that type.
    std::visit([&](auto member) {
        using Wert = std::remove_cvref_t<decltype(o.*member)>;
        if constexpr (std::is_same_v<Wert, QString>)
            o.*member = text;
        else if constexpr (std::is_same_v<Wert, bool>)
            o.*member = f.zahl != 0;
        else
            o.*member = static_cast<Wert>(f.zahl);
    }, f.feld);
}

// A stored number; none when the value is not one. Booleans may also stand as
// "true" and "false".
std::optional<qint64> gespeicherteZahl(const QVariant &wert)
{
    // The number is parsed from its text form, because ini values come back as strings. " 12 "
    // gives 12, while "1.5" gives no number and so leaves the default.
    const QString text = wert.toString().trimmed();
    bool ok = false;
    const qint64 zahl = text.toLongLong(&ok);
    if (ok)
        return zahl;
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return 1;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
        return 0;
    return std::nullopt;
}

QString gespeicherterText(const QVariant &wert)
{
    // An ini value with unquoted commas comes back as a list.
    if (wert.typeId() == QMetaType::QStringList)
        return wert.toStringList().join(QLatin1String(", "));
    return wert.toString();
}

void lesen(const OptionenFeld &f, toptionen &o, const QSettings &store)
{
    // A missing key leaves the default untouched. A key that is present with an empty text does
    // replace it.
    if (f.art != OptionenFeld::Gespeichert || !store.contains(pfad(f)))
        return;
    const QVariant wert = store.value(pfad(f));
    std::visit([&](auto member) {
        using Wert = std::remove_cvref_t<decltype(o.*member)>;
        if constexpr (std::is_same_v<Wert, QString>) {
            o.*member = gespeicherterText(wert);
        } else if (const std::optional<qint64> zahl = gespeicherteZahl(wert)) {
            // Any number other than 0 counts as true, so a stored 2 switches the option on.
            if constexpr (std::is_same_v<Wert, bool>)
                o.*member = *zahl != 0;
            else
                o.*member = static_cast<Wert>(*zahl);  // the station keeps its low 8 bits
        }
    }, f.feld);
}

void schreiben(const OptionenFeld &f, const toptionen &o, QSettings &store)
{
    std::visit([&](auto member) {
        using Wert = std::remove_cvref_t<decltype(o.*member)>;
        // Numbers and Booleans are all written as int, true as 1, which is the form
        // gespeicherteZahl tries first.
        if constexpr (std::is_same_v<Wert, QString>)
            store.setValue(pfad(f), o.*member);
        else
            store.setValue(pfad(f), static_cast<int>(o.*member));
    }, f.feld);
}

bool startGewuenscht(const QStringList &argumente)
{
    // Only the first argument is looked at; the test for an empty list must come before first().
    return !argumente.isEmpty() && argumente.first().toLower() == QLatin1String("start");
}

} // namespace

toptionen toptionen::standard(const QString &programmordner)
{
    toptionen o;
    const QString ordner = mitSchluss(programmordner);
    for (const OptionenFeld &f : felder)
        setzeStandard(f, o, ordner);
    return o;
}

std::span<const OptionenFeld> optionen_felder()
{
    return felder;
}

std::span<const char *const> optionen_startsektionen()
{
    return startsektionen;
}

std::unique_ptr<QSettings> optionen_store()
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("VENNIK"),
                                       QStringLiteral("QVXZorvPro"));
}

void optionen_laden(QSettings &store, const QStringList &argumente, toptionen &ziel)
{
    // Erasing comes before reading, so the listed sections fall back to their defaults in this
    // very run. The removal also reaches the file when the store is synchronized or destroyed.
    if (startGewuenscht(argumente)) {
        for (const char *sektion : startsektionen)
            store.remove(QLatin1String(sektion));
    }
    // The whole record is replaced; nothing that `ziel` held before the call survives.
    ziel = toptionen::standard(qvx::Paths::programDir());
    for (const OptionenFeld &f : felder)
        lesen(f, ziel, store);
}

bool optionen_speichern(QSettings &store, const toptionen &quelle)
{
    // The file holds the FTP password: owner only, from its first byte on
    // (the settings' own writer keeps the mode of the file it replaces).
    const QString pfad = store.fileName();
    // An absent file is created here, before sync() could create it with the usual permissions.
    // The folder has to be made first, as it may not exist at the first save.
    if (!QFileInfo::exists(pfad)) {
        QDir().mkpath(QFileInfo(pfad).absolutePath());
        qvx::SafeFile::write(pfad, QByteArray(), nullptr, qvx::SafeFile::Access::OwnerOnly);
    }
    for (const OptionenFeld &f : felder)
        schreiben(f, quelle, store);
    // Writes the pending values now, so that status() below reports on this write and not on a
    // later one in the destructor.
    store.sync();
    // An existing file may have wider permissions, so they are set after each save. The call also
    // runs when sync() has failed; the result is true only if both succeeded.
    const bool nurBesitzer = QFile::setPermissions(pfad, QFile::ReadOwner | QFile::WriteOwner);
    return store.status() == QSettings::NoError && nurBesitzer;
}

void optionen_laden(const QStringList &argumente)
{
    // The store lives until the end of the function, when its destructor writes out any sections
    // that were removed.
    const std::unique_ptr<QSettings> store = optionen_store();
    optionen_laden(*store, argumente, optionen);
}

void optionen_laden()
{
    // The first entry is the program name, so "start" is looked for from the second on.
    optionen_laden(QCoreApplication::arguments().mid(1));
}

bool optionen_speichern()
{
    const std::unique_ptr<QSettings> store = optionen_store();
    return optionen_speichern(*store, optionen);
}

bool verzeichnis_vorhanden(const QString &ordner)
{
    // A path that names an ordinary file gives false as well.
    return !ordner.isEmpty() && QFileInfo(ordner).isDir();
}
