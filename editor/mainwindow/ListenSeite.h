#pragma once

#include <QDialog>
#include <QList>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <utility>

class QAction;
class QGroupBox;
class QStandardItem;
class QStandardItemModel;
class QToolBar;
class QTreeView;
struct SprachText;
class tGrundObjekt;

// What every list page of the main window shares: a report list with grid
// lines, whole-row and multiple selection, whose rows refer to the project's
// records (the project owns them; the list never does), a tool bar, sorting
// by a clicked column, and the delete and copy commands of the pattern. A
// page names its columns, fills a row's cells and compares two rows.
class ListenSeite : public QWidget {
    Q_OBJECT
public:
    // `spalten`: the number of columns; the list is named `listenName`, its
    // panel `panelName`. `ColumnToSort` is the main window's field that every
    // list shares.
    ListenSeite(QWidget *seite, const char *panelName, const char *listenName, int spalten, int32_t &ColumnToSort);

    QGroupBox *Panel;
    QToolBar *Leiste;
    QTreeView *liste;
    QStandardItemModel *modell;

    // A tool bar button with this objectName; the language table sets its text.
    QAction *knopf(const char *name);

    void leeren();
    // Appends a row for the record; its row index.
    int zeileAnhaengen(tGrundObjekt *satz);
    // Rewrites the cells of a row from its record.
    void zeileErneuern(int zeile);
    tGrundObjekt *satz(int zeile) const;
    int zeilen() const;
    // The selected rows, in list order.
    QList<int> ausgewaehlt() const;
    void auswaehlen(int zeile, bool exklusiv = true);
    // Sorts the rows by the page's compare rule of `spalte` (the stored
    // column); the project's records keep their order.
    virtual void sortieren(int spalte);

    // The pattern's delete: asks `frage` (Ja/Nein); each selected record
    // that may go is handed to entfernen, and its row removed afterwards.
    // False when nothing was deleted.
    bool loeschen(const SprachText &frage);
    // The name of a copy: "Kopie von %" with the source's name.
    static QString kopieName(const QString &quelle);

    // How many rows the column widths are measured on.
    static constexpr int MessZeilen = 100;

    // The role of column 0 that holds the row's record.
    static constexpr int SatzRolle = Qt::UserRole;

protected:
    // A new cell for column 0 of a row.
    virtual QStandardItem *ersteZelle();
    // The cells of a record's row, column 0 first.
    virtual QStringList zellen(tGrundObjekt *satz) const = 0;
    // Negative, 0 or positive as row a sorts before, with or after row b.
    virtual int vergleich(int spalte, int a, int b) const;
    // May the record be deleted (the page's in-use rule)?
    virtual bool loeschbar(tGrundObjekt *satz) const;
    // Takes the record out of the project and frees it.
    virtual void entfernen(tGrundObjekt *satz) = 0;
    // Removes the rows of deleted records; the default removes them from the
    // last to the first and selects the row that takes a removed one's place.
    virtual void zeilenEntfernen(const QList<int> &geleert);

    // The names in column 0 are edited in place (F2 or a click on a selected
    // row); `listedit` is true while an edit is open.
    void namenBearbeiten(bool &listedit);

    // Case-sensitive compare of two cells' texts.
    int textVergleich(int spalte, int a, int b) const;
    // Compare of two cells' texts as integers (not a number counts as 0).
    int zahlVergleich(int spalte, int a, int b) const;

    // Opens the record dialog D on `satz`, which the dialog finds through
    // its global `akt` while it runs; true when the user took it with OK.
    template <typename D, typename T, typename... Argumente>
    bool imDialog(T *&akt, T *satz, Argumente &&...argumente)
    {
        akt = satz;
        D dialog(this, std::forward<Argumente>(argumente)...);
        const bool ok = dialog.exec() == QDialog::Accepted;
        akt = nullptr;
        return ok;
    }

private:
    int32_t &m_columnToSort;
};
