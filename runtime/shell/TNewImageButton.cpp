#include "TNewImageButton.h"

namespace qvx::rt {

namespace {
constexpr int Standardgroesse = 55;
} // namespace

TNewImageButton::TNewImageButton(QWidget *parent)
    : QAbstractButton(parent)
{
    resize(Standardgroesse, Standardgroesse);
}

void TNewImageButton::paintEvent(QPaintEvent *)
{
}

} // namespace qvx::rt
