#include "Beendigungssignale.h"
#include "Programmstart.h"

#include "DisplayCheck.h"
#include "FontSubstitution.h"

#include <QApplication>

// QLRT, the panel runtime.
int main(int argc, char **argv)
{
    // Qt would abort without a display; one line says what is missing.
    if (!qvx::DisplayCheck::availableOrSaid(argc, argv))
        return 1;
    QApplication app(argc, argv);
    qvx::FontSubstitution::install();
    qvx::rt::Beendigungssignale signale;  // first, so an early end still goes in order
    qvx::rt::Programmstart start(app.arguments().mid(1));
    if (!start.einzelinstanz())
        return 0;
    start.tastaturhaken();
    return start.hauptblock(app);
}
