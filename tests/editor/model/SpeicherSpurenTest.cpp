// The record of what one save made: only that is taken away again.
#include "SpeicherSpuren.h"
#include "TempDir.h"

#include "SafeFile.h" // platform

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(SpeicherSpuren, TakesAwayTheFilesAndFoldersItNotedAndNothingElse)
{
    TempDir dir;
    dir.write("alt/bleibt.bmp", "des Nutzers");
    {
        SpeicherSpuren spuren;
        QStringList gemacht;
        ASSERT_TRUE(qvx::SafeFile::makeFolders(dir.file("neu/tief"), &gemacht));
        SpeicherSpuren::ordner(gemacht);
        SpeicherSpuren::datei(dir.write("neu/tief/kopie.bmp", "x"));
        SpeicherSpuren::datei(dir.write("alt/kopie_1.bmp", "x"));
        // A file someone else put into a folder this save made keeps that folder.
        dir.write("neu/fremd.txt", "y");
        spuren.entfernen();
    }
    EXPECT_FALSE(QFileInfo::exists(dir.file("neu/tief")));
    EXPECT_EQ(dir.read("neu/fremd.txt"), "y");
    EXPECT_FALSE(QFileInfo::exists(dir.file("alt/kopie_1.bmp")));
    EXPECT_EQ(dir.read("alt/bleibt.bmp"), "des Nutzers");
    EXPECT_EQ(QDir(dir.file("alt")).entryList(QDir::Files), QStringList{"bleibt.bmp"});
}

TEST(SpeicherSpuren, OnlyTheLatestRecordNotesAndTheOneBeforeItComesBack)
{
    TempDir dir;
    SpeicherSpuren aussen;
    {
        SpeicherSpuren innen;
        SpeicherSpuren::datei(dir.write("innen.txt", "i"));
        innen.leereOrdnerEntfernen();  // leaves files alone
        EXPECT_TRUE(QFileInfo::exists(dir.file("innen.txt")));
    }
    SpeicherSpuren::datei(dir.write("aussen.txt", "a"));
    aussen.entfernen();
    EXPECT_FALSE(QFileInfo::exists(dir.file("aussen.txt")));
    EXPECT_TRUE(QFileInfo::exists(dir.file("innen.txt")));
}

} // namespace
