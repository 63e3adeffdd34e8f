/*
 * Runs the runtime's file readers on the folder "projekt" and flattens the objects they fill into
 * a QVariantMap, so a test compares names and plain values without seeing a runtime class. The
 * three functions at the end are the way in: each sets up its own tProjekt and Ladebericht, lets
 * the readers fill them, copies the values out and passes the report lines back. The helpers
 * before them add the keys for one group of classes each. Picture objects are told apart by
 * dynamic_cast, and an object collects the keys of each class it matches. List entries and objects
 * are numbered by position from 0.
 */
#include "Laufzeitleser.h"

#include "BildDateiLeser.h"
#include "Ladebericht.h"
#include "PlcExchange.h"
#include "ProjektDateiLeser.h"
#include "TSettings.h"
#include "TZeichenblatt.h"
#include "TzObj.h"
#include "tBildItem.h"
#include "TTextListenObjekt.h"
#include "tActiveAlarmList.h"
#include "tAlarmListObj.h"
#include "tBenutzerPanel.h"
#include "tBitmapListe.h"
#include "tObjektTouchfeld.h"
#include "tProjekt.h"
#include "tadrmaster.h"
#include "tbargraf.h"
#include "tdateobj.h"
#include "teinausobj.h"
#include "tline.h"
#include "tqvxbitmap.h"
#include "tplotobj.h"
#include "ttext.h"
#include "ttimeobj.h"
#include "uvideo.h"

#include "Paths.h" // platform

#include <QImage>
#include <QRect>
#include <QVariantList>

using namespace qvx::rt;

namespace {

// Keeps the alarm records the reader hands over.
uint32_t adresse(uint16_t hi, uint16_t lo)
{
    // The high part counts 256 a step, so hi 2 and lo 5 give 2 * 256 + 5 = 517. The sum is
    // unsigned and 32 bits wide, and even 65535 in both parts fits with 16842495.
    return uint32_t(hi) * 256 + lo;
}

// Copies the settings under their field names, while an address held as a Hi/Lo pair goes through
// adresse() and becomes one number under one key. Tests find the values by the spelling of the
// key: a key that isn't there reads as an invalid QVariant, which toInt() turns into 0, so a
// renamed key shows up as a wrong value and not as an error.
void projektwerte(const tProjekt &p, QVariantMap &w)
{
    w["startbild"] = p.startbild;
    w["terminaltyp"] = p.terminaltyp;
    w["displaydimx"] = p.displaydimx;
    w["displaydimy"] = p.displaydimy;
    w["TransReadEnable"] = p.TransReadEnable;
    // An address goes into the map whether or not its enable flag is set, so a test for "switched
    // off" has to look at the flag.
    w["TransReadAdr"] = adresse(p.TransReadAdrHi, p.TransReadAdrLo);
    w["TransWriteEnable"] = p.TransWriteEnable;
    w["TransWriteAdr"] = adresse(p.TransWriteAdrHi, p.TransWriteAdrLo);
    w["QBitsReadEnable"] = p.QBitsReadEnable;
    w["QBitsReadAdr"] = adresse(p.QBitsReadAdrHi, p.QBitsReadAdrLo);
    w["LEDRegEnable"] = p.LEDRegEnable;
    w["LEDRegAdr"] = adresse(p.LEDRegAdrHi, p.LEDRegAdrLo);
    w["AlarmBitSort"] = int(p.AlarmBitSort);
    w["tranfernumtasten"] = p.tranfernumtasten;
    w["Portsettingsfixed"] = p.Portsettingsfixed;
    w["SPSTreiberKennung"] = p.SPSTreiberKennung;
    w["SPSSteuerungsTyp"] = p.SPSSteuerungsTyp;
    w["SPSComPort"] = p.SPSComPort;
    w["SPSBaud"] = p.SPSBaud;
    w["SPSDatenbits"] = p.SPSDatenbits;
    w["SPSStoppbits"] = p.SPSStoppbits;
    w["SPSProtokolltimeout"] = p.SPSProtokolltimeout;
    w["SPSZeichentimeout"] = p.SPSZeichentimeout;
    w["SPSStationsnummer"] = p.SPSStationsnummer;
    w["SPSChangeByteInWord"] = p.SPSChangeByteInWord;
    w["SPSChangeWordInLong"] = p.SPSChangeWordInLong;
    w["SPSIPAdresse"] = p.SPSIPAdresse;
    w["SPSIPPort"] = p.SPSIPPort;
    w["MeldungenAktiv"] = p.MeldungenAktiv;
    w["MeldeRegister"] = adresse(p.MeldeRegHi, p.MeldeRegLo);
    w["BenutzerRueckAktiv"] = p.BenutzerRueckAktiv;
    w["Benutzerregister"] = adresse(p.BenutzerRueckAdrHi, p.BenutzerRueckAdrLo);
    w["BenutzerLogAktive"] = p.BenutzerLogAktive;
    w["BenutzerLogDatei"] = p.BenutzerLogDatei;
    w["BenutzerLogSize"] = p.BenutzerLogSize;
}

// Each list gives its count under a plural key and its entries under a singular one with the
// position: Textlisten = 2 comes with the prefixes "Textliste0." and "Textliste1.". Inner lists
// repeat the pattern, with "Textliste0.Texte" as the count. An empty list leaves just its count of
// 0.
void listenwerte(const tProjekt &p, QVariantMap &w)
{
    // QVariant takes int but has no constructor for unsigned long, so a size_t of that type would
    // be ambiguous. The cast to int settles it, here and for the other sizes.
    w["Variablen"] = int(p.Variablen.size());
    for (size_t i = 0; i < p.Variablen.size(); ++i) {
        const QString v = QStringLiteral("Variable%1.").arg(i);
        w[v + "Adresse"] = adresse(p.Variablen[i].AdrHi, p.Variablen[i].AdrLo);
        w[v + "Typ"] = p.Variablen[i].vartyp;
        w[v + "Maske"] = p.Variablen[i].EnMask;
    }
    w["Meldungen"] = int(p.MeldeTexte.size());
    for (size_t i = 0; i < p.MeldeTexte.size(); ++i) {
        w[QStringLiteral("Meldung%1.Nummer").arg(i)] = p.MeldeTexte[i].RefWert;
        w[QStringLiteral("Meldung%1.Text").arg(i)] = p.MeldeTexte[i].Meldung;
    }
    w["Textlisten"] = int(p.Textlisten.size());
    for (size_t i = 0; i < p.Textlisten.size(); ++i) {
        const QString l = QStringLiteral("Textliste%1.").arg(i);
        w[l + "Nummer"] = p.Textlisten[i].Nummer;
        w[l + "Texte"] = int(p.Textlisten[i].Texte.size());
        for (size_t t = 0; t < p.Textlisten[i].Texte.size(); ++t) {
            // Value and text share the index t, so "Textliste0.Wert1" belongs to
            // "Textliste0.Text1".
            w[l + QStringLiteral("Wert%1").arg(t)] = p.Textlisten[i].Texte[t].refwert;
            w[l + QStringLiteral("Text%1").arg(t)] = p.Textlisten[i].Texte[t].text;
        }
    }
    w["Grafiklisten"] = int(p.Grafiklisten.size());
    for (size_t i = 0; i < p.Grafiklisten.size(); ++i) {
        const QString l = QStringLiteral("Grafikliste%1.").arg(i);
        w[l + "Name"] = p.Grafiklisten[i].Name;
        w[l + "Breite"] = p.Grafiklisten[i].breite;
        w[l + "Hoehe"] = p.Grafiklisten[i].hoehe;
        w[l + "Bilder"] = int(p.Grafiklisten[i].Items.size());
        for (size_t b = 0; b < p.Grafiklisten[i].Items.size(); ++b) {
            w[l + QStringLiteral("Wert%1").arg(b)] = p.Grafiklisten[i].Items[b].refwert;
            w[l + QStringLiteral("Bild%1").arg(b)] = p.Grafiklisten[i].Items[b].bitmap;
        }
    }
    w["Alarme"] = p.AlarmTexte->Count();
    for (int i = 0; i < p.AlarmTexte->Count(); ++i) {
        const tAlarmItemObj &a = *p.AlarmTexte->Items(i);
        const QString l = QStringLiteral("Alarm%1.").arg(i);
        w[l + "Nummer"] = a.Nummer;
        w[l + "ZSatz"] = a.ZSatz;
        // Packs four flags into one string of digits in the order Dynamisch, Unterbrechend,
        // HistorieKomm, HistorieGeht: an alarm with the first and third set to 1 reads "1010". A
        // test can so check the whole kind of an alarm with one comparison, but depends on this
        // order.
        w[l + "Typ"] = QStringLiteral("%1%2%3%4").arg(int(a.Dynamisch)).arg(int(a.Unterbrechend)).arg(int(a.HistorieKomm)).arg(int(a.HistorieGeht));
        w[l + "Text"] = a.Text;
    }
    // These numbers come from the project's index BilderIdx and not from Bilder, where
    // laufzeitBildLesen finds a picture once it is loaded.
    w["Bilder"] = int(p.BilderIdx.size());
    for (size_t i = 0; i < p.BilderIdx.size(); ++i)
        w[QStringLiteral("Bild%1").arg(i)] = p.BilderIdx[i].Bildnummer;
}

// Adds the switching, pen and fill fields that the value and list objects have from TzObj, under
// the object's prefix `o` such as "Objekt3.". The callers pass their already cast object.
void kopfwerte(const TzObj &z, const QString &o, QVariantMap &w)
{
    w[o + "Schaltart"] = z.schaltart;
    w[o + "Schaltvariable"] = z.sadresse;
    w[o + "Grenzwert"] = z.grenzwert;
    w[o + "Stiftfarbe"] = z.stiftfarbe;
    w[o + "Stiftbreite"] = z.stiftbreite;
    w[o + "Fuellfarbe"] = z.fuellfarbe;
    w[o + "Fuellmuster"] = z.fuellmuster;
}

// The values of the bar graph, the trend plot and the date and time displays.
void wertobjektwerte(const TFigur *figur, const QString &o, QVariantMap &w)
{
    // Generic, because the bar graph and the trend have these members under the same names but are
    // two types; the body is compiled for each of them.
    auto flaeche = [&](const auto &x) {
        kopfwerte(x, o, w);
        w[o + "P0"] = x.punkt[0];
        w[o + "P1"] = x.punkt[1];
        w[o + "Min"] = x.minwert;
        w[o + "Max"] = x.maxwert;
        w[o + "Variable"] = x.get_eaadresse(false);
    };
    if (const auto *b = dynamic_cast<const tbargraf *>(figur)) {
        flaeche(*b);
        w[o + "Richtung"] = b->laufrichtung;
    }
    if (const auto *t = dynamic_cast<const tplotobj *>(figur)) {
        flaeche(*t);
        w[o + "Richtung"] = t->richtung;
        w[o + "Takt"] = t->takt;
        w[o + "Zeitachse"] = t->zeitachse;
        w[o + "Achsenfarbe"] = t->zfarbe;
        w[o + "Statusvariable"] = t->statusvariable();
    }
    if (const auto *u = dynamic_cast<const tuhrobj *>(figur)) {
        kopfwerte(*u, o, w);
        w[o + "Punkt"] = QPoint(u->gx(), u->gy());
        w[o + "Font"] = u->font;
        w[o + "Status"] = u->status;
        w[o + "Trenner"] = u->tz;
    }
    // Tested on its own and not in an else, so a ttimeobj that is also a tuhrobj gets these two
    // keys on top of those above.
    if (const auto *z = dynamic_cast<const ttimeobj *>(figur)) {
        w[o + "AM"] = z->stAM;
        w[o + "PM"] = z->stPM;
    }
    if (const auto *f = dynamic_cast<const teinausobj *>(figur)) {
        kopfwerte(*f, o, w);
        w[o + "Punkt"] = f->punkt;
        w[o + "Font"] = f->font;
        w[o + "Faktor"] = f->faktor;
        w[o + "Variable"] = f->InVarIdx;
        // 0 is a valid variable index, so a field without a variable of its own for writing reads
        // -1.
        w[o + "Schreibvariable"] = f->OutVarEnable ? f->OutVarIdx : -1;
        w[o + "Format"] = f->formatstr;
        w[o + "Ausgabe"] = f->ausgabefeld;
        w[o + "Skaliert"] = f->skalliert;
        w[o + "Steigung"] = f->faktor_m;
        w[o + "Versatz"] = f->Offset_b;
        // The lower limit goes into x and the upper into y: 5 and 80 read as QPointF(5, 80). With
        // RCEnabled off the pair is (0, 0), whatever the two fields hold.
        w[o + "Grenzen"] = f->RCEnabled ? QPointF(f->UnterGrenze, f->ObereGrenze) : QPointF();
        w[o + "Passwort"] = f->PasswortFeld;
        w[o + "Barcode"] = f->BarcodeEnabled;
    }
}

// Takes edge and size from TFigur's own calls. QRect is built from a width, so its right() is one
// less than left plus width: left 10 and width 100 give 109.
void rechteckwerte(const TFigur &f, const QString &o, QVariantMap &w)
{
    w[o + "Rechteck"] = QRect(f.Left(), f.Top(), f.Width(), f.Height());
}

// The values of the text and graphic list objects and the user panel.
void listenobjektwerte(const TFigur *figur, const QString &o, QVariantMap &w)
{
    // Folds flag and level into one number: -1 when the level is switched off, even if
    // PasswortEbene still holds 4, otherwise the level.
    auto ebene = [&](const TzEditObj &e) {
        w[o + "Ebene"] = e.PWEbeneEnabled ? int(e.PasswortEbene) : -1;
    };
    // The objects hold positions in the project's lists, so this has to be the project the picture
    // was read into, with its lists filled.
    const tProjekt *projekt = tProjekt::instance();
    if (const auto *t = dynamic_cast<const TTextListenObjekt *>(figur)) {
        kopfwerte(*t, o, w);
        ebene(*t);
        w[o + "Punkt"] = QPoint(t->x, t->y);
        w[o + "Font"] = t->font;
        // Swaps the position for the list's own number, which is what the editor's side knows:
        // position 0 of a list with Nummer 1 reads 1. The check for a negative position has to
        // come before the cast to size_t, which would turn -1 into a huge index.
        w[o + "Liste"] = t->textliste >= 0 ? projekt->Textlisten[size_t(t->textliste)].Nummer : -1;
        w[o + "Ausgabe"] = t->ausgabefeld;
        w[o + "Variable"] = t->InVarIdx;
        w[o + "Schreibvariable"] = t->OutVarEnable ? t->OutVarIdx : -1;
    }
    if (const auto *g = dynamic_cast<const tBitmapListe *>(figur)) {
        kopfwerte(*g, o, w);
        ebene(*g);
        w[o + "P0"] = g->punkt[0];
        w[o + "P1"] = g->punkt[1];
        // Graphic lists are known by name, so an object without a list reads as an empty string
        // here and not as -1.
        w[o + "Liste"] = g->GLListe >= 0 ? projekt->Grafiklisten[size_t(g->GLListe)].Name : QString();
        w[o + "Ausgabe"] = g->Ausgabefeld;
        w[o + "Variable"] = g->AdrRead;
        w[o + "Schreibvariable"] = g->SepWriteAdr ? g->AdrWrite : -1;
        w[o + "Transparent"] = g->Transparent;
        w[o + "TransFarbe"] = g->TFarbe;
    }
    if (const auto *b = dynamic_cast<const tBenutzerPanel *>(figur)) {
        w[o + "P0"] = b->punkt[0];
        w[o + "P1"] = b->punkt[1];
        // The order of the eight colours is part of the agreement with the tests, which build
        // their list in the same order and compare the two as a whole.
        w[o + "Farben"] = QVariantList{b->FillColor, b->BorderColor, b->NameFillColor, b->NameBorderColor,
                                       b->NameFontColor, b->EbeneFillColor, b->EbeneBorderColor, b->EbeneFontColor};
        w[o + "Namensfont"] = b->NameFontName;
        w[o + "Ebenenfont"] = b->EbeneFontName;
        w[o + "ZeigeEbene"] = b->ZeigeEbene;
    }
}

// The values of a touch key and its two pictures.
void touchfeldwerte(const TFigur *figur, const QString &o, QVariantMap &w)
{
    // Figures of other classes leave here without a key, so the caller needs no check of its own.
    const auto *t = dynamic_cast<const tObjektTouchfeld *>(figur);
    if (!t)
        return;
    rechteckwerte(*t, o, w);
    w[o + "Ebene"] = t->PWEbeneEnabled ? int(t->PasswortEbene) : -1;
    w[o + "Verborgen"] = t->PWViewEnabled;
    w[o + "DateiN"] = t->BMPFileNormal;
    w[o + "DateiP"] = t->BMPFilePressed;
    w[o + "BitmapN"] = t->NormalBitmap;
    w[o + "BitmapP"] = t->PressedBitmap;
    w[o + "TransFarbe"] = t->BMPTransparentColor;
    // Either all six values in this order or an empty list, so a test can tell a key without LED
    // from one whose LED values are 0.
    w[o + "LED"] = t->LEDEnable ? QVariantList{t->LEDColorOn, t->LEDColorOff, int(t->LEDHorzPos), int(t->LEDVertPos),
                                               t->LEDSize, t->LEDVariable}
                                : QVariantList{};
    w[o + "Funktion"] = t->FunkCode;
    w[o + "Wert"] = t->FunkValue;
    // The same pattern as for the LED: limits 2 and 10 with the stop flag read as {2, 10, true},
    // and without limits the list is empty.
    w[o + "Grenzen"] = t->FunkMinMaxEnabled ? QVariantList{t->FunkCountMin, t->FunkCountMax, t->FunkCountStop}
                                            : QVariantList{};
    w[o + "Schritt"] = t->FunkCountStep;
    w[o + "Einrast"] = t->FunkEinrast;
}

QString projektordner()
{
    return qvx::Paths::runtimeFolder(QStringLiteral("projekt"));
}

// Reads the project file into the caller's `projekt` and `ladebericht`. The other objects the
// reader needs live just for this call.
bool projektdateiLesen(tProjekt &projekt, Ladebericht &ladebericht)
{
    // The order of these declarations counts: they are destroyed backwards, so the reader goes
    // before the master it was given, and the master before the settings and the exchange.
    PlcExchange exchange;
    TSettings settings;
    tadrmaster master{projekt, exchange, settings};
    ProjektDateiLeser leser(projekt, master, ladebericht);
    return leser.lesen(qvx::Paths::findNoCase(projektordner(), QStringLiteral("PROJECT.RUN")));
}

} // namespace

// The values are copied after a failed read too and then show whatever `projekt` holds at that
// point, so a test should check "gelesen" first.
QVariantMap laufzeitProjektLesen(QStringList &bericht)
{
    QVariantMap werte;
    tProjekt projekt;
    Ladebericht ladebericht;
    werte["gelesen"] = projektdateiLesen(projekt, ladebericht);
    projektwerte(projekt, werte);
    listenwerte(projekt, werte);
    bericht = ladebericht.zeilen();
    return werte;
}

// The result of the read isn't part of the return value; a caller learns of trouble through
// `bericht`.
QList<int> laufzeitAlarmfolge(const QList<int> &kommend, QStringList &bericht)
{
    tProjekt projekt;
    Ladebericht ladebericht;
    projektdateiLesen(projekt, ladebericht);
    bericht = ladebericht.zeilen();
    tActiveAlarmList &liste = *projekt.ActiveAlarme;
    for (int nummer : kommend)
        liste.AlarmEnable(nummer);
    // Collected after the last alarm has come, so the result is the final order and not that of
    // the steps between.
    QList<int> folge;
    for (int i = 0; i < liste.Count(); ++i)
        folge << liste.Items(i)->Nummer();
    return folge;
}

QVariantMap laufzeitBildLesen(int nummer, QStringList &bericht, bool mitProjekt)
{
    QVariantMap w;
    tProjekt projekt;
    Ladebericht ladebericht;
    if (mitProjekt)
        w["ProjektGelesen"] = projektdateiLesen(projekt, ladebericht);
    // Set after the project file is read, so this size wins over one from the file, and before
    // BildLaden, which works on the same project.
    projekt.displaydimx = 640;
    projekt.displaydimy = 480;
    // The position is the picture's place in projekt.Bilder and not its number; a negative one
    // means that no picture was loaded. The map then ends with "Position", and "Objekte" reads as
    // 0 in a test.
    const int position = BildDateiLeser(projekt, ladebericht).BildLaden(nummer);
    bericht = ladebericht.zeilen();
    w["Position"] = position;
    if (position < 0)
        return w;
    const tBildItem &bild = *projekt.Bilder[size_t(position)];
    w["Bildnummer"] = bild.Bildnummer;
    w["hgfarbe"] = bild.hgfarbe;
    w["BildUserAccess"] = bild.BildUserAccess;
    w["BildUserLevel"] = bild.BildUserLevel;
    w["Objekte"] = bild.blatt->count();
    // Each object on the sheet uses up a number, even one that none of the branches below knows,
    // so the numbers stay in step with the sheet.
    for (int i = 0; i < bild.blatt->count(); ++i) {
        const QString o = QStringLiteral("Objekt%1.").arg(i);
        TFigur *figur = bild.blatt->objekt(i);
        if (const auto *objekt = dynamic_cast<const TzObj *>(figur))
            w[o + "Kennung"] = objekt->getkennung();
        if (const auto *linie = dynamic_cast<const tline *>(figur)) {
            w[o + "P0"] = linie->punkt[0];
            w[o + "P1"] = linie->punkt[1];
            w[o + "Stiftfarbe"] = linie->stiftfarbe;
            w[o + "Stiftbreite"] = linie->stiftbreite;
        }
        if (const auto *bitmap = dynamic_cast<const tqvxbitmap *>(figur)) {
            w[o + "P0"] = bitmap->punkt[0];
            w[o + "P1"] = bitmap->punkt[1];
            w[o + "Datei"] = bitmap->bmpfile;
            w[o + "Bitmap"] = bitmap->grafikbitmap;
            w[o + "Transparent"] = bitmap->transparent;
            w[o + "TransFarbe"] = bitmap->TransFarbe;
        }
        if (const auto *text = dynamic_cast<const ttext *>(figur)) {
            w[o + "Punkt"] = text->punkt;
            w[o + "Font"] = text->font;
            w[o + "Text"] = text->Zeichenkette;
            w[o + "Glyphen"] = glyphnummern(text->Zeichenkette);
            w[o + "Breite"] = text->Width();
            w[o + "Stiftfarbe"] = text->stiftfarbe;
            w[o + "Fuellfarbe"] = text->fuellfarbe;
            w[o + "Fuellmuster"] = text->fuellmuster;
        }
        // These three sort out the class for themselves and add nothing for a figure they don't
        // know, so each figure goes through all of them.
        wertobjektwerte(figur, o, w);
        listenobjektwerte(figur, o, w);
        touchfeldwerte(figur, o, w);
    }
    return w;
}
