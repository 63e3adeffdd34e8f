#pragma once

// What the runtime reads from a target image, for tests that hold the
// editor's classes beside it. The runtime's headers stay inside
// Laufzeitleser.cpp: both programs have classes and headers of one name
// (tProjekt), so the two sides never meet in one translation unit.
#include <QString>
#include <QStringList>
#include <QVariantMap>

// Reads "PROJECT.RUN" of the runtime's folder "projekt" with the runtime's
// reader; the values by name ("startbild", "TransReadAdr", "Alarm0",
// "Textliste0.Text1", "Grafikliste0.Bild0" (a QImage) ...). `bericht` gets
// the reader's report lines.
QVariantMap laufzeitProjektLesen(QStringList &bericht);

// Reads "PROJECT.RUN" as laufzeitProjektLesen, then the alarms of `kommend`
// come in this order into the runtime's alarm list; the alarm numbers as
// the list shows them, top first.
QList<int> laufzeitAlarmfolge(const QList<int> &kommend, QStringList &bericht);

// Reads the picture file of number `nummer` with the runtime's reader at a
// display of 640 x 480; the picture's values and those of its objects
// ("Objekte", "Objekt1.Kennung", "Objekt1.P0" ..., of a static text
// "Objekt2.Punkt", "Objekt2.Font", "Objekt2.Text" and its colours; of a
// bitmap "P0", "P1", "Datei", "Bitmap" (a QImage), "Transparent" and
// "TransFarbe"; of bar graphs, trends, dates and times their fields by name,
// "Objekt3.Takt" ...; of list objects, user panels and touch keys
// "Objekt4.Liste", "Objekt5.Farben", "Objekt6.BitmapN" ...). With
// `mitProjekt` the project file is read first, so list objects find their
// lists.
QVariantMap laufzeitBildLesen(int nummer, QStringList &bericht, bool mitProjekt = false);
