/*
 * Edits the graphic-list entry that the global AktGrafikItem points to. Showing the dialog copies
 * the entry's compare value and file name into the dialog; picking a picture changes only
 * ObjektName and the preview. uebernehmen checks both values and only then writes them to the
 * entry. AktGrafikItem has to be set before the dialog is shown and must stay valid until it
 * closes; a null pointer is tolerated throughout.
 */
#include "TDialogGrafikItem.h"

#include "DialogHilfen.h"

#include "Bilddatei.h"
#include "GrafikBezug.h"
#include "MsgInfo.h"
#include "qvxtypes.h"
#include "tPaintBox.h"
#include "tSprachObjekt.h"
#include "toptionen.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

tGrafikItem *AktGrafikItem = nullptr;

TDialogGrafikItem::TDialogGrafikItem(QWidget *parent)
    : tSatzDialog(parent, "OKButton", "CancelButton")
{
    setObjectName(QStringLiteral("DialogGrafikItem"));
    setWindowTitle(QStringLiteral("Grafiklistensymbol"));
    BitmapLoadButton = leistenKnopf("BitmapLoadButton");
    AdvEdit1 = new QLineEdit(this);
    AdvEdit1->setObjectName(QStringLiteral("AdvEdit1"));
    nurZiffern(AdvEdit1, 5);
    feldbreite(AdvEdit1, 6);
    // The painter callback reads mybitmap at paint time, so vorschau only has to replace the image
    // and call update().
    PaintBox1 = new tPaintBox(this, [this](QPainter &painter) { painter.drawImage(0, 0, mybitmap); });
    PaintBox1->setObjectName(QStringLiteral("PaintBox1"));
    PaintBox1->setMinimumSize(64, 64);
    m_wertLabel = new QLabel(this);
    m_vorschauLabel = new QLabel(this);
    auto *felder = new QFormLayout;
    felder->addRow(m_wertLabel, AdvEdit1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(werkzeugleiste());
    layout->addLayout(felder);
    layout->addWidget(m_vorschauLabel);
    layout->addWidget(PaintBox1, 1);
    connect(BitmapLoadButton, &QToolButton::clicked, this, &TDialogGrafikItem::bitmapLaden);
}

// Needs ObjektName to be set first. The picture is stretched to the entry's size, or to 0 by 0
// without an entry.
void TDialogGrafikItem::vorschau()
{
    const int breite = AktGrafikItem ? AktGrafikItem->breite : 0;
    const int hoehe = AktGrafikItem ? AktGrafikItem->hoehe : 0;
    const QImage bild = Bilddatei::laden(grafik_bezug().ordner.datei(ObjektName));
    mybitmap = Bilddatei::strecken(bild, breite, hoehe);
    // An unreadable picture leaves a plain area in the window colour instead of old or undefined
    // pixels.
    if (bild.isNull())
        mybitmap.fill(palette().color(QPalette::Window));
    PaintBox1->setMinimumSize(mybitmap.size());
    PaintBox1->update();
}

void TDialogGrafikItem::showEvent(QShowEvent *event)
{
    using namespace SprachTexte;
    setToolTip(text(DialogGrafikItem::Hint));
    setWindowTitle(text(DialogGrafikItem::Caption));
    m_wertLabel->setText(text(DialogGrafikItem::CValue));
    AdvEdit1->setToolTip(text(DialogGrafikItem::HValue));
    m_vorschauLabel->setText(text(DialogGrafikItem::CPreview));
    BitmapLoadButton->setText(text(Buttons::CBitmapLoadButton));
    BitmapLoadButton->setToolTip(text(Buttons::HBitmapLoadButton));
    knopfTexte();
    titelPlatz(this);
    // Reloading on each show drops a picture that was chosen earlier but not taken over.
    if (AktGrafikItem) {
        ObjektName = AktGrafikItem->ObjektName;
        AdvEdit1->setText(QString::number(AktGrafikItem->vergleichswert));
    }
    vorschau();
    tSatzDialog::showEvent(event);
}

bool TDialogGrafikItem::bitmapWaehlen(const QString &pfad)
{
    // Chosen by the user: the file may be opened, wherever it lies.
    BitmapOrdner::freigeben(pfad);
    // Tested before anything is assigned, so a refused file leaves ObjektName, the remembered
    // folder and the preview as they were.
    if (Bilddatei::laden(pfad).isNull()) {
        meldung(MsgWarnung,
                prozent_durch_text(tSprachObjekt::getsprachtext(SprachTexte::DialogGrafikItem::EBild),
                                   QDir::toNativeSeparators(pfad)),
                BitmapLoadButton);
        return false;
    }
    ObjektName = QDir::cleanPath(pfad);
    bitmapordnerMerken(ObjektName);
    vorschau();
    return true;
}

void TDialogGrafikItem::bitmapLaden()
{
    // Folder and file name are joined without a separator, so bitmappfad has to end in one.
    const QString start = optionen.bitmappfad + QFileInfo(ObjektName).fileName();
    const QString pfad = QFileDialog::getOpenFileName(this, QString(), start, Bilddatei::dateifilter());
    // The path is empty when the user cancels; the current picture then stays.
    if (!pfad.isEmpty())
        bitmapWaehlen(pfad);
}

bool TDialogGrafikItem::uebernehmen()
{
    if (!AktGrafikItem)
        return true;
    // Both checks come before both writes, so a refused OK leaves the entry whole. The limit also
    // keeps the cast to uint16_t below lossless: 70000 has five digits but is refused here.
    const std::optional<int32_t> wert = zahl(AdvEdit1->text(), 0, 65535);
    if (!wert) {
        meldung(MsgWarnung, SprachTexte::DialogGrafikItem::EWert, AdvEdit1);
        return false;
    }
    // Loaded again because ObjektName may come unchanged from the entry, whose file can be missing
    // by now.
    if (Bilddatei::laden(grafik_bezug().ordner.datei(ObjektName)).isNull()) {
        meldung(MsgWarnung, SprachTexte::DialogGrafikItem::EKeinBild, BitmapLoadButton);
        return false;
    }
    AktGrafikItem->vergleichswert = static_cast<uint16_t>(*wert);
    AktGrafikItem->ObjektName = ObjektName;
    return true;
}
