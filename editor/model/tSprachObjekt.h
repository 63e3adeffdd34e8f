#pragma once

#include "SprachText.h"

#include <QString>

#include <array>

// The editor's language: every caption, hint and message is looked up by
// section and key in the language file system/<optionen.Sprachefile>.BLF below
// optionen.programpfad. The lookup never fails: it falls back to the built-in
// text, and a language file that lacks an entry gains it with that text.
// The file is held in memory and read again when its modification time or
// size changed; a change of the file or of the language code counts from the
// next lookup on.
//
// Callers use the constants of the built-in table:
//     tSprachObjekt::getsprachtext(SprachTexte::Buttons::HOKButton)
// A new text is one more line in SprachTexte.inc and in data/system/044.BLF.
class tSprachObjekt {
public:
    // Reads the display name and address lines of the current language from
    // the language index system/qvxzorv.cfg.
    tSprachObjekt();

    // The text of section and key, `standard` when the file cannot be read or
    // has no usable entry. A missing entry is appended with `standard`.
    static QString getsprachtext(const QString &sektion, const QString &schluessel, const QString &standard);
    static QString getsprachtext(const SprachText &text);
    // The same with the default of the built-in table (for keys formed at run
    // time, such as "Ebene07"); the key itself, with nothing looked up or
    // written, when the table lacks it (a programming error).
    static QString getsprachtext(const QString &sektion, const QString &schluessel);

    // The language file of the current options.
    static QString sprachdatei();
    // The language index.
    static QString indexdatei();
    // A language file line's value for a text: the text in double quotes, the
    // empty text written as the empty marker.
    static QString eintragswert(const QString &text);

    QString Sprachname() const { return m_sprachname; }
    int SprachenAnzahl() const { return m_anzahl; }
    // Address line 1 to 6 of the current language, empty when there is none.
    QString Adresse(int nummer) const;

private:
    // sprachdatei(), resolved again only when the options name another file.
    static QString bekannteSprachdatei();

    QString m_sprachname = QStringLiteral("Deutsch");
    int m_anzahl = 0;
    std::array<QString, 6> m_adresse;
};
