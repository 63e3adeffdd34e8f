#pragma once

#include <QObject>

class QWidget;

namespace qvx::rt {

// Drags a panel by its title: a left press on the title starts dragging,
// every move while dragging moves the panel by the pointer's travel, the
// left release ends it; other buttons do nothing.
class TitelZiehen : public QObject {
    Q_OBJECT
public:
    TitelZiehen(QWidget *panel, QWidget *titel);

    bool ErrorMausState = false;
    int ErrorMaus_x = 0;
    int ErrorMaus_y = 0;

protected:
    bool eventFilter(QObject *objekt, QEvent *event) override;

private:
    QWidget *m_panel;
};

} // namespace qvx::rt
