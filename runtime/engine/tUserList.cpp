/*
 * Keeps the users in memory, tracks who is logged on, and merges and writes the two user files.
 * Loading reads the downloaded file before the own one, and the first user of a name wins. The
 * result is then saved only if there is something to take over or hash and neither file was
 * unusable. Changes to passwords and deletions write the whole list again. CurrentUser points into
 * the list without owning the user, so it has to be cleared before its user is erased.
 */
#include "tUserList.h"

#include "CodePage.h"
#include "GTCUnit.h"
#include "LaufzeitText.h"
#include "Paths.h"
#include "RecordLineReader.h"
#include "tSprache.h"
#include "udeclare.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qvx::rt {

namespace {

constexpr QStringView Tag = u"-(Benutzer;";

} // namespace

tUserList::tUserList() : Tick([] { return GetTick64(); }) {}

tUserList::~tUserList() = default;

Laufzeitdatei tUserList::projektdatei()
{
    return Laufzeitdatei(QStringLiteral("projekt"), QStringLiteral("user.dat"));
}

Laufzeitdatei tUserList::lokaledatei()
{
    return Laufzeitdatei(QStringLiteral("history"), QStringLiteral("LocalUser.dat"));
}

QString tUserList::text(const LaufzeitText &lt) const
{
    // Without a language object the German default of the text is used.
    return m_sprache ? m_sprache->GT(lt) : lt.standardText();
}

void tUserList::melden(const LaufzeitText &kopf, const QString &meldung) const
{
    if (Meldung)
        Meldung(text(kopf), meldung);
}

// ---------------------------------------------------------------- the list

int tUserList::Add(std::unique_ptr<tUserItem> Objekt)
{
    // Null is turned away like a name that is already taken.
    if (!Objekt || ExistsUser(Objekt->Benutzername))
        return -1;
    // The list owns each user through a pointer, so pointers from GetUser and CurrentUser stay
    // good while the vector grows. They end only when that user is erased.
    m_benutzer.push_back(std::move(Objekt));
    return Count() - 1;
}

int tUserList::Add(const QString &aStr)
{
    auto benutzer = std::make_unique<tUserItem>();
    if (!benutzer->SetByText(aStr).isEmpty())
        return -1;
    m_benutzer.push_back(std::move(benutzer));
    return Count() - 1;
}

bool tUserList::InsertUser(const QString &Benutzername, const QString &aSt)
{
    // The name tested is the argument, not the one inside the record, and a record that Add
    // rejects still gives true.
    if (!ExistsUser(Benutzername))
        Add(aSt);
    return true;
}

tUserItem *tUserList::GetUser(const QString &Benutzername) const
{
    for (const auto &benutzer : m_benutzer)
        if (benutzer->Benutzername == Benutzername)
            return benutzer.get();
    return nullptr;
}

bool tUserList::CheckPasswort(const QString &aBenutzername, const QString &aPasswort) const
{
    const tUserItem *benutzer = GetUser(aBenutzername);
    return benutzer && benutzer->PasswortPasst(aPasswort);
}

void tUserList::ChangePassword(const QString &Benutzername, const QString &Passwort)
{
    for (const auto &benutzer : m_benutzer)
        if (benutzer->Benutzername == Benutzername)
            benutzer->PasswortSetzen(Passwort);
    // An unknown name logs nobody on and writes nothing. If the user is already logged on,
    // Anmelden returns early and the log-on number stays the same.
    if (tUserItem *erster = GetUser(Benutzername)) {
        Anmelden(erster);
        SaveUserList();
    }
}

bool tUserList::DeleteUser(const QString &Benutzername)
{
    const auto it = std::find_if(m_benutzer.begin(), m_benutzer.end(),
                                 [&](const auto &b) { return b->Benutzername == Benutzername; });
    if (it == m_benutzer.end())
        return false;
    // With one administrator among three users the deletion is refused. The same administrator as
    // the only user may go, which leaves an empty list.
    if ((*it)->Admin && AdminCount() < 2 && Count() > 1) {
        melden(LaufzeitTexte::T5007, text(LaufzeitTexte::T10505));
        return false;
    }
    // The comparison must come before the erase, which frees the user. CurrentUser is cleared
    // first so that it never points to freed memory, and the listeners run last, when list and
    // file already agree.
    const bool angemeldet = CurrentUser == it->get();
    if (angemeldet)
        CurrentUser = nullptr;
    m_benutzer.erase(it);
    SaveUserList();
    if (angemeldet)
        abgemeldet();
    return true;
}

int tUserList::AdminCount() const
{
    return int(std::count_if(m_benutzer.begin(), m_benutzer.end(), [](const auto &b) { return b->Admin; }));
}

QStringList tUserList::NameList() const
{
    QStringList namen;
    for (const auto &benutzer : m_benutzer)
        namen << benutzer->Benutzername;
    return namen;
}

// ---------------------------------------------------------------- log-off

void tUserList::Abmelden()
{
    if (!CurrentUser)
        return;
    CurrentUser = nullptr;
    abgemeldet();
}

void tUserList::Anmelden(tUserItem *benutzer)
{
    // Users are compared by address. Logging the same user on again is no new log-on, so whatever
    // is tied to the current number stays valid. Passing null changes the number but does not call
    // the listeners; Abmelden does that.
    if (benutzer == CurrentUser)
        return;
    ++m_anmeldung;
    CurrentUser = benutzer;
}

// A listener may stop listening, or another start, while the others hear it.
void tUserList::abgemeldet()
{
    ++m_anmeldung;
    // The loop runs over a copy because a listener may add or remove entries in m_horcher. Each
    // number is looked up again before its call, so one removed meanwhile is not called. Once a
    // listener has logged somebody on, the remaining ones are passed over, since their message
    // would no longer be true.
    const auto horcher = m_horcher;
    for (const auto &[nummer, horchen] : horcher) {
        const bool noch = std::any_of(m_horcher.begin(), m_horcher.end(), [n = nummer](const auto &h) { return h.first == n; });
        if (noch && !CurrentUser)
            horchen();
    }
}

int tUserList::Zuhoeren(std::function<void()> horcher)
{
    // Numbers start at 1 and are not reused after Weghoeren, so an old number cannot remove a
    // later listener.
    m_horcher.emplace_back(++m_horcherNummer, std::move(horcher));
    return m_horcherNummer;
}

void tUserList::Weghoeren(int nummer)
{
    std::erase_if(m_horcher, [nummer](const auto &h) { return h.first == nummer; });
}

// ---------------------------------------------------------------- log-off time

void tUserList::TriggerLogoutTicker()
{
    // The log-off is kept as an absolute tick: 5 minutes at tick 1000 give 301000. The cast comes
    // before the multiplication because 65535 minutes are 3932100000 ms, more than a signed 32-bit
    // number holds.
    if (CurrentUser)
        CurrentUser->LogoutTicker = Tick() + uint64_t(CurrentUser->Dauer) * 60000u;
}

int tUserList::GetLogoutTime() const
{
    if (!CurrentUser)
        return 0;
    // The signed subtraction lets an overdue log-off come out negative instead of as a huge
    // number. Division cuts towards zero: 999 ms left gives 0, and 1500 ms overdue gives -1.
    return int((int64_t(CurrentUser->LogoutTicker) - int64_t(Tick())) / 1000);
}

// ---------------------------------------------------------------- files

void tUserList::dateiLesen(const Laufzeitdatei &datei, bool klartext)
{
    const QString name = QFileInfo(datei.pfad()).fileName();
    QByteArray inhalt;
    QString grund;
    const SafeFile::ReadResult gelesen = datei.lesen(inhalt, &grund);
    if (gelesen == SafeFile::ReadResult::Refused)
        m_lesefehler << unbrauchbar(datei.abweisung());
    else if (gelesen == SafeFile::ReadResult::Failed)
        m_lesefehler << unbrauchbar(QStringLiteral("%1: %2").arg(name, grund));
    // A result other than Refused, Failed or Read ends here without an entry, so it does not count
    // as an unusable file.
    if (gelesen != SafeFile::ReadResult::Read)
        return;
    // A byte-order mark an editor put in front: the text after it is UTF-8
    // where it is valid UTF-8.
    const bool mitBom = inhalt.startsWith("\xEF\xBB\xBF");
    // The buffer works on this array directly, so the array has to outlive the reader.
    QByteArray text = mitBom ? inhalt.mid(3) : inhalt;
    const bool utf8 = mitBom && QByteArrayView(text).isValidUtf8();
    QBuffer puffer(&text);
    puffer.open(QIODevice::ReadOnly);
    RecordLineReader leser(&puffer);
    Dateistand stand;
    for (int nummer = 1; !leser.atEnd(); ++nummer) {
        const QString zeile = utf8 ? QString::fromUtf8(leser.readLineBytes()) : leser.readLine();
        const QString fehler = zeileLesen(zeile, klartext, nummer, stand);
        if (!fehler.isEmpty())
            m_lesefehler << QStringLiteral("%1, line %2: %3").arg(name).arg(nummer).arg(fehler);
    }
    // The editor writes its file only for a project with users; the runtime
    // writes its own empty (no byte at all) once the last user is deleted.
    if (stand.namen.isEmpty() && (klartext || !inhalt.isEmpty()) && !m_unbrauchbar)
        m_lesefehler << unbrauchbar(QStringLiteral("%1 holds no user").arg(name));
}

// A copy or a restore may have left it readable by others: the hashes stay
// the owner's, the users in it are kept as they are.
void tUserList::lokaleSchuetzen(const Laufzeitdatei &datei)
{
    const QString pfad = datei.pfad();
    if (!Paths::isRegularFileInside(datei.ordner(), pfad))
        return;
    const std::optional<int> bits = SafeFile::permissionBits(pfad);
    // The mask 077 covers the rights of group and others: 0644 leaves 044 and goes on, 0600 leaves
    // 0 and is done.
    if (!bits || (*bits & 077) == 0)
        return;
    const QString name = QFileInfo(pfad).fileName();
    const QString vorher = QString::number(*bits, 8);
    // Through the file itself: a link's target may be another's file.
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    const bool geaendert = fd >= 0 && ::fchmod(fd, S_IRUSR | S_IWUSR) == 0;
    // Saved before close, which may overwrite errno.
    const int fehler = errno;
    if (fd >= 0)
        ::close(fd);
    if (geaendert) {
        m_geschuetzt = prozent_text_einsetzen(prozent_text_einsetzen(text(LaufzeitTexte::T20741), name), vorher);
        return;
    }
    const QString grund = QString::fromLocal8Bit(std::strerror(fehler));
    m_lesefehler << prozent_text_einsetzen(
        prozent_text_einsetzen(prozent_text_einsetzen(text(LaufzeitTexte::T20742), name), vorher), grund);
}

QString tUserList::unbrauchbar(const QString &was)
{
    m_unbrauchbar = true;
    return was;
}

QString tUserList::zeileLesen(QString zeile, bool klartext, int nummer, Dateistand &stand)
{
    // A blank line is passed over without a message, while any other line without the tag makes
    // the load unusable.
    if (!satz_erkennen(Tag, zeile))
        return zeile.trimmed().isEmpty() ? QString() : unbrauchbar(QStringLiteral("no user record; skipped"));
    auto benutzer = std::make_unique<tUserItem>();
    if (const QString fehler = benutzer->SetByText(zeile, klartext); !fehler.isEmpty())
        return unbrauchbar(fehler + QStringLiteral("; the line is skipped"));
    const QString &name = benutzer->Benutzername;
    // The files hold Windows-1252: a name of other characters would change.
    if (!tUserItem::FremdesZeichen(name).isEmpty())
        return unbrauchbar(QStringLiteral("field 1 (Benutzername) %1 has characters the user files cannot hold; "
                                          "the line is skipped")
                               .arg(text_quoten(name)));
    // This looks only at names from the same file, and must come before ExistsUser. A name found
    // in both files is a normal replacement, a name found twice in one file is damage.
    if (const auto erste = stand.namen.constFind(name); erste != stand.namen.cend())
        return unbrauchbar(QStringLiteral("a second user named %1 (the first is on line %2); the line is skipped")
                               .arg(text_quoten(name))
                               .arg(*erste));
    stand.namen.insert(name, nummer);
    // A user of the downloaded file replaces the own one of that name.
    if (ExistsUser(name))
        return QString();
    // Counts only for users really taken in. A plain password on a replaced line does not by
    // itself cause a save.
    m_klartextGelesen = m_klartextGelesen || benutzer->PasswortWarKlartext;
    const bool fremd = benutzer->PasswortUnbrauchbar();
    m_benutzer.push_back(std::move(benutzer));
    // Reported without unbrauchbar, so a foreign hash does not stop the merge, and the user is
    // saved with it unchanged.
    return fremd ? QStringLiteral("field 2 (Passwort) is a password hash of a form this runtime does not "
                                  "write; the user cannot log on until a new password is set")
                 : QString();
}

QString tUserList::Zurueckgehalten() const
{
    if (!m_unbrauchbar)
        return QString();
    QString text = QStringLiteral("The user files could not be used as they are and are kept unchanged "
                                  "(nothing taken over, nothing erased)");
    // An administrator with a foreign hash does not count, since nobody can log on as that user.
    const bool admin = std::any_of(m_benutzer.begin(), m_benutzer.end(),
                                   [](const auto &b) { return b->Admin && !b->PasswortUnbrauchbar(); });
    if (!admin)
        text += QStringLiteral("; the runtime menu stays locked until a valid administrator exists");
    return text;
}

void tUserList::LoadUserList()
{
    // Only the findings of the last load are reset. Users already in the list stay and win over
    // those of the same name in the files.
    m_lesefehler.clear();
    m_geschuetzt.clear();
    m_klartextGelesen = false;
    m_unbrauchbar = false;
    const Laufzeitdatei projekt = projektdatei();
    const Laufzeitdatei lokal = lokaledatei();
    // Noted before reading, as it later decides whether there is a downloaded file to take over
    // and remove.
    const bool mitProjektdatei = Paths::isRegularFileInside(projekt.ordner(), projekt.pfad());
    lokaleSchuetzen(lokal);
    dateiLesen(projekt, true);
    dateiLesen(lokal, false);
    // Written when there is something to take over or to hash, and never
    // over a file that could not be used (reported above); the downloaded
    // file goes only once it is taken over.
    if ((!mitProjektdatei && !m_klartextGelesen) || m_unbrauchbar)
        return;
    // The order matters: if the save fails, the downloaded file stays and can be taken over at the
    // next load.
    if (SaveUserList() && mitProjektdatei)
        QFile::remove(projekt.pfad());
}

bool tUserList::SaveUserList()
{
    QByteArray bytes;
    // An empty list gives zero bytes, which dateiLesen accepts for the own file as a list without
    // users.
    for (const auto &benutzer : m_benutzer)
        bytes += CodePage::toWindows1252(benutzer->Satz() + QLatin1String("\r\n"));
    QString fehler;
    if (lokaledatei().schreiben(bytes, &fehler, SafeFile::Access::OwnerOnly))
        return true;
    melden(LaufzeitTexte::T20005, prozent_text_einsetzen(text(LaufzeitTexte::T20712), fehler));
    return false;
}

} // namespace qvx::rt
