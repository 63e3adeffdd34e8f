#pragma once

#include <QColor>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QString>

// An Xvfb of its own on a display number the server picks, its screen kept
// in a frame buffer file in `ordner`, and optionally openbox on it; both are
// ended with the object. What the screen shows is read from that file, not
// asked of the program or the server.
class XServer {
public:
    XServer() = default;
    XServer(const XServer &) = delete;
    XServer &operator=(const XServer &) = delete;
    ~XServer();

    // False when a needed program is missing or does not come up.
    bool starten(const QString &ordner, bool fensterverwaltung, QSize groesse = QSize(1024, 768));
    // True when Xvfb (and, for a window manager, openbox) is installed.
    static bool vorhanden(bool fensterverwaltung);

    // ":N"
    const QString &display() const { return m_display; }

    // The part `bereich` of the screen as the frame buffer holds it now
    // (the whole screen for an empty one); a null image when it is unreadable.
    QImage bildschirm(QRect bereich = QRect()) const;

    // For a failed test: whether the server still runs and takes a client,
    // and what it and the window manager wrote.
    QString zustand();

private:
    bool xvfbStarten(const QString &ordner, QSize groesse);
    bool nimmtVerbindungAn();
    static void beenden(QProcess &p);

    QProcess m_xvfb, m_wm;
    QString m_display, m_puffer, m_protokoll, m_wmProtokoll;
};

// Share of the picture's pixels within `toleranz` of the colour in every channel.
double farbanteil(const QImage &bild, QColor farbe, int toleranz = 12);
