#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

// Works the windows of an X server from outside as a user does, with xdotool
// (pointer and keyboard through the server), and asks the server with
// xwininfo what lies where on the screen.
class XBedienung {
public:
    explicit XBedienung(QString display);

    // True when xdotool and xwininfo are installed.
    static bool vorhanden();

    bool klicken(QPoint punkt) const;
    bool tippen(const QString &text) const;
    // A key by its X name ("Return").
    bool taste(const QString &name) const;
    // Gives the window the input focus, through the window manager.
    bool aktivieren(quint64 fenster) const;

    // The windows shown above the top-level window that holds `fenster`
    // (the window manager's frame, where it has one) which cover part of
    // `bereich`, one "id WxH+X+Y" text each; a window that cannot be read
    // counts as covering.
    QStringList darueber(quint64 fenster, QRect bereich) const;

private:
    QString ausfuehren(const QString &programm, const QStringList &argumente, bool *ok = nullptr) const;
    quint64 ebeneVon(quint64 fenster) const;

    QString m_display;
};
