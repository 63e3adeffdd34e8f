#pragma once

#include "Drucklayout.h"

#include <QDialog>

#include <vector>

class DruckSeitenBild;
class QFrame;
class QPrinter;
class QScrollArea;
class QToolBar;
class QToolButton;
class tProjekt;

// The print preview of the open project: A4 pages of the chosen sections,
// stacked in a scroll box and zoomed in four steps, printed as a page range
// on the editor's printer. The choices come from the options and go back
// to them when the preview is left with its back button.
class TDialogDruckvorschau : public QDialog {
    Q_OBJECT
public:
    TDialogDruckvorschau(QPrinter *drucker, tProjekt *projekt, QWidget *parent = nullptr);
    ~TDialogDruckvorschau() override;

    QToolBar *ToolBar;
    QToolButton *tbtnBack, *tbtnOptions, *tbtnPrint, *tbtn25, *tbtn50, *tbtn100, *tbtn200;
    QFrame *PanelBkGnd;
    QScrollArea *ScrollBox;
    QWidget *imgDummy = nullptr;
    std::vector<DruckSeitenBild *> imgAusdruck;

    int AnzPages = 0;
    TPrintOptionsAnswer PrintPrjInfo, PrintImages, PrintAlarms, PrintVars, PrintTextList;
    int PrintImgNr = 0;

    // The pages of the last build.
    const std::vector<DruckSeite> &seiten() const { return m_seiten; }

    void CreatePreview();
    void btnOptionsClick();
    void btnPrintClick();
    void tbtn25Click();
    void tbtnBackClick();
    void ScrollBoxClick();
    void ScrollBoxResize();
    // Prints pages `von` to `bis` (from 1) on `drucker`, each stretched over
    // the printable page. A range without a page begins no document and
    // prints nothing; false then, or when the printer could not begin.
    bool drucken(QPrinter &drucker, int von, int bis);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *objekt, QEvent *ereignis) override;
    void showEvent(QShowEvent *event) override;

private:
    void FormCreate();
    QToolButton *knopf(const char *name, const QString &symbol, const QString &hinweis);
    void seitenFreigeben();
    // Places the pages at the zoom factor with `abstand` dots between them.
    void anordnen(double faktor, double abstand);
    double zoomfaktor() const;
    void scrollen(int schritte);

    QPrinter *m_drucker;
    tProjekt *m_projekt;
    Drucklayout m_layout;
    std::vector<DruckSeite> m_seiten;
    QWidget *m_inhalt;
};
