#pragma once

#include "TPastAlarmObj.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

namespace qvx::rt {

class tAlarmItemObj;

// One entry of the alarm list: when its alarm came, whether it is still
// present and acknowledged, up to ten earlier comings, and its card, which
// is painted again only after a property changed.
class tActiveAlarmObj {
public:
    static constexpr int MaxVergangene = 10;
    static constexpr int Grundhoehe = 50;     // the card without earlier comings
    static constexpr int Vergangenheit = 53;  // the card's height beside the earlier comings' lines

    tActiveAlarmObj();

    int32_t Nummer() const { return m_nummer; }
    void setNummer(int32_t wert) { setzen(m_nummer, wert); }
    const QString &Datum() const { return m_datum; }
    void setDatum(const QString &wert) { setzen(m_datum, wert); }
    const QString &Zeit() const { return m_zeit; }
    void setZeit(const QString &wert) { setzen(m_zeit, wert); }
    bool Quittiert() const { return m_quittiert; }
    void setQuittiert(bool wert) { setzen(m_quittiert, wert); }
    bool Aktiv() const { return m_aktiv; }
    void setAktiv(bool wert) { setzen(m_aktiv, wert); }
    bool Selected() const { return m_selected; }
    void setSelected(bool wert) { setzen(m_selected, wert); }
    tAlarmItemObj *LinkToAlarm() const { return m_link; }
    void setLinkToAlarm(tAlarmItemObj *wert) { setzen(m_link, wert); }
    int Width() const { return m_view.width(); }
    // Also resizes the card.
    void setWidth(int breite);
    int Height() const { return m_view.height(); }

    // The earlier comings, oldest first.
    const std::vector<TPastAlarmObj> &Vergangene() const { return m_vergangene; }
    // The line of earlier coming k (1 the oldest): k right-aligned in four, ". -> ", date, " - ", time.
    QString VergangeneZeile(int k) const;
    // The height of one earlier coming's line.
    int Zeilenhoehe() const { return m_zeilenhoehe; }

    // The card, painted first when a property changed.
    const QImage &AlarmView();
    void Update();
    // The current date and time become the newest earlier coming (the oldest
    // of ten falls out); the card grows by a line.
    void PutToInaktiveList();

private:
    template <typename T>
    void setzen(T &feld, const T &wert)
    {
        if (feld != wert) {
            feld = wert;
            m_ungueltig = true;
        }
    }
    void DrawAlarm();
    void textZeichnen(class QPainter &maler);
    void vergangeneZeichnen(class QPainter &maler);

    int32_t m_nummer = -1;
    QString m_datum = QStringLiteral("01.01.00");
    QString m_zeit = QStringLiteral("00:00:00");
    bool m_quittiert = false;
    bool m_aktiv = false;
    bool m_selected = false;
    tAlarmItemObj *m_link = nullptr;
    std::vector<TPastAlarmObj> m_vergangene;
    QImage m_view;
    bool m_ungueltig = true;
    int m_zeilenhoehe = 0;
};

} // namespace qvx::rt
