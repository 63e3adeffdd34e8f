/*
 * Turns key events into bits of the PLC write block, soft-key functions and key codes for the
 * focused object or a list panel. FormKeyDown() runs its table lookups in a fixed order, records
 * in m_gedrueckt what the key set, and hands the resulting code on; loslassen() undoes that
 * record. Front-panel buttons are mapped to virtual keys and take the same way, and
 * dialogOeffnet() releases held keys through loslassen() too. For a bit change to go out at once,
 * m_gemerkt must hold the words from before it when worteSenden() runs, since just the difference
 * is sent.
 */
#include "Tastenbehandlung.h"

#include "Hauptzyklus.h"
#include "ListenPanels.h"
#include "PlcExchange.h"
#include "SpsBereiche.h"
#include "SyntheticKeys.h"
#include "TNewImageButton.h"
#include "TRTMain.h"
#include "TSettings.h"
#include "Tastenwiederholung.h"
#include "TzEditObj.h"
#include "VirtuelleTaste.h"
#include "dialogs/EigenerDialog.h"
#include "dialogs/Laufzeitfunktionen.h"
#include "dialogs/TEinstellungForm.h"
#include "dialogs/TLogon.h"
#include "tBildItem.h"
#include "tProjekt.h"
#include "tUserList.h"
#include "teinausobj.h"
#include "tadrmaster.h"
#include "udeclare.h"

#include <QFrame>
#include <QKeyEvent>
#include <QScopeGuard>

#include <utility>

namespace qvx::rt {

using namespace Tastentabellen;

namespace {

// Key codes that reach the focused object while the keyboard is emulated
// (its characters come through the key press then).
bool emulierterCode(uint16_t code)
{
    // Both ranges rely on the numeric order of the code constants: renumbering them changes which
    // codes pass.
    return code == 0 || (code >= CodeWindows && code <= CodeCtrl) || (code >= CodeHoch && code <= CodeEnter) ||
           code == CodeRueck;
}

} // namespace

// The journal takes the dereferenced project, so the form must have its project before this object
// is built.
Tastenbehandlung::Tastenbehandlung(TRTMain &form)
    : m_form(form)
    , m_funktionen(form)
    , m_loeschung(form)
    , m_journal(*form.projekt(), form.sprache())
{
}

// ---------------------------------------------------------------- key words

std::array<uint16_t, 4> Tastenbehandlung::worte() const
{
    const t_wblock &b = m_form.bereiche()->Schreibblock;
    return {b.tasten1, b.tasten2, b.tasten3, b.tasten4};
}

// Words count from 1; word 0 stands for a key without a bit and changes nothing. {3, 0x0002}
// switched on sets bit 1 of tasten3, switched off it clears that bit and leaves the other keys of
// the word alone.
void Tastenbehandlung::bitSetzen(const Tastenbit &bit, bool an)
{
    t_wblock &b = m_form.bereiche()->Schreibblock;
    uint16_t *wort[] = {&b.tasten1, &b.tasten2, &b.tasten3, &b.tasten4};
    if (bit.wort < 1 || bit.wort > 4)
        return;
    uint16_t &w = *wort[bit.wort - 1];
    w = an ? uint16_t(w | bit.maske) : uint16_t(w & ~bit.maske);
}

// Recording the bit together with setting it lets the release clear it even when the layer has
// changed in between.
void Tastenbehandlung::setzen(const Tastenbit &bit, Gedrueckt &gedrueckt)
{
    bitSetzen(bit, true);
    gedrueckt.bits.push_back(bit);
}

// Each key word changed since they were remembered goes out at once as one
// word of the block to the PLC: tasten1 .. tasten4 at the block's address
// + 2 .. + 5, with the block's own high part, as the block itself goes to the
// driver. Behind any send still carrying these words, so a short tap reaches
// the PLC as its press and then its release. They are the keys' state: what
// a lost link did not take, the PLC gets as the keys are when it returns.
void Tastenbehandlung::worteSenden()
{
    const tProjekt &p = *m_form.projekt();
    const std::array<uint16_t, 4> jetzt = worte();
    // Taken over before the TransWriteEnable test: a change made while writing is off counts as
    // known and is not made up for here later.
    const std::array<uint16_t, 4> vorher = std::exchange(m_gemerkt, jetzt);
    if (!p.TransWriteEnable)
        return;
    constexpr int ErstesTastenwort = 2;
    for (size_t k = 0; k < jetzt.size(); ++k) {
        // With TransWriteAdrLo 100, tasten1 goes to 102 and tasten4 to 105. The sum is an int so
        // that a result above 0xFFFF is noticed and skipped instead of wrapping to a low address.
        const int lo = p.TransWriteAdrLo + ErstesTastenwort + int(k);
        if (jetzt[k] == vorher[k] || lo > 0xFFFF)
            continue;
        if (!PlcImage::fits(PlcImage::indexOf(p.TransWriteAdrHi, uint16_t(lo)), 1))
            continue;
        m_form.adrmaster()->sendValues(p.TransWriteAdrHi, uint16_t(lo), &jetzt[k], 1, PlcSchreibart::Zustand);
        m_form.debugpanelAktualisieren();
    }
}

// ---------------------------------------------------------------- layers

void Tastenbehandlung::ebenenSetzen(Qt::KeyboardModifiers Shift)
{
    m_shift = Shift.testFlag(Qt::ShiftModifier);
    m_ctrl = Shift.testFlag(Qt::ControlModifier);
    m_alt = Shift.testFlag(Qt::AltModifier);
}

Ebene Tastenbehandlung::ebene() const
{
    return Tastentabellen::ebene(m_shift, m_ctrl, m_alt);
}

// ---------------------------------------------------------------- key down

void Tastenbehandlung::FormKeyDown(uint16_t &Key, Qt::KeyboardModifiers Shift)
{
    // Counts as operator activity even when the key is ignored below because HBAn is off or a
    // dialog is open.
    m_form.projekt()->Benutzer->TriggerLogoutTicker();
    if (m_form.HBAn && !m_form.DialogOffen) {
        // The words as they were before this key; taken any later, worteSenden() would see no
        // difference and send nothing.
        m_gemerkt = worte();
        ebenenSetzen(Shift);
        const int vk = Key;
        // A new press ends the dialog's claim on this key, so its next release is handled normally
        // again.
        m_vomDialogGeloest.erase(vk);
        QString name;
        uint16_t code = Key;
        Gedrueckt gedrueckt;
        // The lookups build on each other: this one and the digit step may replace the code, and
        // the function-key step then searches by that code, not by the virtual key.
        const bool setup = sondertaste(vk, name, code, gedrueckt);
        // The menu of the Setup key ended the runtime: nothing after it.
        if (m_form.endet()) {
            Key = 0;
            return;
        }
        if (!Settings.KeyboardEmulation)
            zifferntaste(vk, name, code, gedrueckt);
        // A digit in a layer can become a function key here: "7" then has code 65, 67 or 66, which
        // is found as S1, S3 or S2.
        const int softkey = funktionstaste(code, name, gedrueckt);
        // An entry may still exist if the key went down twice without a release. Its bits are
        // added to and its soft key is kept unless a new one came, so one release clears
        // everything.
        Gedrueckt &gemerkt = m_gedrueckt[vk];
        gemerkt.bits.insert(gemerkt.bits.end(), gedrueckt.bits.begin(), gedrueckt.bits.end());
        gemerkt.softkey = softkey != 0 ? softkey : gemerkt.softkey;
        const bool entfernen = code == CodeEntf && m_form.listenpanelSichtbar();
        // Code 0 makes tasteWiederholt() hand on nothing, so holding a soft key, Setup or a Delete
        // meant for a list panel does not act again.
        gemerkt.code = softkey != 0 || entfernen || setup ? 0 : code;
        if (!name.isEmpty() && Settings.KeyPressLogging && !geheimeTaste(vk))
            m_journal.eintragen(prozent_text_einsetzen(m_journal.text(LaufzeitTexte::T10816), name));
        if (code == CodeEntf)
            listenpanelEntf(code);
        if (m_form.listenpanelSichtbar()) {
            listenpanelTaste(code);
        } else {
            // The press reaches the PLC before a function that may wait, open a
            // dialog or change the picture.
            worteSenden();
            if (softkey != 0) {
                code = 0;
                softkeyDruck(softkey);
            }
            // Sends what the function itself changed in the key words, for instance keys released
            // because it opened a dialog. Without a change nothing goes out.
            worteSenden();
            fokusTaste(code);
        }
        // The Setup bit was set without being recorded, so the press clears it itself instead of
        // leaving it to the release.
        if (setup)
            bitSetzen(Tastentabellen::sondertaste(vk)->bit, false);
    }
    Key = 0;
    m_form.TriggerHB();
}

// A character key while a password field has the focus: its name in the
// journal would tell what is typed there.
bool Tastenbehandlung::geheimeTaste(int vk) const
{
    // With no focused object, or one of another type, the cast gives null and the key is logged.
    // The test uses the virtual key, so a digit that a layer turned into a function key is still
    // kept out.
    const auto *feld = dynamic_cast<const teinausobj *>(FokusObjekt);
    return feld && feld->PasswortFeld && Tastentabellen::zifferntaste(vk).has_value();
}

bool Tastenbehandlung::historieOderMeldungen() const
{
    // isHidden() reads the panel's own flag and, unlike isVisible(), does not depend on whether
    // the form is on screen.
    const ListenPanels &panels = *m_form.panels();
    return !panels.HistoryPanel->isHidden() || !panels.MeldungsPanel->isHidden();
}

// True for the Setup key, whose bit is cleared again at the end.
bool Tastenbehandlung::sondertaste(int vk, QString &name, uint16_t &code, Gedrueckt &gedrueckt)
{
    const auto s = Tastentabellen::sondertaste(vk);
    if (!s)
        return false;
    // The history and message panels keep the arrow keys from the PLC: no bit, no name for the
    // journal, and the code stays the plain virtual key. The range test needs the four arrow codes
    // to be consecutive.
    if (vk >= VkLeft && vk <= VkDown && historieOderMeldungen())
        return false;
    name = QString::fromLatin1(s->name);
    code = s->code;
    switch (vk) {
    case VkShift:
        m_shift = true;
        break;
    case VkControl:
        m_ctrl = true;
        break;
    case VkMenu:
        m_alt = true;
        break;
    case VkPause:
    case VkScroll:
        // Uses bitSetzen() rather than setzen(), because FormKeyDown() clears this bit at its end.
        // It is already set while setupTaste() blocks in the dialog.
        bitSetzen(s->bit, true);
        setupTaste();
        return true;
    case VkPrint:
    case VkInfo:
        m_form.panels()->ShowAlarmPanel();
        break;
    default:
        break;
    }
    if (s->bit.wort != 0)
        setzen(s->bit, gedrueckt);
    return false;
}

void Tastenbehandlung::setupTaste()
{
    m_form.DialogOffen = true;
    // Clears the flag on every way out, exceptions included; if it stayed set, FormKeyDown() would
    // ignore all further keys.
    const auto zu = qScopeGuard([this] { m_form.DialogOffen = false; });
    const tUserList &benutzer = *m_form.projekt()->Benutzer;
    if (benutzer.OhneBenutzer()) {
        TEinstellungForm *menue = TEinstellungForm::instance();
        if (!menue)
            menue = new TEinstellungForm(m_form.dialogKontext());
        menue->exec();
        m_form.FrontPanelNeu();
    } else if (benutzer.Count() == 0) {
        // User files that could not be used: nobody can log on.
        Laufzeitfunktionen::verweigern(m_form.dialogKontext());
    } else {
        EigenerDialog<TLogon>(m_form.dialogKontext())->exec();
    }
}

void Tastenbehandlung::zifferntaste(int vk, QString &name, uint16_t &code, Gedrueckt &gedrueckt)
{
    // The plus key has no table entry. Without code 0 its raw virtual key would be handed to the
    // focused object as if it were a key code.
    if (vk == VkAdd) {
        code = 0;
        return;
    }
    const auto z = Tastentabellen::zifferntaste(vk);
    if (!z)
        return;
    name = QString::fromLatin1(z->name);
    code = z->code;
    if (m_form.projekt()->tranfernumtasten)
        setzen({2, z->bit}, gedrueckt);
    // The layer table has no entry for Ebene::Keine, hence the minus one. Without a layer the key
    // keeps its base code, 310 for "7".
    if (ebene() != Ebene::Keine)
        code = z->ebenen[size_t(ebene()) - 1];
}

int Tastenbehandlung::funktionstaste(uint16_t &code, QString &name, Gedrueckt &gedrueckt)
{
    const auto f = Tastentabellen::funktionstaste(code, ebene());
    if (!f)
        return 0;
    setzen(f->bit, gedrueckt);
    name = f->name;
    // A table code of 0 keeps the code as it came: F1 becomes 330, while S1 stays 65.
    if (f->code != 0)
        code = f->code;
    return f->softkey;
}

void Tastenbehandlung::listenpanelEntf(uint16_t &code)
{
    const ListenPanels &panels = *m_form.panels();
    if (!panels.Alarmpanel->isHidden())
        m_loeschung.alarmeQuittieren();
    else if (!panels.HistoryPanel->isHidden())
        m_loeschung.historieLoeschen();
    else if (!panels.MeldungsPanel->isHidden())
        m_loeschung.meldungenLoeschen();
    else
        return;
    // Marks Delete as used up, so the list panel step that follows does not act on it a second
    // time. With no panel shown the code is left untouched.
    code = 0;
}

void Tastenbehandlung::listenpanelTaste(uint16_t code)
{
    ListenPanels &panels = *m_form.panels();
    int &zustand = m_form.zyklus()->PanelZustand;
    // The alarm list is the one panel that receives the code; for the other two just PanelZustand
    // is brought in line with what is shown.
    if (!panels.Alarmpanel->isHidden()) {
        panels.AlarmHandle(code);
        zustand = ListenPanels::Alarme;
    } else if (!panels.HistoryPanel->isHidden()) {
        zustand = ListenPanels::Historie;
    } else if (!panels.MeldungsPanel->isHidden()) {
        zustand = ListenPanels::Meldungen;
    }
}

const Ttaste *Tastenbehandlung::softkeyTaste(int softkey) const
{
    const tBildItem *bild = m_form.zyklus()->aktuellesBild();
    // Soft keys count from 1 and index FuSTasten directly, so entry 0 is not reachable. A picture
    // with fewer entries gives null, as does having no picture.
    if (!bild || softkey <= 0 || size_t(softkey) >= bild->FuSTasten.size())
        return nullptr;
    return &bild->FuSTasten[size_t(softkey)];
}

void Tastenbehandlung::softkeyDruck(int softkey)
{
    const Ttaste *taste = softkeyTaste(softkey);
    if (!taste || taste->FunkCode == 0 || m_form.zyklus()->PanelZustand != 0 || !SoftkeyFreigabe(*taste) ||
        m_form.keydownstate)
        return;
    // Set before the function runs, since that may take long or open a dialog. Until a release
    // clears it, no second soft key starts.
    m_form.keydownstate = true;
    // The function may change the picture: it works on a copy.
    const Ttaste kopie = *taste;
    m_funktionen.ausfuehren(kopie);
}

void Tastenbehandlung::fokusTaste(uint16_t code)
{
    if (!FokusObjekt)
        return;
    if (code == CodeHoch || code == CodeRunter) {
        // An object with bin_active() keeps the focus. The arrow is dropped in that case rather
        // than passed to edit().
        if (!FokusObjekt->bin_active())
            m_form.fokusBewegen(code == CodeHoch ? -1 : 1);
        return;
    }
    // FormKeyPress() delivers the characters in this mode; passing them here too would enter them
    // twice.
    if (Settings.KeyboardEmulation && !emulierterCode(code))
        return;
    FokusObjekt->edit(code);
}

void Tastenbehandlung::codeWeitergeben(uint16_t code)
{
    if (m_form.listenpanelSichtbar())
        listenpanelTaste(code);
    else
        fokusTaste(code);
}

void Tastenbehandlung::tasteWiederholt(uint16_t &Key)
{
    m_form.projekt()->Benutzer->TriggerLogoutTicker();
    const int vk = Key;
    Key = 0;
    // A key a dialog released stays released until it is pressed anew.
    const auto gedrueckt = m_gedrueckt.find(vk);
    // A key pressed while HBAn was off or a dialog was open left no entry in m_gedrueckt, so its
    // repeats do nothing either.
    if (m_form.HBAn && !m_form.DialogOffen && gedrueckt != m_gedrueckt.end() && !m_vomDialogGeloest.count(vk)) {
        if (const uint16_t code = gedrueckt->second.code; code != 0)
            codeWeitergeben(code);
    }
    m_form.TriggerHB();
}

// ---------------------------------------------------------------- key up and key press

void Tastenbehandlung::FormKeyUp(uint16_t &Key, Qt::KeyboardModifiers Shift)
{
    const int vk = Key;
    Key = 0;
    // Its release came after a dialog had released it already.
    if (m_vomDialogGeloest.erase(vk) != 0)
        return;
    ebenenSetzen(Shift);
    loslassen(vk, true);
}

void Tastenbehandlung::loslassen(int vk, bool echt)
{
    // The release of any key frees the soft keys again, not just that of the key that started a
    // function.
    m_form.keydownstate = false;
    m_gemerkt = worte();
    // Taken from the tables, so the bits also fall when no press was recorded. Clearing a bit that
    // is not set does no harm.
    for (const Tastenbit &bit : loslassbits(vk))
        bitSetzen(bit, false);
    int softkey = 0;
    if (const auto f = Tastentabellen::funktionstaste(vk, ebene()))
        softkey = f->softkey;
    // What the key set on its press, through the digit layers too.
    if (const auto gemerkt = m_gedrueckt.find(vk); gemerkt != m_gedrueckt.end()) {
        for (const Tastenbit &bit : gemerkt->second.bits)
            bitSetzen(bit, false);
        // The recorded soft key wins over the lookup above, because the layer may have changed: F1
        // pressed in a layer may have started 13, while a lookup after the modifier has gone up
        // gives 1.
        softkey = gemerkt->second.softkey != 0 ? gemerkt->second.softkey : softkey;
        m_gedrueckt.erase(gemerkt);
    }
    bool ablehnen = false;
    if (!m_form.listenpanelSichtbar() && softkey != 0) {
        const Ttaste *taste = softkeyTaste(softkey);
        // The function's own release runs first in the && and so happens for a release made by a
        // dialog as well; `echt` just holds back the message.
        if (taste && m_form.zyklus()->PanelZustand == 0 && SoftkeyFreigabe(*taste))
            ablehnen = m_funktionen.loslassen(*taste) && echt;
    }
    worteSenden();
    // After the key words: the box waits for the operator, the link may return meanwhile.
    if (ablehnen)
        m_funktionen.ohneVerbindungMelden();
}

void Tastenbehandlung::dialogOeffnet()
{
    m_form.keydownstate = false;
    // loslassen() erases the entry, which would invalidate a running iterator. Starting again at
    // begin() is valid, and the loop ends because each pass removes one key.
    while (!m_gedrueckt.empty()) {
        const int vk = m_gedrueckt.begin()->first;
        m_vomDialogGeloest.insert(vk);
        loslassen(vk, false);
    }
    m_form.zyklus()->touchtastenLoesen();
}

void Tastenbehandlung::FormKeyPress(QChar &Key)
{
    // Without a focused object the character stays as it is and BarcodeString is not cleared.
    if (!FokusObjekt)
        return;
    if (Settings.KeyboardEmulation) {
        uint16_t zeichen = Key.unicode();
        FokusObjekt->edit(zeichen);
    }
    m_form.BarcodeString.clear();
    if (Key == QChar(u'\r'))
        Key = QChar();
}

// ---------------------------------------------------------------- front-panel buttons

int Tastenbehandlung::buttonTaste(const TNewImageButton *button) const
{
    // Without this test a null button would match a member of the lists below that is itself null.
    if (!button)
        return 0;
    constexpr int F13 = 77;
    for (size_t i = 0; i < m_form.BtnKeyF.size(); ++i) {
        // Index 0 gives VkF1 and index 12 gives 77. These numbers, and 65 and 96 below, must agree
        // with the blocks in Tastentabellen.
        if (m_form.BtnKeyF[i] == button)
            return i < 12 ? VkF1 + int(i) : F13 + int(i) - 12;
    }
    for (size_t i = 0; i < m_form.BtnKeyS.size(); ++i) {
        if (m_form.BtnKeyS[i] == button)
            return 65 + int(i);
    }
    for (size_t i = 0; i < m_form.BtnKeyNum.size(); ++i) {
        if (m_form.BtnKeyNum[i] == button)
            return 96 + int(i);
    }
    const std::pair<const TNewImageButton *, int> weitere[] = {
        {m_form.BtnKeyUp, VkUp},        {m_form.BtnKeyDown, VkDown},       {m_form.BtnKeyLeft, VkLeft},
        {m_form.BtnKeyRight, VkRight},  {m_form.BtnKeyESC, VkEscape},      {m_form.BtnKeyEnter, VkReturn},
        {m_form.BtnKeyNumDot, 110},     {m_form.BtnKeyNumMinus, 109},      {m_form.BtnKeyWindows, VkLWin},
        {m_form.BtnKeyComputer, VkPause}, {m_form.BtnKeyInfo, VkPrint},    {m_form.BtnKeyHome, VkHome},
        {m_form.BtnKeyDelete, VkDelete}, {m_form.BtnKeyMenue, VkApps},     {m_form.BtnKeyShift, VkShift},
        {m_form.BtnKeyAlt, VkMenu},     {m_form.BtnKeyControl, VkControl},
    };
    for (const auto &[b, vk] : weitere) {
        if (b == button)
            return vk;
    }
    return 0;
}

Qt::KeyboardModifiers Tastenbehandlung::GetShiftState() const
{
    Qt::KeyboardModifiers shift;
    shift.setFlag(Qt::ShiftModifier, m_form.BtnKeyShift->Down());
    shift.setFlag(Qt::ControlModifier, m_form.BtnKeyControl->Down());
    shift.setFlag(Qt::AltModifier, m_form.BtnKeyAlt->Down());
    return shift;
}

void Tastenbehandlung::BtnKeyPress(TNewImageButton *Sender)
{
    const int vk = buttonTaste(Sender);
    if (vk == 0)
        return;
    m_form.fShift = GetShiftState();
    const std::pair<TNewImageButton *, int> umschalter[] = {
        {m_form.BtnKeyShift, VkShift}, {m_form.BtnKeyAlt, VkMenu}, {m_form.BtnKeyControl, VkControl}};
    // A modifier button that is up again when its press arrives gets a key up first, which drops
    // its record and bits. The key down below follows in either case.
    for (const auto &[b, taste] : umschalter) {
        if (Sender == b && !b->Down()) {
            uint16_t key = uint16_t(taste);
            FormKeyUp(key, m_form.fShift);
        }
    }
    uint16_t key = uint16_t(vk);
    FormKeyDown(key, m_form.fShift);
}

void Tastenbehandlung::BtnKeyRelaise(TNewImageButton *Sender)
{
    const int vk = buttonTaste(Sender);
    if (vk == 0)
        return;
    // Read while the modifier buttons are still down, so the key is released in the layer it was
    // pressed in.
    m_form.fShift = GetShiftState();
    uint16_t key = uint16_t(vk);
    FormKeyUp(key, m_form.fShift);
    TNewImageButton *umschalter[] = {m_form.BtnKeyShift, m_form.BtnKeyAlt, m_form.BtnKeyControl};
    if (std::find(std::begin(umschalter), std::end(umschalter), Sender) != std::end(umschalter))
        return;
    // A modifier button acts on the next key only.
    for (TNewImageButton *b : umschalter)
        b->setDown(false);
    // Read again after the buttons went up; with the old state the key ups below would leave the
    // layer flags set.
    m_form.fShift = GetShiftState();
    for (int taste : {VkShift, VkMenu, VkControl}) {
        // A fresh variable for each call, because FormKeyUp() sets its argument to 0.
        uint16_t k = uint16_t(taste);
        FormKeyUp(k, m_form.fShift);
    }
}

// ---------------------------------------------------------------- keyboard hook

void Tastenbehandlung::panelWeiter()
{
    ListenPanels &panels = *m_form.panels();
    // Cycles alarms, history, messages and back to alarms; the default also covers the case that
    // no panel is shown.
    switch (m_form.zyklus()->PanelZustand) {
    case ListenPanels::Alarme:
        panels.ShowHistoryPanel();
        break;
    case ListenPanels::Historie:
        panels.ShowMeldungPanel();
        break;
    default:
        panels.ShowAlarmPanel();
        break;
    }
}

bool Tastenbehandlung::haken(const QKeyEvent &event)
{
    const bool loslassen = event.type() == QEvent::KeyRelease;
    // A repeat's release that Qt did not flag is no release either.
    const bool echt = m_form.wiederholung() ? m_form.wiederholung()->echtLosgelassen(event)
                                            : loslassen && !event.isAutoRepeat();
    const int vk = virtuelleTaste(event);
    bool schlucken = false;
    // Acts on the release, so holding the key steps one panel and not several.
    if (echt && vk == VkSnapshot) {
        if (m_form.DialogOffen)
            SyntheticKeys::click(Qt::Key_Tab);
        else
            panelWeiter();
        schlucken = true;
    } else if (echt && vk == VkEscape) {
        m_form.panels()->ShowNormalPicture();
    }
    // A key that finds the screen off only switches it on: its press and
    // release go no further.
    if (!loslassen && !m_form.HBAn)
        m_weckTasten.insert(event.key());
    // Covers the repeats of a waking key as well, since it stays in the set until its real
    // release.
    if (m_weckTasten.count(event.key())) {
        schlucken = true;
        if (echt)
            m_weckTasten.erase(event.key());
    }
    m_form.TriggerHB();
    Hauptzyklus &zyklus = *m_form.zyklus();
    // Reports picture 0 while a list panel is shown, otherwise the current picture number.
    zyklus.PLCBildIst = uint16_t(zyklus.PanelZustand != 0 ? 0 : zyklus.AktBildNummer);
    return schlucken;
}

} // namespace qvx::rt
