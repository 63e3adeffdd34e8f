#pragma once

#include "Laufzeitdatei.h"
#include "tUserItem.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace qvx::rt {

class tSprache;

// The runtime's users in the order they were added, and the logged-on user.
// Loaded once from "\projekt\user.dat" (the editor's file, plain passwords,
// taken over once and erased) merged with "\history\LocalUser.dat" (hashed
// passwords, owner-only); every change is saved at once. Main thread only.
class tUserList {
public:
    tUserList();
    tUserList(const tUserList &) = delete;
    tUserList &operator=(const tUserList &) = delete;
    virtual ~tUserList();

    virtual int Count() const { return int(m_benutzer.size()); }
    tUserItem *Item(int index) const { return m_benutzer.at(size_t(index)).get(); }

    // Appends the user and returns its index; -1 (nothing added) when the
    // name exists.
    int Add(std::unique_ptr<tUserItem> Objekt);
    // A user from a record text, appended without looking at the name.
    int Add(const QString &aStr);
    // Adds a user from the record text unless the name exists; always true.
    bool InsertUser(const QString &Benutzername, const QString &aSt);
    tUserItem *GetUser(const QString &Benutzername) const;
    bool ExistsUser(const QString &aName) const { return GetUser(aName) != nullptr; }
    bool CheckPasswort(const QString &aBenutzername, const QString &aPasswort) const;
    // Sets the password of every user of that name, logs the first on, saves.
    void ChangePassword(const QString &Benutzername, const QString &Passwort);
    // Removes a user but keeps the last administrator while others exist;
    // removing the logged-on user logs it off (the listeners hear it).
    bool DeleteUser(const QString &Benutzername);
    int AdminCount() const;
    QStringList NameList() const;

    // Logs the logged-on user off (nobody is logged on afterwards) and tells
    // every listener; nothing when nobody is logged on.
    void Abmelden();
    // Logs `benutzer` on (null: nobody); a change of the user is a new log-on.
    void Anmelden(tUserItem *benutzer);
    // The number of the log-on: it changes with every log-on of another user
    // and every log-off, so what was opened under one log-on knows whether
    // that log-on still holds when it acts.
    uint64_t Anmeldung() const { return m_anmeldung; }
    // `horcher` hears every log-off until Weghoeren gets the number returned.
    int Zuhoeren(std::function<void()> horcher);
    void Weghoeren(int nummer);

    virtual void TriggerLogoutTicker();
    // Seconds until the logged-on user's automatic log-off (0 with nobody).
    int GetLogoutTime() const;

    // Merges the user files (see above). A damaged line, or one without the
    // record tag, is skipped and goes to Lesefehler(); so does a user whose
    // stored password is a foreign hash (kept, but unable to log on), and a
    // file that is a link out of its folder, a FIFO or a device (not read).
    // Every password of the downloaded file is taken as a plain one, as the
    // editor writes them, whatever it looks like. When a file was there but
    // could not be used (damage, refused, unreadable, a downloaded file
    // without users, an own file that is not empty but holds no user; a
    // line with more than one record or more than seven fields, and a
    // second user of a name in one file, are damage),
    // both files are kept as they are: nothing is merged
    // into the own file, nothing erased (Zurueckgehalten()).
    virtual void LoadUserList();
    // Writes "\history\LocalUser.dat"; a failure is shown and false.
    bool SaveUserList();
    // "<file>, line <n>: <what>" for every damaged line of the last load.
    const QStringList &Lesefehler() const { return m_lesefehler; }
    // Why the last load kept the user files unchanged; empty when it did not.
    QString Zurueckgehalten() const;
    // The own user file was readable by group or others and the last load
    // made it the owner's alone: what was done, for the journal; empty when
    // nothing was to do. Where that failed, Lesefehler() says so.
    const QString &Geschuetzt() const { return m_geschuetzt; }
    // A project without users: no users, and no user file that was there
    // but could not be used. Only then does the runtime go without log-on
    // (the menu open, the PLC's level for protected functions); with user
    // files that could not be used nobody gets in until a valid user exists.
    bool OhneBenutzer() const { return m_benutzer.empty() && !m_unbrauchbar; }

    static Laufzeitdatei projektdatei();
    static Laufzeitdatei lokaledatei();

    void setSprache(const tSprache *sprache) { m_sprache = sprache; }
    // The runtime's message box as an error box: header, text.
    std::function<void(const QString &, const QString &)> Meldung;
    // The millisecond tick; tests set their own.
    std::function<uint64_t()> Tick;

    // The logged-on user, none when nobody is logged on.
    tUserItem *CurrentUser = nullptr;

private:
    // Reads one user file; `klartext`: its passwords are all plain ones.
    void dateiLesen(const Laufzeitdatei &datei, bool klartext);
    // What one user file held so far: the line of each name read from it
    // (a record that gives no name makes the file unusable).
    struct Dateistand {
        QHash<QString, int> namen;
    };
    // Line `nummer` of a user file: what is wrong with it, empty when
    // nothing is. A second user of a name is damage; a user of the
    // downloaded file replaces the own one of that name.
    QString zeileLesen(QString zeile, bool klartext, int nummer, Dateistand &stand);
    // The own user file readable by group or others is set to 0600.
    void lokaleSchuetzen(const Laufzeitdatei &datei);
    // Notes a file that was there but could not be used, and why.
    QString unbrauchbar(const QString &was);
    // Tells the listeners that nobody is logged on now.
    void abgemeldet();
    QString text(const struct LaufzeitText &lt) const;
    void melden(const LaufzeitText &kopf, const QString &text) const;

    std::vector<std::unique_ptr<tUserItem>> m_benutzer;
    std::vector<std::pair<int, std::function<void()>>> m_horcher;
    int m_horcherNummer = 0;
    uint64_t m_anmeldung = 0;
    QStringList m_lesefehler;
    QString m_geschuetzt;
    bool m_klartextGelesen = false;
    bool m_unbrauchbar = false;
    const tSprache *m_sprache = nullptr;
};

} // namespace qvx::rt
