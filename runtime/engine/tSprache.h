#pragma once

#include "LaufzeitText.h"

#include <QHash>
#include <QList>
#include <QReadWriteLock>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace qvx::rt {

// The runtime's language texts. Every text is asked for by its number and
// German default; when the loaded language file holds the number, its text
// is used instead. The file is "<language>.RLF" in the program's folder.
// Lookups may come from the communication thread too.
class tSprache {
public:
    struct tProgTexte {
        uint32_t nummer = 0;
        QString Text;
        bool operator==(const tProgTexte &) const = default;
    };

    tSprache() = default;
    tSprache(const tSprache &) = delete;
    tSprache &operator=(const tSprache &) = delete;

    // The text of the first entry with this number, else the default.
    QString GT(uint32_t nr, const QString &standard) const;
    QString GT(const LaufzeitText &text) const;

    QString Sprache() const;
    // A name different from the current one is stored and its file loaded;
    // a missing file leaves every default in use.
    void setSprache(const QString &name);
    QList<tProgTexte> TextItems() const;

    // The language file of a name; empty when the name cannot name a file
    // in the program's folder.
    static QString sprachdatei(const QString &name);
    // One line of a language file: nothing for comments, empty lines and
    // lines without a number in characters 2 to 9.
    static std::optional<tProgTexte> eintrag_lesen(QStringView zeile);

private:
    void laden();

    mutable QReadWriteLock m_lock;
    QString fSprache;
    QList<tProgTexte> m_eintraege;
    QHash<uint32_t, qsizetype> m_erster;
};

} // namespace qvx::rt
