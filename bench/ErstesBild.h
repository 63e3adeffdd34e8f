#pragma once

// Watches a running runtime for the first paint of its picture box
// ("ProzessBild") in the shown main form.
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <functional>

class ErstesBild : public QObject {
public:
    explicit ErstesBild(std::function<void()> gemalt) : m_gemalt(std::move(gemalt)) {}

    bool eventFilter(QObject *objekt, QEvent *ereignis) override
    {
        if (!m_fertig && ereignis->type() == QEvent::Paint && objekt->objectName() == QLatin1String("ProzessBild")) {
            const auto *w = qobject_cast<QWidget *>(objekt);
            if (w && w->window()->isVisible() && w->window()->objectName() == QLatin1String("RTMain")) {
                m_fertig = true;
                m_gemalt();
            }
        }
        return false;
    }

private:
    std::function<void()> m_gemalt;
    bool m_fertig = false;
};
