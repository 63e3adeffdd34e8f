/*
 * Checks that asking Qt for a font named in the substitution table gives its replacement, first by
 * the family Qt resolves and then by the pixels it draws. The replacement fonts must be installed
 * on the machine.
 */
#include "FontSubstitution.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace qvx;

namespace {

// Draws the same text at a fixed pixel size on a fixed white image, so two names that resolve to
// one font give equal images.
QImage probe(const QString &family)
{
    QImage image(120, 40, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(family);
    font.setPixelSize(24);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("Qg&1"));
    return image;
}

} // namespace

TEST(FontSubstitution, EveryNamedFontResolvesToItsInstalledReplacement)
{
    FontSubstitution::install();
    const QStringList installed = QFontDatabase::families();
    for (const FontSubstitution::Row &row : FontSubstitution::table()) {
        SCOPED_TRACE(row.family.toStdString());
        ASSERT_TRUE(installed.contains(row.replacement)) << row.replacement.toStdString() << " is not installed";
        EXPECT_EQ(QFontInfo(QFont(row.family)).family(), row.replacement);
    }
}

TEST(FontSubstitution, CalibriDrawsCarlitosGlyphs)
{
    FontSubstitution::install();
    const QImage calibri = probe(QStringLiteral("Calibri"));
    EXPECT_EQ(calibri, probe(QStringLiteral("Carlito")));
    // If both names above fell back to one default font, their images would be equal too; a third,
    // different font rules that out.
    EXPECT_NE(calibri, probe(QStringLiteral("DejaVu Sans"))) << "the probe tells fonts apart";
}
