#pragma once

#include <QToolBar>

// The button bar of a dialog: a tool bar that is never narrower than all its
// buttons, so a dialog's layout keeps every button in view instead of
// moving some into an overflow menu.
class Knopfleiste : public QToolBar {
    Q_OBJECT
public:
    explicit Knopfleiste(QWidget *eltern = nullptr);

    QSize minimumSizeHint() const override;
};
