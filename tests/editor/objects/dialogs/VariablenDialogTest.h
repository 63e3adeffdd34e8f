#pragma once

#include "MsgInfo.h"
#include "tVariable.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Fixture of the dialogs that choose a variable: the variables "Pegel" (4),
// "Druck" (9) and a second "Pegel" (12), and the messages shown, each
// answered with "Weiter".
class VariablenDialogTest : public ::testing::Test {
protected:
    VariablenDialogTest()
    {
        const std::pair<const char *, uint16_t> namen[] = {{"Pegel", 4}, {"Druck", 9}, {"Pegel", 12}};
        for (auto [name, index] : namen) {
            auto v = std::make_unique<tVariable>();
            v->VariablenName = QString::fromUtf8(name);
            v->VariablenIndex = index;
            m_variablen.push_back(std::move(v));
        }
        m_vorher = setMsgInfoHandler([this](uint8_t, uint8_t, const QString &text) {
            m_meldungen << text;
            return w_bk;
        });
    }
    ~VariablenDialogTest() override { setMsgInfoHandler(m_vorher); }

    std::vector<std::unique_ptr<tVariable>> m_variablen;
    MsgInfoHandler m_vorher;
    QStringList m_meldungen;
};
