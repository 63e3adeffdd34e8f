#pragma once

#include "PowerControl.h"

#include <QStringList>

namespace qvx {

// Power control for tests: records "powerOff" and "restart"; fails with
// `failure` as the error when that is not empty.
class RecordingPowerControl : public PowerControl {
public:
    bool powerOff(QString *error) override;
    bool restart(QString *error) override;

    QString failure;
    QStringList calls;

private:
    bool record(const QString &call, QString *error);
};

} // namespace qvx
