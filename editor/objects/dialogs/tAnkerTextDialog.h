#pragma once

#include "tSatzDialog.h" // editor/model/dialogs

#include <QString>

class QComboBox;
class QGroupBox;
class QImage;
class QPainter;
class tAnkerText;
class tPaintBox;
class tZeichensatz;

// What the dialogs of the anchored texts share: the font list `fontbox`
// with the workspace's fonts, the preview `BP` in a frame, which draws the
// dialog's text white on black at (1, 1) in the font `qvx_font`, and the
// ending of OK. The controls hold the working values; the object changes
// only on OK.
class tAnkerTextDialog : public tSatzDialog {
    Q_OBJECT
public:
    static constexpr int VorschauBreite = 331;
    static constexpr int VorschauHoehe = 97;

    QComboBox *fontbox = nullptr;
    QGroupBox *vorschauRahmen = nullptr;
    tPaintBox *BP = nullptr;
    // The file name of the font the preview shows.
    QString qvx_font;

    // The preview as it draws, for tests.
    QImage vorschau() const;

protected:
    // `rahmenName` is the preview frame's objectName.
    tAnkerTextDialog(QWidget *parent, const char *okName, const char *abbruchName, const char *rahmenName,
                     tAnkerText &objekt);

    // The text the preview shows, from the controls.
    virtual QString vorschautext() const = 0;
    // Repaints the preview; connect the controls' changes to it.
    void vorschauNeu();
    // The workspace font of the selected line; nullptr when none.
    const tZeichensatz *gewaehlterFont() const;
    // OK's last steps: the selected font (file name and cell size) into
    // the object, kept when none is selected; the box recomputed; a marked
    // object marked again so that its frame follows.
    void abschliessen();

    tAnkerText &m_objekt;

private:
    void fontsFuellen();
    void fontGewaehlt();
    void vorschauZeichnen(QPainter &painter) const;
};
