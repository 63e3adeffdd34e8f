/*
 * Keeps the alarm entries and paints them as cards. AlarmEnable revives an inactive entry or
 * inserts a new one by Sortierung; AlarmDisable marks it gone and removes it when it needs no
 * acknowledgement any more. Both record the change through historie. History and alarm list must
 * be linked first, since AlarmEnable does nothing without them. Keys and taps work on
 * SelectedAlarm and OnQuittierung, while AlarmDraw brings the selection and scroll offset into
 * range, paints into m_bild and hands that to Owner.
 */
#include "tActiveAlarmList.h"

#include "TAlarmHistory.h"
#include "TScrollZustand.h"
#include "tAlarmItemObj.h"
#include "tAlarmListObj.h"

#include <QPainter>

#include <algorithm>

namespace qvx::rt {

namespace {

constexpr int Kartenrand = 25;
constexpr int Standardschritt = 50;
constexpr uint32_t Silber = 0xFFC0C0C0;

} // namespace

// The height callback captures this, so it would point at the wrong list in a copy; the class is
// therefore not copyable.
tActiveAlarmList::tActiveAlarmList()
    : TListenAnsicht([this] { return ListHeight(); }, {.beimZiehen = false, .beimWurf = false})
{
    m_bild.fill(Silber);
}

tActiveAlarmList::~tActiveAlarmList() = default;

QString tActiveAlarmList::DatumText(const QDateTime &moment)
{
    const QDate d = moment.date();
    // Padded to two digits, with the century dropped: 5 March 2024 gives 05.03.24.
    return QStringLiteral("%1.%2.%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year() % 100, 2, 10, QLatin1Char('0'));
}

QString tActiveAlarmList::ZeitText(const QDateTime &moment)
{
    const QTime t = moment.time();
    return QStringLiteral("%1:%2:%3")
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'));
}

// ---------------------------------------------------------------- entries

tActiveAlarmObj *tActiveAlarmList::Items(int Index)
{
    return Index >= 0 && Index < int(m_eintraege.size()) ? m_eintraege[size_t(Index)].get() : nullptr;
}

tActiveAlarmObj *tActiveAlarmList::GetItemByAlarmNumber(int aNumber) const
{
    for (const auto &e : m_eintraege) {
        if (e->Nummer() == aNumber)
            return e.get();
    }
    return nullptr;
}

bool tActiveAlarmList::ExistsActiveAlarmNumber(int aNumber) const
{
    return std::any_of(m_eintraege.begin(), m_eintraege.end(),
                       [aNumber](const auto &e) { return e->Nummer() == aNumber && e->Aktiv(); });
}

void tActiveAlarmList::historie(const tActiveAlarmObj &eintrag, bool kam)
{
    // Each alarm chooses by its own flags whether its coming and its going are recorded; without a
    // linked history or alarm nothing is written.
    const tAlarmItemObj *alarm = eintrag.LinkToAlarm();
    if (m_history && alarm && (kam ? alarm->HistorieKomm : alarm->HistorieGeht))
        m_history->Insert(kam, alarm->Text);
}

std::unique_ptr<tActiveAlarmObj> tActiveAlarmList::herausnehmen(int Index)
{
    auto eintrag = std::move(m_eintraege[size_t(Index)]);
    m_eintraege.erase(m_eintraege.begin() + Index);
    // Keeps the selection at most one past the end. With three entries and index 2 selected, a
    // removal leaves 2 until auswahlBegrenzen makes it 1.
    SelectedAlarm = std::min(SelectedAlarm, Count());
    return eintrag;
}

bool tActiveAlarmList::AlarmEnable(int AlarmNummer)
{
    // An alarm that is already active returns here, so calling this again while the bit stays set
    // adds no entry and no history line.
    if (!m_history || !m_alarms || ExistsActiveAlarmNumber(AlarmNummer))
        return false;
    tAlarmItemObj *alarm = m_alarms->GetItemByNumber(AlarmNummer);
    if (!alarm)
        return false;
    const QDateTime moment = Uhr();
    if (tActiveAlarmObj *alt = GetItemByAlarmNumber(AlarmNummer)) {
        // Called while the entry still carries the date and time of its previous coming, which the
        // next lines overwrite.
        alt->PutToInaktiveList();
        alt->setDatum(DatumText(moment));
        alt->setZeit(ZeitText(moment));
        alt->setAktiv(true);
        // A new coming needs a new acknowledgement. The entry keeps its place in the list;
        // Sortierung applies to new entries only.
        alt->setQuittiert(false);
        historie(*alt, true);
        return alarm->Unterbrechend;
    }
    auto neu = std::make_unique<tActiveAlarmObj>();
    neu->setNummer(AlarmNummer);
    neu->setDatum(DatumText(moment));
    neu->setZeit(ZeitText(moment));
    neu->setAktiv(true);
    neu->setWidth(Width() - Kartenrand);
    neu->setLinkToAlarm(alarm);
    historie(*neu, true);
    switch (Sortierung) {
    case asLast:
        InsertAsLast(std::move(neu));
        break;
    case asPriority:
        InsertAsPriority(std::move(neu));
        break;
    default:
        InsertAsFirst(std::move(neu));
        break;
    }
    return alarm->Unterbrechend;
}

void tActiveAlarmList::AlarmDisable(int AlarmNummer)
{
    const auto it = std::find_if(m_eintraege.begin(), m_eintraege.end(),
                                 [AlarmNummer](const auto &e) { return e->Nummer() == AlarmNummer && e->Aktiv(); });
    if (it == m_eintraege.end())
        return;
    tActiveAlarmObj &eintrag = **it;
    eintrag.setAktiv(false);
    historie(eintrag, false);
    // An entry that is neither dynamic nor acknowledged stays in the list as inactive, so the
    // operator still sees that the alarm occurred.
    if (eintrag.LinkToAlarm()->Dynamisch || eintrag.Quittiert())
        herausnehmen(int(it - m_eintraege.begin()));
}

void tActiveAlarmList::AlarmDisableAll()
{
    // Runs backwards because a removal shifts the later entries down; going forwards would skip
    // the one that moves into the gap.
    for (int i = Count() - 1; i >= 0; --i) {
        if (!m_eintraege[size_t(i)]->Aktiv())
            continue;
        historie(*m_eintraege[size_t(i)], false);
        herausnehmen(i);
    }
}

void tActiveAlarmList::AlarmKillListenIndex(int Index)
{
    if (Index < 0 || Index >= Count())
        return;
    tActiveAlarmObj &eintrag = *m_eintraege[size_t(Index)];
    // Only an entry that had not gone yet goes into the history now.
    if (eintrag.Aktiv()) {
        eintrag.setAktiv(false);
        historie(eintrag, false);
    }
    herausnehmen(Index);
}

void tActiveAlarmList::InsertAsFirst(std::unique_ptr<tActiveAlarmObj> eintrag)
{
    // Above the limit the last entry makes room, without a line in the history.
    if (Count() > MaxEintraege)
        m_eintraege.pop_back();
    m_eintraege.insert(m_eintraege.begin(), std::move(eintrag));
}

void tActiveAlarmList::InsertAsLast(std::unique_ptr<tActiveAlarmObj> eintrag)
{
    if (Count() > MaxEintraege)
        m_eintraege.erase(m_eintraege.begin());
    m_eintraege.push_back(std::move(eintrag));
}

void tActiveAlarmList::InsertAsPriority(std::unique_ptr<tActiveAlarmObj> eintrag)
{
    // Unlike the other two orders, this one turns the new entry away when the list is above the
    // limit and keeps the old ones.
    if (Count() > MaxEintraege)
        return;
    const int nummer = eintrag->Nummer();
    // The order is by ascending alarm number: 7 goes into 3, 5, 9 in front of the 9, and the
    // highest number goes to the end.
    const auto vor = std::find_if(m_eintraege.begin(), m_eintraege.end(),
                                  [nummer](const auto &e) { return e->Nummer() > nummer; });
    m_eintraege.insert(vor, std::move(eintrag));
}

// ---------------------------------------------------------------- view

int tActiveAlarmList::ListHeight()
{
    m_gesamthoehe = 0;
    for (const auto &e : m_eintraege)
        m_gesamthoehe += e->Height();
    return m_gesamthoehe;
}

void tActiveAlarmList::auswahlBegrenzen()
{
    // The lower bound comes first, so an empty list ends at -1 and a list with entries always at a
    // valid index.
    SelectedAlarm = std::max(SelectedAlarm, 0);
    if (SelectedAlarm >= Count())
        SelectedAlarm = Count() - 1;
}

void tActiveAlarmList::AlarmDraw()
{
    auswahlBegrenzen();
    m_scroll->nichtPositiv();
    // Called for its side effect: it refreshes m_gesamthoehe, which OnScrollPos receives below.
    ListHeight();
    const int versatz = m_scroll->Versatz();
    m_bild.fill(Silber);
    {
        // The inner block ends the painter before Owner receives the image.
        QPainter maler(&m_bild);
        int y = versatz;
        for (int i = 0; i < Count(); ++i) {
            tActiveAlarmObj &e = *m_eintraege[size_t(i)];
            if (y < Height() && y + e.Height() > -Height()) {
                e.setWidth(Width());
                e.setSelected(i == SelectedAlarm);
                maler.drawImage(0, y, e.AlarmView());
            }
            y += e.Height();
        }
    }
    if (Owner)
        Owner(m_bild);
    if (OnScrollPos)
        OnScrollPos(m_gesamthoehe, versatz, Height());
    m_scroll->starten();
}

// ---------------------------------------------------------------- keys and pointer

void tActiveAlarmList::AlarmHandle(uint16_t &action)
{
    // An empty list consumes every key, even those it does not know.
    if (Count() == 0) {
        action = 0;
        return;
    }
    const tActiveAlarmObj *gewaehlt = Items(SelectedAlarm);
    // The selection can lie outside the list, after a tap beside the cards or a removal; the step
    // then falls back to 50.
    const int schritt = gewaehlt ? gewaehlt->Height() : Standardschritt;
    if (action == TasteHoch && SelectedAlarm > 0) {
        --SelectedAlarm;
        // The scroll offset is zero or negative, so moving up the list adds the card height and
        // moving down subtracts it.
        m_scroll->verschieben(schritt);
    } else if (action == TasteRunter && SelectedAlarm < Count() - 1) {
        ++SelectedAlarm;
        m_scroll->verschieben(-schritt);
    } else if (action == TasteEnter) {
        if (OnQuittierung)
            OnQuittierung(SelectedAlarm);
    } else {
        // Unknown keys, up on the first card and down on the last leave action unchanged, so the
        // caller can see that they were not consumed.
        return;
    }
    AlarmDraw();
    action = 0;
}

int tActiveAlarmList::GetItemIndexUnderMouse(int, int y)
{
    m_scroll->nichtPositiv();
    // The walk starts at the scroll offset, as in AlarmDraw. With offset -50 and cards 50 high, y
    // = 10 passes card 0 and hits card 1.
    int oben = m_scroll->Versatz();
    for (int i = 0; i < Count(); ++i) {
        const int hoehe = m_eintraege[size_t(i)]->Height();
        if (y >= oben && y <= oben + hoehe)
            return i;
        oben += hoehe;
    }
    return -1;
}

void tActiveAlarmList::MouseUp(int x, int y)
{
    // Only a tap counts; a release that ends a scroll movement neither selects nor acknowledges.
    if (m_scroll->MouseUp(y, true) != TScrollZustand::Ende::Tipp)
        return;
    const int index = GetItemIndexUnderMouse(x, y);
    // Compared with the old selection before it is replaced, so the first tap on a card selects it
    // and a second one acknowledges it.
    if (index >= 0 && index == SelectedAlarm && OnQuittierung)
        OnQuittierung(index);
    SelectedAlarm = index;
}

} // namespace qvx::rt
