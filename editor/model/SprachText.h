#pragma once

#include <QString>

#include <span>

// One language text of the editor: its section and key in the language file
// and its built-in German text (UTF-8).
struct SprachText {
    const char *sektion;
    const char *schluessel;
    const char *standard;

    QString sektionText() const { return QString::fromUtf8(sektion); }
    QString schluesselText() const { return QString::fromUtf8(schluessel); }
    QString standardText() const { return QString::fromUtf8(standard); }
};

// The built-in table, one constant per entry of SprachTexte.inc:
// SprachTexte::Buttons::HOKButton and so on.
#define SPRACHTEXT(sektion_, schluessel_, text_)                                             \
    namespace SprachTexte::sektion_ {                                                        \
    inline constexpr SprachText schluessel_{#sektion_, #schluessel_, text_};                 \
    }
#include "SprachTexte.inc"
#undef SPRACHTEXT

namespace SprachTexte {

inline constexpr SprachText alle[] = {
#define SPRACHTEXT(sektion_, schluessel_, text_) sektion_::schluessel_,
#include "SprachTexte.inc"
#undef SPRACHTEXT
};

// The table entry of this section and key; nullptr when the table has none.
const SprachText *finden(const QString &sektion, const QString &schluessel);

} // namespace SprachTexte
