#pragma once

#include "PlcSchreibart.h"
#include "PlcWriteResult.h"
#include "Wertebereich.h"

#include <QString>

#include <optional>

namespace qvx::rt {

// What picture objects and keys need of the PLC address master: values of
// project variables as text, writes, and the in-use marks. Positions are
// 0-based positions in tProjekt::Variablen.
class VariableAccess {
public:
    virtual ~VariableAccess() = default;
    virtual QString getvardata(int nr) const = 0;
    virtual PlcWriteResult setvardata(int nr, const QString &data) = 0;
    // As setvardata, but behind a write of the same variable still pending:
    // a key pressed and released at once reaches the PLC as both values.
    virtual PlcWriteResult setvardataInFolge(int nr, const QString &data) { return setvardata(nr, data); }
    // As setvardataInFolge, for a key's state: refused without a link, but
    // written when the link returns.
    virtual PlcWriteResult setvardataZustand(int nr, const QString &data) { return setvardataInFolge(nr, data); }
    // The one of the three that `art` names.
    PlcWriteResult setvardataAls(PlcSchreibart art, int nr, const QString &data)
    {
        switch (art) {
        case PlcSchreibart::InFolge:
            return setvardataInFolge(nr, data);
        case PlcSchreibart::Zustand:
            return setvardataZustand(nr, data);
        default:
            return setvardata(nr, data);
        }
    }
    virtual void SetVarState(int nr, bool state) = 0;
    virtual int getvartyp(int nr) const = 0;
    virtual int getvarsize(int nr) const = 0;
    // What the variable's words can hold; none for texts and unknown types.
    virtual std::optional<Wertebereich> wertebereich(int nr) const { return std::nullopt; }
};

} // namespace qvx::rt
