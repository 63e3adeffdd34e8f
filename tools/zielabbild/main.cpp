// qvx_zielabbild <project file> <folder>: writes the project's target image
// (what a download puts on the panel, without the runtime's own files) into
// the folder, with the editor's target writer.
#include "ZielabbildBau.h"

#include "Paths.h" // platform

#include <QApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTextStream fehler(stderr);
    const QStringList argumente = app.arguments();
    if (argumente.size() != 3) {
        fehler << "usage: qvx_zielabbild <project file> <folder>\n";
        return 2;
    }
    ZielabbildBau bau(qvx::Paths::programDir());
    const bool gebaut = bau.bauen(argumente[1], argumente[2]);
    if (!gebaut) {
        for (const QString &zeile : bau.bericht())
            fehler << zeile << '\n';
        fehler << bau.fehler() << '\n';
        return 1;
    }
    return 0;
}
