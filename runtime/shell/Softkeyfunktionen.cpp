/*
 * Carries out what a soft key is configured to do when it is pressed and released. Picture calls
 * and runtime functions are passed on directly; the other functions read the key's variable as a
 * number, compute a new value and write it through the address master. schreiben picks the kind of
 * write and remembers momentary presses that found no link, and loslassen uses that memory to
 * decide on a message. SoftkeyFreigabe is a separate test that ausfuehren does not make itself, so
 * the caller has to ask it first.
 */
#include "Softkeyfunktionen.h"

#include "Bildzugang.h"
#include "Hauptzyklus.h"
#include "Rounding.h"
#include "SpsBereiche.h"
#include "TBildUmgebung.h"
#include "TRTMain.h"
#include "Ttaste.h"
#include "tBildItem.h"
#include "tProjekt.h"
#include "tUserList.h"
#include "tadrmaster.h"
#include "udeclare.h"

#include <algorithm>

namespace qvx::rt {

namespace {

// The values a key's FunkCode is compared with; a code not listed here has no effect.
enum Funktion : int32_t {
    Bildaufruf = 1, Setzen = 3, Ruecksetzen = 4, Umschalten = 5, Hochzaehlen = 6, Runterzaehlen = 7,
    Statustaste = 8, Laufzeitfunktion = 9,
};

// Bits 0 to 30. Setting or toggling with it leaves bit 31 of the variable as it was.
constexpr int64_t Alle = 0x7FFFFFFF;
constexpr uint16_t Befehlsecho = 0x000F;  // bits 0..3 of tasten4

} // namespace

Softkeyfunktionen::Softkeyfunktionen(TRTMain &form)
    : m_form(form)
    , m_journal(*form.projekt(), form.sprache())
{
}

bool Softkeyfunktionen::SoftkeyFreigabe(const Ttaste &taste) const
{
    if (!taste.PWEbeneEnabled)
        return true;
    const tUserList &benutzer = *m_form.projekt()->Benutzer;
    if (benutzer.OhneBenutzer())
        return taste.PasswortEbene >= m_form.zyklus()->PLCEbene;
    // A smaller number means more rights: a key of level 3 is free for a user of level 2 but not
    // for one of level 4. With nobody logged on a protected key stays locked.
    return benutzer.CurrentUser && taste.PasswortEbene >= benutzer.CurrentUser->Ebene;
}

bool Softkeyfunktionen::variable(const Ttaste &taste) const
{
    // FunkValue is an index into Variablen only for the functions that write. For a picture call
    // it is a position in BilderIdx, for a runtime function its number, so ausfuehren handles
    // those two before this test.
    return taste.FunkValue >= 0 && size_t(taste.FunkValue) < m_form.projekt()->Variablen.size();
}

int64_t Softkeyfunktionen::wert(const Ttaste &taste) const
{
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return Rounding::halfEven(text_zu_real(m_form.adrmaster()->getvardata(taste.FunkValue)));
}

bool Softkeyfunktionen::schreiben(const Ttaste &taste, int64_t wert)
{
    const QString text = real_zu_text(double(wert), 8, 5);
    // A status key's press keeps its place before its release's write; a
    // momentary one's press is the key's state, which the PLC gets when a
    // lost link returns while the key is still held.
    const bool moment = taste.FunkCode == Statustaste && !taste.FunkEinrast;
    const PlcSchreibart art = moment                          ? PlcSchreibart::Zustand
                              : taste.FunkCode == Statustaste ? PlcSchreibart::InFolge
                                                              : PlcSchreibart::Sofort;
    const PlcWriteResult result = m_form.adrmaster()->setvardataAls(art, taste.FunkValue, text);
    const bool verbunden = result != PlcWriteResult::NichtVerbunden;
    // A momentary key without a link shows no message on its press. The variable is only noted,
    // and loslassen reports it if the link is still missing then.
    if (moment && verbunden)
        m_druckOhneVerbindung.erase(taste.FunkValue);
    else if (moment)
        m_druckOhneVerbindung.insert(taste.FunkValue);
    else if (!verbunden)
        TBildUmgebung::aktuell().ohneVerbindung();
    return verbunden;
}

int64_t Softkeyfunktionen::hoch(const Ttaste &t, int64_t wert)
{
    if (!t.FunkMinMaxEnabled)
        return wert + t.FunkCountStep;
    // With maximum 100 and step 5, 95 still counts to 100, while 98 would pass the limit and gives
    // 100 with FunkCountStop, otherwise the minimum. The 64-bit arithmetic keeps the sum from
    // overflowing at the ends of the 32-bit range.
    if (wert > int64_t(t.FunkCountMax) - t.FunkCountStep)
        return t.FunkCountStop ? t.FunkCountMax : t.FunkCountMin;
    return wert + t.FunkCountStep;
}

int64_t Softkeyfunktionen::runter(const Ttaste &t, int64_t wert)
{
    if (!t.FunkMinMaxEnabled)
        return wert - t.FunkCountStep;
    // The mirror of hoch: with minimum 0 and step 5, 3 gives 0 with FunkCountStop, otherwise the
    // maximum.
    if (wert >= int64_t(t.FunkCountMin) + t.FunkCountStep)
        return wert - t.FunkCountStep;
    return t.FunkCountStop ? t.FunkCountMin : t.FunkCountMax;
}

void Softkeyfunktionen::ausfuehren(const Ttaste &taste)
{
    if (taste.FunkCode == Bildaufruf) {
        bildAufruf(taste.FunkValue);
        return;
    }
    if (taste.FunkCode == Laufzeitfunktion) {
        m_form.Laufzeitfunktion(taste.FunkValue);
        return;
    }
    if (!variable(taste))
        return;
    switch (taste.FunkCode) {
    case Setzen:
        // Only set, reset and toggle go on to NeueBildnummerholen, and only when the link took the
        // write.
        if (schreiben(taste, int32_t(wert(taste)) | Alle))
            m_form.NeueBildnummerholen();
        break;
    case Ruecksetzen:
        if (schreiben(taste, 0))
            m_form.NeueBildnummerholen();
        break;
    case Umschalten:
        if (schreiben(taste, int32_t(wert(taste)) ^ Alle))
            m_form.NeueBildnummerholen();
        break;
    case Hochzaehlen:
        schreiben(taste, hoch(taste, wert(taste)));
        break;
    case Runterzaehlen:
        schreiben(taste, runter(taste, wert(taste)));
        break;
    case Statustaste:
        // A latching key inverts the value on each press; a momentary one sets it and relies on
        // loslassen to bring it back to 0.
        schreiben(taste, taste.FunkEinrast ? int32_t(wert(taste)) ^ Alle : int32_t(wert(taste)) | Alle);
        break;
    default:
        break;
    }
}

void Softkeyfunktionen::loslassen(const Ttaste &taste, bool melden)
{
    if (taste.FunkCode != Statustaste)
        return;
    const PlcWriteResult result = m_form.zyklus()->statustasteLoesen(taste);
    // The note is erased here whether or not a message is wanted, so a quiet release leaves
    // nothing behind for the next press.
    const bool druckAbgelehnt = !taste.FunkEinrast && m_druckOhneVerbindung.erase(taste.FunkValue) != 0;
    if (druckAbgelehnt && result == PlcWriteResult::NichtVerbunden && melden)
        TBildUmgebung::aktuell().ohneVerbindung();
}

void Softkeyfunktionen::bildAufruf(int32_t position)
{
    tProjekt &p = *m_form.projekt();
    Hauptzyklus &zyklus = *m_form.zyklus();
    if (position < 0 || size_t(position) >= p.BilderIdx.size())
        return;
    const int ziel = p.BilderIdx[size_t(position)].Bildnummer;
    const int index = zyklus.GetBildObjektIndex(ziel);
    // A picture that could not be loaded is not called.
    if (index < 0 || ziel == zyklus.AktBildNummer)
        return;
    const tBildItem &bild = *p.Bilder[size_t(index)];
    if (!bildZugang(bild.BildUserAccess, bild.BildUserLevel, TBildUmgebung::aktuell()))
        return;
    // Composed before the change, while AktBildNummer still names the picture being left. The
    // first call fills the first placeholder with it, the second call fills the next one with the
    // target.
    QString meldung = prozent_zahl_einsetzen(m_journal.text(LaufzeitTexte::T10817), 1, 0, zyklus.AktBildNummer);
    m_journal.eintragen(prozent_zahl_einsetzen(meldung, 1, 0, ziel));
    zyklus.bildWechseln(ziel);
    m_form.hauptformNeuZeichnen();
    m_form.ProzessBildPaint();
    t_wblock &block = m_form.bereiche()->Schreibblock;
    // Key bits of the old picture must not reach the PLC under the new one. In tasten4 the low
    // four bits stay because SpsBereiche::kommandos keeps its command echo there: 0x0035 becomes
    // 0x0005.
    block.tasten1 = block.tasten2 = block.tasten3 = 0;
    block.tasten4 &= Befehlsecho;
}

} // namespace qvx::rt
