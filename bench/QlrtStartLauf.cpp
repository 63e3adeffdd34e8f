/*
 * Starts the runtime's main form in this process and pumps events until its picture is painted or
 * time runs out. Message boxes are diverted to a recorder for as long as the object lives, and
 * meldung() reads the last text from it. The form stays open after starten() until beenden(),
 * another start or destruction.
 */
#include "QlrtStartLauf.h"

#include "ErstesBild.h"
#include "Meldungsfenster.h"
#include "RecordingDesktop.h"
#include "TRTMain.h"
#include "TRTStart.h"
#include "dialogs/TEinstellungForm.h"
#include "dialogs/TMessagedialog.h"
#include "tProjekt.h"

#include <QCoreApplication>
#include <QElapsedTimer>

using namespace qvx::rt;

namespace {
class StilleMeldungen : public Meldungsfenster {
public:
    void zeigen(Art, const QString &titel, const QString &text, QWidget *) override
    {
        letzte = titel + QStringLiteral(": ") + text;
    }
    QString letzte;
};
} // namespace

struct QlrtStartLauf::Daten {
    StilleMeldungen meldungen;
    // Needs meldungen constructed first, which the declaration order ensures.
    Meldungsfenster *vorher = Meldungsfenster::setInstance(&meldungen);
    qvx::RecordingDesktop desktop;
    std::unique_ptr<TRTMain> form;

    ~Daten()
    {
        // The form goes while the recorder is still installed, so a message raised during its
        // destruction does not reach the previous instance.
        form.reset();
        Meldungsfenster::setInstance(vorher);
    }
};

QlrtStartLauf::QlrtStartLauf() : m_d(std::make_unique<Daten>())
{
}

// Defined here because unique_ptr needs the complete Daten to delete it.
QlrtStartLauf::~QlrtStartLauf() = default;

bool QlrtStartLauf::starten()
{
    bool gemalt = false;
    ErstesBild waechter([&] { gemalt = true; });
    QCoreApplication::instance()->installEventFilter(&waechter);
    auto start = std::make_unique<TRTStart>();
    start->show();
    start->repaint();
    // Drops texts from the start window or an earlier run.
    m_d->meldungen.letzte.clear();
    m_d->form = std::make_unique<TRTMain>(QStringList{QStringLiteral("Rerozo")}, start.get());
    if (m_d->form->abgebrochen())
        return false;
    new TMessagedialog(m_d->form.get(), m_d->form->sprache(), m_d->form->projekt()->Benutzer.get());
    new TEinstellungForm(m_d->form->dialogKontext());
    start.reset();
    m_d->form->anzeigen();
    QElapsedTimer geduld;
    geduld.start();
    while (!gemalt && geduld.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::instance()->removeEventFilter(&waechter);
    return gemalt;
}

QString QlrtStartLauf::meldung() const
{
    return m_d->meldungen.letzte;
}

void QlrtStartLauf::beenden()
{
    m_d->form.reset();
}
