/*
 * Shows the progress of a running download and owns the serial engine that reports to it.
 * busy(true) opens the window, which loads its texts and clears the abort flag; texts and gauge
 * positions follow, and busy(false) hides it again. The total's maximum must be set before its
 * positions, because it fixes the factor they are divided by. Text changes, busy and idle process
 * waiting events, so other code of the program can run inside these calls.
 */
#include "TDownloadConnect.h"

#include "GaugeScale.h"
#include "MsgInfo.h"
#include "tSprachObjekt.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QShowEvent>

namespace {

QProgressBar *gauge(QWidget *parent, const char *name, int y)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(QLatin1String(name));
    bar->setGeometry(8, y, 362, 18);
    bar->setTextVisible(false);
    bar->setStyleSheet(QStringLiteral("QProgressBar::chunk { background: navy; }"));
    return bar;
}

QLabel *label(QWidget *parent, const char *name, int y)
{
    auto *text = new QLabel(parent);
    text->setObjectName(QLatin1String(name));
    text->setGeometry(8, y, 362, 18);
    return text;
}

} // namespace

TDownloadConnect::TDownloadConnect(QWidget *parent)
    : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      GesammtLabel(label(this, "GesammtLabel", 8)), bearbeitet(gauge(this, "bearbeitet", 28)),
      befehllabel(label(this, "befehllabel", 58)), statusbar(gauge(this, "statusbar", 78)), script(protocol)
{
    setObjectName(QStringLiteral("TDownloadConnect"));
    setWindowTitle(QStringLiteral("Projektdownload"));
    GesammtLabel->setText(QStringLiteral("Fortschritt"));
    setFixedSize(378, 123);
    statusbar->setValue(0);
    protocol.init();
    protocol.setProgress(this);
    hide();
}

TDownloadConnect::~TDownloadConnect()
{
    // The engine is a member and outlives this body, so it is detached before the window it
    // reports to is torn down.
    protocol.setProgress(nullptr);
    if (m_cursor)
        QApplication::restoreOverrideCursor();
}

void TDownloadConnect::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!event->spontaneous())
        FormActivate();
}

void TDownloadConnect::FormActivate()
{
    using namespace SprachTexte;
    setWindowTitle(tSprachObjekt::getsprachtext(DownloadConnect::Caption));
    GesammtLabel->setText(tSprachObjekt::getsprachtext(DownloadConnect::LabelCaption));
    const QString dateiHinweis = tSprachObjekt::getsprachtext(DownloadConnect::HintStarusbar);
    statusbar->setToolTip(dateiHinweis);
    befehllabel->setToolTip(dateiHinweis);
    const QString gesamtHinweis = tSprachObjekt::getsprachtext(DownloadConnect::HintLabel);
    bearbeitet->setToolTip(gesamtHinweis);
    GesammtLabel->setToolTip(gesamtHinweis);
    // Clears an abort left from an earlier download, which would otherwise carry over into this
    // one.
    protocol.clearAbort();
}

void TDownloadConnect::setprogresstext(bool wo, const QString &st)
{
    (wo ? GesammtLabel : befehllabel)->setText(st);
    QCoreApplication::processEvents();
}

void TDownloadConnect::fileProgress(int64_t position, int64_t size)
{
    // The maximum is set anew with each report, since the size changes from file to file; the
    // factor it returns is therefore not kept, unlike that of the total.
    GaugeScale::setValue(statusbar, position, GaugeScale::setMaximum(statusbar, size));
}

void TDownloadConnect::totalMaximum(int64_t bytes)
{
    m_totalScale = GaugeScale::setMaximum(bearbeitet, bytes);
    bearbeitet->setValue(0);
}

void TDownloadConnect::totalProgress(int64_t bytes)
{
    GaugeScale::setValue(bearbeitet, bytes, m_totalScale);
}

void TDownloadConnect::statusText(const QString &text)
{
    if (Statusanzeige)
        Statusanzeige(text);
}

bool TDownloadConnect::repeatFailedFile(const QString &)
{
    // The question does not name the file. An answer other than j_bk counts as no.
    return show_msginfo(MsgAbfrage, KnoepfeJaNein, tSprachObjekt::getsprachtext(SprachTexte::DownloadConnect::Fehler))
        == j_bk;
}

void TDownloadConnect::nameTooLong(const QString &file)
{
    show_msginfo(MsgFehler, KnoepfeWeiter, tSprachObjekt::getsprachtext(SprachTexte::Download::ENameLength) + file);
}

void TDownloadConnect::busy(bool on)
{
    if (on) {
        // The main window takes no commands while a download runs; it still paints.
        setWindowModality(Qt::ApplicationModal);
        show();
        // Override cursors form a stack. The flag ensures that repeated busy(true) calls push only
        // one, which a single restore removes.
        if (!m_cursor)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        m_cursor = true;
    } else {
        hide();
        if (m_cursor)
            QApplication::restoreOverrideCursor();
        m_cursor = false;
    }
    QCoreApplication::processEvents();
}

void TDownloadConnect::idle()
{
    QCoreApplication::processEvents();
}
