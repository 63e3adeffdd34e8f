// Saving a project without a change writes the same bytes: its bitmap list
// holds one record per picture, named by its copy in the bitmap folder,
// and a project opened again makes the same list.
#include "HauptFensterUmgebung.h"

#include "BildEditor.h"
#include "THauptFenster.h"

#include "BitmapNutzer.h"  // editor/objects
#include "tBild.h"         // editor/objects
#include "tObjektBitmap.h" // editor/objects

#include "tBMPListe.h"    // editor/model
#include "tGrafikItem.h"  // editor/model
#include "tGrafikliste.h" // editor/model
#include "tProjekt.h"     // editor/model

#include <QImage>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using Eintrag = std::tuple<QString, int32_t, int, int32_t, int32_t>;

// Fixture with one window, a new project holding one picture, and a separate folder for the source
// bitmaps. A test places pictures, calls speichern and compares the bytes and the records of
// several saves.
class StabilesSpeichern : public ::testing::Test {
protected:
    void SetUp() override
    {
        bild = neuesBildZeigen(fenster);
        datei = umgebung.projekte.file(QStringLiteral("Anlage.qvx"));
    }

    // Fetched anew at each call, because load_projekt puts another project in place. A reference
    // kept across a load would still mean the old one.
    static tProjekt &projekt() { return *THauptFenster::projekt(); }
    // A picture file of one colour outside the project's folder.
    QString picture(const QString &name, QColor farbe)
    {
        // The 16 by 16 pixels differ on purpose from the sizes used below: the sizes in the
        // records are those of the object or list, not of the file.
        QImage b(16, 16, QImage::Format_RGB888);
        b.fill(farbe);
        const QString pfad = quellen.file(name);
        // EXPECT and not ASSERT, since a gtest ASSERT can only stand in a function returning void.
        EXPECT_TRUE(b.save(pfad, "BMP"));
        return pfad;
    }
    // A bitmap object placed as the tool places it: its picture registered
    // by the path the dialog chose.
    void bitmapPlatzieren(const QString &pfad)
    {
        auto b = std::make_unique<tObjektBitmap>();
        b->BMPFileName = pfad;
        // The corners give a size of 96 by 40 (116 - 20 and 60 - 20), which the saved record
        // carries. The object gets its size before it is registered.
        b->platzieren(20, 20, 116, 60);
        BitmapNutzer::belegen(*b, projekt());
        bild->bildobjekte.push_back(std::move(b));
    }
    // Adds a list of 40 by 40 whose items take the comparison values 0, 1, 2 and so on in the
    // order of the paths. Nothing is registered here, yet the records of these pictures must be in
    // the saved file.
    void grafiklisteAnlegen(const QStringList &pfade)
    {
        auto g = std::make_unique<tGrafikliste>();
        g->Name = QStringLiteral("Pumpe");
        g->breite = 40;
        g->hoehe = 40;
        for (int i = 0; i < pfade.size(); ++i) {
            auto item = std::make_unique<tGrafikItem>();
            item->ObjektName = pfade[i];
            item->vergleichswert = uint16_t(i);
            g->Items.push_back(std::move(item));
        }
        projekt().Grafiklisten.push_back(std::move(g));
    }
    QByteArray speichern()
    {
        // With a file name set, the save command needs no file dialog.
        projekt().filename = datei;
        fenster.TB_Save->trigger();
        // A cleared flag shows that this save went through. Otherwise the bytes read below could
        // be those of an earlier save, and the comparison would prove nothing.
        EXPECT_FALSE(projekt().veraendert);
        QFile f(datei);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // Copies the fields into tuples, so the snapshot stays usable after the project has been
    // replaced and two snapshots compare with ==.
    static std::vector<Eintrag> register_()
    {
        std::vector<Eintrag> r;
        for (const auto &e : projekt().BMPListe)
            r.emplace_back(e->BMP_File, e->HCD_Nummer, e->AnzVerwendet, e->GroesseX, e->GroesseY);
        return r;
    }
    static QStringList bitmapSaetze(const QByteArray &text)
    {
        QStringList saetze;
        // The optional \r is part of the separator. Left at the line's end it would make each
        // record differ from the expected text.
        for (const QString &zeile : QString::fromUtf8(text).split(QRegularExpression(QStringLiteral("\r?\n"))))
            if (zeile.startsWith(QLatin1String("-BMPDatei(")))
                saetze << zeile;
        return saetze;
    }

    // The environment and the folder stand before the window, so they are destroyed after it.
    HauptFensterUmgebung umgebung;
    TempDir quellen;
    THauptFenster fenster;
    tBild *bild = nullptr;
    QString datei;
};

TEST_F(StabilesSpeichern, SavingTwiceAndAfterReopeningWritesTheSameBytes)
{
    // The path as a folder name with a trailing slash and a file name make it.
    bitmapPlatzieren(quellen.path() + QStringLiteral("//") + QFileInfo(picture(QStringLiteral("logo.bmp"), Qt::blue)).fileName());
    grafiklisteAnlegen({picture(QStringLiteral("aus.bmp"), Qt::red), picture(QStringLiteral("ein.bmp"), Qt::green),
                        picture(QStringLiteral("stoerung.bmp"), Qt::yellow)});

    const QByteArray erste = speichern();
    // Taken after the first save, because from then on the records name the copies in the
    // project's folder, no longer the source files.
    const std::vector<Eintrag> gespeichert = register_();
    const QByteArray zweite = speichern();
    EXPECT_EQ(register_(), gespeichert);
    fenster.load_projekt(datei);
    ASSERT_EQ(projekt().filename, datei);
    EXPECT_EQ(register_(), gespeichert);
    const QByteArray dritte = speichern();

    EXPECT_EQ(QString::fromUtf8(zweite), QString::fromUtf8(erste));
    EXPECT_EQ(QString::fromUtf8(dritte), QString::fromUtf8(erste));
    const QStringList saetze = bitmapSaetze(erste);
    // The numbers are the record's number, its uses, width and height. The object comes first with
    // 96 by 40, then the list's three pictures with the list's 40 by 40, each used once.
    EXPECT_EQ(saetze, (QStringList{QStringLiteral("-BMPDatei(\"Anlage\\logo.bmp\";1;1;96;40)"),
                                   QStringLiteral("-BMPDatei(\"Anlage\\aus.bmp\";2;1;40;40)"),
                                   QStringLiteral("-BMPDatei(\"Anlage\\ein.bmp\";3;1;40;40)"),
                                   QStringLiteral("-BMPDatei(\"Anlage\\stoerung.bmp\";4;1;40;40)")}));
    EXPECT_EQ(bitmapSaetze(dritte), saetze);
    for (const QString &name : {QStringLiteral("logo.bmp"), QStringLiteral("aus.bmp"), QStringLiteral("ein.bmp"),
                                QStringLiteral("stoerung.bmp")})
        EXPECT_TRUE(QFileInfo::exists(umgebung.projekte.file(QStringLiteral("Anlage/") + name))) << name.toStdString();
    // Neither the saves nor the load may have shown a message, such as one about a picture that
    // was not found.
    EXPECT_TRUE(umgebung.meldungen.isEmpty()) << umgebung.meldungen.join(u'|').toStdString();
}

TEST_F(StabilesSpeichern, APictureUsedByAnObjectAndAListAtOneSizeIsOneRecordWithTwoUses)
{
    const QString pumpe = picture(QStringLiteral("pumpe.bmp"), Qt::red);
    auto b = std::make_unique<tObjektBitmap>();
    b->BMPFileName = pumpe;
    // Gives the object 40 by 40, the same size as the list. Together with the same path this leads
    // to one record with the count 2: one use by the object, one by the list item.
    b->platzieren(0, 0, 40, 40);
    BitmapNutzer::belegen(*b, projekt());
    bild->bildobjekte.push_back(std::move(b));
    grafiklisteAnlegen({pumpe});

    const QByteArray erste = speichern();
    EXPECT_EQ(bitmapSaetze(erste), (QStringList{QStringLiteral("-BMPDatei(\"Anlage\\pumpe.bmp\";1;2;40;40)")}));
    fenster.load_projekt(datei);
    // The count is still 2 after reopening; a use counted twice or lost while loading would change
    // the bytes.
    EXPECT_EQ(QString::fromUtf8(speichern()), QString::fromUtf8(erste));
}

} // namespace
