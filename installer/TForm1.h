#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;

namespace qvx::rt {
class TNewImageButton;
}

namespace qvx::inst {

// The add-on installer's window: checks that the update tree "Update" (below
// the base folder) and the installation tree are complete, then copies the
// files lying directly in five update folders into the matching installation
// folders. Each status replaces the one before in `Label1`.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    // Pauses between the steps (tests make them short).
    struct Pausen {
        int nachPruefung = 200;  // ms after each tree check and before copying
        int vorKopie = 100;      // ms before each file
    };

    // `basis`: the folder holding "Update" (the current folder); `ziel`: the
    // installation folder.
    TForm1(const QString &basis, const QString &ziel, Pausen pausen, QWidget *parent = nullptr);
    // The current folder and the installation folder of the platform.
    explicit TForm1(QWidget *parent = nullptr);

    // Every status shown so far, in order.
    const QStringList &statusVerlauf() const { return m_verlauf; }

    QLabel *Image1;
    QLabel *Label1;
    qvx::rt::TNewImageButton *NewImageButton1;  // "Install Update"
    qvx::rt::TNewImageButton *NewImageButton3;  // "Exit"
    qvx::rt::TNewImageButton *NewImageButton2;  // "Finish"

    void NewImageButton1Click();
    void NewImageButton2Click();
    void ShowStatus(const QString &text);
    // Copies the plain files of `quelle` into `ziel`; false when one failed
    // (its name is then in `fehlgeschlagen`).
    bool CopyFiles(const QString &quelle, const QString &ziel, QStringList &fehlgeschlagen);
    static bool dateiKopieren(const QString &medium, const QString &quelle, const QString &ziel);

private:
    void FormCreate();
    bool updatePruefen();
    bool installationPruefen();
    bool ordnerFehlt(const QString &wurzel, const QString &relativ, const QString &meldung);
    void kopieren();
    QStringList ausgelassen() const;
    void pause(int ms) const;
    qvx::rt::TNewImageButton *knopf(const QString &name, const QString &caption, const QImage &bild, int left);

    QString m_basis;
    QString m_ziel;
    Pausen m_pausen;
    QStringList m_verlauf;
};

} // namespace qvx::inst
