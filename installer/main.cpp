#include "DisplayCheck.h"
#include "FontSubstitution.h"
#include "TForm1.h"

#include <QApplication>

// QLInstall, the add-on installer: copies "Update" below the current folder
// into the installation folder.
int main(int argc, char **argv)
{
    // Qt would abort without a display; one line says what is missing.
    if (!qvx::DisplayCheck::availableOrSaid(argc, argv))
        return 1;
    QApplication app(argc, argv);
    qvx::FontSubstitution::install();
    qvx::inst::TForm1 form;
    form.show();
    return app.exec();
}
