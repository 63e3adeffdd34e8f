/*
 * Builds real folder trees in temporary directories, runs TreeRemoval::remove() on them and checks
 * the return value together with what is left on disk. A second directory plays the outside world:
 * links lead into it, and its files must read back unchanged.
 */
#include "TempDir.h"
#include "TreeRemoval.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// A folder of every kind of entry, with links that lead out of it.
TEST(TreeRemoval, RemovesEverythingBelowAndFollowsNoLink)
{
    TempDir place, draussen;
    draussen.write("bleibt.txt", "outside");
    draussen.write("Unter/auch.txt", "outside too");
    place.write("alt/datei", "x");
    place.write("alt/.versteckt", "x");
    place.write("alt/a/b/c/tief", "x");
    QDir().mkpath(place.file("alt/leer"));
    ASSERT_TRUE(QFile::link(draussen.path(), place.file("alt/ordnerlink")));
    ASSERT_TRUE(QFile::link(draussen.file("bleibt.txt"), place.file("alt/a/dateilink")));
    // The target does not exist, so QFileInfo::exists() is false for this link; a removal that
    // relied on it would leave the link and its parent folders behind.
    ASSERT_TRUE(QFile::link(place.file("nirgends"), place.file("alt/a/b/kaputt")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(place.file("alt/fifo")).constData(), 0600), 0);
    EXPECT_TRUE(TreeRemoval::remove(place.file("alt")));
    EXPECT_FALSE(QFileInfo::exists(place.file("alt")));
    EXPECT_EQ(draussen.read("bleibt.txt"), "outside");
    EXPECT_EQ(draussen.read("Unter/auch.txt"), "outside too");
}

TEST(TreeRemoval, AMissingFolderIsGoneAndALinkInItsPlaceIsRemovedAsALink)
{
    TempDir place, draussen;
    draussen.write("bleibt.txt", "outside");
    EXPECT_TRUE(TreeRemoval::remove(place.file("fehlt")));
    ASSERT_TRUE(QFile::link(draussen.path(), place.file("link")));
    EXPECT_TRUE(TreeRemoval::remove(place.file("link")));
    // isSymLink() looks at the link itself, while exists() would follow it.
    EXPECT_FALSE(QFileInfo(place.file("link")).isSymLink());
    EXPECT_EQ(draussen.read("bleibt.txt"), "outside");
}

} // namespace
