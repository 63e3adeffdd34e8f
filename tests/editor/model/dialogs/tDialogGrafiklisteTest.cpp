/*
 * Tests the dialog that edits a list of graphic symbols and the dialog that edits one entry of it.
 * Both work on globals: the list dialog on AktGrafikliste, the entry dialog on AktGrafikItem, so
 * the fixtures set these before a dialog is created and reset them afterwards. The list dialog is
 * given a copy of the first list together with the lists themselves, which it needs to find names
 * already taken. Its call for the entry dialog is replaced by a function, so no second window
 * opens during a test.
 */
#include "TDialogGrafikItem.h"
#include "tDialogGrafikliste.h"

#include "Arbeitsplatz.h"
#include "Bilddatei.h"
#include "tProjekt.h"

#include <QDir>
#include <QLineEdit>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

// The list dialog with the entry dialog answered by `antwort`.
class Grafiklistendialog : public tDialogGrafikliste {
public:
    using tDialogGrafikliste::tDialogGrafikliste;
    // Says how the entry dialog ends and may change the entry first. By default it accepts the
    // entry unchanged; a test can assign another function.
    std::function<bool(tGrafikItem &)> antwort = [](tGrafikItem &) { return true; };

protected:
    // AktGrafikItem is dereferenced here, so the list dialog must have set it before it calls
    // symbolDialog().
    bool symbolDialog() override { return antwort(*AktGrafikItem); }
};

class GrafiklisteDialogTest : public Arbeitsplatz {
protected:
    GrafiklisteDialogTest()
    {
        optionen.projektpfad = m_dir.path() + QLatin1Char('/');
        // The one picture that exists for the list tests; a row with another file name counts as
        // missing its symbol.
        bild(QStringLiteral("da.bmp"));
        for (const char *name : {"Pumpen", "Ventile"}) {
            m_listen.push_back(std::make_unique<tGrafikliste>());
            m_listen.back()->Name = QString::fromLatin1(name);
            m_listen.back()->breite = 64;
            m_listen.back()->hoehe = 40;
        }
        // The dialog edits this copy while the original stays in m_listen under the same name. The
        // name check therefore has to tell the list's own name from that of another list.
        m_kopie = *m_listen[0];
        AktGrafikliste = &m_kopie;
    }
    // The global would otherwise point into a destroyed fixture.
    ~GrafiklisteDialogTest() override { AktGrafikliste = nullptr; }

    // Puts an entry straight into the copy, without the dialog. Used before the dialog is created,
    // so the entry is there when the rows are built.
    void symbol(const QString &datei, uint16_t wert)
    {
        m_kopie.Items.push_back(std::make_unique<tGrafikItem>());
        m_kopie.Items.back()->ObjektName = datei;
        m_kopie.Items.back()->vergleichswert = wert;
    }

    tGrafiklisten m_listen;
    tGrafikliste m_kopie;
};

TEST_F(GrafiklisteDialogTest, NewSymbolsGetFreeValuesAndNoFile)
{
    Grafiklistendialog d(nullptr, &m_listen);
    d.show();
    EXPECT_EQ(d.AdvSpinEdit1->value(), 64);
    for (int i = 0; i < 3; ++i)
        d.neuesSymbol();
    ASSERT_EQ(m_kopie.Items.size(), 3u);
    // With an empty list the values run 0, 1, 2. The width comes from the list, and "none.bmp"
    // stands for an entry without a picture, so its row counts as missing.
    for (uint16_t i = 0; i < 3; ++i) {
        EXPECT_EQ(m_kopie.Items[i]->vergleichswert, i);
        EXPECT_EQ(m_kopie.Items[i]->ObjektName, "none.bmp");
        EXPECT_EQ(m_kopie.Items[i]->breite, 64);
    }
    EXPECT_EQ(d.ListView2->topLevelItemCount(), 3);
    EXPECT_FALSE(tDialogGrafikliste::symbolVorhanden(d.ListView2->topLevelItem(0)));
}

TEST_F(GrafiklisteDialogTest, RowsShowTheirSymbolOrTheyAreMarkedMissing)
{
    // Added with value 1 before value 0 so that the order of the rows differs from the order of
    // the entries.
    symbol(QStringLiteral("da.bmp"), 1);
    symbol(QStringLiteral("fehlt.bmp"), 0);
    Grafiklistendialog d(nullptr, &m_listen);
    d.show();
    ASSERT_EQ(d.ListView2->topLevelItemCount(), 2);
    // The rows are sorted by value, so row 0 is the later entry "fehlt.bmp" and row 1 is "da.bmp".
    EXPECT_EQ(d.ListView2->topLevelItem(0)->text(0), "0");
    EXPECT_FALSE(tDialogGrafikliste::symbolVorhanden(d.ListView2->topLevelItem(0)));
    EXPECT_TRUE(tDialogGrafikliste::symbolVorhanden(d.ListView2->topLevelItem(1)));
    EXPECT_EQ(d.mybitmap.size(), QSize(64, 40));
    // A new width changes the preview at once, but the list keeps its 64 until the dialog is
    // accepted.
    d.AdvSpinEdit1->setValue(20);
    EXPECT_EQ(d.mybitmap.size(), QSize(20, 40));
    EXPECT_EQ(m_kopie.breite, 64);
    // The rows already ascend by column 0, so sorting by it again turns the order round and value
    // 1 comes first.
    d.sortieren(0);
    EXPECT_EQ(d.ListView2->topLevelItem(0)->text(0), "1");
}

TEST_F(GrafiklisteDialogTest, TheNameOfAnotherListIsRefused)
{
    Grafiklistendialog d(nullptr, &m_listen);
    d.show();
    d.AdvEdit1->setText(QStringLiteral("Ventile"));
    // A refused name leaves the dialog open and the list as it was.
    d.ok();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(m_meldungen, QStringList{"Grafiklistenname bereits vorhanden !#Bitte ändern !"});
    EXPECT_EQ(m_kopie.Name, "Pumpen");
    // "Pumpen" is in m_listen as well, but it is the edited list's own name and must pass.
    d.AdvEdit1->setText(QStringLiteral("Pumpen"));
    d.AdvSpinEdit2->setValue(30);
    d.ok();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(m_kopie.hoehe, 30);
}

TEST_F(GrafiklisteDialogTest, WithoutAListTheListsOfTheProjectInWorkCount)
{
    tProjekt projekt;
    projekt.Grafiklisten = std::move(m_listen);
    // Declared before the dialog so that the project stays set for as long as the dialog lives.
    const ProjektBezug bezug(&projekt);
    // No lists are passed in, so the clash with "Ventile" can only be found through the project.
    Grafiklistendialog d;
    d.show();
    d.AdvEdit1->setText(QStringLiteral("Ventile"));
    d.ok();
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(m_meldungen, QStringList{"Grafiklistenname bereits vorhanden !#Bitte ändern !"});
}

TEST_F(GrafiklisteDialogTest, CopyEditAndDeleteWorkOnTheFocusedRow)
{
    symbol(QStringLiteral("da.bmp"), 0);
    Grafiklistendialog d(nullptr, &m_listen);
    d.show();
    d.symbolKopieren();  // no focused row
    EXPECT_EQ(m_kopie.Items.size(), 1u);
    d.ListView2->setCurrentItem(d.ListView2->topLevelItem(0));
    d.symbolKopieren();
    ASSERT_EQ(m_kopie.Items.size(), 2u);
    EXPECT_EQ(m_kopie.Items[1]->ObjektName, "da.bmp");
    // The copy keeps the picture but not the value: 0 is taken, so it gets 1.
    EXPECT_EQ(m_kopie.Items[1]->vergleichswert, 1);
    d.antwort = [](tGrafikItem &item) {
        item.vergleichswert = 9;
        return true;
    };
    // Focuses the original's row again so that the edit goes to entry 0 and not to the copy.
    d.ListView2->setCurrentItem(d.ListView2->topLevelItem(0));
    d.symbolAendern();
    EXPECT_EQ(m_kopie.Items[0]->vergleichswert, 9);
    // The edited row keeps its place although 9 is now larger than the copy's 1; an edit does not
    // sort the rows again.
    EXPECT_EQ(d.ListView2->topLevelItem(0)->text(0), "9");
    d.symbolLoeschen();
    EXPECT_EQ(m_kopie.Items.size(), 1u);
}

class GrafikItemDialogTest : public Arbeitsplatz {
protected:
    GrafikItemDialogTest()
    {
        optionen.projektpfad = m_dir.path() + QLatin1Char('/');
        m_item.breite = 30;
        m_item.hoehe = 20;
        m_item.vergleichswert = 4;
        // The entry belongs to the fixture; the dialog reaches it through this global.
        AktGrafikItem = &m_item;
    }
    ~GrafikItemDialogTest() override { AktGrafikItem = nullptr; }
    tGrafikItem m_item;
};

TEST_F(GrafikItemDialogTest, AChosenPictureIsPreviewedAndTakenOnOK)
{
    m_dir.write(QStringLiteral("Bilder/pumpe.bmp"), {});
    bild(QStringLiteral("Bilder/pumpe.bmp"));
    TDialogGrafikItem d;
    d.show();
    EXPECT_EQ(d.AdvEdit1->text(), "4");
    EXPECT_EQ(d.mybitmap.size(), QSize(30, 20));
    d.bitmapWaehlen(m_dir.file(QStringLiteral("Bilder/pumpe.bmp")));
    // Loading a picture also stores its folder, with a slash at the end, in the options.
    EXPECT_EQ(optionen.bitmappfad, m_dir.file(QStringLiteral("Bilder")) + QLatin1Char('/'));
    EXPECT_EQ(QColor(d.mybitmap.pixel(5, 5)), QColor(Qt::blue));
    // 70000 does not fit into the 16 bits of the value. The refusal covers the whole entry, so the
    // picture, though valid, is not taken over either and the old name stays.
    d.AdvEdit1->setText(QStringLiteral("70000"));
    d.ok();
    EXPECT_EQ(m_meldungen, QStringList{"Der Wert muss eine Zahl von 0 bis 65535 sein !"});
    EXPECT_EQ(m_item.ObjektName, "Grafikitem");
    d.AdvEdit1->setText(QStringLiteral("12"));
    d.ok();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(m_item.vergleichswert, 12);
    EXPECT_EQ(m_item.ObjektName, m_dir.file(QStringLiteral("Bilder/pumpe.bmp")));
}

TEST_F(GrafikItemDialogTest, AFileThatIsNoPictureIsNamedAndNotTaken)
{
    bild(QStringLiteral("pumpe.bmp"));
    const QString kaputt = m_dir.write(QStringLiteral("Bilder/kaputt.png"), QByteArray("kein Bild"));
    TDialogGrafikItem d;
    d.show();
    // A good picture is loaded first so that there is a name, a preview and a folder which the
    // failed attempt could spoil.
    ASSERT_TRUE(d.bitmapWaehlen(m_dir.file(QStringLiteral("pumpe.bmp"))));
    const QImage vorher = d.mybitmap;
    EXPECT_FALSE(d.bitmapWaehlen(kaputt));
    ASSERT_EQ(m_meldungen.size(), 1);
    EXPECT_EQ(m_meldungen[0], QStringLiteral("Die Datei [") + QDir::toNativeSeparators(kaputt)
                                  + QStringLiteral("] ist kein lesbares Bild !"));
    EXPECT_EQ(d.ObjektName, m_dir.file(QStringLiteral("pumpe.bmp")));
    EXPECT_EQ(d.mybitmap, vorher);
    // Still the folder of pumpe.bmp; the failed file in "Bilder" must not move it.
    EXPECT_EQ(optionen.bitmappfad, m_dir.path() + QLatin1Char('/'));
    d.ok();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(m_item.ObjektName, m_dir.file(QStringLiteral("pumpe.bmp")));
}

TEST_F(GrafikItemDialogTest, ASymbolWithoutAPictureIsNotAccepted)
{
    m_item.ObjektName = QStringLiteral("none.bmp");
    TDialogGrafikItem d;
    d.show();
    // The value is valid and differs from the stored 4, so the refusal can only come from the
    // missing picture, and an early write of the value would show.
    d.AdvEdit1->setText(QStringLiteral("3"));
    d.ok();
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(m_meldungen, QStringList{"Das Symbol hat kein lesbares Bild !#Bitte eine Bilddatei laden !"});
    EXPECT_EQ(m_item.vergleichswert, 4);
    EXPECT_EQ(m_item.ObjektName, "none.bmp");
}

TEST_F(GrafikItemDialogTest, APngPictureIsOfferedPreviewedAndTaken)
{
    EXPECT_TRUE(Bilddatei::dateifilter().contains(QLatin1String("*.png")));
    QImage gruen(8, 8, QImage::Format_RGB888);
    gruen.fill(Qt::green);
    const QString pfad = m_dir.file(QStringLiteral("ein.png"));
    ASSERT_TRUE(gruen.save(pfad, "PNG"));
    TDialogGrafikItem d;
    d.show();
    ASSERT_TRUE(d.bitmapWaehlen(pfad));
    // PNG is lossless, so the preview must show exactly the colour that was filled in.
    EXPECT_EQ(QColor(d.mybitmap.pixel(5, 5)), QColor(Qt::green));
    d.ok();
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(m_item.ObjektName, pfad);
    EXPECT_TRUE(m_meldungen.isEmpty());
}

} // namespace
