/*
 * Lets the user choose a picture, its transparent colour and whether the object takes on the
 * picture's size. Every change goes into the public working copies first and is followed by
 * FormPaint(), which draws the preview from them. uebernehmen() carries the copies over to the
 * object and brings its corners into line with the picture.
 */
#include "TDialogObjektBitmap.h"

#include "BildVorschau.h"
#include "tObjektBitmap.h" // editor/objects

#include "DialogHilfen.h"  // editor/model/dialogs
#include "Bilddatei.h"     // editor/model
#include "GrafikBezug.h"   // editor/model
#include "tSprachObjekt.h" // editor/model
#include "toptionen.h"     // editor/model

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

// The copies are taken once, here, and the object is kept by reference for uebernehmen(), so it
// has to outlive the dialog.
TDialogObjektBitmap::TDialogObjektBitmap(tObjektBitmap &objekt, QWidget *parent)
    : tSatzDialog(parent, "ToolButton6", "ToolButton7")
    , filename(objekt.BMPFileName)
    , transparent(objekt.Transparent)
    , scalable(objekt.scaleable)
    , TFarbe(objekt.TFarbe)
    , m_objekt(objekt)
{
    setObjectName(QStringLiteral("DialogObjektBitmap"));
    ToolButton1 = leistenKnopf("ToolButton1");
    CheckBox1 = element<QCheckBox>(this, "CheckBox1");
    CheckBox2 = element<QCheckBox>(this, "CheckBox2");
    Label1 = element<QLabel>(this, "Label1");
    Panel4 = BildVorschau::farbfeldAnlegen(this, "Panel4");
    Label4 = element<QLabel>(this, "Label4");
    Panel3 = BildVorschau::farbfeldAnlegen(this, "Panel3");
    bmpvorschau = new BildVorschau(this, QSize(331, 235));
    bmpvorschau->setObjectName(QStringLiteral("bmpvorschau"));
    AdvGroupBox2 = rahmen(this, "AdvGroupBox2", bmpvorschau);

    auto *raster = new QGridLayout;
    raster->addWidget(CheckBox1, 0, 0, 1, 2);
    raster->addWidget(CheckBox2, 1, 0, 1, 2);
    raster->addWidget(Label1, 2, 0);
    raster->addWidget(Panel4, 2, 1);
    raster->addWidget(Label4, 3, 0);
    raster->addWidget(Panel3, 3, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(werkzeugleiste());
    layout->addLayout(raster);
    layout->addWidget(AdvGroupBox2);

    // The boxes are set before their signals are connected, so the handlers do not run half-way
    // through construction; the enabled states are therefore set by hand and the preview is
    // painted once at the end.
    CheckBox1->setChecked(scalable);
    CheckBox2->setChecked(transparent);
    Panel3->setEnabled(transparent);
    Label1->setEnabled(transparent);
    BildVorschau::farbfeld(Panel4, TFarbe);
    connect(ToolButton1, &QToolButton::clicked, this, &TDialogObjektBitmap::ToolButton1Click);
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool an) {
        scalable = an;
        FormPaint();
    });
    connect(CheckBox2, &QCheckBox::toggled, this, [this](bool an) {
        transparent = an;
        Panel3->setEnabled(an);
        Label1->setEnabled(an);
        FormPaint();
    });
    // A colour reported by the preview becomes the working copy; repainting then shows the picture
    // with that colour as the transparent one.
    bmpvorschau->farbfelderVerbinden(Panel4, Panel3, [this](uint32_t farbe) {
        TFarbe = farbe;
        FormPaint();
    });
    texteSetzen();
    FormPaint();
}

void TDialogObjektBitmap::texteSetzen()
{
    using namespace SprachTexte;
    setToolTip(text(DialogBitmapObj::Hint));
    setWindowTitle(text(DialogBitmapObj::Caption));
    ToolButton1->setText(text(Buttons::CBitmapLoadButton));
    ToolButton1->setToolTip(text(Buttons::HBitmapLoadButton));
    CheckBox1->setText(text(DialogBitmapObj::CCheck1));
    CheckBox1->setToolTip(text(DialogBitmapObj::HCheck1));
    CheckBox2->setText(text(DialogBitmapObj::CCheck2));
    CheckBox2->setToolTip(text(DialogBitmapObj::HCheck2));
    Label1->setText(text(DialogBitmapObj::CLabel1));
    Panel4->setToolTip(text(DialogBitmapObj::HLabel1));
    Label4->setText(text(DialogBitmapObj::CLabel2));
    Panel3->setToolTip(text(DialogBitmapObj::HLabel2));
    AdvGroupBox2->setTitle(text(DialogBitmapObj::CPreView));
    knopfTexte();
}

void TDialogObjektBitmap::showEvent(QShowEvent *event)
{
    // Fetched again at each showing, in addition to the call in the constructor.
    texteSetzen();
    tSatzDialog::showEvent(event);
}

void TDialogObjektBitmap::FormPaint()
{
    // The picture is loaded anew for each repaint, so a changed file name needs no further step
    // than calling this method.
    const QImage bild = Bilddatei::laden(grafik_bezug().ordner.datei(filename));
    // The picture's own size is passed when the object is to keep it; otherwise the preview gets
    // no size.
    bmpvorschau->zeigen(bild, scalable ? std::optional<QSize>(bild.size()) : std::nullopt, transparent, TFarbe);
}

void TDialogObjektBitmap::bildWaehlen(const QString &pfad)
{
    // One file, one name in the bitmap list: "a//b.bmp" is "a/b.bmp".
    filename = QDir::cleanPath(pfad);
    // Chosen by the user: the file may be opened, wherever it lies.
    BitmapOrdner::freigeben(filename);
    bitmapordnerMerken(filename);
    FormPaint();
}

void TDialogObjektBitmap::ToolButton1Click()
{
    const QString datei = grafik_bezug().ordner.datei(filename);
    // The file dialog opens at the present picture, or at the bitmap folder from the options when
    // the name leads to no file.
    const QString start = datei.isEmpty() ? optionen.bitmappfad : datei;
    const QString pfad = QFileDialog::getOpenFileName(this, QString(), start, Bilddatei::dateifilter());
    // A cancelled file dialog returns an empty path, and the working copies stay as they are.
    if (!pfad.isEmpty())
        bildWaehlen(pfad);
}

bool TDialogObjektBitmap::uebernehmen()
{
    // The file name has to be written before bilddatei() is asked below, so that the size comes
    // from the newly chosen picture.
    m_objekt.BMPFileName = filename;
    m_objekt.Transparent = transparent;
    m_objekt.TFarbe = TFarbe;
    m_objekt.scaleable = scalable;
    if (scalable) {
        // An undecodable picture keeps the present size.
        const QImage bild = Bilddatei::laden(m_objekt.bilddatei());
        if (!bild.isNull())
            m_objekt.punkt[1] = {m_objekt.punkt[0].x + bild.width(), m_objekt.punkt[0].y + bild.height()};
    }
    // Recalculated after the corners have their final values.
    m_objekt.NeuBerechnen();
    m_objekt.changed = true;
    // A marked object is unmarked and marked again after the recalculation and ends up marked as
    // before; an unmarked one is not touched.
    if (m_objekt.getmarkiert()) {
        m_objekt.setmarkiert(false);
        m_objekt.setmarkiert(true);
    }
    return true;
}

bool bitmap_bearbeiten(tGrafikobjekt &objekt, QWidget *eltern)
{
    auto *b = dynamic_cast<tObjektBitmap *>(&objekt);
    // The cast fails for objects of another class, and the answer is then false with no dialog
    // shown.
    return b && TDialogObjektBitmap(*b, eltern).exec() == QDialog::Accepted;
}
