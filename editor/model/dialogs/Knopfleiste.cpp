#include "Knopfleiste.h"

Knopfleiste::Knopfleiste(QWidget *eltern)
    : QToolBar(eltern)
{
    setMovable(false);
    setFloatable(false);
}

QSize Knopfleiste::minimumSizeHint() const
{
    return sizeHint();
}
