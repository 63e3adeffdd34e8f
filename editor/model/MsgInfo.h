#pragma once

#include <QString>

#include <cstdint>
#include <functional>

// The editor's one message dialog, as the model sees it: every message,
// warning, error and question goes through show_msginfo. The main window
// installs the real dialog at start; without it, messages are logged and
// questions get the answer of their "no" or cancel button.

// The button that closed the dialog.
enum backinfo : uint8_t { j_bk = 0, n_bk = 1, w_bk = 2, ja_bk = 3, na_bk = 4, a_bk = 5 };

// Message kinds (`art`).
enum MsgArt : uint8_t { MsgInformation = 0, MsgWarnung = 1, MsgFehler = 2, MsgAbfrage = 3 };
// Button sets (`knoepfe`): Ja/Nein; Weiter; Ja/Nein/Abbruch/Ja Alle/Nein Alle.
enum MsgKnoepfe : uint8_t { KnoepfeJaNein = 0, KnoepfeWeiter = 1, KnoepfeAlle = 2 };

using MsgInfoHandler = std::function<backinfo(uint8_t art, uint8_t knoepfe, const QString &text)>;

backinfo show_msginfo(uint8_t art, uint8_t knoepfe, const QString &text);

// Installs the handler (the dialog, or a recorder in tests); an empty one
// restores the logging default. Returns the previous handler.
MsgInfoHandler setMsgInfoHandler(MsgInfoHandler handler);

// The answer of the window system's close button for a button set.
backinfo msginfoCancelAnswer(uint8_t knoepfe);

// Messages without a question (button set Weiter) that came while no handler
// was installed are kept as well as logged; this shows them through the
// handler now installed, in their order, and forgets them. The editor calls
// it once its main window is up, so load errors of the files named on the
// command line reach the user.
void msginfo_nachholen();
