#pragma once

#include <QString>
#include <QStringView>

#include <initializer_list>

// Builds record lines from fields already turned into text by the codec.
namespace RecordLine {

// A project record: the opening tag ("-Kopf("), the fields joined by ";", ")".
QString projekt(QStringView tag, std::initializer_list<QString> felder);
// A target record: "-(", the name, ";", the fields joined by ";", ")".
QString target(QStringView name, std::initializer_list<QString> felder);

} // namespace RecordLine
