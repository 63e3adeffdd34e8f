// QLE on a real X server with a window manager (Xvfb and openbox), worked
// from outside as a user does (xdotool): projects that cannot be loaded
// whole are opened by typing their names into the open dialog, and the
// message that follows is read and closed with one click on the middle of its
// "Weiter" button. What lies where is asked of the X server. Skipped where
// Xvfb, openbox, xdotool or xwininfo is not installed.
#include "QleLauf.h"
#include "QtAusgabe.h"
#include "TempDir.h"
#include "XBedienung.h"
#include "XServer.h"

#include <QFile>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

// What a step wrote about a dialog: its X window, a place on the screen and
// its texts.
struct Fensterbericht {
    quint64 id = 0;
    QRect lage;
    QString texte;
};

std::optional<Fensterbericht> bericht(const QleLauf &qle, const QString &name)
{
    const std::optional<QByteArray> inhalt = qle.warten(name);
    if (!inhalt)
        return std::nullopt;
    const QString text = QString::fromUtf8(*inhalt);
    const QStringList zahlen = text.section(QLatin1Char('\n'), 0, 0).split(QLatin1Char(' '));
    if (zahlen.size() != 5)
        return std::nullopt;
    return Fensterbericht{zahlen[0].toULongLong(),
                          QRect(zahlen[1].toInt(), zahlen[2].toInt(), zahlen[3].toInt(), zahlen[4].toInt()),
                          text.section(QLatin1Char('\n'), 1)};
}

// The steps that open `runde`'s file through the open dialog and report the
// message that follows, wait until it is closed and say so.
QStringList oeffnenUndMelden(int runde)
{
    const QString n = QString::number(runde);
    return {QStringLiteral("aktion oeffnen1"), QStringLiteral("fenster OpenDialog1 dialog") + n,
            QStringLiteral("fenster MSGInfo meldung") + n, QStringLiteral("knopf MSGInfo weiter weiter") + n,
            QStringLiteral("ohne MSGInfo"), QStringLiteral("melde zu") + n};
}

// The editor closed and its question answered.
const QStringList Ende{QStringLiteral("beenden"), QStringLiteral("antwort Ja")};

class LadeMeldungen : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!XServer::vorhanden(true))
            GTEST_SKIP() << "Xvfb or openbox is not installed";
        if (!XBedienung::vorhanden())
            GTEST_SKIP() << "xdotool or xwininfo is not installed";
        ASSERT_TRUE(m_x.starten(m_puffer.path(), true, QSize(1280, 1024))) << "no X server";
        m_bedienung = std::make_unique<XBedienung>(m_x.display());
    }

    // Types `datei` into the open dialog of round `runde` and confirms it.
    void eintippen(const QleLauf &qle, int runde, const QString &datei)
    {
        const std::optional<Fensterbericht> dialog = bericht(qle, QStringLiteral("dialog%1").arg(runde));
        ASSERT_TRUE(dialog) << "no open dialog in round " << runde;
        ASSERT_TRUE(m_bedienung->aktivieren(dialog->id));
        ASSERT_TRUE(m_bedienung->tippen(datei));
        ASSERT_TRUE(m_bedienung->taste(QStringLiteral("Return")));
    }

    TempDir m_puffer, m_daten;
    XServer m_x;
    std::unique_ptr<XBedienung> m_bedienung;
};

TEST_F(LadeMeldungen, TheWarningOfATruncatedProjectLiesUncoveredAndItsButtonTakesTheClick)
{
    // The demo project cut off in the middle of an object's record half-way through.
    QFile demo(QStringLiteral(QLE_DEMO));
    ASSERT_TRUE(demo.open(QIODevice::ReadOnly));
    QByteArray text = demo.readAll();
    const qsizetype objekt = text.indexOf("\n-Objekt", text.size() / 2);
    ASSERT_GT(objekt, 0);
    text.truncate(objekt + 20);
    const QString datei = m_daten.write(QStringLiteral("Abgebrochen.qvx"), text);

    QleLauf qle(m_x, QStringList{QStringLiteral("ohne FirstQVXWin")} + oeffnenUndMelden(1) + Ende);
    ASSERT_TRUE(qle.gestartet());
    eintippen(qle, 1, datei);
    const std::optional<Fensterbericht> meldung = bericht(qle, QStringLiteral("meldung1"));
    const std::optional<Fensterbericht> weiter = bericht(qle, QStringLiteral("weiter1"));
    ASSERT_TRUE(meldung && weiter) << "no warning: " << qle.fehler().constData();
    EXPECT_TRUE(meldung->texte.contains(QStringLiteral("übersprungen"))) << meldung->texte.toStdString();

    EXPECT_EQ(m_bedienung->darueber(meldung->id, meldung->lage).join(QStringLiteral(", ")).toStdString(), "")
        << "windows over the warning";
    ASSERT_TRUE(m_bedienung->klicken(weiter->lage.center()));
    EXPECT_TRUE(qle.warten(QStringLiteral("zu1"))) << "one click on \"Weiter\" did not close the warning";
    EXPECT_TRUE(qle.beendet()) << qle.fehler().constData();
}

TEST_F(LadeMeldungen, AFileOfRandomBytesIsRefusedWithAMessageThatOneClickClosesEveryTime)
{
    QByteArray zufall(5000, '\0');
    QRandomGenerator erzeuger(7);
    for (char &c : zufall)
        c = char(erzeuger.bounded(256));
    const QString datei = m_daten.write(QStringLiteral("Zufall.qvx"), zufall);

    QleLauf qle(m_x, QStringList{QStringLiteral("ohne FirstQVXWin")} + oeffnenUndMelden(1)
                         + QStringList{QStringLiteral("baumtext baum projekt")} + oeffnenUndMelden(2) + Ende);
    ASSERT_TRUE(qle.gestartet());
    std::optional<Fensterbericht> knopf[3];
    for (int runde = 1; runde <= 2; ++runde) {
        SCOPED_TRACE(runde);
        eintippen(qle, runde, datei);
        const std::optional<Fensterbericht> meldung = bericht(qle, QStringLiteral("meldung%1").arg(runde));
        knopf[runde] = bericht(qle, QStringLiteral("weiter%1").arg(runde));
        ASSERT_TRUE(meldung && knopf[runde]) << "no message: " << qle.fehler().constData();
        EXPECT_TRUE(meldung->texte.contains(QStringLiteral("kein QVX-Zorv-pro Projekt"))) << meldung->texte.toStdString();
        EXPECT_EQ(m_bedienung->darueber(meldung->id, meldung->lage).join(QStringLiteral(", ")).toStdString(), "")
            << "windows over the message";
        ASSERT_TRUE(m_bedienung->klicken(knopf[runde]->lage.center()));
        ASSERT_TRUE(qle.warten(QStringLiteral("zu%1").arg(runde))) << "one click on \"Weiter\" did not close the message";
        if (runde == 1) {
            // The project open before stays open.
            EXPECT_EQ(qle.warten(QStringLiteral("projekt")), QByteArray("Demo"));
        }
    }
    // The second box shows its button where the first did.
    EXPECT_EQ(knopf[2]->lage, knopf[1]->lage);
    EXPECT_TRUE(qle.beendet()) << qle.fehler().constData();
}

} // namespace
