/*
 * Covers the dialog for the number and text of an operating message. The message comes in through
 * the global AktMeldung, while the list passed in, or else that of the current project, tells
 * which numbers are taken. Edits stay in the widgets until ok has checked the number; only then is
 * AktMeldung written. A refusal records one message and leaves the dialog open, so a test can
 * correct the number and go on.
 */
#include "TDialogMeldung.h"

#include "Arbeitsplatz.h"
#include "tProjekt.h"

#include <QLineEdit>
#include <QToolButton>

namespace {

class MeldungDialogTest : public Arbeitsplatz {
protected:
    MeldungDialogTest()
    {
        // The gap between 1 and 5 makes 2 the lowest free number, which later tests rely on.
        for (uint16_t n : {1, 5}) {
            m_liste.push_back(std::make_unique<tMeldung>(QStringLiteral("Meldung %1").arg(n)));
            m_liste.back()->MeldeNummer = n;
        }
        AktMeldung = m_liste[1].get();
    }
    // The message belongs to m_liste, which is destroyed after this body, so the global pointer is
    // cleared first.
    ~MeldungDialogTest() override { AktMeldung = nullptr; }

    tMeldungen m_liste;
};

TEST_F(MeldungDialogTest, ShowsTheMessageAndWritesBackOnlyOnOK)
{
    TDialogMeldung d(nullptr, &m_liste);
    d.show();
    EXPECT_EQ(d.windowTitle(), "Beriebsmeldung");
    EXPECT_EQ(d.Edit2->text(), "5");
    EXPECT_EQ(d.Edit1->text(), "Meldung 5");
    d.Edit2->setText(QStringLiteral("6"));
    d.Edit1->setText(QStringLiteral("neu; \"x\""));
    // ToolButton7 cancels and ToolButton6 further below accepts, as the results show.
    d.findChild<QToolButton *>(QStringLiteral("ToolButton7"))->click();
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_EQ(AktMeldung->MeldeNummer, 5);
    EXPECT_EQ(AktMeldung->MeldeText, "Meldung 5");

    TDialogMeldung d2(nullptr, &m_liste);
    d2.show();
    // The highest number allowed. The semicolon and the quotes in the text must be stored as
    // typed.
    d2.Edit2->setText(QStringLiteral("65535"));
    d2.Edit1->setText(QStringLiteral("neu; \"x\""));
    d2.findChild<QToolButton *>(QStringLiteral("ToolButton6"))->click();
    EXPECT_EQ(d2.result(), QDialog::Accepted);
    EXPECT_EQ(AktMeldung->MeldeNummer, 65535);
    EXPECT_EQ(AktMeldung->MeldeText, "neu; \"x\"");
    EXPECT_TRUE(m_meldungen.isEmpty());
}

TEST_F(MeldungDialogTest, RefusesNumbersOutsideTheRangeAndNumbersOfOtherMessages)
{
    struct Fall {
        const char *eingabe;
        const char *meldung;
    };
    // Both ends of the range are crossed, an empty field counts as no valid number, and 1 is valid
    // but held by the other message.
    const Fall faelle[] = {
        {"70000", "Meldenummer ungültig! Möglich ist eine Nummer von 1 bis 65535."},
        {"0", "Meldenummer ungültig! Möglich ist eine Nummer von 1 bis 65535."},
        {"", "Meldenummer ungültig! Möglich ist eine Nummer von 1 bis 65535."},
        {"1", "Meldenummer bereits vergeben! Bitte eine andere Nummer eingeben."},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.eingabe);
        // The recorder only appends, so without this the next case would see the messages of the
        // one before.
        m_meldungen.clear();
        TDialogMeldung d(nullptr, &m_liste);
        d.show();
        d.Edit2->setText(QString::fromUtf8(fall.eingabe));
        d.ok();
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(m_meldungen, QStringList{QString::fromUtf8(fall.meldung)});
        EXPECT_EQ(AktMeldung->MeldeNummer, 5);
    }
}

TEST_F(MeldungDialogTest, KeepingItsOwnNumberIsAcceptedAndEnterAccepts)
{
    TDialogMeldung d(nullptr, &m_liste);
    d.show();
    d.activateWindow();
    d.Edit1->setFocus();
    d.Edit1->setText(QStringLiteral("anders"));
    // The number is still 5. It stands in the list, but on the very message being edited, so it is
    // no clash.
    d.ok();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(AktMeldung->MeldeText, "anders");

    tMeldung neu(QStringLiteral("neu"));
    // 1 and 5 are taken, which gives 2. The new message is not in the list itself, so its number
    // is checked against both entries.
    neu.MeldeNummer = GetFreeMeldeNummer(m_liste);
    AktMeldung = &neu;
    TDialogMeldung d2(nullptr, &m_liste);
    d2.show();
    EXPECT_EQ(d2.Edit2->text(), "2");
    d2.ok();
    EXPECT_EQ(d2.result(), QDialog::Accepted);
}

TEST_F(MeldungDialogTest, WithoutAListTheMessagesOfTheProjectInWorkCount)
{
    tProjekt projekt;
    // Leaves m_liste empty, so a refusal of 5 proves that the dialog looked at the project.
    projekt.meldungen = std::move(m_liste);
    const ProjektBezug bezug(&projekt);
    tMeldung neu(QStringLiteral("neu"));
    AktMeldung = &neu;
    TDialogMeldung d;
    d.show();
    d.Edit2->setText(QStringLiteral("5"));
    d.ok();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(m_meldungen, QStringList{"Meldenummer bereits vergeben! Bitte eine andere Nummer eingeben."});
    // The same dialog goes on after the refusal: the free number 2 replaces the 5 and is accepted.
    d.Edit2->setText(QString::number(projekt.GetFreeMeldeNummer()));
    d.ok();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(neu.MeldeNummer, 2);
}

} // namespace
