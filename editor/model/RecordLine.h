#pragma once

#include <QString>
#include <QStringView>

#include <cstdint>
#include <initializer_list>

// Builds record lines from fields already turned into text by the codec.
namespace RecordLine {

// A project record: the opening tag ("-Kopf("), the fields joined by ";", ")".
QString projekt(QStringView tag, std::initializer_list<QString> felder);
// A target record: "-(", the name, ";", the fields joined by ";", ")".
QString target(QStringView name, std::initializer_list<QString> felder);

// A project record built field by field in one text, without a text for
// each field:
//
//     return RecordLine::Satz(Tag).zahl(nummer).text(name).wahr(aktiv).ende();
class Satz {
public:
    explicit Satz(QStringView tag);
    Satz &zahl(int32_t i);           // as setpara_int
    Satz &text(const QString &st);   // as Setpara_string
    Satz &wahr(bool b);              // as setpara_bool
    Satz &feld(QStringView kodiert); // a field already turned into text
    // The line with its closing ")".
    QString ende();

private:
    void trenner();

    QString m_zeile;
    bool m_erstes = true;
};

} // namespace RecordLine
