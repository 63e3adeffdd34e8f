#pragma once

#include "BeimDialog.h"
#include "TempDir.h"

#include "BilderSeite.h"
#include "THauptFenster.h"

#include "MsgInfo.h" // editor/model
#include "tProjekt.h" // editor/model
#include "tBild.h" // editor/objects
#include "TDialogOptionenBild.h" // editor/objects/dialogs

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QAction>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>

// A program folder with the shipped definitions and language file, the
// options in a folder of their own, and a recorder in place of the message
// dialog that answers questions from a list (then "Nein").
class HauptFensterUmgebung {
public:
    HauptFensterUmgebung()
    {
        QDirIterator it(QStringLiteral(QVX_DATA_DIR "/system"), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString quelle = it.next();
            const QString ziel = programm.file(QStringLiteral("system/") + QDir(QStringLiteral(QVX_DATA_DIR "/system")).relativeFilePath(quelle));
            QDir().mkpath(QFileInfo(ziel).absolutePath());
            QFile::copy(quelle, ziel);
            QFile(ziel).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        }
        programm.useAsProgramDir();
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, einstellungen.path());
        m_vorher = setMsgInfoHandler([this](uint8_t art, uint8_t, const QString &text) {
            meldungen << text;
            arten.push_back(art);
            if (antworten.empty())
                return n_bk;
            const backinfo a = antworten.front();
            antworten.pop_front();
            return a;
        });
    }
    ~HauptFensterUmgebung() { setMsgInfoHandler(m_vorher); }

    TempDir programm;
    TempDir einstellungen;
    TempDir projekte;
    QStringList meldungen;
    std::vector<uint8_t> arten;
    std::deque<backinfo> antworten;

private:
    MsgInfoHandler m_vorher;
};

// Every node text of a tree, depth first, indented by level.
inline QStringList baumTexte(const QTreeWidget &baum)
{
    QStringList texte;
    std::function<void(QTreeWidgetItem *, int)> gehen = [&](QTreeWidgetItem *node, int tiefe) {
        texte << QString(tiefe, QLatin1Char(' ')) + node->text(0);
        for (int i = 0; i < node->childCount(); ++i)
            gehen(node->child(i), tiefe + 1);
    };
    for (int i = 0; i < baum.topLevelItemCount(); ++i)
        gehen(baum.topLevelItem(i), 0);
    return texte;
}

// The next file dialog takes `datei` and is accepted.
inline void dateiWaehlen(const QString &datei)
{
    beimDialog<QFileDialog>([datei](QFileDialog &dialog) {
        // Typed as a user does; the dialog's own proposal may still arrive.
        QTest::qWait(20);
        auto *feld = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(feld, nullptr);
        feld->setText(datei);
        static_cast<QDialog &>(dialog).accept();
    });
}

// Triggers a new-picture command and accepts the picture dialog it opens.
inline void bildAnlegen(QAction *neu)
{
    beimDialog<TDialogOptionenBild>([](TDialogOptionenBild &dialog) { dialog.AdvToolBarButton1->click(); });
    neu->trigger();
}

// Shows the window at 1280 x 900 with a new project and one new picture
// open at 100 %; that picture.
inline tBild *neuesBildZeigen(THauptFenster &fenster)
{
    fenster.resize(1280, 900);
    fenster.show();
    fenster.Neu1->trigger();
    bildAnlegen(fenster.bilderSeite()->TBbildNeu);
    auto *bild = static_cast<tBild *>(THauptFenster::projekt()->Bilder.back().get());
    bild->zoomfaktor = 1.0;
    fenster.show_bild(bild);
    return bild;
}
