/*
 * Checks that a KeyboardHook sees keys before the focused control does, can swallow them, and is
 * gone after remove() or its destruction. The fixture shows a window with a focused text field;
 * keys come from QTest or from SyntheticKeys, pass the hook's callback and go on to the field if
 * it returns false. Recorded events hold the field's text at that moment, which proves the order
 * of hook and control. A separate table checks the text that synthetic keys carry.
 */
#include "KeyboardHook.h"
#include "SyntheticKeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <memory>

using namespace qvx;

namespace {

// The defaulted comparison lets a test compare a whole list of events at once.
struct SeenKey {
    QEvent::Type type;
    int key;
    QString fieldText; // what the focused field held when the hook saw the key

    friend bool operator==(const SeenKey &, const SeenKey &) = default;
};

// A window with a text field that has the focus, and a hook that records what it sees.
class KeyboardHookTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        m_field = new QLineEdit(m_window.get());
        layout->addWidget(m_field);
        m_window->show();
        QApplication::setActiveWindow(m_window.get());
        m_field->setFocus();
        // Activation arrives through the event loop; keys sent earlier might not find the field
        // focused.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
    }

    // Logs the event first and then returns true, which swallows it, for the listed keys;
    // swallowed keys are therefore in the record too. The list is captured by copy because the
    // callback outlives this call.
    void installRecording(QList<int> swallowed = {})
    {
        ASSERT_TRUE(hook.install([this, swallowed](const QKeyEvent &key) {
            seen << SeenKey{key.type(), key.key(), m_field->text()};
            return swallowed.contains(key.key());
        }));
    }

    // Sends the key to the native window and not to the field, so that Qt finds the focused
    // control itself. One click is a press and a release.
    void type(Qt::Key key) { QTest::keyClick(m_window->windowHandle(), key); }

    QString fieldText() const { return m_field->text(); }
    void closeWindow() { m_window->close(); }

    KeyboardHook hook;
    QList<SeenKey> seen;

private:
    std::unique_ptr<QWidget> m_window;
    QLineEdit *m_field = nullptr;
};

} // namespace

TEST_F(KeyboardHookTest, SeesEveryTypedKeyOnceBeforeTheFocusedControl)
{
    installRecording();
    type(Qt::Key_A);
    type(Qt::Key_F5); // the field ignores F5, so it travels on to the window
    // The press of A finds the field empty and the release finds "a", so the callback ran before
    // the field handled the press. F5 appears once per press and release although it visits two
    // widgets.
    const QList<SeenKey> expected = {{QEvent::KeyPress, Qt::Key_A, ""},
                                     {QEvent::KeyRelease, Qt::Key_A, "a"},
                                     {QEvent::KeyPress, Qt::Key_F5, "a"},
                                     {QEvent::KeyRelease, Qt::Key_F5, "a"}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(fieldText(), "a");
}

TEST_F(KeyboardHookTest, SwallowedKeysNeverReachTheControl)
{
    installRecording({Qt::Key_A});
    type(Qt::Key_A);
    type(Qt::Key_B);
    EXPECT_EQ(fieldText(), "b");
    // Press and release of both keys, the swallowed A included.
    EXPECT_EQ(seen.size(), 4);
}

TEST_F(KeyboardHookTest, SyntheticKeysPassTheHookAndReachTheFocusedControl)
{
    installRecording({Qt::Key_Y});
    ASSERT_TRUE(SyntheticKeys::click(Qt::Key_X));
    ASSERT_TRUE(SyntheticKeys::click(Qt::Key_Y));
    ASSERT_TRUE(SyntheticKeys::click(Qt::Key_Escape));
    // Lets events that are still queued arrive before the record is checked.
    QCoreApplication::processEvents();
    // Y is swallowed, so the text stays "x" at its release; Escape gets through but adds no text.
    const QList<SeenKey> expected = {{QEvent::KeyPress, Qt::Key_X, ""},     {QEvent::KeyRelease, Qt::Key_X, "x"},
                                     {QEvent::KeyPress, Qt::Key_Y, "x"},    {QEvent::KeyRelease, Qt::Key_Y, "x"},
                                     {QEvent::KeyPress, Qt::Key_Escape, "x"}, {QEvent::KeyRelease, Qt::Key_Escape, "x"}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(fieldText(), "x");
}

TEST_F(KeyboardHookTest, ReplacingTheCallbackAndRemovingTheHook)
{
    installRecording();
    int replaced = 0;
    // Installed over the first callback without remove(). The counter is above 0 after its
    // increment, so this one swallows every key, and one click counts as 2.
    ASSERT_TRUE(hook.install([&replaced](const QKeyEvent &) { return ++replaced > 0; }));
    type(Qt::Key_A);
    EXPECT_EQ(replaced, 2);
    EXPECT_TRUE(seen.isEmpty());
    EXPECT_EQ(fieldText(), "");

    hook.remove();
    EXPECT_FALSE(hook.isInstalled());
    type(Qt::Key_B);
    EXPECT_EQ(replaced, 2);
    EXPECT_EQ(fieldText(), "b");
    // An empty callback is refused.
    EXPECT_FALSE(hook.install(nullptr));
}

TEST_F(KeyboardHookTest, AHookThatEndsTakesItselfOut)
{
    int count = 0;
    {
        KeyboardHook shortLived;
        ASSERT_TRUE(shortLived.install([&count](const QKeyEvent &) { return ++count > 0; }));
        type(Qt::Key_A);
    }
    type(Qt::Key_B);
    // Still the press and release of A: the destructor removed the hook, so B went straight to the
    // field.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(fieldText(), "b");
}

TEST_F(KeyboardHookTest, SyntheticKeysNeedAFocusWindow)
{
    closeWindow();
    // The focus window changes through the event loop, not necessarily within close().
    ASSERT_TRUE(QTest::qWaitFor([] { return QGuiApplication::focusWindow() == nullptr; }, 5000));
    EXPECT_FALSE(SyntheticKeys::click(Qt::Key_Escape));
}

TEST(SyntheticKeys, KeysCarryTheTextATypedKeyWould)
{
    struct Row {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char *text;
    };
    const Row rows[] = {{Qt::Key_Escape, Qt::NoModifier, "\x1b"}, {Qt::Key_Tab, Qt::NoModifier, "\t"},
                        {Qt::Key_Delete, Qt::NoModifier, "\x7f"}, {Qt::Key_Return, Qt::NoModifier, "\r"},
                        {Qt::Key_A, Qt::NoModifier, "a"},         {Qt::Key_A, Qt::ShiftModifier, "A"},
                        {Qt::Key_7, Qt::NoModifier, "7"},         {Qt::Key_Print, Qt::NoModifier, ""},
                        {Qt::Key_F1, Qt::NoModifier, ""}};
    for (const Row &row : rows)
        EXPECT_EQ(SyntheticKeys::textOf(row.key, row.modifiers), QString::fromLatin1(row.text)) << row.key;
}
