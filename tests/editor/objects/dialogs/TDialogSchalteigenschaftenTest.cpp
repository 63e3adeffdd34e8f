/*
 * Drives the dialog that edits a switching rule and checks what it shows and what it writes back.
 * The rule travels through SchaltArt, SchaltGrenzwert and SchaltVarIdx, so a case sets these three
 * first, then builds the dialog, calls FormShow, changes some controls and calls ok(). The same
 * three names are read again afterwards. The last two tests run the dialog modally, one directly
 * and one through the command that edits a whole group.
 */
#include "TDialogSchalteigenschaften.h"
#include "VariablenDialogTest.h"

#include "tBild.h"
#include "tObjektGrafikGruppe.h"
#include "tObjektLinie.h"

#include "MsgInfo.h"
#include "tVariable.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The dialog's constructor gets only a parent and the variable list, so the rule has to be in
// place before the dialog is built. The values outlive a case, which is why each one calls regel()
// again.
class Sichtbarkeit : public VariablenDialogTest {
protected:
    void regel(uint16_t art, double wert, uint16_t idx)
    {
        SchaltArt = art;
        SchaltGrenzwert = wert;
        SchaltVarIdx = idx;
    }
};

// Which of the rule's controls are shown, as letters: V variable, B bit, W value.
QString sichtbar(const TDialogSchalteigenschaften &d)
{
    // isHidden() asks whether a widget was hidden explicitly. isVisible() would be false for all
    // of them here, because these dialogs are never shown. A letter needs both controls of its
    // pair, so a pair that is only half shown counts as missing.
    QString s;
    if (!d.Varibox->isHidden() && !d.Label1->isHidden())
        s += u'V';
    if (!d.Bitmaske->isHidden() && !d.BPruefung->isHidden())
        s += u'B';
    if (!d.WPruefung->isHidden() && !d.Edit1->isHidden())
        s += u'W';
    return s;
}

} // namespace

TEST_F(Sichtbarkeit, OpensWithTheRuleAndOkWithoutChangesKeepsItExactly)
{
    struct Fall {
        const char *name;
        uint16_t art;
        double wert;
        uint16_t idx;
        int aktion, var, bit, bpruef, wpruef;
        const char *edit;
        const char *zeigt;
    };
    // Kinds 1 to 6 compare a value and sit at WPruefung index kind - 1, except that 6 shows the
    // entry of 3. Kinds 7 and 8 test a bit and sit at BPruefung index 0 and 1. Variables 4, 9 and
    // 12 are entries 0, 1 and 2, and an unknown index such as 77 gives -1. A limit of 40 is 32 + 8
    // and shows its highest bit, 5. Halves go to the even neighbour: 12.5 shows "12", 13.5 shows
    // "14".
    const Fall faelle[] = {
        {"none", 0, 0, 4, 0, 0, 0, 1, 2, "0", ""},
        {"bitLimitZero", 8, 0, 9, 1, 1, 0, 1, 2, "0", "VB"},
        {"bitFortyShowsBitFive", 7, 40, 12, 1, 2, 5, 0, 2, "0", "VB"},
        {"valueHalfDown", 3, 12.5, 4, 2, 0, 0, 1, 2, "12", "VW"},
        {"valueHalfUp", 1, 13.5, 4, 2, 0, 0, 1, 0, "14", "VW"},
        {"unequalShowsEquals", 6, 7, 9, 2, 1, 0, 1, 2, "7", "VW"},
        {"unknownVariable", 5, 3, 77, 2, -1, 0, 1, 4, "3", "VW"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        regel(fall.art, fall.wert, fall.idx);
        TDialogSchalteigenschaften d(nullptr, &m_variablen);
        d.FormShow();
        EXPECT_EQ(d.windowTitle(), "Sichtbarkeit");
        EXPECT_EQ(d.Aktion->currentIndex(), fall.aktion);
        EXPECT_EQ(d.Varibox->count(), 3);
        EXPECT_EQ(d.Varibox->currentIndex(), fall.var);
        EXPECT_EQ(d.Bitmaske->currentIndex(), fall.bit);
        EXPECT_EQ(d.BPruefung->currentIndex(), fall.bpruef);
        EXPECT_EQ(d.WPruefung->currentIndex(), fall.wpruef);
        EXPECT_EQ(d.Edit1->text(), fall.edit);
        EXPECT_EQ(sichtbar(d), fall.zeigt);
        d.ok();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        // The controls show less than the rule holds: 12.5 appears as "12", 40 as bit 5, kind 6 as
        // kind 3 and variable 77 as no entry. Writing the controls back unconditionally would
        // alter all of these, so an untouched control must leave its part of the rule alone.
        EXPECT_EQ(SchaltArt, fall.art);
        EXPECT_EQ(SchaltGrenzwert, fall.wert);
        EXPECT_EQ(SchaltVarIdx, fall.idx);
    }
}

TEST_F(Sichtbarkeit, OkWritesWhatTheUserChose)
{
    struct Fall {
        const char *name;
        uint16_t art;
        double wert;
        std::function<void(TDialogSchalteigenschaften &)> waehlen;
        uint16_t artDanach;
        double wertDanach;
        uint16_t idxDanach;
    };
    // Bit 15 gives the limit 1 << 15 = 32768. Changing only the variable keeps kind 6 and 12.5,
    // although the controls show them as equals and "12". The third entry is the second "Pegel",
    // and since the choice is resolved by name it ends at index 4, not 12. Choosing no rule clears
    // kind and limit but keeps the variable. A limit of 32 is bit 5 and turns into the value 32
    // when the action changes, with comparison 3 as the preset.
    const Fall faelle[] = {
        {"noneKeepsTheVariable", 3, 5, [](auto &d) { d.Aktion->setCurrentIndex(0); }, 0, 0, 9},
        {"bitFromValue", 3, 5,
         [](auto &d) {
             d.Aktion->setCurrentIndex(1);
             d.Bitmaske->setCurrentIndex(15);
             d.BPruefung->setCurrentIndex(0);
         },
         7, 32768, 9},
        {"unequalToGreater", 6, 5, [](auto &d) { d.WPruefung->setCurrentIndex(4); }, 5, 5, 9},
        {"newLimit", 3, 12.5, [](auto &d) { d.Edit1->setText(" -20 "); }, 3, -20, 9},
        {"otherVariableOnly", 6, 12.5, [](auto &d) { d.Varibox->setCurrentIndex(0); }, 6, 12.5, 4},
        {"duplicateNameTakesTheFirst", 6, 12.5, [](auto &d) { d.Varibox->setCurrentIndex(2); }, 6, 12.5, 4},
        {"bitToValueShowsThePowerOfTwo", 8, 32,
         [](auto &d) {
             d.Aktion->setCurrentIndex(2);
             EXPECT_EQ(d.Edit1->text(), "32");
         },
         3, 32, 9},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        regel(fall.art, fall.wert, 9);
        TDialogSchalteigenschaften d(nullptr, &m_variablen);
        d.FormShow();
        fall.waehlen(d);
        d.ok();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        EXPECT_EQ(SchaltArt, fall.artDanach);
        EXPECT_EQ(SchaltGrenzwert, fall.wertDanach);
        EXPECT_EQ(SchaltVarIdx, fall.idxDanach);
    }
    // The messages gather over the whole loop, so one check at the end covers every case.
    EXPECT_TRUE(m_meldungen.isEmpty());
}

TEST_F(Sichtbarkeit, ACompareValueThatIsNoWholeNumberIsRefused)
{
    // The last input is a whole number but exceeds the 32-bit range, which ends at 2147483647.
    // "1.5" is refused as typed text even though a stored limit may have a fraction.
    for (const char *eingabe : {"abc", "1.5", "", "99999999999"}) {
        SCOPED_TRACE(eingabe);
        // The fixture lives through the whole loop. Without this the second case would count two
        // messages.
        m_meldungen.clear();
        regel(3, 5, 9);
        TDialogSchalteigenschaften d(nullptr, &m_variablen);
        d.FormShow();
        d.Edit1->setText(QString::fromUtf8(eingabe));
        d.ok();
        // A QDialog that has not finished has the result 0, which equals Rejected. The check can
        // therefore tell only that the input was not accepted, not that the dialog was closed.
        EXPECT_NE(d.result(), QDialog::Accepted);
        EXPECT_EQ(m_meldungen.size(), 1);
        EXPECT_EQ(SchaltArt, 3);
        EXPECT_EQ(SchaltGrenzwert, 5);
    }
}

TEST_F(Sichtbarkeit, EnterAcceptsEscapeAndCancelLeaveTheRule)
{
    struct Fall { const char *name; std::function<void(TDialogSchalteigenschaften &)> tun; int ergebnis; };
    const Fall faelle[] = {
        {"escape", [](auto &d) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected},
        {"cancelButton", [](auto &d) { QTest::mouseClick(d.abbruchKnopf(), Qt::LeftButton); }, QDialog::Rejected},
        {"enter", [](auto &d) { QTest::keyClick(&d, Qt::Key_Return); }, QDialog::Accepted},
        {"okButton", [](auto &d) { QTest::mouseClick(d.okKnopf(), Qt::LeftButton); }, QDialog::Accepted},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        regel(6, 12.5, 9);
        TDialogSchalteigenschaften d(nullptr, &m_variablen);
        // exec() blocks, so the user's actions are queued first and run once its event loop
        // starts. Setting the action to none before the key or click makes acceptance visible: the
        // rule 6 / 12.5 becomes 0 / 0 only when it is accepted.
        QTimer::singleShot(0, &d, [&] {
            d.Aktion->setCurrentIndex(0);
            fall.tun(d);
        });
        EXPECT_EQ(d.exec(), fall.ergebnis);
        EXPECT_EQ(d.okKnopf()->objectName(), "AdvToolBarButton1");
        EXPECT_EQ(d.abbruchKnopf()->objectName(), "AdvToolBarButton2");
        const bool ok = fall.ergebnis == QDialog::Accepted;
        EXPECT_EQ(SchaltArt, ok ? 0 : 6);
        EXPECT_EQ(SchaltGrenzwert, ok ? 0 : 12.5);
        EXPECT_EQ(SchaltVarIdx, 9);
    }
}

TEST_F(Sichtbarkeit, TheCommandWritesTheRuleIntoEveryMemberOfAGroupAfterAnUndoSnapshot)
{
    tBild bild;
    auto g = std::make_unique<tObjektGrafikGruppe>();
    auto l = std::make_unique<tObjektLinie>();
    l->punkt = {tpunkt{0, 0}, tpunkt{10, 0}};
    g->appendobj(std::move(l));
    // The reference stays valid after the move below, since only the unique_ptr changes hands and
    // the group keeps its address.
    tObjektGrafikGruppe &gruppe = *g;
    bild.bildobjekte.push_back(std::move(g));
    // Cancelling comes first because both rounds use the same group and picture. The other way
    // round, the accepted rule and its undo step would already be there when the cancelled round
    // expects zeros.
    for (bool annehmen : {false, true}) {
        SCOPED_TRACE(annehmen);
        // The command creates its dialog itself, so the callback has to find it as the active
        // modal widget.
        QTimer::singleShot(0, [annehmen] {
            auto *d = qobject_cast<TDialogSchalteigenschaften *>(QApplication::activeModalWidget());
            ASSERT_TRUE(d);
            d->Aktion->setCurrentIndex(1);
            // Bit 3 gives the limit 1 << 3 = 8. The kind is 8 as well, but for another reason: the
            // bit test is preset to its second entry, which stands for kind 8.
            d->Bitmaske->setCurrentIndex(3);
            annehmen ? d->ok() : d->reject();
        });
        EXPECT_EQ(sichtbarkeit_bearbeiten(nullptr, gruppe, &bild), annehmen);
        EXPECT_EQ(bild.GetUndoCount(), annehmen ? 1 : 0);
        EXPECT_EQ(gruppe.Items[0]->SW_Art, annehmen ? 8 : 0);
        EXPECT_EQ(gruppe.Items[0]->SW_Grenzwert, annehmen ? 8 : 0);
    }
}
