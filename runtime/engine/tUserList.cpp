#include "tUserList.h"

#include "CodePage.h"
#include "GTCUnit.h"
#include "LaufzeitText.h"
#include "Paths.h"
#include "RecordLineReader.h"
#include "SafeFile.h"
#include "tSprache.h"
#include "udeclare.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace qvx::rt {

namespace {

constexpr QStringView Tag = u"-(Benutzer;";

} // namespace

tUserList::tUserList() : Tick([] { return GetTick64(); }) {}

tUserList::~tUserList() = default;

QString tUserList::projektdatei()
{
    return Paths::findNoCase(Paths::runtimeFolder(QStringLiteral("projekt")), QStringLiteral("user.dat"));
}

QString tUserList::lokaledatei()
{
    return Paths::findNoCase(Paths::runtimeFolder(QStringLiteral("history")), QStringLiteral("LocalUser.dat"));
}

QString tUserList::text(const LaufzeitText &lt) const
{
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
    if (!Objekt || ExistsUser(Objekt->Benutzername))
        return -1;
    m_benutzer.push_back(std::move(Objekt));
    return Count() - 1;
}

int tUserList::Add(const QString &aStr)
{
    auto benutzer = std::make_unique<tUserItem>();
    benutzer->SetByText(aStr);
    m_benutzer.push_back(std::move(benutzer));
    return Count() - 1;
}

bool tUserList::InsertUser(const QString &Benutzername, const QString &aSt)
{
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
    if (tUserItem *erster = GetUser(Benutzername)) {
        CurrentUser = erster;
        SaveUserList();
    }
}

bool tUserList::DeleteUser(const QString &Benutzername)
{
    const auto it = std::find_if(m_benutzer.begin(), m_benutzer.end(),
                                 [&](const auto &b) { return b->Benutzername == Benutzername; });
    if (it == m_benutzer.end())
        return false;
    if ((*it)->Admin && AdminCount() < 2 && Count() > 1) {
        melden(LaufzeitTexte::T5007, text(LaufzeitTexte::T10505));
        return false;
    }
    if (CurrentUser == it->get())
        CurrentUser = nullptr;
    m_benutzer.erase(it);
    SaveUserList();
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

// ---------------------------------------------------------------- log-off time

void tUserList::TriggerLogoutTicker()
{
    if (CurrentUser)
        CurrentUser->LogoutTicker = Tick() + uint64_t(CurrentUser->Dauer) * 60000u;
}

int tUserList::GetLogoutTime() const
{
    if (!CurrentUser)
        return 0;
    return int((int64_t(CurrentUser->LogoutTicker) - int64_t(Tick())) / 1000);
}

// ---------------------------------------------------------------- files

void tUserList::dateiLesen(const QString &pfad)
{
    QFile datei(pfad);
    if (!datei.open(QIODevice::ReadOnly)) {
        m_lesefehler << QStringLiteral("%1: %2").arg(QFileInfo(pfad).fileName(), datei.errorString());
        return;
    }
    RecordLineReader leser(&datei);
    for (int nummer = 1; !leser.atEnd(); ++nummer) {
        QString zeile = leser.readLine();
        if (!satz_erkennen(Tag, zeile))
            continue;
        QString rest = zeile;
        if (ExistsUser(feld_entquoten(naechstes_feld(rest))))
            continue;
        tUserItem benutzer;
        const QString fehler = benutzer.SetByText(zeile);
        m_klartextGelesen = m_klartextGelesen || benutzer.PasswortWarKlartext;
        if (!fehler.isEmpty())
            m_lesefehler << QStringLiteral("%1, line %2: %3").arg(QFileInfo(pfad).fileName()).arg(nummer).arg(fehler);
        m_benutzer.push_back(std::make_unique<tUserItem>(std::move(benutzer)));
    }
}

void tUserList::LoadUserList()
{
    m_lesefehler.clear();
    m_klartextGelesen = false;
    const QString projekt = projektdatei();
    const bool mitProjektdatei = QFileInfo(projekt).isFile();
    if (mitProjektdatei)
        dateiLesen(projekt);
    const QString lokal = lokaledatei();
    if (QFileInfo(lokal).isFile())
        dateiLesen(lokal);
    // Written when there is something to take over or to hash; the
    // downloaded file goes only once it is taken over.
    if (!mitProjektdatei && !m_klartextGelesen)
        return;
    if (SaveUserList() && mitProjektdatei)
        QFile::remove(projekt);
}

bool tUserList::SaveUserList()
{
    QByteArray bytes;
    for (const auto &benutzer : m_benutzer)
        bytes += CodePage::toWindows1252(benutzer->Satz() + QLatin1String("\r\n"));
    QString fehler;
    if (SafeFile::write(lokaledatei(), bytes, &fehler, SafeFile::Access::OwnerOnly))
        return true;
    melden(LaufzeitTexte::T20005, prozent_text_einsetzen(text(LaufzeitTexte::T20712), fehler));
    return false;
}

} // namespace qvx::rt
