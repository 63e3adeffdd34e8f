/*
 * Lists a folder through its descriptor and checks that names come back as raw bytes, while the
 * shown form decodes valid UTF-8 and writes other bytes as \xNN.
 */
#include "FolderNames.h"
#include "TempDir.h"

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TEST(FolderNames, AreTheBytesOnDiskAndShownReadably)
{
    TempDir place;
    const QByteArray folder = QFile::encodeName(place.path());
    const QByteArray latin1("Pr\xfc" "fung"), utf8("Pr\xc3\xbc" "fung");
    for (const QByteArray &name : {latin1, utf8})
        ASSERT_EQ(::mkdir((folder + '/' + name).constData(), 0755), 0);
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    std::vector<QByteArray> names = FolderNames::in(fd);
    // Read twice from the same folder: each listing starts at its beginning.
    EXPECT_EQ(FolderNames::in(fd).size(), 2u);
    ::close(fd);
    std::sort(names.begin(), names.end());
    // After the common "Pr" the bytes 0xC3 and 0xFC decide, so the UTF-8 name sorts first whatever
    // order the folder gave.
    EXPECT_EQ(names, (std::vector<QByteArray>{utf8, latin1}));

    EXPECT_EQ(FolderNames::shown(utf8), QString::fromUtf8("Pr\xc3\xbc" "fung"));
    EXPECT_EQ(FolderNames::shown(latin1), QStringLiteral("Pr\\xFCfung"));
    EXPECT_EQ(FolderNames::shown("plain"), QStringLiteral("plain"));
}

} // namespace
