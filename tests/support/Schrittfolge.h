#pragma once

// The step loop of the remote-control modules loaded into a started program
// (LD_PRELOAD): works the steps of QVX_FERNSTEUERUNG ("|" between steps,
// " " between a step's parts) one after the other, each once `schritt`
// can do it. A step that cannot be done within 20 s is named on stderr with
// the open windows, and the rest is left, so the test that waits fails.
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <functional>
#include <memory>

namespace testhilfe {

// Writes `bytes` into the file `pfad` as a whole: a test that waits for the
// file never reads it half written (or empty, between its creation and the write).
inline bool ganzSchreiben(const QString &pfad, const QByteArray &bytes)
{
    const QString zwischen = pfad + QStringLiteral(".neu");
    QFile f(zwischen);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        return false;
    f.close();
    // Over a file of an earlier step of the same name too.
    return std::rename(QFile::encodeName(zwischen).constData(), QFile::encodeName(pfad).constData()) == 0;
}

inline void schritteStarten(const char *name, int taktMs, std::function<bool(const QStringList &)> schritt)
{
    const QStringList schritte =
        QString::fromLocal8Bit(qgetenv("QVX_FERNSTEUERUNG")).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    if (schritte.isEmpty())
        return;
    constexpr int Geduld = 20000;
    auto *takt = new QTimer(qApp);
    auto uhr = std::make_shared<QElapsedTimer>();
    auto naechster = std::make_shared<int>(0);
    uhr->start();
    QObject::connect(takt, &QTimer::timeout, takt, [=] {
        const QStringList teile = schritte.value(*naechster).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (schritt(teile)) {
            uhr->restart();
            if (++*naechster == schritte.size())
                takt->stop();
        } else if (uhr->elapsed() > Geduld) {
            std::fprintf(stderr, "%s: step \"%s\" not possible\n", name, qPrintable(schritte.value(*naechster)));
            for (QWidget *w : QApplication::topLevelWidgets()) {
                const QRect r = w->frameGeometry();
                std::fprintf(stderr, "  window %s \"%s\"%s%s%s at %d %d %d %d %s\n", w->metaObject()->className(),
                             qPrintable(w->objectName()), w->isVisible() ? " visible" : "",
                             w == QApplication::activeModalWidget() ? " modal" : "",
                             w->windowHandle() && w->windowHandle()->isExposed() ? " exposed" : "", r.x(), r.y(),
                             r.width(), r.height(), qPrintable(w->property("text").toString()));
            }
            takt->stop();
        }
    });
    takt->start(taktMs);
}

} // namespace testhilfe
