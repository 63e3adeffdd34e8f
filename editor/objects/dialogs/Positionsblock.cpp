/*
 * Builds a 3 x 3 grid of checkable buttons and reports the checked one as column and row. Both are
 * worked out from one number, the button's id in the group, which is also its index in m_knoepfe.
 */
#include "Positionsblock.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QToolButton>

Positionsblock::Positionsblock(QWidget *parent, const char *name)
    : QWidget(parent)
    , m_gruppe(new QButtonGroup(this))
{
    setObjectName(QString::fromLatin1(name));
    auto *raster = new QGridLayout(this);
    raster->setContentsMargins(0, 0, 0, 0);
    raster->setSpacing(1);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setStyleSheet(QStringLiteral("QToolButton:checked { background-color: palette(highlight); }"));
    static constexpr char Zeilen[] = "OMU", Spalten[] = "LMR";
    for (int z = 0; z < 3; ++z) {
        for (int s = 0; s < 3; ++s) {
            auto *k = new QToolButton(this);
            k->setObjectName(objectName() + QLatin1Char(Zeilen[z]) + QLatin1Char(Spalten[s]));
            k->setCheckable(true);
            k->setFixedSize(18, 18);
            k->setFocusPolicy(Qt::NoFocus);
            // Row 0, column 2 gets id 2 and the letters "OR"; spalte() and zeile() take it apart
            // again as 2 % 3 = 2 and 2 / 3 = 0.
            m_gruppe->addButton(k, z * 3 + s);
            raster->addWidget(k, z, s);
            m_knoepfe[size_t(z * 3 + s)] = k;
        }
    }
    m_gruppe->setExclusive(true);
    setzen(1, 1);
    connect(m_gruppe, &QButtonGroup::idClicked, this, &Positionsblock::geaendert);
}

int Positionsblock::gedrueckt() const
{
    // checkedId() is -1 while no button is down; 0 keeps column and row in range.
    return std::max(m_gruppe->checkedId(), 0);
}

int Positionsblock::spalte() const
{
    return gedrueckt() % 3;
}

int Positionsblock::zeile() const
{
    return gedrueckt() / 3;
}

void Positionsblock::setzen(int spalte, int zeile)
{
    const auto gueltig = [](int v) { return v >= 0 && v <= 2 ? v : 1; };
    // setChecked() raises no idClicked, so a placement set by code sends no geaendert().
    knopf(gueltig(spalte), gueltig(zeile))->setChecked(true);
}
