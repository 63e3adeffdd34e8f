#pragma once

#include <QObject>
#include <QPoint>

class QWidget;

namespace qvx::rt {

// Drags a borderless window by its header: a left press on the header starts,
// every move shifts the window by the pointer's movement, the release ends.
class Kopfzug : public QObject {
    Q_OBJECT
public:
    Kopfzug(QWidget *kopf, QWidget *fenster);

    bool zieht() const { return m_zieht; }

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    QWidget *m_fenster;
    QPoint m_letzter;
    bool m_zieht = false;
};

} // namespace qvx::rt
