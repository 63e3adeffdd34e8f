#pragma once

#include "DisplayPower.h"

#include <QStringList>

namespace qvx {

// Display power for tests: records "on" and "off" and whether the display is
// on now; fails with `failure` as the error when that is not empty.
class RecordingDisplayPower : public DisplayPower {
public:
    bool displayOn(QString *error) override;
    bool displayOff(QString *error) override;

    QString failure;
    QStringList calls;
    bool on = true;

private:
    bool record(const QString &call, bool nowOn, QString *error);
};

} // namespace qvx
