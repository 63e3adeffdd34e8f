/*
 * Drives the runtime's main form inside a test process, with message boxes and desktop services
 * replaced by recording ones. The constructor creates the form; the destructor takes it down and
 * puts the global Settings back. In between, the queries read the current picture, alarms, journal
 * and PLC image, while taps go as mouse events to the picture widget. Effects that pass through
 * the coupling take time, so callers poll the queries through warten.
 */
#include "Laufzeitlauf.h"

#include "DemoSimulation.h"
#include "GTCUnit.h"
#include "Hauptzyklus.h"
#include "Ladebericht.h"
#include "PlcExchange.h"
#include "ShellTestHilfen.h"
#include "TPaintBox.h"
#include "TRTMain.h"
#include "TSettings.h"
#include "TNewImageButton.h"
#include "TZeichenblatt.h"
#include "Warten.h"
#include "dialogs/TEinstellungForm.h"
#include "dialogs/TLogon.h"
#include "tActiveAlarmList.h"
#include "tActiveAlarmObj.h"
#include "tBildItem.h"
#include "tListenObjekt.h"
#include "tProjekt.h"
#include "tUserList.h"
#include "tbargraf.h"
#include "teinausobj.h"
#include "tplotobj.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace qvx::rt;

struct Laufzeitlauf::Teile {
    // The desktop's services as recording stand-ins; the root stays the caller's.
    testhilfe::Meldungen meldungen;
    qvx::RecordingDesktop desktop;
    // Copied while Teile is built, before the form exists and can change the global Settings.
    TSettings vorher = Settings;
    std::unique_ptr<TRTMain> form;

    TZeichenblatt *blatt() const
    {
        tBildItem *bild = form->zyklus()->aktuellesBild();
        return bild ? bild->blatt.get() : nullptr;
    }
};

Laufzeitlauf::Laufzeitlauf()
    : m(std::make_unique<Teile>())
{
    m->form = std::make_unique<TRTMain>(QStringList{QStringLiteral("Rerozo")});
    // The demo coupling's picture request comes 12 s after this start, as
    // after a program start, whatever ran in this process before.
    swtimer_neustart(DemoSimulation::Timer12s);
}

Laufzeitlauf::~Laufzeitlauf()
{
    // The form goes first, so that it ends with the settings it ran with; after that they can be
    // restored.
    m->form.reset();
    Settings = m->vorher;
}

bool Laufzeitlauf::gestartet() const
{
    return !m->form->abgebrochen();
}

QStringList Laufzeitlauf::meldungen() const
{
    QStringList texte;
    if (!m->form->ladebericht()->leer())
        texte << m->form->ladebericht()->text();
    for (const auto &box : m->meldungen.boxen)
        texte << box.text;
    return texte;
}

int Laufzeitlauf::bildnummer() const
{
    return m->form->zyklus()->AktBildNummer;
}

void Laufzeitlauf::bildZeigen(int nummer)
{
    m->form->zyklus()->bildWechseln(nummer);
    m->form->hauptformNeuZeichnen();
}

QVariantMap Laufzeitlauf::werte() const
{
    QVariantMap w;
    TZeichenblatt *blatt = m->blatt();
    if (!blatt)
        return w;
    // Each kind counts for itself from 1 in the order of the sheet's objects: a field, a bar graph
    // and another field give Ausgabe1, Balken1, Ausgabe2. Objects of other kinds are passed over.
    int ausgaben = 0, balken = 0, trends = 0, listen = 0;
    for (int i = 0; i < blatt->count(); ++i) {
        TFigur *o = blatt->objekt(i);
        if (auto *feld = dynamic_cast<teinausobj *>(o))
            w[QStringLiteral("Ausgabe%1").arg(++ausgaben)] = feld->anzeigetext();
        else if (auto *bar = dynamic_cast<tbargraf *>(o))
            w[QStringLiteral("Balken%1").arg(++balken)] = bar->barwert;
        else if (auto *plot = dynamic_cast<tplotobj *>(o)) {
            // "Trend1" changes with the number of values held, "Trend1.Wert" with the value of the
            // first entry.
            const QString name = QStringLiteral("Trend%1").arg(++trends);
            w[name] = int(plot->anzwerte);
            w[name + QStringLiteral(".Wert")] = plot->wtab[0].wert;
        } else if (auto *liste = dynamic_cast<tListenObjekt *>(o))
            w[QStringLiteral("Liste%1").arg(++listen)] = liste->plcEintrag();
    }
    return w;
}

int Laufzeitlauf::alarme() const
{
    return m->form->projekt()->ActiveAlarme->Count();
}

int Laufzeitlauf::unquittiert() const
{
    tActiveAlarmList &liste = *m->form->projekt()->ActiveAlarme;
    int n = 0;
    for (int i = 0; i < liste.Count(); ++i)
        n += liste.Items(i) && !liste.Items(i)->Quittiert() ? 1 : 0;
    return n;
}

int Laufzeitlauf::historie() const
{
    return m->form->projekt()->AlarmHistory->Count();
}

QStringList Laufzeitlauf::journal() const
{
    QStringList texte;
    for (const tMeldungItem &eintrag : m->form->projekt()->BetriebsMeldungen->eintraege())
        texte << eintrag.Meldung;
    return texte;
}

QImage Laufzeitlauf::prozessbild() const
{
    TZeichenblatt *blatt = m->blatt();
    if (!blatt)
        return {};
    // Brought up to date and drawn before the copy, which stays as it is when the sheet is drawn
    // again.
    blatt->UpDate();
    blatt->Zeigen();
    return blatt->ScreenBuffer().copy();
}

int Laufzeitlauf::wort(int index) const
{
    int wert = 0;
    // The word is decoded with the byte order from the settings; with the wrong one, 0x0001 would
    // read as 0x0100.
    const bool tauschen = Settings.SPSChangeByteInWord;
    m->form->exchange().withImages(
        [&](const PlcImage &lesen, const PlcImage &) { wert = lesen.value(index, tauschen); });
    return wert;
}

QString Laufzeitlauf::angemeldet() const
{
    const tUserItem *user = m->form->projekt()->Benutzer->CurrentUser;
    return user ? user->Benutzername : QString();
}

bool Laufzeitlauf::warten(const std::function<bool()> &bedingung, int ms)
{
    return testhilfe::warten(bedingung, ms);
}

void Laufzeitlauf::druecken(QPoint p)
{
    QTest::mousePress(m->form->ProzessBild, Qt::LeftButton, {}, p);
}

void Laufzeitlauf::loslassen(QPoint p)
{
    QTest::mouseRelease(m->form->ProzessBild, Qt::LeftButton, {}, p);
}

void Laufzeitlauf::tippen(QPoint p)
{
    druecken(p);
    loslassen(p);
}

QStringList Laufzeitlauf::tippenMitDialogen(QPoint p, const QString &name, const QString &passwort)
{
    QStringList gekommen;
    QWidget *beantwortet = nullptr;
    // A modal dialog keeps tippen from returning until it is closed, so the answers must come from
    // a timer that fires in the dialog's own event loop.
    QTimer versuch;
    QObject::connect(&versuch, &QTimer::timeout, [&] {
        QWidget *dialog = QApplication::activeModalWidget();
        if (!dialog || dialog == beantwortet)
            return;
        // The timer fires every 5 ms, so the dialog already answered is remembered and left alone
        // until another takes its place.
        beantwortet = dialog;
        if (auto *logon = dynamic_cast<TLogon *>(dialog)) {
            gekommen << QStringLiteral("Anmeldung");
            logon->ComboBoxUser->setCurrentText(name);
            logon->EditPasswort->setText(passwort);
            logon->AnmeldenButton->Click();
            // A refused log-on leaves the dialog open; it is cancelled so that the tap can return.
            if (logon->isVisible())
                logon->Cancel_Button->Click();
        } else if (auto *menue = dynamic_cast<TEinstellungForm *>(dialog)) {
            gekommen << QStringLiteral("Menü");
            menue->reject();
        } else {
            // An unexpected dialog is listed under its object name and closed, so it shows in the
            // caller's comparison and does not block the test.
            gekommen << dialog->objectName();
            dialog->close();
        }
    });
    versuch.start(5);
    tippen(p);
    versuch.stop();
    return gekommen;
}
