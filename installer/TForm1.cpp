/*
 * Runs the add-on installation inside the click on the install button: both folder trees are
 * checked, then five folders are copied file by file and one closing status sums up the result.
 * Everything happens on the window's own thread without returning to the event loop, so each
 * status is painted at once and the pauses keep it readable. Missing folders prevent the copying,
 * whereas a file that fails is only noted by name and the run goes on. The folder tables at the
 * top drive the copies and the list of what was left out, and have to agree with each other and
 * with the checks.
 */
#include "TForm1.h"

#include "ColorValue.h"
#include "Paths.h"
#include "SafeFile.h"
#include "TNewImageButton.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <exception>
#include <thread>

namespace qvx::inst {

using qvx::rt::TNewImageButton;

namespace {

// Update folder and installation folder of each copy, in copying order.
struct Ordnerpaar {
    const char *quelle;
    const char *ziel;
};
// An empty target means the installation folder itself. A new pair also needs a row in `Ebenen`,
// its name among the sub-folders of the parent's row, and a check in both trees; without the
// parent's entry a copied folder would be reported as left out.
constexpr Ordnerpaar Ordnerpaare[] = {
    {"Update", ""},
    {"Update/fonts", "Fonts"},
    {"Update/Resource/QLRuntime", "Resource/QLRuntime"},
    {"Update/System/Kopplungen", "System/Kopplungen"},
    {"Update/System/Terminals", "System/Terminals"},
};

// Each folder of the update tree with the sub-folders the copies use, and
// whether its files are copied; anything else in it is left out.
struct Ebene {
    const char *ordner;
    QStringList unterordner;
    bool kopiert;
};
// The rows with `kopiert` set are the source folders of `Ordnerpaare`. The two others are only
// passed through, so a file lying directly in "Update/System" is reported and not copied.
const Ebene Ebenen[] = {
    {"Update", {"fonts", "Resource", "System"}, true},
    {"Update/fonts", {}, true},
    {"Update/Resource", {"QLRuntime"}, false},
    {"Update/Resource/QLRuntime", {}, true},
    {"Update/System", {"Kopplungen", "Terminals"}, false},
    {"Update/System/Kopplungen", {}, true},
    {"Update/System/Terminals", {}, true},
};

constexpr int Titelgroesse = 27;
constexpr int Kleinstgroesse = 11;

// Two names a and b become "a", "b" with the quotes included; an empty list gives an empty text.
QString zitiert(const QStringList &namen)
{
    QStringList z;
    for (const QString &name : namen)
        z << QLatin1Char('"') + name + QLatin1Char('"');
    return z.join(QStringLiteral(", "));
}

// An empty `relativ` stands for the root itself, as in the first copy pair.
QString pfad(const QString &wurzel, const QString &relativ)
{
    return relativ.isEmpty() ? wurzel : Paths::findNoCase(wurzel, relativ);
}

// The folder itself, a link is not followed.
bool istOrdner(const QString &pfad)
{
    const QFileInfo info(pfad);
    return info.isDir() && !info.isSymLink();
}

QImage kopfbild()
{
    // The size equals the geometry of `Image1`, so the picture fills the label without scaling.
    QImage bild(628, 154, QImage::Format_RGB32);
    QPainter p(&bild);
    QLinearGradient verlauf(0, 0, 628, 154);
    verlauf.setColorAt(0, QColor(40, 52, 64));
    verlauf.setColorAt(1, QColor(91, 103, 111));
    p.fillRect(bild.rect(), verlauf);
    p.setPen(QColor(235, 150, 64));
    QFont f(QStringLiteral("Calibri"));
    f.setPixelSize(44);
    f.setBold(true);
    p.setFont(f);
    // Cutting 30 pixels off the bottom centres the title at height 62 of 154; the second line's
    // box starts at 60 and is centred at 107, which keeps the two apart.
    p.drawText(bild.rect().adjusted(0, 0, 0, -30), Qt::AlignCenter, QStringLiteral("QVX-Zorv-pro V7"));
    f.setPixelSize(20);
    f.setBold(false);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(bild.rect().adjusted(0, 60, 0, 0), Qt::AlignCenter, QStringLiteral("Add-on Setup"));
    return bild;
}

// A 48-pixel sign: 0 an arrow into a tray, 1 a tick, 2 a cross.
QImage zeichen(int art)
{
    QImage bild(48, 48, QImage::Format_ARGB32);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 70, 80), 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (art == 0) {
        p.drawLine(24, 4, 24, 30);
        p.drawPolyline(QPolygon({QPoint(14, 20), QPoint(24, 30), QPoint(34, 20)}));
        p.drawPolyline(QPolygon({QPoint(6, 32), QPoint(6, 42), QPoint(42, 42), QPoint(42, 32)}));
    } else if (art == 1) {
        p.drawPolyline(QPolygon({QPoint(8, 26), QPoint(20, 38), QPoint(40, 10)}));
    } else {
        p.drawLine(10, 10, 38, 38);
        p.drawLine(38, 10, 10, 38);
    }
    return bild;
}

} // namespace

// The buttons are built by knopf() while the members are still being initialised, so knopf() may
// use the widget itself and its arguments but not `m_basis`, `m_ziel` or `m_pausen`. Exit and
// Finish share the left edge 408: they lie on the same spot, and FormCreate() hides Finish until a
// run is over.
TForm1::TForm1(const QString &basis, const QString &ziel, Pausen pausen, QWidget *parent)
    : QWidget(parent)
    , Image1(new QLabel(this))
    , Label1(new QLabel(this))
    , NewImageButton1(knopf(QStringLiteral("NewImageButton1"), QStringLiteral("Install Update"), zeichen(0), 88))
    , NewImageButton3(knopf(QStringLiteral("NewImageButton3"), QStringLiteral("Exit"), zeichen(2), 408))
    , NewImageButton2(knopf(QStringLiteral("NewImageButton2"), QStringLiteral("Finish"), zeichen(1), 408))
    , m_basis(basis)
    , m_ziel(ziel)
    , m_pausen(pausen)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Update Setup"));
    setFixedSize(628, 383);
    setWindowFlags(Qt::Window | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint);
    QPalette weiss = palette();
    weiss.setColor(QPalette::Window, Qt::white);
    setPalette(weiss);
    setAutoFillBackground(true);
    QFont schrift(QStringLiteral("Segoe UI"));
    schrift.setPointSize(9);
    setFont(schrift);

    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 628, 154);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(QPixmap::fromImage(kopfbild()));
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setGeometry(8, 160, 612, 73);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    QFont titel(QStringLiteral("Calibri"));
    titel.setPixelSize(27);
    titel.setBold(true);
    Label1->setFont(titel);
    Label1->setText(QStringLiteral("QVX-Zorv-pro V7 Update for VELMORA Kivra"));

    setTabOrder(NewImageButton1, NewImageButton2);
    setTabOrder(NewImageButton2, NewImageButton3);
    NewImageButton1->OnClick = [this](TNewImageButton *) { NewImageButton1Click(); };
    NewImageButton2->OnClick = [this](TNewImageButton *) { NewImageButton2Click(); };
    // Exit and Finish both just close the window, hence the same handler.
    NewImageButton3->OnClick = [this](TNewImageButton *) { NewImageButton2Click(); };
    FormCreate();
}

// In normal use the update tree is looked for below the folder the program was started in, not
// beside the program file.
TForm1::TForm1(QWidget *parent)
    : TForm1(QDir::currentPath(), Paths::installDir(), Pausen(), parent)
{
}

TNewImageButton *TForm1::knopf(const QString &name, const QString &caption, const QImage &bild, int left)
{
    // The form is the parent and so deletes the button.
    auto *b = new TNewImageButton(this, TNewImageButton::Variante::Installer);
    b->setObjectName(name);
    b->setGeometry(left, 248, 145, 97);
    QFont schrift(QStringLiteral("Calibri"));
    schrift.setPixelSize(16);
    b->setFont(schrift);
    b->setCaption(caption);
    b->setCaptionVertPos(TNewImageButton::cvpBottom);
    b->setCaptionHorzPos(TNewImageButton::chpCenter);
    b->setPictureVertPos(TNewImageButton::gvpTop);
    b->setPictureHorzPos(TNewImageButton::ghpCenter);
    b->setPictureMargins(QMargins(10, 10, 10, 3));
    b->setCaptionMargins(QMargins(10, 3, 10, 10));
    b->setColor(0xFFFFFF);
    b->setColorHot(ColorValue::fromRgb(173, 179, 183));
    b->setColorDown(ColorValue::fromRgb(235, 150, 64));
    b->setFontColor(0x000000);
    b->setPicture(bild);
    return b;
}

void TForm1::FormCreate()
{
    NewImageButton2->hide();
}

void TForm1::NewImageButton2Click()
{
    close();
}

// A status too long for the line at the title's size gets a smaller font, so
// every name it lists can be read.
void TForm1::ShowStatus(const QString &text)
{
    // The history keeps statuses that the label shows only briefly, such as several missing
    // folders reported one after the other.
    m_verlauf << text;
    QFont schrift = Label1->font();
    // The search starts again at 27 for each status, so a short text after a long one is large
    // again. If nothing fits, the loop ends with the font left at 11 and the text is shown at that
    // size.
    for (int groesse = Titelgroesse; groesse >= Kleinstgroesse; --groesse) {
        schrift.setPixelSize(groesse);
        // The height of 10000 leaves the wrapped text room to grow, so its true height can be
        // compared with the label's.
        const QRect noetig = QFontMetrics(schrift).boundingRect(QRect(0, 0, Label1->width(), 10000),
                                                                Qt::AlignCenter | Qt::TextWordWrap, text);
        // The width matters too: a long file name without a break cannot be wrapped and may stick
        // out although the height fits.
        if (noetig.height() <= Label1->height() && noetig.width() <= Label1->width())
            break;
    }
    Label1->setFont(schrift);
    Label1->setText(text);
    // update() would wait for the event loop, which does not run during the installation;
    // repaint() draws before the next step begins.
    repaint();
}

void TForm1::pause(int ms) const
{
    // This blocks the window's thread, so clicks made meanwhile are handled only after the run.
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool TForm1::ordnerFehlt(const QString &wurzel, const QString &relativ, const QString &meldung)
{
    // A file or a link in the folder's place counts as missing too, because istOrdner() accepts
    // real folders only.
    if (istOrdner(pfad(wurzel, relativ)))
        return false;
    ShowStatus(meldung);
    return true;
}

bool TForm1::updatePruefen()
{
    const QString &b = m_basis;
    // Without "Update" nothing below it can exist, so one message is enough and the other checks
    // are skipped.
    if (ordnerFehlt(b, QStringLiteral("Update"), QStringLiteral("Update Folder not found")))
        return false;
    // From here on a missing folder does not end the check, so all gaps are reported in one run.
    // Sub-folders are looked at only when their parent exists: without "System" there is one
    // message, not three.
    bool ok = !ordnerFehlt(b, QStringLiteral("Update/fonts"), QStringLiteral("Update Font-Folder not found"));
    if (ordnerFehlt(b, QStringLiteral("Update/Resource"), QStringLiteral("Update Resource-Folder not found")))
        ok = false;
    else if (ordnerFehlt(b, QStringLiteral("Update/Resource/QLRuntime"), QStringLiteral("Update QLRuntume-Folder not found")))
        ok = false;
    if (ordnerFehlt(b, QStringLiteral("Update/System"), QStringLiteral("Update System-Folder not found"))) {
        ok = false;
    } else {
        if (ordnerFehlt(b, QStringLiteral("Update/System/Kopplungen"), QStringLiteral("Update Kopplungen-Folder not found")))
            ok = false;
        if (ordnerFehlt(b, QStringLiteral("Update/System/Terminals"), QStringLiteral("Update Terminals-Folder not found")))
            ok = false;
    }
    return ok;
}

bool TForm1::installationPruefen()
{
    // The installation folder itself has been checked by the caller; this follows the same pattern
    // as updatePruefen() for the folders below it.
    const QString &z = m_ziel;
    const QString v7 = QStringLiteral("QVX-Zorv-pro V7 ");
    bool ok = !ordnerFehlt(z, QStringLiteral("Fonts"), v7 + QStringLiteral("Font-Folder not found"));
    if (ordnerFehlt(z, QStringLiteral("Resource"), v7 + QStringLiteral("Resource-Folder not found")))
        ok = false;
    else if (ordnerFehlt(z, QStringLiteral("Resource/QLRuntime"), v7 + QStringLiteral("QLRuntume-Folder not found")))
        ok = false;
    if (ordnerFehlt(z, QStringLiteral("System"), v7 + QStringLiteral("System-Folder not found"))) {
        ok = false;
    } else {
        if (ordnerFehlt(z, QStringLiteral("System/Kopplungen"), v7 + QStringLiteral("Kopplungen-Folder not found")))
            ok = false;
        if (ordnerFehlt(z, QStringLiteral("System/Terminals"), v7 + QStringLiteral("Terminals-Folder not found")))
            ok = false;
    }
    return ok;
}

// The installation: both trees checked, then the five folders copied.
void TForm1::NewImageButton1Click()
{
    // Hidden first, so that the installation cannot be started a second time from this window.
    NewImageButton1->hide();
    repaint();
    ShowStatus(QStringLiteral("Check Update Structur..."));
    // The result is kept while the installation tree is checked as well, so the user learns of
    // gaps on both sides before the run is refused.
    bool ok = updatePruefen();
    pause(m_pausen.nachPruefung);
    if (!istOrdner(m_ziel)) {
        ShowStatus(QStringLiteral("QVX-Zorv-pro V7 folder not found"));
    } else {
        if (!installationPruefen())
            ok = false;
        pause(m_pausen.nachPruefung);
        if (ok)
            kopieren();
        else
            ShowStatus(QStringLiteral("Error occurred, Update installation not possible"));
    }
    NewImageButton2->show();
    // Finish has to lie above Exit, which is still visible at the same place. It appears after a
    // refused run as well.
    NewImageButton2->raise();
    repaint();
}

void TForm1::kopieren()
{
    ShowStatus(QStringLiteral("copy new files..."));
    pause(m_pausen.nachPruefung);
    QStringList fehlgeschlagen;
    // The return value is not needed here: failures of all five folders gather in
    // `fehlgeschlagen`, and a failed file does not keep the later folders from being copied.
    for (const Ordnerpaar &paar : Ordnerpaare)
        CopyFiles(pfad(m_basis, QString::fromLatin1(paar.quelle)), pfad(m_ziel, QString::fromLatin1(paar.ziel)),
                  fehlgeschlagen);
    const QStringList aus = ausgelassen();
    QString status;
    if (!fehlgeschlagen.isEmpty())
        status = QStringLiteral("Error occurred, not copied: ") + fehlgeschlagen.join(QStringLiteral(", "));
    if (!aus.isEmpty())
        status += (status.isEmpty() ? QStringLiteral("Update installed, left out: ") : QStringLiteral("; left out: "))
                  + zitiert(aus);
    // Both lists can be filled at once: a failed a.dll and an unused folder x give: Error
    // occurred, not copied: "a.dll"; left out: "x/". The failed names were already quoted by
    // CopyFiles().
    ShowStatus(status.isEmpty() ? QStringLiteral("Update installed successfully") : status);
}

// What the copies pass over: sub-folders they do not use, and the files of
// folders whose files are not copied; paths within "Update", folders with "/".
QStringList TForm1::ausgelassen() const
{
    const QString update = pfad(m_basis, QStringLiteral("Update"));
    QStringList aus;
    for (const Ebene &ebene : Ebenen) {
        const QDir ordner(pfad(m_basis, QString::fromLatin1(ebene.ordner)));
        const QString vorne = QDir(update).relativeFilePath(ordner.path());
        // For "Update" itself the relative path is ".", which gives no prefix; a file notes.txt in
        // "Update/System" is listed as System/notes.txt.
        const QString praefix = vorne == QLatin1String(".") ? QString() : vorne + QLatin1Char('/');
        QStringList benutzt;  // as the checks and copies find them
        // The names are taken as they are spelled on disk, since the comparison with the folder
        // listing below is exact.
        for (const QString &unter : ebene.unterordner)
            benutzt << QFileInfo(pfad(ordner.path(), unter)).fileName();
        const auto sortierung = QDir::Name | QDir::IgnoreCase;
        // A used name is still listed when it is a link, because the checks do not accept links as
        // folders.
        for (const QString &name : ordner.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, sortierung))
            if (!benutzt.contains(name) || !istOrdner(ordner.filePath(name)))
                aus << praefix + name + QLatin1Char('/');
        if (!ebene.kopiert)
            for (const QString &name : ordner.entryList(QDir::Files | QDir::Hidden | QDir::System, sortierung))
                aus << praefix + name;
        for (const QString &name : Paths::undecodableNames(ordner.path()))
            aus << praefix + name;
    }
    return aus;
}

// One file copied, in pieces; whatever stops it (even memory running out)
// makes it one not copied, never the end of the run.
bool TForm1::dateiKopieren(const QString &medium, const QString &quelle, const QString &ziel)
{
    try {
        return SafeFile::copyFromInside(medium, quelle, ziel);
    } catch (const std::exception &) {
        return false;
    }
}

// Each file goes to a temporary name beside its target first and replaces
// the old file (or a link of that name) only when it is complete; it keeps
// its permission bits, so an updated program stays executable. Only regular
// files of the update tree with plain names are copied; the rest is refused
// by name.
bool TForm1::CopyFiles(const QString &quelle, const QString &ziel, QStringList &fehlgeschlagen)
{
    const QDir ordner(quelle);
    const QString medium = pfad(m_basis, QStringLiteral("Update"));
    QStringList namen = ordner.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    // The listing comes sorted by exact name and the stable sort keeps that order among names
    // equal but for case: of "Readme.txt" and "readme.txt" the first one is always copied, and the
    // second is reported as failed.
    std::stable_sort(namen.begin(), namen.end(), [](const QString &a, const QString &b) {
        return a.compare(b, Qt::CaseInsensitive) < 0;
    });
    bool alle = true;
    QStringList kopiert;  // names differing only in case go to one file: the first is copied
    for (const QString &name : namen) {
        ShowStatus(QStringLiteral(" copy File \"%1\"...").arg(name));
        pause(m_pausen.vorKopie);
        // Looked up before the name is added, or each file would find itself. The name is added
        // even if its copy then fails, so a later twin is refused in that case too.
        const bool doppelt = kopiert.contains(name, Qt::CaseInsensitive);
        kopiert << name;
        // The order matters: a duplicate or a name that is not plain is sorted out before anything
        // is written.
        if (doppelt || !Paths::isPlainFileName(name)
            || !dateiKopieren(medium, ordner.filePath(name), Paths::findNoCase(ziel, name))) {
            fehlgeschlagen << QLatin1Char('"') + name + QLatin1Char('"');
            alle = false;
        }
    }
    return alle;
}

} // namespace qvx::inst
