/*
 * Keeps a stretch as the last item of its row, so added buttons stay together before it.
 */
#include "Knopfleiste.h"

#include <QHBoxLayout>

Knopfleiste::Knopfleiste(QWidget *eltern)
    : QWidget(eltern)
    , m_reihe(new QHBoxLayout(this))
{
    m_reihe->setContentsMargins(0, 0, 0, 0);
    m_reihe->setSpacing(4);
    m_reihe->addStretch();
}

void Knopfleiste::addWidget(QWidget *knopf)
{
    m_reihe->insertWidget(m_reihe->count() - 1, knopf);
}
