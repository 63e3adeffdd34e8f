#pragma once

#include <QString>

namespace qvx::rt {

// The operating-message journal. Stand-in: takes entries and keeps none;
// the journal proper (file, view, limits) replaces it.
class TBetriebsMeldungen {
public:
    TBetriebsMeldungen() = default;
    TBetriebsMeldungen(const TBetriebsMeldungen &) = delete;
    TBetriebsMeldungen &operator=(const TBetriebsMeldungen &) = delete;
    virtual ~TBetriebsMeldungen();

    virtual void insert(const QString &datum, const QString &Zeit, const QString &art, const QString &Besitzer,
                        const QString &msg);
    virtual int Anzahl() const { return 0; }
};

} // namespace qvx::rt
