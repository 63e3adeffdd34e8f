/*
 * Drives an X display by running xdotool and xwininfo as child processes, with DISPLAY set to the
 * display given. ausfuehren() is the one place where a tool is started; the input methods pass on
 * its success, while ebeneVon() and darueber() parse the text it returns. darueber() first climbs
 * from a window to its ancestor directly below the root, then looks for that ancestor in the
 * root's stacking list.
 */
#include "XBedienung.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

constexpr int Geduld = 20000;

QString programm(const char *name)
{
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// Base 0 accepts both notations: "0x1a" gives 26, and so does "26". Text that is no number gives
// 0, which the callers take as no window.
quint64 fensterNummer(const QString &text)
{
    bool ok = false;
    const quint64 n = text.toULongLong(&ok, 0);
    return ok ? n : 0;
}

// A line of "xwininfo -children" for one child: its id, its place and size.
struct Kind {
    quint64 id = 0;
    QRect lage;
};

QList<Kind> kinder(const QString &ausgabe)
{
    // From a line ending in "484x316+0+0  +10+20" this takes the size 484x316 and the position
    // (10, 20). The first pair of offsets is relative to the parent and is skipped; the last is
    // the place on the screen.
    static const QRegularExpression zeile(QStringLiteral(R"(^\s+(0x[0-9a-f]+) .*\s(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)\s*$)"),
                                          QRegularExpression::MultilineOption);
    QList<Kind> liste;
    for (auto it = zeile.globalMatch(ausgabe); it.hasNext();) {
        const auto m = it.next();
        liste.push_back({fensterNummer(m.captured(1)),
                         QRect(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(2).toInt(),
                               m.captured(3).toInt())});
    }
    return liste;
}

} // namespace

XBedienung::XBedienung(QString display)
    : m_display(std::move(display))
{
}

bool XBedienung::vorhanden()
{
    return !programm("xdotool").isEmpty() && !programm("xwininfo").isEmpty();
}

QString XBedienung::ausfuehren(const QString &name, const QStringList &argumente, bool *ok) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_display);
    p.setProcessEnvironment(env);
    p.start(programm(name.toLatin1().constData()), argumente);
    // A tool that is not installed has an empty path, so its start fails and this is false, as it
    // is after a timeout, a crash or a non-zero exit code.
    const bool fertig = p.waitForFinished(Geduld) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (ok)
        *ok = fertig;
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

bool XBedienung::klicken(QPoint punkt) const
{
    bool ok = false;
    // Move and click go in one xdotool call, which works them in order, so the click falls at the
    // new place.
    ausfuehren(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(punkt.x()),
                                           QString::number(punkt.y()), QStringLiteral("click"), QStringLiteral("1")},
               &ok);
    return ok;
}

bool XBedienung::tippen(const QString &text) const
{
    bool ok = false;
    ausfuehren(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text},
               &ok);
    return ok;
}

bool XBedienung::taste(const QString &name) const
{
    bool ok = false;
    ausfuehren(QStringLiteral("xdotool"), {QStringLiteral("key"), name}, &ok);
    return ok;
}

bool XBedienung::aktivieren(quint64 fenster) const
{
    bool ok = false;
    // --sync makes xdotool wait until the window is active, so keys sent afterwards find it
    // focused.
    ausfuehren(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), QStringLiteral("--sync"),
                                           QString::number(fenster)},
               &ok);
    return ok;
}

quint64 XBedienung::ebeneVon(quint64 fenster) const
{
    // Up the parents to the child of the root window.
    static const QRegularExpression wurzel(QStringLiteral(R"(Root window id: (0x[0-9a-f]+))"));
    static const QRegularExpression eltern(QStringLiteral(R"(Parent window id: (0x[0-9a-f]+))"));
    // If window 0x30 sits in frame 0x20 and that in root 0x10, the first round climbs to 0x20 and
    // the second returns it. The limit of 16 levels bounds the number of xwininfo runs.
    for (int tiefe = 0; tiefe < 16 && fenster; ++tiefe) {
        bool ok = false;
        const QString info = ausfuehren(QStringLiteral("xwininfo"), {QStringLiteral("-children"), QStringLiteral("-id"),
                                                                      QString::number(fenster)},
                                        &ok);
        const quint64 root = fensterNummer(wurzel.match(info).captured(1));
        const quint64 parent = fensterNummer(eltern.match(info).captured(1));
        if (!ok || !parent)
            return 0;
        if (parent == root)
            return fenster;
        fenster = parent;
    }
    return 0;
}

QStringList XBedienung::darueber(quint64 fenster, QRect bereich) const
{
    const quint64 ebene = ebeneVon(fenster);
    // Errors come back as an entry, so a caller that expects an empty list sees them as well.
    if (!ebene)
        return {QStringLiteral("window %1 not found").arg(fenster)};
    // The root's children, the top-most first.
    const QList<Kind> stapel = kinder(ausfuehren(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")}));
    QStringList oben;
    bool gefunden = false;
    // As the list runs from the top down, what comes before `ebene` lies above it and the rest can
    // be left out.
    for (const Kind &k : stapel) {
        if (k.id == ebene) {
            gefunden = true;
            break;
        }
        if (!k.lage.intersects(bereich))
            continue;
        // The root's list also holds windows that are not mapped, so the map state is asked for
        // each one that overlaps.
        bool ok = false;
        const QString info = ausfuehren(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(k.id)}, &ok);
        if (!ok || info.contains(QLatin1String("IsViewable")))
            oben << QStringLiteral("0x%1 %2x%3+%4+%5")
                        .arg(k.id, 0, 16).arg(k.lage.width()).arg(k.lage.height()).arg(k.lage.x()).arg(k.lage.y());
    }
    // Without the window in the list, nothing tells which entries lie above it.
    if (!gefunden)
        return {QStringLiteral("window %1 not among the root's children").arg(fenster)};
    return oben;
}
