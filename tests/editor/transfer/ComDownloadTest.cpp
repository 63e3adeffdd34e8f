#include "DownloadFixture.h"
#include "DownloadProtocol.h"
#include "DownloadScript.h"
#include "ProjectDownload.h"

#include "PtyPair.h"
#include "TestLoader.h"

#include <thread>

namespace {

constexpr int kPort = 6;

class ComDownload : public DownloadFixture {
public:
    ComDownload()
    {
        protocol.init();
        protocol.setProgress(&window);
        dialogs.serialPort = kPort;
        loader.start();
    }
    ~ComDownload() override { loader.stop(); }

    PtyPair pty{kPort};
    TempDir terminal;
    DownloadProtocol protocol;
    DownloadScript script{protocol};
    testloader::Loader loader{pty.controller(), 1, terminal.path()};
    ProjectDownload download{window, dialogs, projekt, program.path() + "/"};
};

TEST_F(ComDownload, TheImageGoesOverTheSerialLineWithoutACfgFile)
{
    ASSERT_TRUE(pty.ok());
    const ProjectDownload::Result result = download.com(offen, script);
    EXPECT_TRUE(result.ok) << result.message.toStdString();
    EXPECT_EQ(messages, QStringList({QString::fromUtf8("Übertragung erfolgreich.")}));
    for (int i = 0; i < 400 && !loader.quitSeen(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const auto image = contents(imageFolder());
    EXPECT_FALSE(image.contains("QVX10.cfg"));
    EXPECT_EQ(image.size(), imageNames().size() - 1);
    for (auto it = image.cbegin(); it != image.cend(); ++it)
        EXPECT_EQ(terminal.read(it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(optionen.c_port, kPort);
    EXPECT_EQ(optionen.b_rate, 6);
    EXPECT_EQ(window.maximum, protocol.gesamtsumme);
}

TEST_F(ComDownload, ACancelledDialogSendsNothing)
{
    dialogs.confirm = false;
    EXPECT_FALSE(download.com(offen, script).ok);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(loader.requests().empty());
}

} // namespace
