#pragma once

namespace qvx::rt {

struct DialogKontext;
class tUserList;

// The runtime functions of soft keys and touch keys that open the user and
// menu dialogs: 0 log on, 1 log off, 5 the runtime menu, and those the menu
// holds, which need its right: 6 the language, 7 date and time, 8 the user
// administration, 9 leave, 10 shut down, 11 the debug panel's setting.
namespace Laufzeitfunktionen {

// Runs function `nummer`; false for a number that is not one of these.
// Functions 5 to 11 ask nobody logged on to log on first, then run for an
// administrator (anyone without users) and are refused for anyone else.
bool ausfuehren(const DialogKontext &kontext, int nummer);
// The runtime menu and the user administration: for a logged-on
// administrator, or for anyone when the project has no users.
bool menueErlaubt(const tUserList &benutzer);
// A refused menu: the journal entry with the logged-on user's name ("--"
// with nobody logged on) and the error box; without any user (user files
// that could not be used) the entry and box say that instead.
void verweigern(const DialogKontext &kontext);

} // namespace Laufzeitfunktionen

} // namespace qvx::rt
