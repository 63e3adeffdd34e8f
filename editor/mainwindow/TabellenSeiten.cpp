/*
 * Builds the six table pages on their tabs and refills them on request. The constructor takes the
 * tabs and the overview page from the window, so these must exist before it runs. show_projekt
 * then leaves the filling to the pages and passes no project along.
 */
#include "TabellenSeiten.h"

#include "AlarmSeite.h"
#include "BenutzerSeite.h"
#include "GrafiklistenSeite.h"
#include "MeldungenSeite.h"
#include "ProjektUebersicht.h"
#include "THauptFenster.h"
#include "TextlistenSeite.h"
#include "VariablenSeite.h"

#include <QCheckBox>

// toggled is emitted only on a change, so the connection alone does not hand over the state the
// box already has.
TabellenSeiten::TabellenSeiten(THauptFenster &fenster)
    : alarme(new AlarmSeite(fenster, fenster.TabAlarme))
    , variablen(new VariablenSeite(fenster, fenster.TabVariablen))
    , textlisten(new TextlistenSeite(fenster, fenster.TabTexte))
    , grafiklisten(new GrafiklistenSeite(fenster, fenster.TabGrafikListen))
    , meldungen(new MeldungenSeite(fenster, fenster.TabMeldungen))
    , benutzer(new BenutzerSeite(fenster, fenster.TabBenutzer))
{
    // The message switch of the overview enables the message list.
    QObject::connect(fenster.uebersicht()->CheckBox1, &QCheckBox::toggled, meldungen, &MeldungenSeite::freigeben);
}

void TabellenSeiten::show_projekt()
{
    alarme->fuellen();
    variablen->generate_variableliste();
    textlisten->generate_textlistliste();
    grafiklisten->fuellen();
    meldungen->fuellen();
    benutzer->fuellen();
}
