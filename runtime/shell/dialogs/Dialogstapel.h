#pragma once

class QWidget;

namespace qvx::rt::Dialogstapel {

// Closes the open pop-ups and modal windows topmost first, each dialog as
// cancelled (a window that stays open after its cancel is hidden), until
// `bis` is closed too; with none, all of them.
void schliessen(const QWidget *bis = nullptr);

} // namespace qvx::rt::Dialogstapel
