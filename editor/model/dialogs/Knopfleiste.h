#pragma once

#include <QWidget>

class QHBoxLayout;

// The button row at the top of a dialog. Unlike a tool bar it never hides
// a button in an overflow menu: the dialog's layout keeps it as wide as
// all its buttons.
class Knopfleiste : public QWidget {
    Q_OBJECT
public:
    explicit Knopfleiste(QWidget *eltern = nullptr);

    // Appends a button (or another control) after those already there.
    void addWidget(QWidget *knopf);

private:
    QHBoxLayout *m_reihe;
};
