#pragma once

#include "ProjectDownload.h" // editor/transfer

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

class BildEditor;
class BildInfoBefehle;
class BilderSeite;
class DownloadPreparation;
class FensterTasten;
class TabellenSeiten;
class ProjektBefehle;
class ProjektUebersicht;
class QAction;
class QFileDialog;
class QLabel;
class QMenu;
class QPrinter;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TDownloadConnect;
class tBild;
class tDummy;
class tGrundObjekt;
class tOberflaeche;
class tProjekt;
class tSprachObjekt;

// The editor's main window: menus and quick buttons, the project tree on the
// left and the pager with the project's pages, the status bar with the
// project state. It creates the workspace and the language object, reads the
// options at creation and writes them when it closes.
class THauptFenster : public QMainWindow {
    Q_OBJECT
public:
    // `argumente`: the command line without the program name; every argument
    // naming an existing file is loaded as a project in turn.
    explicit THauptFenster(const QStringList &argumente = {}, QWidget *parent = nullptr);
    ~THauptFenster() override;

    // Views (viewmode): 0 none, 1 overview, 2 variables, 3 alarms, 4 pictures,
    // 5 picture editor, 6 operating messages, 7 text lists, 8 users,
    // 9 graphic lists.
    enum Ansicht : uint16_t {
        KeineAnsicht, Uebersicht, Variablen, Alarme, Bilder, Bildeditor, Meldungen, Textlisten, Benutzer, Grafiklisten
    };

    // Shared state of the list pages and the picture editor.
    int32_t ColumnToSort = 0;
    bool listedit = false;
    bool timer1work = false;
    int32_t timersteps = 0;
    uint16_t viewmode = KeineAnsicht;
    int32_t mousecount = 0;
    Qt::WindowStates LastWindowState = Qt::WindowNoState;

    // Menus, their buttons and the quick buttons.
    QToolBar *Hauptmenue;
    QToolBar *Schnellstart;
    QToolButton *MenuButton_Datei, *MenuButton_Ansicht, *MenuButton_Einstellung, *MenuButton_Hilfe;
    QMenu *Datei_menue, *Ansicht_menue, *Einstellung_menue, *Hilfe_menue;
    QAction *Neu1, *oeffnen1, *Speichern2, *Speichernunter2, *schliessen2, *Drucken2, *Druckereinrichtung1,
        *Optionen1, *Beenden2;
    QAction *bersicht2, *Alarme2, *Betriebsmeldungen2, *Benutzer2, *Variablen2, *extlisten2, *Grafiklisten2,
        *Bilder2, *Bildeditor2;
    QAction *Grid2, *InfofromInternet2, *InfoaboutQVXZorvpro2;
    QAction *AdvToolBarButton1, *AdvToolBarButton2, *TB_Save, *TB_DownloadCOM, *TB_SaveAs, *tb_Print,
        *TB_DownloadUSB, *AdvToolBarButton16, *TB_DownloadFTP, *AdvToolBarButton8, *tb_PicToClip;

    // Client area: the background, and the panel with tree and pages.
    QWidget *PaintBox1;
    QWidget *Panel1;
    QSplitter *Teiler;
    QWidget *AdvToolPanel1;
    QTreeWidget *baum;
    QTabWidget *pagecontrol1;
    QWidget *TabInfo, *TabAlarme, *TabMeldungen, *TabBenutzer, *TabVariablen, *TabTexte, *TabGrafikListen,
        *TabBilder, *TabBildedit;
    std::array<QLabel *, 3> StatusPanels;
    QTimer *Timer1;
    QTimer *SucheTimer;
    QFileDialog *OpenDialog1;
    QFileDialog *SaveDialog1;

    ProjektUebersicht *uebersicht() const { return m_uebersicht; }
    BilderSeite *bilderSeite() const { return m_bilder; }
    BildEditor *bildEditor() const { return m_bildeditor; }
    TabellenSeiten *tabellen() const { return m_tabellen.get(); }
    ProjektBefehle *befehle() const { return m_befehle.get(); }
    BildInfoBefehle *bildInfo() const { return m_bildinfo; }

    // The seven header objects of the tree, in their creation order.
    const std::array<std::unique_ptr<tDummy>, 7> &baumkoepfe() const { return m_koepfe; }

    // The open project; nullptr when none is open.
    static tProjekt *projekt();

    // Project tree.
    void create_tree();
    void add_bild_nodes(QTreeWidgetItem *parent);
    // The first node of the project tree whose data is `daten`.
    QTreeWidgetItem *baumKnoten(const tGrundObjekt *daten) const;
    void baumChange(QTreeWidgetItem *node);
    void baumClick();
    // Views.
    void viewstate(uint16_t mode);
    void pagecontrol1Change(int index);
    // Full screen on and off.
    void ToolButton10Click();

    // Project file commands (see ProjektBefehle).
    void Neu1Click();
    void oeffnen1Click();
    bool TB_SaveClick();
    bool Speichernunter2Click();
    bool close_projekt();
    void schliessenClick();
    void load_projekt(const QString &pfad);
    // A download command (USB, FTP, serial) on the open project.
    using DownloadBefehl = ProjectDownload::Result (*)(tProjekt &, TDownloadConnect &, DownloadPreparation &);
    void download(DownloadBefehl befehl);

    // Fills every view from the open project, or empties them.
    void show_projekt();
    void update_settings();
    // Opens a picture in the picture editor.
    void show_bild(tBild *bild);
    // Captions and hints from the language file; then the views anew.
    void set_sprache();

    void Timer1Timer();
    void SucheTimerTimer();

    // Key preview (see FensterTasten): `key` becomes 0 when it was taken.
    void FormKeyPress(int &key);
    void FormKeyDown(int &key, Qt::KeyboardModifiers shift);

    // Project check: a changed project is saved first (the user is asked);
    // then the check window shows the check's report. Nothing is checked
    // while the project stays unsaved.
    void AdvToolBarButton8Click();
    // Program options: the language; on OK every caption anew.
    void Optionen2Click();
    // The printer setup; the choice holds for the rest of the run.
    void Druckereinrichtung1Click();
    // The print preview of the open project.
    void Drucken2Click();
    QPrinter *drucker();
    // Exit: closes the window with its questions.
    void Beenden1Click();
    // Opens the download web page (option Downloadseite) in the browser.
    void I1Click();
    // The about window.
    void Info3Click();

    // True while the window may run commands (not during a load).
    void befehleSperren(bool gesperrt);

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void FormCreate(const QStringList &argumente);
    bool FormCloseQuery();
    void FormClose();
    void FormActivate();
    void menueAnlegen();
    void schnellleisteAnlegen();
    void seitenAnlegen();
    void verbinden();
    void fensterlageLesen();
    void fensterlageSchreiben();
    QAction *aktion(QMenu *menue, const char *name);
    QAction *knopf(const char *name);
    QToolButton *menueKnopf(const char *name, QMenu *menue);
    QWidget *seite(const char *name);
    // The picture-as-bitmap button shows on the editor page, usable with a project open.
    void picToClipSetzen();

    std::unique_ptr<tSprachObjekt> m_sprache;
    std::unique_ptr<tOberflaeche> m_oberflaeche;
    std::array<std::unique_ptr<tDummy>, 7> m_koepfe;
    std::unique_ptr<ProjektBefehle> m_befehle;
    ProjektUebersicht *m_uebersicht = nullptr;
    BilderSeite *m_bilder = nullptr;
    BildEditor *m_bildeditor = nullptr;
    BildInfoBefehle *m_bildinfo = nullptr;
    std::unique_ptr<TabellenSeiten> m_tabellen;
    FensterTasten *m_tasten = nullptr;
    std::unique_ptr<QPrinter> m_drucker;
    std::array<QAction *, 4> m_menueAktionen{};
    bool m_geschlossen = false;
};

// The main window; none before it is created and after it is gone.
extern THauptFenster *HauptFenster;
