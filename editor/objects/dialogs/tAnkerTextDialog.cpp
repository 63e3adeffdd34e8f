/*
 * Gives dialogs for anchored texts a font list and a live preview. The object's font file is
 * copied to qvx_font, a selection in the list replaces it, and the preview is painted from it
 * together with the text the derived dialog supplies. The object itself is untouched until
 * abschliessen hands it the selected font.
 */
#include "tAnkerTextDialog.h"

#include "tAnkerText.h" // editor/objects

#include "fonttext_zeichnen.h" // editor/model
#include "qvxtypes.h"          // editor/model
#include "tOberflaeche.h"      // editor/model
#include "tPaintBox.h"         // editor/model/dialogs

#include "ColorValue.h" // platform

#include <QComboBox>
#include <QGroupBox>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr uint32_t Weiss = 0xFFFFFF;
} // namespace

tAnkerTextDialog::tAnkerTextDialog(QWidget *parent, const char *okName, const char *abbruchName,
                                   const char *rahmenName, tAnkerText &objekt)
    : tSatzDialog(parent, okName, abbruchName)
    , m_objekt(objekt)
{
    fontbox = new QComboBox(this);
    fontbox->setObjectName(QStringLiteral("fontbox"));
    vorschauRahmen = new QGroupBox(this);
    vorschauRahmen->setObjectName(QString::fromLatin1(rahmenName));
    // Painting calls the pure virtual vorschautext, so it must not happen before the derived
    // dialog is constructed.
    BP = new tPaintBox(vorschauRahmen, [this](QPainter &painter) { vorschauZeichnen(painter); });
    BP->setObjectName(QStringLiteral("BP"));
    BP->setFixedSize(VorschauBreite, VorschauHoehe);
    auto *rahmenLayout = new QVBoxLayout(vorschauRahmen);
    rahmenLayout->addWidget(BP);
    qvx_font = objekt.fontdatei();
    // Fill before connecting: the first addItem selects entry 0, which would otherwise run
    // fontGewaehlt and replace the object's font.
    fontsFuellen();
    connect(fontbox, &QComboBox::currentIndexChanged, this, &tAnkerTextDialog::fontGewaehlt);
}

void tAnkerTextDialog::fontsFuellen()
{
    if (!Oberflaeche)
        return;
    for (const tZeichensatz &font : Oberflaeche->ZeichensatzListe)
        fontbox->addItem(font.FontName);
    const tZeichensatz *font = Oberflaeche->ZeichensatzSuchen(m_objekt.fontdatei());
    // An unknown font leaves nothing selected, while qvx_font still names the object's own file
    // for the preview.
    fontbox->setCurrentIndex(font ? fontbox->findText(font->FontName, Qt::MatchExactly) : -1);
}

const tZeichensatz *tAnkerTextDialog::gewaehlterFont() const
{
    if (!Oberflaeche || fontbox->currentIndex() < 0)
        return nullptr;
    // The result points into the workspace's own list, so it holds only as long as that list is
    // not changed.
    for (const tZeichensatz &font : Oberflaeche->ZeichensatzListe)
        if (font.FontName == fontbox->currentText())
            return &font;
    return nullptr;
}

void tAnkerTextDialog::fontGewaehlt()
{
    if (const tZeichensatz *font = gewaehlterFont())
        qvx_font = font->filename;
    vorschauNeu();
}

void tAnkerTextDialog::vorschauNeu()
{
    BP->update();
}

void tAnkerTextDialog::vorschauZeichnen(QPainter &painter) const
{
    painter.fillRect(BP->rect(), Qt::black);
    fonttext_zeichnen(painter, 1, 1, Weiss, qvx::ColorValue::None, true, qvx_font, ansi_nach_oem(vorschautext()));
}

QImage tAnkerTextDialog::vorschau() const
{
    QImage bild(BP->size(), QImage::Format_RGB32);
    {
        // The inner block ends the painter before the image is returned.
        QPainter painter(&bild);
        vorschauZeichnen(painter);
    }
    return bild;
}

void tAnkerTextDialog::abschliessen()
{
    m_objekt.dialogAbschluss(gewaehlterFont());
}
