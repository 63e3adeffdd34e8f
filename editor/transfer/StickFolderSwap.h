#pragma once

#include <QFileInfoList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

// Replaces the image folder on a stick as a whole. The new files go into
// "<folder>.tmp" beside it; when every file is written and synced that
// folder becomes "<folder>.neu", the image folder's sub-folders move into it
// by their exact names (bytes, whatever their encoding), it changes place
// with the image folder in one exchange (two renames where the file system
// has no exchange), the old image is named "<folder>.alt" and its files are
// removed last. Each of these working folders holds the marker file while it
// is the swap's: a folder of those names without it (or with one that holds
// only the marker's start beside other entries) is the user's and is never
// touched (an empty one may go). A stop at any moment leaves the image
// folder holding the old image or the new one, whole; the next swap (or
// recover()) clears what a stopped one left. Only plain files are ever
// removed: every other entry moves over or stops the swap.
class StickFolderSwap {
public:
    static constexpr const char *Filling = ".tmp";
    static constexpr const char *Complete = ".neu";
    static constexpr const char *Replaced = ".alt";
    // The file that marks a working folder as the swap's own.
    static constexpr const char *Marker = "QVX-Download.marke";
    // What the marker file holds. One holding only its start (a stop while
    // it was written) marks a folder that holds nothing else.
    static constexpr const char *MarkerText = "QLE: working folder of a USB download\n";

    // Told the bytes written so far of all files.
    using Written = std::function<void(int64_t bytes)>;

    // `folder`: the image folder (it exists, or a stopped swap left it
    // missing between its two renames).
    explicit StickFolderSwap(const QString &folder);

    // A stopped swap that left no image folder gets it back from its own
    // working folders, the new image when it was complete, else the old
    // one; true when the folder exists.
    bool recover();
    // Leftovers of a stopped swap are removed after their sub-folders joined
    // the image folder. False when a sub-folder cannot move there (its name
    // is taken, or it is a mount point) or a leftover cannot be removed:
    // that leftover then stays whole and `stuck` names what stopped it.
    // False too when an entry of a working folder's name is not the swap's
    // (no marker in it, not empty): `foreign` and `stuck` name it.
    bool clearLeftovers(QString *error = nullptr, QString *stuck = nullptr, QString *foreign = nullptr);
    // The image folder's entry that is no plain file and has the name, in
    // any case, of one of `fileNames` or of the marker; empty when none has.
    // `file` gets the name it takes.
    QString takenName(const QStringList &fileNames, QString *file = nullptr) const;
    // Writes the files into the filling folder and makes it the complete
    // one; on a failure `file` names the file that could not be written
    // (empty when the folder could not be made or renamed).
    bool stage(const QFileInfoList &files, const Written &written, QString *error, QString *file = nullptr);
    // The image folder's sub-folders move into the complete folder, which
    // then takes the image folder's place; the old image is removed. False
    // when a sub-folder cannot move (`stuck` names it) or the folders cannot
    // change places: the image folder then holds the old image as before.
    bool swap(QString *error, QString *stuck = nullptr);
    // Drops a filling folder after a failed stage.
    void abandon();

    // The image folder or a name a swap uses beside it that is itself a
    // symbolic link; empty when none is. A link there is never followed: a
    // leftover link is removed as a link, a linked image folder not used.
    QString firstLink() const;

    // Called at each step of a swap and in the middle of each file (tests
    // stop a process there); none by default.
    static void setStepHook(std::function<void()> hook);

private:
    enum class Rest { None, Link, Own, Empty, Foreign };

    // Whether the path itself is a symbolic link (not followed).
    static bool isLink(const QString &path);
    QString sibling(const char *suffix) const;
    // What lies under a working folder's name.
    static Rest rest(const QString &path);
    static bool marked(const QString &folder);
    bool writeMarker(const QString &folder, QString *error) const;
    // The image folder's marker (an exchange brought it) goes into the old
    // image beside, which has none; without one it is removed.
    void settleMarker() const;
    bool copyFile(const QFileInfo &source, const QString &target, int64_t &done, const Written &written,
                  QString *error) const;
    // True when the image folder holds the new image; `old` is where the
    // old one lies then.
    bool exchange(QString &old, QString *error);
    // Moves every entry of `from` that is no plain file into `to` by its
    // exact name, never over an entry there; on a failure the ones moved go
    // back and `stuck` names the one that could not move.
    bool moveSubFolders(const QString &from, const QString &to, QString *error, QString *stuck) const;
    // Removes the plain files of a working folder of the swap's, then its
    // marker and the folder; a folder still holding anything else stays,
    // marked. True when it is gone.
    static bool removeOwn(const QString &folder);
    static void step();

    QString m_folder;  // without a trailing "/"
};
