#pragma once

#include "ListenSeite.h"

#include <QImage>

#include <functional>

class THauptFenster;
class tAlarm;
class tProjekt;

// The alarm page: the project's alarms with new, edit, copy, delete, export
// and import of the alarm exchange file, and the preview of the selected
// alarm as the panel shows it.
class AlarmSeite : public ListenSeite {
    Q_OBJECT
public:
    AlarmSeite(THauptFenster &fenster, QWidget *seite);

    QAction *TBAlarmEdit, *TBAlarmDelete, *TBAlarmKopie, *TBAlarmNeu, *TBAlarmImport, *TBAlarmExport;
    QWidget *PBAlarmView;

    // Chooses the file of an export (`speichern`) or import; empty when
    // cancelled. Tests replace it.
    std::function<QString(bool speichern, const QString &titel, const QString &vorschlag)> dateiWahl;

    // One row per alarm of the open project.
    void fuellen();

    void TBAlarmNeuClick();
    void alarm_listeDblClick();
    void TBAlarmKopieClick();
    void TBAlarmDeleteClick();
    void TBAlarmExportClick();
    void TBAlarmImportClick();

    tAlarm *alarm(int zeile) const;
    // The preview of the first selected alarm at the paint box's size.
    QImage vorschau() const;

protected:
    QStringList zellen(tGrundObjekt *satz) const override;
    int vergleich(int spalte, int a, int b) const override;
    void entfernen(tGrundObjekt *satz) override;

private:
    QString alarmOrdner() const;
    QString waehlen(bool speichern, const QString &titel, const QString &vorschlag);

    THauptFenster &m_fenster;
};
