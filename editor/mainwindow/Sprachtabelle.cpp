/*
 * Puts the interface texts onto the controls of the main window from one table instead of code for
 * each control. A row pairs a text with the object name of its target and a kind that says where
 * the text goes, such as title, tooltip, companion label or column heading. anwenden walks the
 * rows from top to bottom, fetches each text, finds the target, sets the text by kind and lets
 * danach do the follow-up work some rows need. The controls must exist and carry their names by
 * then; a row without its target sets no text.
 */
#include "Sprachtabelle.h"

#include "BildEditor.h"
#include "ObjListe.h"
#include "THauptFenster.h"
#include "Symbole.h"

#include "tBild.h"         // editor/objects
#include "tSprachObjekt.h" // editor/model

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <set>

namespace {

using Z = Sprachtabelle;

// Each row holds the address of a text, the object name of the target, the kind and, for Spalte
// and Element, a zero-based index. One target may have several rows, and one text may serve
// several targets, as the hint for "TransWriteAdr", "TransWriteDB" and "TransWriteDW" does. The
// names are compared in full and with case, so "bersicht2" or "toolbutgrid" must match the object
// name letter by letter; a mismatch is skipped without a message. The order of the Eintrag rows is
// the order of the entries in the list, so those rows must not be swapped.
const Sprachtabelle::Zeile Zeilen[] = {
    {&SprachTexte::MainMenu::CDatei, "MenuButton_Datei", Z::Titel},
    {&SprachTexte::MainMenu::CAnsicht, "MenuButton_Ansicht", Z::Titel},
    {&SprachTexte::MainMenu::CEinstellung, "MenuButton_Einstellung", Z::Titel},
    {&SprachTexte::MainMenu::CInfo, "MenuButton_Hilfe", Z::Titel},
    {&SprachTexte::MainMenu::CNeu, "Neu1", Z::Titel},
    {&SprachTexte::MainMenu::COeffnen, "oeffnen1", Z::Titel},
    {&SprachTexte::MainMenu::CSpeichern, "Speichern2", Z::Titel},
    {&SprachTexte::MainMenu::CSpeichernunter2, "Speichernunter2", Z::Titel},
    {&SprachTexte::MainMenu::CSchliessen, "schliessen2", Z::Titel},
    {&SprachTexte::MainMenu::CDrucken, "Drucken2", Z::Titel},
    {&SprachTexte::MainMenu::CDruckereinrichtung, "Druckereinrichtung1", Z::Titel},
    {&SprachTexte::MainMenu::COptionen, "Optionen1", Z::Titel},
    {&SprachTexte::MainMenu::CBeenden, "Beenden2", Z::Titel},
    {&SprachTexte::MainMenu::CUebersicht, "bersicht2", Z::Titel},
    {&SprachTexte::MainMenu::CAlarme, "Alarme2", Z::Titel},
    {&SprachTexte::MainMenu::CMeldung, "Betriebsmeldungen2", Z::Titel},
    {&SprachTexte::MainMenu::CBenutzer, "Benutzer2", Z::Titel},
    {&SprachTexte::MainMenu::CVariablen, "Variablen2", Z::Titel},
    {&SprachTexte::MainMenu::CTextListen, "extlisten2", Z::Titel},
    {&SprachTexte::MainMenu::CGrafikListen, "Grafiklisten2", Z::Titel},
    {&SprachTexte::MainMenu::CBilder, "Bilder2", Z::Titel},
    {&SprachTexte::MainMenu::CBildedit, "Bildeditor2", Z::Titel},
    {&SprachTexte::MainMenu::CGrid, "Grid2", Z::Titel},
    {&SprachTexte::MainMenu::CInternet, "InfofromInternet2", Z::Titel},
    {&SprachTexte::MainMenu::CProgInfo, "InfoaboutQVXZorvpro2", Z::Titel},
    {&SprachTexte::BildMenu::CCut, "Ausschneiden2", Z::Titel},
    {&SprachTexte::BildMenu::CCopy, "Kopieren3", Z::Titel},
    {&SprachTexte::BildMenu::CInsert, "Einfgen2", Z::Titel},
    {&SprachTexte::Buttons::HProjNew, "AdvToolBarButton1", Z::Hinweis},
    {&SprachTexte::Buttons::HProjOpen, "AdvToolBarButton2", Z::Hinweis},
    {&SprachTexte::Buttons::HProjSave, "TB_Save", Z::Hinweis},
    {&SprachTexte::Buttons::HProjSaveAs, "TB_SaveAs", Z::Hinweis},
    {&SprachTexte::Buttons::HProjCom, "TB_DownloadCOM", Z::Hinweis},
    {&SprachTexte::Buttons::HProjUSB, "TB_DownloadUSB", Z::Hinweis},
    {&SprachTexte::Buttons::HProjFTP, "TB_DownloadFTP", Z::Hinweis},
    {&SprachTexte::Buttons::HPicClip, "tb_PicToClip", Z::Hinweis},
    {&SprachTexte::Buttons::HProjPrint, "tb_Print", Z::Hinweis},
    {&SprachTexte::Buttons::HAnzMode, "AdvToolBarButton16", Z::Hinweis},
    {&SprachTexte::Buttons::HCheckProject, "AdvToolBarButton8", Z::Hinweis},
    {&SprachTexte::ProjectReiter::CTabInfo, "TabInfo", Z::Titel},
    {&SprachTexte::ProjectReiter::CTabAlarm, "TabAlarme", Z::Titel},
    {&SprachTexte::ProjectReiter::CTabMeldung, "TabMeldungen", Z::Titel},
    {&SprachTexte::ProjectReiter::CTabBenutzer, "TabBenutzer", Z::Titel},
    {&SprachTexte::ProjectReiter::CTabVariablen, "TabVariablen", Z::Titel},
    {&SprachTexte::ProjectReiter::CTabTexteListe, "TabTexte", Z::Titel},
    {&SprachTexte::ProjectReiter::CTabGrafikListe, "TabGrafikListen", Z::Titel},
    {&SprachTexte::ProjectReiter::CTabBilder, "TabBilder", Z::Titel},
    {&SprachTexte::ProjectReiter::CTabBildEdit, "TabBildedit", Z::Titel},
    {&SprachTexte::ProjectReiter::CProjekt, "AdvToolPanel1", Z::Titel},
    {&SprachTexte::Buttons::CPanelwahl, "AdvToolBarButton4", Z::Titel},
    {&SprachTexte::Buttons::HPanelwahl, "AdvToolBarButton4", Z::Hinweis},
    {&SprachTexte::Buttons::CTreiberwahl, "AdvToolBarButton5", Z::Titel},
    {&SprachTexte::Buttons::HTreiberwahl, "AdvToolBarButton5", Z::Hinweis},
    {&SprachTexte::TabInfo::CProjektInfo, "AdvGroupBox1", Z::Titel},
    {&SprachTexte::TabInfo::CName, "PrjNameStr", Z::Beschriftung},
    {&SprachTexte::TabInfo::HName, "PrjNameStr", Z::Hinweis},
    {&SprachTexte::TabInfo::CAutor, "PrjAutorStr", Z::Beschriftung},
    {&SprachTexte::TabInfo::HAutor, "PrjAutorStr", Z::Hinweis},
    {&SprachTexte::TabInfo::CErzeugt, "Label3", Z::Titel},
    {&SprachTexte::TabInfo::HErzeugt, "Label3", Z::Hinweis},
    {&SprachTexte::TabInfo::CGeändert, "Label4", Z::Titel},
    {&SprachTexte::TabInfo::HGeändert, "Label4", Z::Hinweis},
    {&SprachTexte::TabInfo::CInfo, "Label5", Z::Titel},
    {&SprachTexte::TabInfo::HInfo, "Label5", Z::Hinweis},
    {&SprachTexte::TabInfo::CMaindatas, "GroupBox1", Z::Titel},
    {&SprachTexte::TabInfo::CTBWEnable, "TransWriteEnable", Z::Titel},
    {&SprachTexte::TabInfo::HTBWEnable, "TransWriteEnable", Z::Hinweis},
    {&SprachTexte::TabInfo::CTBWAdr, "TransWriteLabel", Z::Titel},
    {&SprachTexte::TabInfo::HTBWAdr, "TransWriteAdr", Z::Hinweis},
    {&SprachTexte::TabInfo::HTBWAdr, "TransWriteDB", Z::Hinweis},
    {&SprachTexte::TabInfo::HTBWAdr, "TransWriteDW", Z::Hinweis},
    {&SprachTexte::TabInfo::CTBREnable, "TransReadEnable", Z::Titel},
    {&SprachTexte::TabInfo::HTBREnable, "TransReadEnable", Z::Hinweis},
    {&SprachTexte::TabInfo::CTBRAdr, "TransReadLabel", Z::Titel},
    {&SprachTexte::TabInfo::HTBRAdr, "TransReadAdr", Z::Hinweis},
    {&SprachTexte::TabInfo::HTBRAdr, "TransReadDB", Z::Hinweis},
    {&SprachTexte::TabInfo::HTBRAdr, "TransReadDW", Z::Hinweis},
    {&SprachTexte::TabInfo::CQBEnable, "QuitReadEnable", Z::Titel},
    {&SprachTexte::TabInfo::HQBEnable, "QuitReadEnable", Z::Hinweis},
    {&SprachTexte::TabInfo::CQBAdr, "QuitReadLabel", Z::Titel},
    {&SprachTexte::TabInfo::HQBAdr, "QuitReadAdr", Z::Hinweis},
    {&SprachTexte::TabInfo::HQBAdr, "QuitReadDB", Z::Hinweis},
    {&SprachTexte::TabInfo::HQBAdr, "QuitReadDW", Z::Hinweis},
    {&SprachTexte::TabInfo::CLEDEnable, "LEDRegEnable", Z::Titel},
    {&SprachTexte::TabInfo::HLEDEnable, "LEDRegEnable", Z::Hinweis},
    {&SprachTexte::TabInfo::CLEDAdr, "LEDRegLabel", Z::Titel},
    {&SprachTexte::TabInfo::HLEDAdr, "LEDRegAdr", Z::Hinweis},
    {&SprachTexte::TabInfo::HLEDAdr, "LEDRegDB", Z::Hinweis},
    {&SprachTexte::TabInfo::HLEDAdr, "LEDRegDW", Z::Hinweis},
    {&SprachTexte::TabInfo::CNumTast, "NumTastEnable", Z::Titel},
    {&SprachTexte::TabInfo::HNumTast, "NumTastEnable", Z::Hinweis},
    {&SprachTexte::TabInfo::CPanelView, "AdvGroupBox2", Z::Titel},
    {&SprachTexte::TabInfo::CDriverView, "GroupBox2", Z::Titel},
    {&SprachTexte::TabAlarm::CAlarmOptionen, "AdvPanelGroup1", Z::Titel},
    {&SprachTexte::TabAlarm::CAlarmSort, "AdvComboBox1", Z::Beschriftung},
    {&SprachTexte::TabAlarm::HAlarmSort, "AdvComboBox1", Z::Hinweis},
    {&SprachTexte::TabAlarm::CSortItem1, "AdvComboBox1", Z::Eintrag},
    {&SprachTexte::TabAlarm::CSortItem2, "AdvComboBox1", Z::Eintrag},
    {&SprachTexte::TabAlarm::CSortItem3, "AdvComboBox1", Z::Eintrag},
    {&SprachTexte::TabAlarm::CListe, "AdvPanelGroup2", Z::Titel},
    {&SprachTexte::Buttons::CAlarmNew, "TBAlarmNeu", Z::Titel},
    {&SprachTexte::Buttons::HAlarmNew, "TBAlarmNeu", Z::Hinweis},
    {&SprachTexte::Buttons::CAlarmEdit, "TBAlarmEdit", Z::Titel},
    {&SprachTexte::Buttons::HAlarmEdit, "TBAlarmEdit", Z::Hinweis},
    {&SprachTexte::Buttons::CAlarmDel, "TBAlarmDelete", Z::Titel},
    {&SprachTexte::Buttons::HAlarmDel, "TBAlarmDelete", Z::Hinweis},
    {&SprachTexte::Buttons::CAlarmCopy, "TBAlarmKopie", Z::Titel},
    {&SprachTexte::Buttons::HAlarmCopy, "TBAlarmKopie", Z::Hinweis},
    {&SprachTexte::Buttons::CAlarmImport, "TBAlarmImport", Z::Titel},
    {&SprachTexte::Buttons::HAlarmImport, "TBAlarmImport", Z::Hinweis},
    {&SprachTexte::Buttons::CAlarmExport, "TBAlarmExport", Z::Titel},
    {&SprachTexte::Buttons::HAlarmExport, "TBAlarmExport", Z::Hinweis},
    {&SprachTexte::TabAlarm::CListItem0, "alarm_liste", Z::Spalte, 0},
    {&SprachTexte::TabAlarm::CListItem1, "alarm_liste", Z::Spalte, 1},
    {&SprachTexte::TabAlarm::CListItem2, "alarm_liste", Z::Spalte, 2},
    {&SprachTexte::TabAlarm::CListItem3, "alarm_liste", Z::Spalte, 3},
    {&SprachTexte::TabAlarm::CListItem4, "alarm_liste", Z::Spalte, 4},
    {&SprachTexte::TabAlarm::CListItem5, "alarm_liste", Z::Spalte, 5},
    {&SprachTexte::TabAlarm::CVorschau, "AdvPanelGroup3", Z::Titel},
    {&SprachTexte::TabMeldung::COptionen, "AdvPanelGroup4", Z::Titel},
    {&SprachTexte::TabMeldung::CEnable, "CheckBox1", Z::Titel},
    {&SprachTexte::TabMeldung::HEnable, "CheckBox1", Z::Hinweis},
    {&SprachTexte::TabMeldung::CRegister, "LabelMelderegister", Z::Titel},
    {&SprachTexte::TabMeldung::HRegister, "MeldeAdr", Z::Hinweis},
    {&SprachTexte::TabMeldung::HRegister, "MeldeDB", Z::Hinweis},
    {&SprachTexte::TabMeldung::HRegister, "MeldeDW", Z::Hinweis},
    {&SprachTexte::TabMeldung::CListe, "AdvPanelGroup5", Z::Titel},
    {&SprachTexte::Buttons::CMeldungNew, "TBMeldungNeu", Z::Titel},
    {&SprachTexte::Buttons::HMeldungNew, "TBMeldungNeu", Z::Hinweis},
    {&SprachTexte::Buttons::CMeldungEdit, "TBMeldungEdit", Z::Titel},
    {&SprachTexte::Buttons::HMeldungEdit, "TBMeldungEdit", Z::Hinweis},
    {&SprachTexte::Buttons::CMeldungDel, "TBMeldungDelete", Z::Titel},
    {&SprachTexte::Buttons::HMeldungDel, "TBMeldungDelete", Z::Hinweis},
    {&SprachTexte::Buttons::CMeldungCopy, "TBMeldungKopie", Z::Titel},
    {&SprachTexte::Buttons::HMeldungCopy, "TBMeldungKopie", Z::Hinweis},
    {&SprachTexte::TabMeldung::CListItem0, "Meldungenlist", Z::Spalte, 0},
    {&SprachTexte::TabMeldung::CListItem1, "Meldungenlist", Z::Spalte, 1},
    {&SprachTexte::TabBenutzer::COptionen, "AdvPanelGroup7", Z::Titel},
    {&SprachTexte::TabBenutzer::CRueckmeldung, "AdvGroupBox3", Z::Titel},
    {&SprachTexte::TabBenutzer::CRegEnable, "CheckBox3", Z::Titel},
    {&SprachTexte::TabBenutzer::HRegEnable, "CheckBox3", Z::Hinweis},
    {&SprachTexte::TabBenutzer::CAdresse, "BenutzerDB", Z::Beschriftung},
    {&SprachTexte::TabBenutzer::HAdresse, "BenutzerDB", Z::Hinweis},
    {&SprachTexte::TabBenutzer::HAdresse, "BenutzerDW", Z::Hinweis},
    {&SprachTexte::TabBenutzer::CAdresse, "BenutzerAdr", Z::Beschriftung},
    {&SprachTexte::TabBenutzer::HAdresse, "BenutzerAdr", Z::Hinweis},
    {&SprachTexte::TabBenutzer::CProtokoll, "AdvGroupBox4", Z::Titel},
    {&SprachTexte::TabBenutzer::CProtokollEnable, "CheckBox2", Z::Titel},
    {&SprachTexte::TabBenutzer::CDatei, "AdvEdit1", Z::Beschriftung},
    {&SprachTexte::TabBenutzer::CMaxSize, "AdvEdit2", Z::Beschriftung},
    {&SprachTexte::TabBenutzer::CSuffix, "AdvEdit2", Z::Einheit},
    {&SprachTexte::TabBenutzer::CListe, "AdvPanelGroup6", Z::Titel},
    {&SprachTexte::Buttons::CBenutzerNew, "TBBenutzerNeu", Z::Titel},
    {&SprachTexte::Buttons::HBenutzerNew, "TBBenutzerNeu", Z::Hinweis},
    {&SprachTexte::Buttons::CBenutzerEdit, "TBBenutzerEdit", Z::Titel},
    {&SprachTexte::Buttons::HBenutzerEdit, "TBBenutzerEdit", Z::Hinweis},
    {&SprachTexte::Buttons::CBenutzerDel, "TBBenutzerDelete", Z::Titel},
    {&SprachTexte::Buttons::HBenutzerDel, "TBBenutzerDelete", Z::Hinweis},
    {&SprachTexte::Buttons::CBenutzerCopy, "TBBenutzerKopie", Z::Titel},
    {&SprachTexte::Buttons::HBenutzerCopy, "TBBenutzerKopie", Z::Hinweis},
    {&SprachTexte::TabBenutzer::CListItem0, "BenutzerList", Z::Spalte, 0},
    {&SprachTexte::TabBenutzer::CListItem1, "BenutzerList", Z::Spalte, 1},
    {&SprachTexte::TabBenutzer::CListItem2, "BenutzerList", Z::Spalte, 2},
    {&SprachTexte::TabBenutzer::CListItem3, "BenutzerList", Z::Spalte, 3},
    {&SprachTexte::TabVariable::CListe, "AdvPanelGroup8", Z::Titel},
    {&SprachTexte::Buttons::CVariableNew, "TBVariableNeu", Z::Titel},
    {&SprachTexte::Buttons::HVariableNew, "TBVariableNeu", Z::Hinweis},
    {&SprachTexte::Buttons::CVariableEdit, "TBVariableEdit", Z::Titel},
    {&SprachTexte::Buttons::HVariableEdit, "TBVariableEdit", Z::Hinweis},
    {&SprachTexte::Buttons::CVariableDel, "TBVariableDelete", Z::Titel},
    {&SprachTexte::Buttons::HVariableDel, "TBVariableDelete", Z::Hinweis},
    {&SprachTexte::Buttons::CVariableCopy, "TBVariableKopie", Z::Titel},
    {&SprachTexte::Buttons::HVariableCopy, "TBVariableKopie", Z::Hinweis},
    {&SprachTexte::Buttons::CVariableImport, "TBVariableImport", Z::Titel},
    {&SprachTexte::Buttons::HVariableImport, "TBVariableImport", Z::Hinweis},
    {&SprachTexte::Buttons::CVariableExport, "TBVariableExport", Z::Titel},
    {&SprachTexte::Buttons::HVariableExport, "TBVariableExport", Z::Hinweis},
    {&SprachTexte::TabVariable::CListItem0, "Variable_Liste", Z::Spalte, 0},
    {&SprachTexte::TabVariable::CListItem1, "Variable_Liste", Z::Spalte, 1},
    {&SprachTexte::TabVariable::CListItem2, "Variable_Liste", Z::Spalte, 2},
    {&SprachTexte::TabVariable::CListItem3, "Variable_Liste", Z::Spalte, 3},
    {&SprachTexte::TabVariable::CListItem4, "Variable_Liste", Z::Spalte, 4},
    {&SprachTexte::TabVariable::CListItem5, "Variable_Liste", Z::Spalte, 5},
    {&SprachTexte::TabVariable::CListItem6, "Variable_Liste", Z::Spalte, 6},
    {&SprachTexte::TabTextList::CListe, "AdvPanelGroup9", Z::Titel},
    {&SprachTexte::Buttons::CTextListNew, "TBTextListeNeu", Z::Titel},
    {&SprachTexte::Buttons::HTextListNew, "TBTextListeNeu", Z::Hinweis},
    {&SprachTexte::Buttons::CTextListEdit, "TBTextListEdit", Z::Titel},
    {&SprachTexte::Buttons::HTextListEdit, "TBTextListEdit", Z::Hinweis},
    {&SprachTexte::Buttons::CTextListDel, "TBTextListDelete", Z::Titel},
    {&SprachTexte::Buttons::HTextListDel, "TBTextListDelete", Z::Hinweis},
    {&SprachTexte::Buttons::CTextListCopy, "TBTextListKopie", Z::Titel},
    {&SprachTexte::Buttons::HTextListCopy, "TBTextListKopie", Z::Hinweis},
    {&SprachTexte::Buttons::CTextListImport, "TBTextListImport", Z::Titel},
    {&SprachTexte::Buttons::HTextListImport, "TBTextListImport", Z::Hinweis},
    {&SprachTexte::Buttons::CTextListExport, "TBTextListExport", Z::Titel},
    {&SprachTexte::Buttons::HTextListExport, "TBTextListExport", Z::Hinweis},
    {&SprachTexte::TabTextList::CListItem0, "TextListeListe", Z::Spalte, 0},
    {&SprachTexte::TabTextList::CListItem1, "TextListeListe", Z::Spalte, 1},
    {&SprachTexte::TabTextList::CListItem2, "TextListeListe", Z::Spalte, 2},
    {&SprachTexte::TabGrafikList::CListe, "AdvPanelGroup10", Z::Titel},
    {&SprachTexte::Buttons::CGrafikListNew, "TBGrafiklisteNeu", Z::Titel},
    {&SprachTexte::Buttons::HGrafikListNew, "TBGrafiklisteNeu", Z::Hinweis},
    {&SprachTexte::Buttons::CGrafikListEdit, "TBGrafiklisteEdit", Z::Titel},
    {&SprachTexte::Buttons::HGrafikListEdit, "TBGrafiklisteEdit", Z::Hinweis},
    {&SprachTexte::Buttons::CGrafikListDel, "TBGrafiklisteDelete", Z::Titel},
    {&SprachTexte::Buttons::HGrafikListDel, "TBGrafiklisteDelete", Z::Hinweis},
    {&SprachTexte::Buttons::CGrafikListCopy, "TBGrafiklisteCopy", Z::Titel},
    {&SprachTexte::Buttons::HGrafikListCopy, "TBGrafiklisteCopy", Z::Hinweis},
    {&SprachTexte::TabGrafikList::CListItem0, "Grafikliste_Liste", Z::Spalte, 0},
    {&SprachTexte::TabGrafikList::CVorschau, "AdvPanelGroup11", Z::Titel},
    {&SprachTexte::TabBildList::CListe, "AdvPanelGroup12", Z::Titel},
    {&SprachTexte::Buttons::CBildNew, "TBbildNeu", Z::Titel},
    {&SprachTexte::Buttons::HBildNew, "TBbildNeu", Z::Hinweis},
    {&SprachTexte::Buttons::CBildEdit, "TBbildEdit", Z::Titel},
    {&SprachTexte::Buttons::HBildEdit, "TBbildEdit", Z::Hinweis},
    {&SprachTexte::Buttons::CBildDel, "TBbildDelete", Z::Titel},
    {&SprachTexte::Buttons::HBildDel, "TBbildDelete", Z::Hinweis},
    {&SprachTexte::Buttons::CBildCopy, "TBbildKopie", Z::Titel},
    {&SprachTexte::Buttons::HBildCopy, "TBbildKopie", Z::Hinweis},
    {&SprachTexte::Buttons::CBildImport, "TBbildImport", Z::Titel},
    {&SprachTexte::Buttons::HBildImport, "TBbildImport", Z::Hinweis},
    {&SprachTexte::Buttons::CBildExport, "TBbildExport", Z::Titel},
    {&SprachTexte::Buttons::HBildExport, "TBbildExport", Z::Hinweis},
    {&SprachTexte::Buttons::CBildAnsicht, "TBBildAnsicht", Z::Titel},
    {&SprachTexte::Buttons::HBildAnsicht, "TBBildAnsicht", Z::Hinweis},
    {&SprachTexte::Buttons::CBildInfo, "TBBildInfo", Z::Titel},
    {&SprachTexte::Buttons::HBildInfo, "TBBildInfo", Z::Hinweis},
    {&SprachTexte::TabBildList::CListItem0, "bild_liste", Z::Spalte, 0},
    {&SprachTexte::TabBildList::CListItem1, "bild_liste", Z::Spalte, 1},
    {&SprachTexte::TabBildList::CListItem2, "bild_liste", Z::Spalte, 2},
    {&SprachTexte::Buttons::HObjektPfeil, "but_pfeil", Z::Hinweis},
    {&SprachTexte::Buttons::HObjektLine, "but_line", Z::Hinweis},
    {&SprachTexte::Buttons::HObjektRect, "but_rect", Z::Hinweis},
    {&SprachTexte::Buttons::HObjektCirc, "but_circ", Z::Hinweis},
    {&SprachTexte::Buttons::HObjektPoly, "but_poly", Z::Hinweis},
    {&SprachTexte::Buttons::HObjektText, "but_text", Z::Hinweis},
    {&SprachTexte::Buttons::HObjektBargraf, "but_bargraf", Z::Hinweis},
    {&SprachTexte::Buttons::HObjektPlotgraf, "but_plotgraf", Z::Hinweis},
    {&SprachTexte::Buttons::HObjektAusgabe, "but_ausgabe", Z::Hinweis},
    {&SprachTexte::Buttons::HObjektEingabe, "but_eingabe", Z::Hinweis},
    {&SprachTexte::Buttons::HObjektBarcode, "but_barcodeein", Z::Hinweis},
    {&SprachTexte::Buttons::HObjektSAusgabe, "but_scalausgabe", Z::Hinweis},
    {&SprachTexte::Buttons::HObjektSEingabe, "but_scaleingabe", Z::Hinweis},
    {&SprachTexte::Buttons::HObjektTAusgabe, "but_textlist", Z::Hinweis},
    {&SprachTexte::Buttons::HObjektTEingabe, "but_editlist", Z::Hinweis},
    {&SprachTexte::Buttons::HObjektTime, "but_clockaus", Z::Hinweis},
    {&SprachTexte::Buttons::HObjektDate, "but_dateaus", Z::Hinweis},
    {&SprachTexte::Buttons::HObjektBitmap, "but_bitmap", Z::Hinweis},
    {&SprachTexte::Buttons::HObjektSBitmap, "AdvToolBarButton3", Z::Hinweis},
    {&SprachTexte::Buttons::HObjektBenutzer, "AdvToolBarButton6", Z::Hinweis},
    {&SprachTexte::Buttons::HObjektTouch, "AdvToolBarButton7", Z::Hinweis},
    {&SprachTexte::BildMenu::COneBack, "umeinesindenHintergrund2", Z::Titel},
    {&SprachTexte::BildMenu::COneFront, "UmEinesindenFordergrund2", Z::Titel},
    {&SprachTexte::BildMenu::CToBack, "IndenHintergrund2", Z::Titel},
    {&SprachTexte::BildMenu::CToFront, "IndenVordergurund2", Z::Titel},
    {&SprachTexte::BildMenu::CMakeGroup, "Gruppeerstellen2", Z::Titel},
    {&SprachTexte::BildMenu::CBrakeGroup, "Gruppeauflsen2", Z::Titel},
    {&SprachTexte::BildMenu::CDel, "Lschen3", Z::Titel},
    {&SprachTexte::BildMenu::CClon, "Duplizieren2", Z::Titel},
    {&SprachTexte::BildMenu::CObjSetting, "Objekteigenschaften1", Z::Titel},
    {&SprachTexte::BildMenu::CViewing, "Schaltverhalten1", Z::Titel},
    {&SprachTexte::BildMenu::CLine, "SMMenuItem1", Z::Titel},
    {&SprachTexte::BildMenu::CDots, "SMMenuItem2", Z::Titel},
    {&SprachTexte::BildMenu::CLineDots, "SMMenuItem3", Z::Titel},
    {&SprachTexte::BildMenu::CLineLine, "SMMenuItem4", Z::Titel},
    {&SprachTexte::Buttons::CFuellfarbe, "AdvColorSelector1", Z::Beschriftung},
    {&SprachTexte::Buttons::HFuellfarbe, "AdvColorSelector1", Z::Hinweis},
    {&SprachTexte::TabBilEdit::CRGBColor, "AdvColorSelector1", Z::Element, 40},
    {&SprachTexte::TabBilEdit::CTransparent, "AdvColorSelector1", Z::Element, 41},
    {&SprachTexte::Buttons::CFüllmuster, "ToolButton14", Z::Titel},
    {&SprachTexte::Buttons::HFüllmuster, "ToolButton14", Z::Hinweis},
    {&SprachTexte::Buttons::CPencolor, "ToolButton15", Z::Beschriftung},
    {&SprachTexte::Buttons::HPencolor, "ToolButton15", Z::Hinweis},
    {&SprachTexte::TabBilEdit::CRGBColor, "ToolButton15", Z::Element, 40},
    {&SprachTexte::TabBilEdit::CTransparent, "ToolButton15", Z::Element, 41},
    {&SprachTexte::Buttons::CPenStyle, "ToolButton16", Z::Titel},
    {&SprachTexte::Buttons::HPenStyle, "ToolButton16", Z::Hinweis},
    {&SprachTexte::Buttons::CPenWidth, "ToolButton17", Z::Titel},
    {&SprachTexte::Buttons::HPenWidth, "ToolButton17", Z::Hinweis},
    {&SprachTexte::Buttons::HZoomIn, "ToolButzoomin", Z::Hinweis},
    {&SprachTexte::Buttons::HZoomOut, "ToolButzoomout", Z::Hinweis},
    {&SprachTexte::Buttons::HButGrid, "toolbutgrid", Z::Hinweis},
    {&SprachTexte::Buttons::HButOpt, "ToolButoptionen", Z::Hinweis},
    {&SprachTexte::Buttons::HRuler, "toolbutruler", Z::Hinweis},
    {&SprachTexte::Buttons::HUndo, "ToolButUndo", Z::Hinweis},
    {&SprachTexte::Buttons::HDelete, "ToolButDelete", Z::Hinweis},
    {&SprachTexte::Buttons::HDouble, "ToolButcopy", Z::Hinweis},
    {&SprachTexte::Buttons::HCenter, "ToolButCenter", Z::Hinweis},
    {&SprachTexte::Buttons::HOneBack, "ToolButoneback", Z::Hinweis},
    {&SprachTexte::Buttons::HOneFront, "ToolButonefront", Z::Hinweis},
    {&SprachTexte::Buttons::HInFront, "ToolButinfront", Z::Hinweis},
    {&SprachTexte::Buttons::HInBack, "ToolButinback", Z::Hinweis},
    {&SprachTexte::Buttons::HGrBreak, "ToolButbreakegruppe", Z::Hinweis},
    {&SprachTexte::Buttons::HGrMake, "ToolButmakegruppe", Z::Hinweis},
    {&SprachTexte::Buttons::HNormMode, "ButNormalMode", Z::Hinweis},
    {&SprachTexte::Buttons::HDotMode, "ButPunktMode", Z::Hinweis},
    {&SprachTexte::Buttons::HRotMode, "ButDrehMode", Z::Hinweis},
    {&SprachTexte::Buttons::HVMirr, "ButMirrorVert", Z::Hinweis},
    {&SprachTexte::Buttons::HHMirr, "ButMirrorHoriz", Z::Hinweis},
    {&SprachTexte::Buttons::HRot90L, "ButDrehLeft90", Z::Hinweis},
    {&SprachTexte::Buttons::HRot90R, "ButDrehRight90", Z::Hinweis},
    {&SprachTexte::Buttons::HObjOpt, "ToolButton5", Z::Hinweis},
    {&SprachTexte::Buttons::HVisible, "ToolButVisible", Z::Hinweis},
    {&SprachTexte::Buttons::HCut, "ToolButCut", Z::Hinweis},
    {&SprachTexte::Buttons::HCopy, "ToolButKopie", Z::Hinweis},
    {&SprachTexte::Buttons::HPaste, "ToolButPaste", Z::Hinweis},
    {&SprachTexte::Buttons::HBildInfo, "ToolButBildInfo", Z::Hinweis},
    {&SprachTexte::Buttons::HFuncKey, "ToolButFuncKey", Z::Hinweis},
    {&SprachTexte::TabBilEdit::CZoom, "Label12", Z::Titel},
    {&SprachTexte::TabBilEdit::CPosition, "Label11", Z::Titel},
    {&SprachTexte::TabBilEdit::CBildName, "Label21", Z::Titel},
    {&SprachTexte::TabBilEdit::CObjTree, "AdvToolPanel2", Z::Titel},
    {&SprachTexte::DialogVariable::Caption, "AdvPanelGroup14", Z::Titel},
    {&SprachTexte::DialogVariable::CName, "BildVarList", Z::Spalte, 0},
    {&SprachTexte::DialogVariable::CAdresse, "BildVarList", Z::Spalte, 1},
};

// Finds the right setter by trying the target's type from special to general. Buttons, group boxes
// and labels are widgets too, so the QWidget branch has to come last; placed earlier it would
// catch them and set a window title nobody sees on them. Check boxes and tool buttons are both
// covered by QAbstractButton. An object that is neither an action nor a widget is left alone.
void titelSetzen(THauptFenster &fenster, QObject *ziel, const QString &text)
{
    if (auto *a = qobject_cast<QAction *>(ziel))
        a->setText(text);
    else if (auto *k = qobject_cast<QAbstractButton *>(ziel))
        k->setText(text);
    else if (auto *g = qobject_cast<QGroupBox *>(ziel))
        g->setTitle(text);
    else if (auto *l = qobject_cast<QLabel *>(ziel))
        l->setText(text);
    else if (auto *w = qobject_cast<QWidget *>(ziel)) {
        // A page of the tab control carries its title on the tab and not on itself, so it is
        // looked up by its index. indexOf gives -1 for a widget that is not a page, and index 0 is
        // a valid page, hence the test for >= 0. Other widgets take the text as their window
        // title.
        const int seite = fenster.pagecontrol1->indexOf(w);
        if (seite >= 0)
            fenster.pagecontrol1->setTabText(seite, text);
        else
            w->setWindowTitle(text);
    }
}

// Actions and tool buttons get their hint through Symbole, other widgets get it as a plain
// tooltip. The second test asks for QToolButton and not for QAbstractButton as titelSetzen does,
// so a check box such as "TransWriteEnable" takes the plain way. The tool button test must stay
// ahead of the QWidget test, which would match it as well.
void hinweisSetzen(QObject *ziel, const QString &text)
{
    if (auto *a = qobject_cast<QAction *>(ziel))
        Symbole::hinweisSetzen(a, text);
    else if (auto *k = qobject_cast<QToolButton *>(ziel))
        Symbole::hinweisSetzen(k, text);
    else if (auto *w = qobject_cast<QWidget *>(ziel))
        w->setToolTip(text);
}

// Tells the two colour selectors from the other targets by the name in the row, without looking at
// the widget. The names must be the same as in the table; a further selector that is to adjust its
// width needs its name added here as well as its rows there.
bool istFarbwahl(const char *name)
{
    return qstrcmp(name, "AdvColorSelector1") == 0 || qstrcmp(name, "ToolButton15") == 0;
}

// A colour selector is as wide as its caption plus room for the colour, yet
// never narrower than its entries need.
void farbwahlBreite(THauptFenster &fenster, QWidget &box)
{
    // The caption is a separate label, found by the same "_Label" suffix that anwenden uses for
    // Beschriftung rows. A change of the suffix has to be made in both places, or the caption no
    // longer counts towards the width.
    const auto *beschriftung = fenster.findChild<QLabel *>(box.objectName() + QStringLiteral("_Label"));
    // The caption is measured in the font of the main window, and 40 pixels are added for the
    // colour. Without a label the value is 0, which leaves the decision to the size hint below.
    const int titel = beschriftung ? fenster.fontMetrics().horizontalAdvance(beschriftung->text()) + 40 : 0;
    // With a caption 60 pixels wide the first value is 100: a size hint of 90 gives a box of 100
    // pixels, a size hint of 130 gives one of 130. The width is fixed, so a layout can't stretch
    // or shrink the box, and it has to be computed again whenever a text changes.
    box.setFixedWidth(std::max(titel, box.sizeHint().width()));
}

// What follows a row: the user log group stays hidden, a colour selector
// takes its width anew after its caption and its entries, and the object
// tree shows its node texts anew.
void danach(THauptFenster &fenster, const Sprachtabelle::Zeile &z, QObject *ziel)
{
    // Null when the target was not found or is an action, because qobject_cast accepts a null
    // pointer. The branches that touch the widget therefore test it, while the object tree branch
    // works without it.
    auto *widget = qobject_cast<QWidget *>(ziel);
    // The row is recognised by the address of its text and not by what the text says, so the test
    // holds whatever the text is. A second row using the same text would get the same treatment.
    if (z.text == &SprachTexte::TabBenutzer::CProtokoll) {
        // This happens at every run of anwenden, after the title was set, so a group shown in
        // between is hidden again by the next run.
        if (widget)
            widget->hide();
    } else if (z.text == &SprachTexte::TabBilEdit::CObjTree) {
        // The tree belongs to the picture editor, and bildEditor may return null; then there is no
        // tree to fill. The list is built again for AktBild because a new panel title alone would
        // leave the texts of the existing nodes as they were.
        if (BildEditor *editor = fenster.bildEditor())
            editor->objListe->generate_objektliste(AktBild);
    } else if ((z.art == Sprachtabelle::Titel || z.art == Sprachtabelle::Beschriftung
                || z.art == Sprachtabelle::Element)
               && istFarbwahl(z.ziel) && widget) {
        // A selector comes here once for its caption and once for each of its two Element rows.
        // Each call computes the width from the state reached so far, so the last one counts and
        // the order of these rows does not matter. Hinweis rows are left out, since a tooltip does
        // not change the width.
        farbwahlBreite(fenster, *widget);
    }
}

} // namespace

// First row of the table. Together with end it lets a caller walk the rows read-only in a
// range-based for loop. The table has static storage, so the pointers stay valid while the program
// runs.
const Sprachtabelle::Zeile *Sprachtabelle::begin()
{
    return std::begin(Zeilen);
}

// One past the last row, so it must not be dereferenced. The length comes from the array itself,
// and a new row needs no count to be adjusted.
const Sprachtabelle::Zeile *Sprachtabelle::end()
{
    return std::end(Zeilen);
}

// Can be called again at any time after the window is built, for instance when the texts have
// changed: every kind replaces what an earlier run set and adds nothing to it. The rows are
// handled one by one in table order, and the follow-up work of a row is done before the next row
// begins. Controls created after a run keep their own texts until the next one.
void Sprachtabelle::anwenden(THauptFenster &fenster)
{
    // Remembers which lists were already emptied in this run. It is local on purpose: the next run
    // starts with an empty set and so clears each list once more. If it outlived the call, a
    // second run would append to the old entries, and the three of "AdvComboBox1" would become
    // six.
    std::set<QComboBox *> geleert;
    for (const Zeile &z : Zeilen) {
        const QString name = QString::fromLatin1(z.ziel);
        // The text is fetched anew for each row and run, because the table holds only its address.
        // This is done before the target is known, so it also happens for rows whose target is
        // missing.
        const QString text = tSprachObjekt::getsprachtext(*z.text);
        // Searches the whole object tree below the window, not just its direct children, and
        // returns the first object with that name or null. Names must therefore be unique within
        // the window. The search asks for QObject because targets may be actions as well as
        // widgets; each kind below narrows the type itself and skips a target that does not fit.
        QObject *ziel = fenster.findChild<QObject *>(name);
        switch (z.art) {
        case Titel:
            if (ziel)
                titelSetzen(fenster, ziel, text);
            break;
        case Hinweis:
            if (ziel)
                hinweisSetzen(ziel, text);
            break;
        case Beschriftung:
            // The text goes to the label beside the target and not to the target: for "PrjNameStr"
            // the label "PrjNameStr_Label" is looked up. The target itself is not needed here, so
            // the caption is set even if only the label exists.
            if (auto *label = fenster.findChild<QLabel *>(name + QStringLiteral("_Label")))
                label->setText(text);
            break;
        case Einheit:
            // Qt puts the suffix directly behind the number, so a gap between the two has to be
            // part of the text. Targets other than a QSpinBox are skipped.
            if (auto *feld = qobject_cast<QSpinBox *>(ziel))
                feld->setSuffix(text);
            break;
        case Eintrag:
            if (auto *liste = qobject_cast<QComboBox *>(ziel)) {
                // insert reports true only for a list not yet in the set, so the clearing happens
                // at its first Eintrag row alone. For "AdvComboBox1" the first row empties the
                // list and adds entry 0, the second and third rows add entries 1 and 2. Clearing
                // also drops the current choice, so whoever needs a certain entry selected has to
                // select it after this run.
                if (geleert.insert(liste).second)
                    liste->clear();
                // The new entry goes to the end, which makes its index the number of Eintrag rows
                // for this list that came before it. Code that works with the index depends on
                // that order.
                liste->addItem(text);
            }
            break;
        case Element:
            // Here spalte is the index of an existing entry, whose text alone is replaced; the
            // other entries and the current choice stay. The list must have been filled before:
            // with 42 entries the indexes 40 and 41 are the last two, with only 40 entries both
            // rows are skipped. Eintrag rows differ in that they build the list themselves.
            if (auto *liste = qobject_cast<QComboBox *>(ziel); liste && z.spalte < liste->count())
                liste->setItemText(z.spalte, text);
            break;
        case Spalte:
            // The heading is stored in the model and not in the view, so a view that has no model
            // yet is skipped, and the models have to be set before this runs. Other views on the
            // same model show the new heading too. The result of setHeaderData is not looked at: a
            // model that refuses the change keeps its old heading.
            if (auto *ansicht = qobject_cast<QAbstractItemView *>(ziel); ansicht && ansicht->model())
                ansicht->model()->setHeaderData(z.spalte, Qt::Horizontal, text);
            break;
        }
        // Called for every row, even one whose target is null, since the breaks above leave only
        // the switch. It has to stay behind the switch: the width of a colour selector is measured
        // from the caption and entries that were set there just before.
        danach(fenster, z, ziel);
    }
}
