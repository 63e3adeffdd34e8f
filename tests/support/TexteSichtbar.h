/*
 * Compares the width a text needs with the width its widget gives it, and collects one line per
 * text that does not fit. Labels, buttons and drop-down lists each get a pass of their own, as
 * each kind has its own measure of need and room.
 */
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QWidget>

// The visible labels, buttons and drop-down lists below `wurzel` whose text
// is wider than the room they have: "name: text" each.
inline QStringList abgeschnitteneTexte(const QWidget &wurzel)
{
    QStringList zu_breit;
    const auto melden = [&](const QWidget *w, const QString &text, int noetig, int platz) {
        if (noetig > platz)
            zu_breit << QStringLiteral("%1: \"%2\" needs %3, has %4").arg(w->objectName(), text).arg(noetig).arg(platz);
    };
    for (const QLabel *l : wurzel.findChildren<QLabel *>()) {
        // Wrapped or multi-line text has no single line width to compare.
        if (!l->isVisible() || l->text().isEmpty() || l->wordWrap() || l->text().contains(u'\n') || !l->pixmap().isNull())
            continue;
        const QRect innen = l->contentsRect();
        melden(l, l->text(), l->fontMetrics().horizontalAdvance(l->text()), innen.width());
    }
    for (const QAbstractButton *k : wurzel.findChildren<QAbstractButton *>()) {
        if (!k->isVisible() || k->text().isEmpty())
            continue;
        // The size hint counts the frame and icon as well as the text, so it is held against the
        // full width.
        melden(k, k->text(), k->sizeHint().width(), k->width());
    }
    for (const QComboBox *c : wurzel.findChildren<QComboBox *>()) {
        if (!c->isVisible() || c->isEditable())
            continue;
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        // The style leaves out the arrow and frame, so only the text's own field counts as room.
        const QRect feld = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        // Checks each entry, not just the one currently selected.
        for (int i = 0; i < c->count(); ++i) {
            const QString text = c->itemText(i);
            if (text.isEmpty())
                continue;
            const int bild = c->itemIcon(i).isNull() ? 0 : c->iconSize().width() + 4;
            melden(c, text, bild + c->fontMetrics().horizontalAdvance(text), feld.width());
        }
    }
    return zu_breit;
}
