/*
 * Checks the settings dialog of a picture: what it shows on opening, which numbers OK refuses, and
 * what OK, Cancel, Escape and Enter leave behind. The dialog takes no picture as an argument, so
 * the fixture must put one into the static DlgBild before a dialog is built. Entries stay in the
 * controls until OK accepts them and writes them to the picture, and where needed the start
 * picture to Kopfdaten. projektSatz() gives the saved picture as text, which lets a test prove
 * that nothing changed.
 */
#include "TDialogFarbauswahl.h"
#include "TDialogOptionenBild.h"
#include "TFarbauswahlBox.h"

#include "tBild.h"

#include "MsgInfo.h"
#include "tKopf.h"
#include "tProjekt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// A project with the pictures "Start" (2), "Anlage" (7) and the edited
// picture "Kessel" (3), which is the start picture; messages are recorded.
class DialogOptionenBildTest : public ::testing::Test {
protected:
    DialogOptionenBildTest()
    {
        m_projekt.Kopfdaten = std::make_unique<tKopf>();
        m_projekt.Kopfdaten->startbild = 3;
        const std::pair<const char *, int> bilder[] = {{"Start", 2}, {"Anlage", 7}, {"Kessel", 3}};
        for (const auto &[name, nummer] : bilder) {
            auto b = std::make_unique<tBild>();
            b->Bildname = QString::fromUtf8(name);
            b->bildnummer = uint16_t(nummer);
            // Each pass overwrites m_bild, so the last row, "Kessel", becomes the edited picture.
            // Moving the unique_ptr does not move the picture, so the raw pointer stays valid
            // while m_projekt holds it.
            m_bild = b.get();
            m_projekt.Bilder.push_back(std::move(b));
        }
        m_bild->hgfarbe = 0x00123456;
        m_bild->BildUserAccess = true;
        m_bild->BildUserLevel = 10;
        TDialogOptionenBild::DlgBild = m_bild;
        m_vorher = setMsgInfoHandler([this](uint8_t art, uint8_t, const QString &text) {
            // The type number goes in front of the text, which is why the expected messages start
            // with "1 ".
            m_meldungen << QString::number(art) + u' ' + text;
            return w_bk;
        });
    }
    ~DialogOptionenBildTest() override
    {
        // DlgBild is static and outlives the fixture, while its picture is destroyed with
        // m_projekt, so it is cleared here.
        TDialogOptionenBild::DlgBild = nullptr;
        setMsgInfoHandler(std::move(m_vorher));
    }

    QString projektSatz() const
    {
        QString satz;
        m_bild->V7SaveToProjekt([&](const QString &z) { satz += z; });
        return satz;
    }

    tProjekt m_projekt;
    // Must be declared after m_projekt: members are destroyed in reverse order, so the project is
    // still alive when m_bezug goes.
    ProjektBezug m_bezug{&m_projekt};
    tBild *m_bild = nullptr;
    QStringList m_meldungen;
    MsgInfoHandler m_vorher;
};

TEST_F(DialogOptionenBildTest, OpensWithThePicturesValuesAndItsTexts)
{
    TDialogOptionenBild d;
    EXPECT_EQ(d.windowTitle(), "Bildeinstellungen");
    EXPECT_EQ(d.bildname->text(), "Kessel");
    EXPECT_EQ(d.bildname->toolTip(), "Bildbezeichnung");
    EXPECT_EQ(d.bildnameLabel->text(), "BildName");
    EXPECT_EQ(d.Bildnummer->value(), 3);
    EXPECT_EQ(d.Bildnummer->toolTip(), "Bildnummer Refferenz zur Steuerung");
    EXPECT_TRUE(d.CheckBox1->isChecked());
    EXPECT_EQ(d.CheckBox1->text(), "Startbild");
    EXPECT_TRUE(d.CheckBox2->isChecked());
    EXPECT_TRUE(d.Edit6->isEnabled());
    // The levels run from 0 to 25 and equal the positions in the list, so level 10 selects entry
    // 10.
    ASSERT_EQ(d.Edit6->count(), 26);
    EXPECT_EQ(d.Edit6->currentIndex(), 10);
    EXPECT_EQ(d.Edit6->itemText(0), " 0 - Administrator");
    EXPECT_EQ(d.Edit6->itemText(20), "20  - Arbeiter");
    EXPECT_EQ(d.SpeedButton1->farbe(), 0x00123456u);
    EXPECT_EQ(d.SpeedButton1->itemText(TFarbauswahlBox::EigeneFarbe), "RGB-Farben");
    EXPECT_EQ(d.Hintergrundfarbe->text(), "Hintergrundfarbe");
    EXPECT_EQ(d.SpeedButton1->toolTip(), "Bildhintergrundfarbe wählen");
    EXPECT_EQ(d.AdvToolBarButton1->text(), "Überhehmen");
    EXPECT_EQ(d.AdvToolBarButton2->toolTip(), "Eingaben verwerfen");
    EXPECT_EQ(d.findChild<QSpinBox *>("Bildnummer"), d.Bildnummer);
    EXPECT_EQ(d.findChild<QComboBox *>("Edit6"), d.Edit6);

    // The box was ticked on opening, so the click clears it, and the list of levels must follow at
    // once.
    d.CheckBox2->click();
    EXPECT_FALSE(d.Edit6->isEnabled());
    m_bild->BildUserAccess = false;
    // 2 is the number of "Start", so the edited picture with number 3 is no longer the start
    // picture for the next dialog.
    m_projekt.Kopfdaten->startbild = 2;
    TDialogOptionenBild ohne;
    EXPECT_FALSE(ohne.CheckBox1->isChecked());
    EXPECT_FALSE(ohne.Edit6->isEnabled());
}

TEST_F(DialogOptionenBildTest, NumbersOutsideTheRangeOrOfAnotherPictureAreRefused)
{
    struct Fall {
        const char *name;
        int nummer;
        bool angenommen;
        const char *meldung;
    };
    // The limits are tested on both sides: 0 and 65536 fail, 1 and 65535 pass. The picture's own
    // number 3 must pass, so the search for a clash has to leave out the edited picture itself.
    const Fall faelle[] = {
        {"zero", 0, false, "1 Bildnummer nicht erlaubt! Gültge Eingaben von 1 bis 65535."},
        {"above16Bits", 65536, false, "1 Bildnummer nicht erlaubt! Gültge Eingaben von 1 bis 65535."},
        {"anotherPicturesNumber", 7, false, "1 Bildnummer nicht erlaubt! Das Bild [Anlage] hat diese Nummer schon."},
        {"startPicturesNumber", 2, false, "1 Bildnummer nicht erlaubt! Das Bild [Start] hat diese Nummer schon."},
        {"lowest", 1, true, nullptr},
        {"highest", 65535, true, nullptr},
        {"itsOwn", 3, true, nullptr},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const QString vorher = projektSatz();
        m_meldungen.clear();
        TDialogOptionenBild d;
        d.show();
        // Counts the accepted signal, which separates a real OK from a dialog that merely stays
        // open.
        QSignalSpy angenommen(&d, &QDialog::accepted);
        // The focus starts on the name, so finding it on Bildnummer after a refusal shows that the
        // dialog moved it there.
        d.bildname->setFocus();
        d.Bildnummer->setValue(f.nummer);
        d.AdvToolBarButton1->click();
        EXPECT_EQ(angenommen.count(), f.angenommen ? 1 : 0);
        if (f.angenommen) {
            EXPECT_TRUE(m_meldungen.isEmpty());
            EXPECT_EQ(m_bild->bildnummer, f.nummer);
        } else {
            EXPECT_EQ(m_meldungen, QStringList{QString::fromUtf8(f.meldung)});
            EXPECT_EQ(projektSatz(), vorher);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.focusWidget(), d.Bildnummer);
        }
        // An accepted row has changed the number; setting it back to 3 gives the next row the same
        // start.
        m_bild->bildnummer = 3;
    }
}

TEST_F(DialogOptionenBildTest, WithoutItsClashCheckOkTakesTheNumberOfAnotherPicture)
{
    TDialogOptionenBild d;
    d.setVergebenPruefen(false);
    d.show();
    QSignalSpy angenommen(&d, &QDialog::accepted);
    // 7 belongs to "Anlage" and would be refused with the check switched on.
    d.Bildnummer->setValue(7);
    d.AdvToolBarButton1->click();
    EXPECT_EQ(angenommen.count(), 1);
    EXPECT_TRUE(m_meldungen.isEmpty());
    EXPECT_EQ(m_bild->bildnummer, 7);
    // The range stays checked.
    TDialogOptionenBild null;
    null.setVergebenPruefen(false);
    null.show();
    null.Bildnummer->setValue(0);
    null.AdvToolBarButton1->click();
    // The list holds this one message, so the first dialog's OK has added none.
    EXPECT_EQ(m_meldungen, QStringList{QString::fromUtf8("1 Bildnummer nicht erlaubt! Gültge Eingaben von 1 bis 65535.")});
}

TEST_F(DialogOptionenBildTest, OkWritesEveryFieldAndSetsButNeverClearsTheStartPicture)
{
    TDialogOptionenBild d;
    d.bildname->setText("Kessel 2");
    d.Bildnummer->setValue(12);
    d.CheckBox2->click();
    emit d.SpeedButton1->activated(13);
    EXPECT_EQ(d.farbe(), TFarbauswahlBox::standardfarbe(13));
    d.AdvToolBarButton1->click();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(m_bild->Bildname, "Kessel 2");
    EXPECT_EQ(m_bild->bildnummer, 12);
    EXPECT_FALSE(m_bild->BildUserAccess);
    // Switching the access off leaves the level in place, so 10 is still stored.
    EXPECT_EQ(m_bild->BildUserLevel, 10);
    EXPECT_EQ(m_bild->hgfarbe, TFarbauswahlBox::standardfarbe(13));
    // CheckBox1 was ticked on opening, so the start picture follows the new number from 3 to 12.
    EXPECT_EQ(m_projekt.Kopfdaten->startbild, 12);

    TDialogOptionenBild zweiter;
    // The click unticks the start picture, which makes this OK leave startbild alone: it stays 12
    // while the picture takes number 13.
    zweiter.CheckBox1->click();
    zweiter.CheckBox2->click();
    zweiter.Edit6->setCurrentIndex(25);
    zweiter.Bildnummer->setValue(13);
    zweiter.AdvToolBarButton1->click();
    EXPECT_EQ(m_bild->bildnummer, 13);
    EXPECT_TRUE(m_bild->BildUserAccess);
    EXPECT_EQ(m_bild->BildUserLevel, 25);
    EXPECT_EQ(m_projekt.Kopfdaten->startbild, 12);
}

TEST_F(DialogOptionenBildTest, TheRgbEntryMixesAColourThatOnlyOkTakes)
{
    TDialogOptionenBild d;
    const auto mischen = [](bool ok) {
        // The mixing dialog opens inside the emitted signal and blocks until it is closed. The
        // clicks are therefore queued beforehand and run in its event loop.
        QTimer::singleShot(0, [ok] {
            ASSERT_TRUE(DialogFarbauswahl && DialogFarbauswahl->isVisible());
            DialogFarbauswahl->SBarRed->setValue(255);
            (ok ? DialogFarbauswahl->OKButtom : DialogFarbauswahl->AbbruchButtom)->click();
        });
    };
    mischen(false);
    emit d.SpeedButton1->activated(TFarbauswahlBox::EigeneFarbe);
    EXPECT_EQ(d.farbe(), 0x00123456u);
    mischen(true);
    emit d.SpeedButton1->activated(TFarbauswahlBox::EigeneFarbe);
    // Red is the lowest byte of a colour value: setting it to 255 turns 0x56 into 0xFF and leaves
    // 0x12 and 0x34 as they were.
    EXPECT_EQ(d.farbe(), 0x001234FFu);
    EXPECT_EQ(m_bild->hgfarbe, 0x00123456u);
    d.AdvToolBarButton1->click();
    EXPECT_EQ(m_bild->hgfarbe, 0x001234FFu);
}

TEST_F(DialogOptionenBildTest, CancelAndEscapeChangeNothingEnterActsAsOk)
{
    const QString vorher = projektSatz();
    for (const bool escape : {false, true}) {
        TDialogOptionenBild d;
        d.bildname->setText("anders");
        d.Bildnummer->setValue(99);
        d.CheckBox1->setChecked(false);
        d.CheckBox2->click();
        emit d.SpeedButton1->activated(0);
        // exec() blocks, so the closing action is queued first. Capturing by reference works
        // because d and escape live until exec() has returned.
        QTimer::singleShot(0, [&] {
            if (escape)
                QTest::keyClick(&d, Qt::Key_Escape);
            else
                d.AdvToolBarButton2->click();
        });
        EXPECT_EQ(d.exec(), QDialog::Rejected);
        EXPECT_EQ(projektSatz(), vorher);
        EXPECT_EQ(m_projekt.Kopfdaten->startbild, 3);
    }
    TDialogOptionenBild d;
    d.Bildnummer->setValue(8);
    // Return is pressed inside the number box and must still trigger OK, with the value 8 taken
    // over.
    QTimer::singleShot(0, [&] { QTest::keyClick(d.Bildnummer, Qt::Key_Return); });
    EXPECT_EQ(d.exec(), QDialog::Accepted);
    EXPECT_EQ(m_bild->bildnummer, 8);
}

} // namespace
