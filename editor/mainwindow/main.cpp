#include "QLEStart.h"

#include "FontSubstitution.h"

#include <QApplication>

// QLE, the editor.
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    qvx::FontSubstitution::install();
    QLEStart start(app.arguments().mid(1));
    if (!start.einzelinstanz())
        return 0;
    return start.hauptblock(app);
}
