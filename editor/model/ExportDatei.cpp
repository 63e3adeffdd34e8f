/*
 * Converts between records and the bytes of a comma-separated file. For writing, feld quotes
 * single values, bytes encodes the finished lines and schreiben stores them after asking about an
 * existing file. For reading, zeilen decodes and splits the bytes, and zerlegen undoes the quoting
 * of feld line by line. The functions share no state.
 */
#include "ExportDatei.h"

#include "MsgInfo.h"
#include "qvxtypes.h"
#include "tSprachObjekt.h"

#include "CodePage.h"
#include "SafeFile.h"

#include <QFileInfo>

QString ExportDatei::feld(const QString &text)
{
    // A quote further inside needs no quoting, because zerlegen treats a quote as special only at
    // the start of a field: 5"x stays as it is, while a,"b becomes "a,""b".
    if (!text.contains(u',') && !text.startsWith(u'"'))
        return text;
    QString ergebnis = text;
    ergebnis.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + ergebnis + u'"';
}

bool ExportDatei::zerlegen(const QString &zeile, QStringList &felder)
{
    felder.clear();
    qsizetype pos = 0;
    const qsizetype n = zeile.size();
    // Each pass reads one field and stops at its comma or the line's end. An empty line gives one
    // empty field, and "a," gives two, "a" and an empty one.
    for (;;) {
        QString text;
        if (pos < n && zeile[pos] == u'"') {
            ++pos;
            for (;;) {
                if (pos >= n)
                    return false;
                if (zeile[pos] == u'"') {
                    // Two quotes in a row stand for one in the text; a single one closes the
                    // field.
                    if (pos + 1 < n && zeile[pos + 1] == u'"') {
                        text += u'"';
                        pos += 2;
                        continue;
                    }
                    ++pos;
                    break;
                }
                text += zeile[pos++];
            }
            if (pos < n && zeile[pos] != u',')
                return false;
        } else {
            const qsizetype komma = zeile.indexOf(u',', pos);
            const qsizetype ende = komma < 0 ? n : komma;
            text = zeile.mid(pos, ende - pos);
            pos = ende;
        }
        felder << text;
        if (pos >= n)
            return true;
        ++pos; // the comma
    }
}

qsizetype ExportDatei::ungueltigesZeichen(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text[i];
        // A line break inside a field would split its record in two when the file is read back.
        if (ch == u'\r' || ch == u'\n' || qvx::CodePage::unicodeToWindows1252(ch) < 0)
            return i;
    }
    return -1;
}

QStringList ExportDatei::zeilen(const QByteArray &bytes)
{
    static const QByteArray bom("\xEF\xBB\xBF");
    const QString text = bytes.startsWith(bom) ? QString::fromUtf8(bytes.mid(bom.size()))
                                               : qvx::CodePage::fromWindows1252(bytes);
    QStringList ergebnis = text.split(u'\n');
    // The line end after the last line leaves an empty piece: "a\nb\n" splits into "a", "b" and
    // "". Only that one is dropped; blank lines before it stay, so line positions hold.
    if (!ergebnis.isEmpty() && ergebnis.last().isEmpty())
        ergebnis.removeLast();
    for (QString &zeile : ergebnis)
        if (zeile.endsWith(u'\r'))
            zeile.chop(1);
    return ergebnis;
}

QByteArray ExportDatei::bytes(const QStringList &zeilen)
{
    QByteArray ergebnis;
    for (const QString &zeile : zeilen)
        ergebnis += qvx::CodePage::toWindows1252(zeile) + "\r\n";
    return ergebnis;
}

bool ExportDatei::schreiben(const QString &pfad, const QByteArray &bytes, const SprachText &erfolg)
{
    if (QFileInfo::exists(pfad)
        && show_msginfo(MsgAbfrage, KnoepfeJaNein, tSprachObjekt::getsprachtext(SprachTexte::Programm::EFileExists)) != j_bk)
        return false;
    QString fehler;
    if (!qvx::SafeFile::write(pfad, bytes, &fehler)) {
        show_msginfo(MsgFehler, KnoepfeWeiter,
                     tSprachObjekt::getsprachtext(SprachTexte::Programm::EExportError) + u'#' + fehler);
        return false;
    }
    show_msginfo(MsgInformation, KnoepfeWeiter, tSprachObjekt::getsprachtext(erfolg));
    return true;
}
