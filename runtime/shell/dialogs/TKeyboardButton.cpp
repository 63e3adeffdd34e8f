#include "TKeyboardButton.h"

namespace qvx::rt {

TKeyboardButton::TKeyboardButton(QWidget *parent)
    : TNewImageButton(parent)
{
    setFocusPolicy(Qt::NoFocus);  // the input line keeps the caret
}

void TKeyboardButton::SetStateForPaint(tKeyType state)
{
    m_state = state;
    setCaption(Captions[state]);
}

} // namespace qvx::rt
