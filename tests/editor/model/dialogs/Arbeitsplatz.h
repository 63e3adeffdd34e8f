#pragma once

#include "BeimDialog.h"
#include "MsgInfo.h"
#include "Tastenanschlag.h"
#include "TempDir.h"
#include "tOberflaeche.h"
#include "toptionen.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

// A program folder in a temporary folder with a workspace filled from the
// definitions written there, an open project, and the messages shown.
class Arbeitsplatz : public ::testing::Test {
protected:
    Arbeitsplatz() : m_alt(optionen)
    {
        optionen.programpfad = m_dir.path() + QLatin1Char('/');
        m_vorher = setMsgInfoHandler([this](uint8_t, uint8_t, const QString &text) {
            m_meldungen << text;
            return w_bk;
        });
    }
    ~Arbeitsplatz() override
    {
        Oberflaeche = nullptr;
        setMsgInfoHandler(m_vorher);
        optionen = m_alt;
    }

    void definition(const QString &name, const QByteArray &inhalt) { m_dir.write(name, inhalt); }

    void bild(const QString &name)
    {
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(QColor(Qt::blue));
        image.save(m_dir.file(name), "BMP");
    }

    // Generates the workspace with an open project.
    void erzeugen()
    {
        m_oberflaeche.generate();
        m_oberflaeche.OpenProjekt = std::make_unique<tProjekt>();
        Oberflaeche = &m_oberflaeche;
    }

    // Presses a key on the widget that has the focus in `fenster`.
    static void taste(QWidget *fenster, int key)
    {
        tasteAnschlagen(fenster->focusWidget() ? fenster->focusWidget() : fenster, key);
    }

    // Runs `aktion` on the modal dialog of type T as soon as it is shown.
    template <typename T>
    static void sobaldOffen(std::function<void(T &)> aktion)
    {
        beimDialog<T>(std::move(aktion));
    }

    TempDir m_dir;
    toptionen m_alt;
    MsgInfoHandler m_vorher;
    QStringList m_meldungen;
    tOberflaeche m_oberflaeche;
};
