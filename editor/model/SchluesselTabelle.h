#pragma once

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>

#include <optional>

// The lines of a section,key=value file (UTF-8) held in memory. The file is
// read once and read again only when its modification time or size changed,
// so a change on disk is seen by the next lookup without reading the file
// for every lookup.
class SchluesselTabelle {
public:
    // Brings the table up to the file `datei`; false when it cannot be read.
    bool aktualisieren(const QString &datei);
    // The value of the first line with this section and key, TextDateiLeer
    // for an empty value; none when no line has them.
    std::optional<QString> wert(const QString &sektion, const QString &schluessel) const;
    // Appends the line section,key=value to the file unless that was tried
    // before since the file was read; the table takes the entry.
    bool anhaengen(const QString &sektion, const QString &schluessel, const QString &wert);

private:
    static QString schluessel(QStringView sektion, QStringView schluessel);
    void merken(const QString &datei);

    QString m_datei;
    QDateTime m_zeit;
    qint64 m_groesse = -1;
    QHash<QString, QString> m_werte;
    QSet<QString> m_versucht;
};
