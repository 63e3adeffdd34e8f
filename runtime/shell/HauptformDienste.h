#pragma once

#include <QRegion>
#include <QString>

namespace qvx::rt {

// What the main cycle asks of the main form's widgets. The defaults do
// nothing, so the cycle runs without a window (tests).
class HauptformDienste {
public:
    virtual ~HauptformDienste() = default;

    // The alarm, history or message panel is shown.
    virtual bool listenpanelSichtbar() const { return false; }
    // Brings those of the three panels that are shown to the front.
    virtual void listenpanelsNachVorne() {}

    virtual bool debugpanelSichtbar() const { return false; }
    // Shows and enables, or hides and disables, the debug panel.
    virtual void debugpanelSchalten(bool an) {}
    virtual void debugpanelAktualisieren() {}

    // The shown picture's sheet has drawn into the picture paint box's
    // image; `bereich` is the part that changed (empty: none).
    virtual void prozessbildAusgeben(const QRegion &bereich) {}
    // The whole form is to be repainted (after a picture change).
    virtual void hauptformNeuZeichnen() {}

    virtual bool fehlerpanelSichtbar() const { return false; }
    virtual void fehlerpanelNachVorne(const QString &titel) {}
    virtual void fehlerpanelZeigen(const QString &text) {}
    virtual void fehlerpanelVerbergen() {}

    // The alarm panel over the picture, or away again.
    virtual void alarmpanelZeigen(bool an) {}
    // The PLC driver's name.
    virtual QString treiber_name() const { return QString(); }
};

} // namespace qvx::rt
