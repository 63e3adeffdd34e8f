/*
 * Gathers the lines of a target file and converts them in one go. zeile() and the writer from
 * schreiber() append to m_zeilen; schreiben() has bytes() convert everything first and touches the
 * disk only when every character fits.
 */
#include "ZielTextdatei.h"

#include "CodePage.h"
#include "SafeFile.h"
#include "qvxtypes.h"
#include "tSprachObjekt.h"

#include <QFileInfo>

namespace {
// Longest piece of the offending line, in UTF-16 units, that a message quotes.
constexpr qsizetype Auszug = 60;
}

ZielTextdatei::ZielTextdatei(bool vertraulich)
    : m_vertraulich(vertraulich)
{
}

void ZielTextdatei::zeile(const QString &text)
{
    m_zeilen << text;
}

SaveProcedure ZielTextdatei::schreiber()
{
    // Captures this, so the writer must not outlive the object.
    return [this](const QString &text) { zeile(text); };
}

QString ZielTextdatei::zeichenFehler(const QString &name, int nummer, char32_t zeichen, const QString &text) const
{
    using namespace SprachTexte;
    QString meldung =
        tSprachObjekt::getsprachtext(m_vertraulich ? Download::EZeichenVertraulich : Download::EZeichen);
    meldung = prozent_durch_text(meldung, name);
    meldung = prozent_durch_text(meldung, QString::number(nummer));
    // Must return before the character and the excerpt are added, as both would reveal
    // confidential content.
    if (m_vertraulich)
        return meldung;
    meldung = prozent_durch_text(meldung, QLatin1Char('"') + QString::fromUcs4(&zeichen, 1) + QLatin1Char('"'));
    return meldung + QLatin1Char('#') + text.left(Auszug);
}

std::optional<QByteArray> ZielTextdatei::bytes(const QString &name, QString &fehler) const
{
    QByteArray inhalt;
    for (qsizetype nummer = 0; nummer < m_zeilen.size(); ++nummer) {
        const QString &text = m_zeilen[nummer];
        // UCS-4 joins surrogate pairs, so a character beyond 0xFFFF is reported whole. The range
        // test must precede the cast to char16_t, which would cut U+10041 to U+0041 and let it
        // pass as "A".
        for (const char32_t zeichen : text.toUcs4()) {
            if (zeichen <= 0xFFFF && qvx::CodePage::unicodeToWindows1252(QChar(char16_t(zeichen))) >= 0)
                continue;
            fehler = zeichenFehler(name, int(nummer + 1), zeichen, text);
            return std::nullopt;
        }
        inhalt += qvx::CodePage::toWindows1252(text);
        inhalt += "\r\n";
    }
    return inhalt;
}

bool ZielTextdatei::schreiben(const QString &pfad, QString &fehler) const
{
    const QString name = QFileInfo(pfad).fileName();
    const std::optional<QByteArray> inhalt = bytes(name, fehler);
    if (!inhalt)
        return false;
    QString grund;
    // Passwords are for the owner's eyes only.
    const auto zugriff = m_vertraulich ? qvx::SafeFile::Access::OwnerOnly : qvx::SafeFile::Access::Default;
    if (qvx::SafeFile::write(pfad, *inhalt, &grund, zugriff))
        return true;
    fehler = prozent_durch_text(prozent_durch_text(tSprachObjekt::getsprachtext(SprachTexte::Download::ESchreiben), pfad),
                                grund);
    return false;
}
