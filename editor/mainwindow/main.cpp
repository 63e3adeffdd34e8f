#include "QLEStart.h"

#include "DisplayCheck.h"
#include "FontSubstitution.h"

#include <QApplication>

// QLE, the editor.
int main(int argc, char **argv)
{
    // Qt would abort without a display; one line says what is missing.
    if (!qvx::DisplayCheck::availableOrSaid(argc, argv))
        return 1;
    QApplication app(argc, argv);
    qvx::FontSubstitution::install();
    QLEStart start(app.arguments().mid(1));
    if (!start.einzelinstanz())
        return 0;
    return start.hauptblock(app);
}
