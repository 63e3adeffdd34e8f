#pragma once

#include "Bedienerjournal.h"

#include <cstdint>
#include <set>

namespace qvx::rt {

class TRTMain;
struct Ttaste;

// The functions of the shown picture's soft keys: picture call, set, reset,
// toggle, count up and down, status key and the runtime functions; and the
// access test of a soft key.
class Softkeyfunktionen {
public:
    explicit Softkeyfunktionen(TRTMain &form);

    // A protected key: its level against the logged-on user's, or without
    // users against the PLC's level.
    bool SoftkeyFreigabe(const Ttaste &taste) const;
    // The key's function on its press.
    void ausfuehren(const Ttaste &taste);
    // The release of a status key: 0 for a momentary key, its present value
    // for a latching one. A momentary key pressed while the PLC link was down
    // is refused aloud on its release, unless the link came back meanwhile
    // and took its press; without `melden` quietly (a dialog released it).
    void loslassen(const Ttaste &taste, bool melden = true);

private:
    void bildAufruf(int32_t position);
    bool variable(const Ttaste &taste) const;
    int64_t wert(const Ttaste &taste) const;
    // False when the PLC link is down (the message is shown then).
    bool schreiben(const Ttaste &taste, int64_t wert);
    static int64_t hoch(const Ttaste &taste, int64_t wert);
    static int64_t runter(const Ttaste &taste, int64_t wert);

    TRTMain &m_form;
    Bedienerjournal m_journal;
    // Variables of momentary status keys whose press the link did not take.
    std::set<int32_t> m_druckOhneVerbindung;
};

} // namespace qvx::rt
