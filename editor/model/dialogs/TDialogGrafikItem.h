#pragma once

#include "tGrafikItem.h"
#include "tSatzDialog.h"

#include <QImage>

class QLabel;
class QLineEdit;
class QToolButton;
class tPaintBox;

// The entry that TDialogGrafikItem edits; set by the graphic-list dialog.
extern tGrafikItem *AktGrafikItem;

// Edits one entry of a graphic list: its compare value (0 to 65535) and its
// picture file, with a preview at the list's size. An entry is taken only
// with a readable picture.
class TDialogGrafikItem : public tSatzDialog {
    Q_OBJECT
public:
    explicit TDialogGrafikItem(QWidget *parent = nullptr);

    QString ObjektName;   // the file chosen in the dialog
    QImage mybitmap;      // the preview

    QLineEdit *AdvEdit1 = nullptr;  // value
    tPaintBox *PaintBox1 = nullptr;
    QToolButton *BitmapLoadButton = nullptr;

    // Takes `pfad` as the entry's picture: ObjektName, the options' bitmap
    // folder and the preview follow it. A file that is no readable picture
    // is reported by name and not taken (false).
    bool bitmapWaehlen(const QString &pfad);

protected:
    void showEvent(QShowEvent *event) override;
    bool uebernehmen() override;

private:
    void bitmapLaden();
    void vorschau();

    QLabel *m_wertLabel = nullptr;
    QLabel *m_vorschauLabel = nullptr;
};
