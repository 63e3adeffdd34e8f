/*
 * Captures the program's messages for a test: the constructor installs a handler that stores each
 * message and returns a fixed answer, and the destructor puts the earlier handler back.
 */
#pragma once

#include "MsgInfo.h"

#include <QStringList>

#include <vector>

// Records every show_msginfo while it lives and answers with `antwort`.
class Meldungen {
public:
    struct Meldung {
        uint8_t art;
        uint8_t knoepfe;
        QString text;
    };

    explicit Meldungen(backinfo antwort = w_bk)
    {
        m_vorher = setMsgInfoHandler([this, antwort](uint8_t art, uint8_t knoepfe, const QString &text) {
            liste.push_back({art, knoepfe, text});
            return antwort;
        });
    }
    ~Meldungen() { setMsgInfoHandler(std::move(m_vorher)); }
    // The installed handler captures this, so the object must stay where it was built.
    Meldungen(const Meldungen &) = delete;
    Meldungen &operator=(const Meldungen &) = delete;

    QStringList texte() const
    {
        QStringList t;
        for (const Meldung &m : liste)
            t << m.text;
        return t;
    }
    void leeren() { liste.clear(); }

    std::vector<Meldung> liste;

private:
    MsgInfoHandler m_vorher;
};
