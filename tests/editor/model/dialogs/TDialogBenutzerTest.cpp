/*
 * Checks the rules the user dialog applies before it accepts an entry: matching passwords, a
 * unique name and number, a remaining administrator and a sensible log-off time. The fixture keeps
 * a list with the administrator Meister and the plain user Bediener, and the dialogs look for
 * clashes in that list or, if given none, in the users of the current project. A test fills the
 * widgets and calls ok; a refusal shows as a recorded message and a dialog that stays open.
 * Accepted values land in fields of the dialog first and reach a user through inBenutzer.
 */
#include "TDialogBenutzer.h"

#include "Arbeitsplatz.h"
#include "tProjekt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace {

// The semicolon and the quote have to pass through the dialog unchanged. The text is also
// distinctive enough to be searched for in messages, title and tooltip.
const QString Geheim = QStringLiteral("Str3ng;Geheim\"");

class BenutzerDialogTest : public Arbeitsplatz {
protected:
    BenutzerDialogTest()
    {
        anlegen(QStringLiteral("Meister"), 1, true);
        anlegen(QStringLiteral("Bediener"), 2, false);
    }

    // Appends a user to m_liste. They all share the password Geheim, so one search finds a leak of
    // any of them.
    void anlegen(const QString &name, uint16_t kennung, bool admin)
    {
        m_liste.push_back(std::make_unique<tBenutzer>(name));
        m_liste.back()->Kennung = kennung;
        m_liste.back()->Admin = admin;
        m_liste.back()->Passwort = Geheim;
    }

    // A dialog on an existing user (or a new one for nullptr), shown.
    std::unique_ptr<TDialogBenutzer> dialog(const tBenutzer *b)
    {
        auto d = std::make_unique<TDialogBenutzer>(nullptr, &m_liste);
        if (b)
            d->vonBenutzer(*b);
        else
            d->vonBenutzer(tBenutzer(QStringLiteral("neuer Benutzer")));
        // vonBenutzer only fills the fields; this call says which user of the list is being
        // edited, so that his own name and number do not count as taken. A null pointer means a
        // new user, for whom every entry of the list counts.
        d->fuerBenutzer(b);
        d->show();
        return d;
    }

    tBenutzerListe m_liste;
};

TEST_F(BenutzerDialogTest, ThePasswordIsMaskedAndNeverShownInAMessage)
{
    auto d = dialog(m_liste[1].get());
    EXPECT_EQ(d->Edit1->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d->Edit3->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d->Edit2->text(), "Bediener");
    // Edit3 is the repetition of the password. The first ok fails on the mismatch; once the
    // repetition is put right, the second fails on the name Meister, which gives two different
    // messages to search.
    d->Edit3->setText(QStringLiteral("anders"));
    d->ok();
    d->Edit3->setText(Geheim);
    d->Edit2->setText(QStringLiteral("Meister"));
    d->ok();
    ASSERT_EQ(m_meldungen.size(), 2);
    EXPECT_EQ(m_meldungen[0], "Passworte sind nicht gleich ! Bitte wiederholen");
    for (const QString &m : m_meldungen)
        EXPECT_FALSE(m.contains(Geheim)) << m.toStdString();
    EXPECT_FALSE(d->windowTitle().contains(Geheim));
    EXPECT_FALSE(d->toolTip().contains(Geheim));
}

TEST_F(BenutzerDialogTest, NamesAndNumbersOfOtherUsersAreRefused)
{
    struct Fall {
        const char *name;
        int benutzer;  // -1: a new user
        QString eingabeName;
        QString eingabeKennung;
        QString meldung;
    };
    const QString eBenutzer = QStringLiteral("Benutzername bereits vorhanden, Benutzername muß eindeutig sein und kann "
                                             "nur einmal vergeben werden ! Bitte korrigieren");
    const QString eKennung = QStringLiteral("Benutzerkennung ist bereits vergeben ! Bitte Benutzerkennung ändern");
    // An empty meldung means the entry is accepted. Names are compared by case, so meister may
    // stand beside Meister. 70000 has to be refused as a number, because cut to 16 bits it would
    // turn into 4464.
    const Fall faelle[] = {
        {"own_name_and_number", 1, QStringLiteral("Bediener"), QStringLiteral("2"), QString()},
        {"name_of_another", 1, QStringLiteral("Meister"), QStringLiteral("2"), eBenutzer},
        {"number_of_another", 1, QStringLiteral("Bediener"), QStringLiteral("1"), eKennung},
        {"new_with_existing_name", -1, QStringLiteral("Bediener"), QStringLiteral("9"), eBenutzer},
        {"new_with_existing_number", -1, QStringLiteral("Neu"), QStringLiteral("2"), eKennung},
        {"names_differ_in_case", -1, QStringLiteral("meister"), QStringLiteral("9"), QString()},
        {"number_beyond_16_bits", 1, QStringLiteral("Bediener"), QStringLiteral("70000"),
         QStringLiteral("Die Benutzernummer muss eine Zahl von 0 bis 65535 sein ! Bitte korrigieren")},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        m_meldungen.clear();
        // -1 has to be sorted out before the cast, since as size_t it would index far outside the
        // list.
        auto d = dialog(fall.benutzer < 0 ? nullptr : m_liste[size_t(fall.benutzer)].get());
        d->Edit2->setText(fall.eingabeName);
        d->AdvEdit1->setText(fall.eingabeKennung);
        // A time above 0 keeps the check of the log-off minutes from being the reason for a
        // refusal.
        d->AdvEdit3->setText(QStringLiteral("5"));
        d->ok();
        if (fall.meldung.isEmpty()) {
            EXPECT_EQ(d->result(), QDialog::Accepted);
            EXPECT_TRUE(m_meldungen.isEmpty());
            EXPECT_EQ(d->Benutzername, fall.eingabeName);
        } else {
            EXPECT_TRUE(d->isVisible());
            EXPECT_EQ(m_meldungen, QStringList{fall.meldung});
        }
    }
}

TEST_F(BenutzerDialogTest, WithoutAListTheUsersOfTheProjectInWorkCount)
{
    tProjekt projekt;
    // The move empties m_liste, so the project is the only place where Bediener can still be
    // found.
    projekt.Benutzer = std::move(m_liste);
    // Makes the project the current one for this scope. It is declared after projekt and so goes
    // away before it.
    const ProjektBezug bezug(&projekt);
    TDialogBenutzer d;
    d.vonBenutzer(tBenutzer(QStringLiteral("neuer Benutzer")));
    d.fuerBenutzer(nullptr);
    d.show();
    EXPECT_TRUE(d.AdvOfficeCheckBox2->isEnabled());  // the project's administrator counts
    d.Edit2->setText(QStringLiteral("Bediener"));
    d.AdvEdit1->setText(QStringLiteral("9"));
    d.AdvEdit3->setText(QStringLiteral("5"));
    d.ok();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(m_meldungen, QStringList{"Benutzername bereits vorhanden, Benutzername muß eindeutig sein und kann nur "
                                       "einmal vergeben werden ! Bitte korrigieren"});
}

TEST_F(BenutzerDialogTest, TheLastAdministratorKeepsTheRight)
{
    // Meister is the only administrator, so his box is ticked and locked; unticking it would leave
    // nobody with the right.
    auto d = dialog(m_liste[0].get());
    EXPECT_TRUE(d->LastAdmin);
    EXPECT_TRUE(d->AdvOfficeCheckBox2->isChecked());
    EXPECT_FALSE(d->AdvOfficeCheckBox2->isEnabled());
    auto bediener = dialog(m_liste[1].get());
    EXPECT_FALSE(bediener->LastAdmin);
    EXPECT_TRUE(bediener->AdvOfficeCheckBox2->isEnabled());
    // With no users left, the new one is the first and has to become administrator, so his box
    // starts out ticked.
    m_liste.clear();
    auto erster = dialog(nullptr);
    EXPECT_TRUE(erster->LastAdmin);
    EXPECT_TRUE(erster->AdvOfficeCheckBox2->isChecked());
}

TEST_F(BenutzerDialogTest, AutomaticLogOffNeedsMinutes)
{
    auto d = dialog(m_liste[1].get());
    d->AdvOfficeCheckBox1->setChecked(true);
    EXPECT_TRUE(d->AdvEdit3->isEnabled());
    // Zero minutes are refused only while automatic log-off is switched on. With the box cleared
    // below, the same 0 is accepted and stored in Dauer.
    d->AdvEdit3->setText(QStringLiteral("0"));
    d->ok();
    EXPECT_EQ(m_meldungen,
              QStringList{"Zeit für automatisches Ausloggen muss größer 0 Minuten sein ! Bitte korrigieren"});
    d->AdvOfficeCheckBox1->setChecked(false);
    EXPECT_FALSE(d->AdvEdit3->isEnabled());
    // The index in the box is the level itself, so entry 15 comes back as Ebene 15.
    d->AdvComboBox1->setCurrentIndex(15);
    d->ok();
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_FALSE(d->AutoLogout);
    EXPECT_EQ(d->Ebene, 15);
    EXPECT_EQ(d->Dauer, 0);
    // A fresh user, so the values checked below can only have come from the dialog. The password
    // arrives intact although its fields were not touched.
    tBenutzer b{QString()};
    d->inBenutzer(b);
    EXPECT_EQ(b.Benutzername, "Bediener");
    EXPECT_EQ(b.Passwort, Geheim);
    EXPECT_EQ(b.Ebene, 15);
}

TEST_F(BenutzerDialogTest, OffersTheTwentySixLevels)
{
    auto d = dialog(m_liste[1].get());
    // Levels run from 0 to 25. The texts are compared with their blanks, including the one in
    // front of a single digit.
    ASSERT_EQ(d->AdvComboBox1->count(), 26);
    EXPECT_EQ(d->AdvComboBox1->itemText(0), " 0 - Administrator");
    EXPECT_EQ(d->AdvComboBox1->itemText(20), "20  - Arbeiter");
}

} // namespace
