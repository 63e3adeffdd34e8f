#pragma once

#include "BeimDialog.h"
#include "MsgInfo.h"
#include "Tastenanschlag.h"
#include "TempDir.h"
#include "toptionen.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>

// The options of a fresh installation in a temporary program folder, and the
// messages shown.
class DialogFixture : public ::testing::Test {
protected:
    DialogFixture() : m_alt(optionen)
    {
        optionen = toptionen::standard(m_dir.path() + "/");
        m_vorher = setMsgInfoHandler([this](uint8_t art, uint8_t knoepfe, const QString &text) {
            m_meldungen << text;
            m_arten << art;
            return m_antwort;
        });
    }
    ~DialogFixture() override
    {
        setMsgInfoHandler(m_vorher);
        optionen = m_alt;
    }

    // Presses a key on the widget that has the focus in `fenster`, or on `ziel`.
    static void taste(QWidget *ziel, int key)
    {
        tasteAnschlagen(ziel, key);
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
    QList<uint8_t> m_arten;
    backinfo m_antwort = w_bk;
};
