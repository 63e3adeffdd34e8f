#pragma once

// Helpers of the runtime shell's tests: target files written the way the
// editor writes them, a journal that keeps its entries, a message box that
// records instead of showing, and a main form side that records the cycle's calls.

#include "CodePage.h"
#include "HauptformDienste.h"
#include "Meldungsfenster.h"
#include "RecordingDesktop.h"
#include "TBetriebsMeldungen.h"
#include "TZeichenblatt.h"
#include "TempDir.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <mutex>

namespace testhilfe {

// The i-th object of type T on the sheet, in drawing order; nullptr when there is none.
template <class T>
T *ntesObjekt(const qvx::rt::TZeichenblatt &blatt, int i)
{
    for (int k = 0; k < blatt.count(); ++k) {
        auto *o = dynamic_cast<T *>(blatt.objekt(k));
        if (o && i-- == 0)
            return o;
    }
    return nullptr;
}

// Writes "projekt/<name>" below the temporary root: Windows-1252, CR LF.
inline QString zieldatei(const TempDir &root, const QString &name, const QStringList &zeilen)
{
    QByteArray bytes;
    for (const QString &zeile : zeilen)
        bytes += qvx::CodePage::toWindows1252(zeile) + "\r\n";
    return root.write(QStringLiteral("projekt/") + name, bytes);
}

// Copies the shipped demo image into "projekt/" below the root.
inline void demobildKopieren(const TempDir &root)
{
    const QDir demo(QStringLiteral(QVX_DATA_DIR "/demos/Runtime/projekt"));
    QDir().mkpath(root.file(QStringLiteral("projekt")));
    for (const QString &name : demo.entryList(QDir::Files))
        QFile::copy(demo.filePath(name), root.file(QStringLiteral("projekt/") + name));
}

// Copies the shipped fonts beside the demo image, so it loads without a report.
inline void schriftenKopieren(const TempDir &root)
{
    const QDir schriften(QStringLiteral(QVX_DATA_DIR "/fonts"));
    for (const QString &name : schriften.entryList({QStringLiteral("*.fon")}, QDir::Files))
        QFile::copy(schriften.filePath(name), root.file(QStringLiteral("projekt/") + name));
}

// A journal that keeps "kind|owner|message" of every entry; safe from any thread.
class Journal : public qvx::rt::TBetriebsMeldungen {
public:
    void insert(const QString &, const QString &, const QString &art, const QString &Besitzer,
                const QString &msg) override
    {
        std::lock_guard lock(m_mutex);
        m_eintraege << art + QLatin1Char('|') + Besitzer + QLatin1Char('|') + msg;
    }
    int Anzahl() const override { return int(eintraege().size()); }
    QStringList eintraege() const
    {
        std::lock_guard lock(m_mutex);
        return m_eintraege;
    }
    bool enthaelt(const QString &teil) const { return !eintraege().filter(teil).isEmpty(); }

private:
    mutable std::mutex m_mutex;
    QStringList m_eintraege;
};

// Records the message boxes instead of showing them, while it lives.
class Meldungen : public qvx::rt::Meldungsfenster {
public:
    struct Box {
        Art art;
        QString titel;
        QString text;
    };
    Meldungen() : m_vorher(setInstance(this)) {}
    ~Meldungen() override { setInstance(m_vorher); }
    void zeigen(Art art, const QString &titel, const QString &text, QWidget *) override
    {
        boxen.push_back({art, titel, text});
    }
    std::vector<Box> boxen;

private:
    Meldungsfenster *m_vorher;
};

// What a main form uses of the desktop, as recording stand-ins, with a fresh
// runtime root and program folder.
struct Laufzeitumgebung : qvx::RecordingDesktop {
    Laufzeitumgebung()
    {
        root.useAsRoot();
        programm.useAsProgramDir();
    }
    TempDir root;
    TempDir programm;
    Meldungen meldungen;
};

// The main form's side of the cycle, recorded.
class Hauptform : public qvx::rt::HauptformDienste {
public:
    bool listenpanelSichtbar() const override { return listenpanel; }
    void listenpanelsNachVorne() override { ++nachVorne; }
    void alarmpanelZeigen(bool an) override { alarmpanel = an; }
    bool debugpanelSichtbar() const override { return debugpanel; }
    void debugpanelSchalten(bool an) override { debugpanel = an; }
    void prozessbildAusgeben(const QRegion &bereich) override
    {
        ++ausgaben;
        ausgegeben = bereich;
    }
    void hauptformNeuZeichnen() override { ++neuZeichnen; }
    bool fehlerpanelSichtbar() const override { return fehlerpanel; }
    void fehlerpanelZeigen(const QString &text) override
    {
        fehlerpanel = true;
        fehlertext = text;
        ++gezeigt;
    }
    void fehlerpanelVerbergen() override { fehlerpanel = false; }
    QString treiber_name() const override { return QStringLiteral("Demo   "); }

    bool listenpanel = false;
    bool alarmpanel = false;
    bool debugpanel = false;
    bool fehlerpanel = false;
    QString fehlertext;
    int gezeigt = 0;
    int nachVorne = 0;
    int ausgaben = 0;
    QRegion ausgegeben;  // of the last output
    int neuZeichnen = 0;
};

} // namespace testhilfe
