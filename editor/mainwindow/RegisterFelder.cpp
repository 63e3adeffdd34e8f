/*
 * Keeps three line edits in step with one register address that is stored elsewhere and reached
 * only through two callbacks. anzeigen splits the address over the fields; uebernehmen merges an
 * edited part into the current address, writes it and refreshes the other fields. Both callbacks
 * are called unchecked, so they must not be empty.
 */
#include "RegisterFelder.h"

#include <QGridLayout>
#include <QIntValidator>
#include <QLineEdit>

RegisterFelder::RegisterFelder(QWidget *eltern, QGridLayout *raster, int zeile, int spalte, const QString &name,
                               Lesen lesen, Schreiben schreiben, bool beiJederAenderung)
    : QObject(eltern)
    , m_lesen(std::move(lesen))
    , m_schreiben(std::move(schreiben))
{
    DB = feld(eltern, name + QStringLiteral("DB"), 255);
    DW = feld(eltern, name + QStringLiteral("DW"), 255);
    Adr = feld(eltern, name + QStringLiteral("Adr"), 65535);
    raster->addWidget(DB, zeile, spalte);
    raster->addWidget(DW, zeile, spalte + 1);
    raster->addWidget(Adr, zeile, spalte + 2);
    for (QLineEdit *f : {DB, DW, Adr}) {
        connect(f, &QLineEdit::editingFinished, this, [this, f] { uebernehmen(f); });
        if (beiJederAenderung)
            connect(f, &QLineEdit::textEdited, this, [this, f] { uebernehmen(f); });
    }
}

QLineEdit *RegisterFelder::feld(QWidget *eltern, const QString &name, int hoechstwert)
{
    auto *f = new QLineEdit(eltern);
    f->setObjectName(name);
    f->setValidator(new QIntValidator(0, hoechstwert, f));
    f->setMaxLength(hoechstwert > 255 ? 5 : 3);
    return f;
}

void RegisterFelder::anzeigen()
{
    const int32_t adresse = m_lesen();
    // Address 2580 shows as block 10 and word 20, since 10 * 256 + 20 = 2580.
    DB->setText(QString::number((adresse >> 8) & 255));
    DW->setText(QString::number(adresse & 255));
    Adr->setText(QString::number(adresse));
}

void RegisterFelder::dbdwSichtbar(bool sichtbar)
{
    DB->setVisible(sichtbar);
    DW->setVisible(sichtbar);
    Adr->setVisible(!sichtbar);
}

void RegisterFelder::freigeben(bool frei)
{
    for (QLineEdit *f : {DB, DW, Adr})
        f->setEnabled(frei);
}

int32_t RegisterFelder::dbSetzen(int32_t alt, int32_t wert)
{
    // Block 12 typed over 2580 gives 12 * 256 + 20 = 3092; the word stays.
    return (wert << 8) | (alt & 255);
}

int32_t RegisterFelder::dwSetzen(int32_t alt, int32_t wert)
{
    return wert + (alt & 0xFF00);
}

void RegisterFelder::uebernehmen(QLineEdit *feld)
{
    // textEdited also fires for an emptied field, which the validator does not accept.
    if (!feld->hasAcceptableInput())
        return; // a value out of range is not stored
    const int32_t wert = feld->text().toInt();
    const int32_t alt = m_lesen();
    const int32_t neu = feld == DB ? dbSetzen(alt, wert) : feld == DW ? dwSetzen(alt, wert) : wert;
    m_schreiben(neu);
    // The other two fields follow; the one being typed in keeps its text.
    const int32_t adresse = m_lesen();
    // setText does not emit textEdited, so refreshing the neighbours does not call this method
    // again.
    if (feld != DB)
        DB->setText(QString::number((adresse >> 8) & 255));
    if (feld != DW)
        DW->setText(QString::number(adresse & 255));
    if (feld != Adr)
        Adr->setText(QString::number(adresse));
}
