// The progress windows of loads and imports give way to every message: it
// shows while they are hidden, and they come back once it is closed.
#include "TFortschritt1.h"
#include "TFortschritt2.h"

#include "MsgInfo.h" // editor/model

#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// One case for each window class. The factory hands back a fresh window through the base pointer,
// so the tests depend on nothing beyond Ladefenster and the suffix name.
struct Fall {
    const char *name;
    std::function<std::unique_ptr<Ladefenster>(QWidget *)> anlegen;
};

class Ladefenster_ : public ::testing::TestWithParam<Fall> {
protected:
    void SetUp() override
    {
        // Visibility is sampled inside the handler, because the window is back by the time
        // show_msginfo returns. A null m_fenster records false instead of being dereferenced.
        m_vorher = setMsgInfoHandler([this](uint8_t, uint8_t, const QString &text) {
            m_gesehen.push_back({text, m_fenster && m_fenster->isVisible()});
            return n_bk;
        });
        m_haupt.setGeometry(100, 80, 800, 600);
        m_haupt.show();
    }
    // The handler captures this, so it has to be replaced before the fixture is destroyed.
    void TearDown() override { setMsgInfoHandler(std::move(m_vorher)); }

    struct Gesehen {
        QString text;
        bool fensterSichtbar;
    };
    QWidget m_haupt;
    // Not owned. A test that sends a message after its window is destroyed must set this to null
    // first.
    Ladefenster *m_fenster = nullptr;
    std::vector<Gesehen> m_gesehen;
    MsgInfoHandler m_vorher;
};

TEST_P(Ladefenster_, AMessageShowsWhileTheWindowIsHiddenAndItsAnswerComesBack)
{
    auto fenster = GetParam().anlegen(&m_haupt);
    m_fenster = fenster.get();
    fenster->show();
    // The n_bk given by the recording handler has to come through the hiding and showing
    // unchanged.
    EXPECT_EQ(show_msginfo(MsgWarnung, KnoepfeJaNein, QStringLiteral("Zeile 98 übersprungen")), n_bk);
    ASSERT_EQ(m_gesehen.size(), 1u);
    EXPECT_EQ(m_gesehen[0].text, QStringLiteral("Zeile 98 übersprungen"));
    EXPECT_FALSE(m_gesehen[0].fensterSichtbar);
    EXPECT_TRUE(fenster->isVisible());
    // Centred on the main window.
    EXPECT_NEAR(fenster->frameGeometry().center().x(), m_haupt.geometry().center().x(), 2);
}

TEST_P(Ladefenster_, AWindowNotShownStaysHiddenAfterAMessage)
{
    auto fenster = GetParam().anlegen(&m_haupt);
    m_fenster = fenster.get();
    show_msginfo(MsgFehler, KnoepfeWeiter, QStringLiteral("Fehler"));
    ASSERT_EQ(m_gesehen.size(), 1u);
    EXPECT_FALSE(fenster->isVisible());
}

TEST_P(Ladefenster_, OnceTheWindowIsGoneMessagesReachTheDialogDirectly)
{
    {
        auto aussen = GetParam().anlegen(&m_haupt);
        // Never shown, but alive during the message, so two windows are stacked when it arrives.
        auto innen = GetParam().anlegen(&m_haupt);
        m_fenster = aussen.get();
        aussen->show();
        show_msginfo(MsgFehler, KnoepfeWeiter, QStringLiteral("verschachtelt"));
        EXPECT_FALSE(m_gesehen.back().fensterSichtbar);
        // Cleared while the window still exists, since the handler reads it again for the next
        // message.
        m_fenster = nullptr;
    }
    show_msginfo(MsgFehler, KnoepfeWeiter, QStringLiteral("danach"));
    // One entry from inside the block and one from after it: stacked windows must not deliver a
    // message twice.
    ASSERT_EQ(m_gesehen.size(), 2u);
    EXPECT_EQ(m_gesehen[1].text, QStringLiteral("danach"));
}

INSTANTIATE_TEST_SUITE_P(
    Fortschritt, Ladefenster_,
    ::testing::Values(Fall{"ProjectLoad", [](QWidget *h) { return std::make_unique<TFortschritt2>(h); }},
                      Fall{"BinaryImport", [](QWidget *h) { return std::make_unique<TFortschritt1>(h); }}),
    [](const ::testing::TestParamInfo<Fall> &info) { return std::string(info.param.name); });

TEST(Ladefenster, WithoutAMessageDialogNothingIsCoveredAndNoneIsInstalled)
{
    MsgInfoHandler vorher = setMsgInfoHandler({});
    QWidget haupt;
    {
        TFortschritt2 fortschritt(&haupt);
        fortschritt.show();
        // With an empty handler the question is answered n_bk at once, and the window stays
        // visible throughout.
        EXPECT_EQ(show_msginfo(MsgAbfrage, KnoepfeJaNein, QStringLiteral("Frage")), n_bk);
        EXPECT_TRUE(fortschritt.isVisible());
    }
    // setMsgInfoHandler returns the handler it replaces. An empty one here shows that the window
    // left none behind, and the same call restores the earlier one.
    EXPECT_FALSE(setMsgInfoHandler(std::move(vorher)));
}

} // namespace
