/*
 * Loads bitmap fonts on demand and keeps them until done(), with an index for the current one.
 * fontwahl() moves that index; the size and glyph readers follow it and answer zeros while it is
 * -1. Callers of FontListe() share one list, so a font chosen by one of them is current for the
 * others too.
 */
#include "tFontListe.h"

#include "Paths.h"

#include <algorithm>

namespace {

QString vergleichsteil(const QString &name)
{
    const qsizetype punkt = name.indexOf(QLatin1Char('.'));
    return tFontListe::grossbuchstaben((punkt < 0 ? name : name.left(punkt)).trimmed());
}

} // namespace

tFontListe::tFontListe() = default;

tFontListe::~tFontListe()
{
    done();
}

void tFontListe::init()
{
    done();
}

void tFontListe::done()
{
    m_fonts.clear();
    m_aktuell = -1;
}

QString tFontListe::grossbuchstaben(const QString &name)
{
    QString result = name;
    for (QChar &c : result)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 'a' + 'A');
    return result;
}

bool tFontListe::namenGleich(const QString &a, const QString &b)
{
    return vergleichsteil(a) == vergleichsteil(b);
}

QString tFontListe::fontOrdner() const
{
    return m_ordner.isEmpty() ? qvx::Paths::programDir() + QStringLiteral("/fonts") : m_ordner;
}

bool tFontListe::fontwahl(const QString &name)
{
    // The index is -1 only while the list is empty, so skipping the search then loses nothing.
    if (m_aktuell >= 0) {
        if (namenGleich(m_fonts[size_t(m_aktuell)]->name, name))
            return true;
        // The extension does not count: once "A.FNT" is loaded, asking for "a.bin" selects it and
        // loads nothing.
        const auto gefunden = std::find_if(m_fonts.begin(), m_fonts.end(),
                                           [&](const auto &font) { return namenGleich(font->name, name); });
        if (gefunden != m_fonts.end()) {
            m_aktuell = int(gefunden - m_fonts.begin());
            return true;
        }
    }
    auto font = std::make_unique<tfnttyp>();
    // Names come from records: only plain file names inside the fonts folder.
    if (!qvx::Paths::isPlainFileName(name) || !font->laden(qvx::Paths::findNoCase(fontOrdner(), name))) {
        // A failed choice does not keep the previous font: with three fonts and index 2, index 0
        // becomes current.
        m_aktuell = m_fonts.empty() ? -1 : 0;
        return false;
    }
    font->name = grossbuchstaben(name);
    m_fonts.push_back(std::move(font));
    // The fonts sit behind unique_ptr, so a pointer from aktuell() survives growth of the vector,
    // but not done().
    m_aktuell = int(m_fonts.size()) - 1;
    return true;
}

const tfnttyp *tFontListe::aktuell() const
{
    return m_aktuell >= 0 ? m_fonts[size_t(m_aktuell)].get() : nullptr;
}

int16_t tFontListe::getsx() const
{
    return m_aktuell >= 0 ? aktuell()->sx : 0;
}

int16_t tFontListe::getsy() const
{
    return m_aktuell >= 0 ? aktuell()->sy : 0;
}

void tFontListe::getglyph(int code, std::span<uint8_t, tfnttyp::GlyphPlatz> puffer) const
{
    if (const tfnttyp *font = aktuell()) {
        const auto glyph = font->glyph(code);
        std::copy(glyph.begin(), glyph.end(), puffer.begin());
    } else {
        std::fill(puffer.begin(), puffer.end(), 0);
    }
}

tFontListe &FontListe()
{
    static tFontListe liste;
    return liste;
}
