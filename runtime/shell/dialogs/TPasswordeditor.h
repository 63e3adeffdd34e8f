#pragma once

#include "DialogKontext.h"
#include "TDialogRahmen.h"

class QListWidget;

namespace qvx::rt {

class TDiaUserEdit;

// The user administration: the users' names, new, edit and delete. Every
// change is saved at once; the last administrator stays while others exist.
class TPasswordeditor : public TDialogRahmen {
    Q_OBJECT
public:
    explicit TPasswordeditor(const DialogKontext &kontext);
    ~TPasswordeditor() override;

    QListWidget *ListBox2;
    TNewImageButton *BtnTextlisteNeu;
    TNewImageButton *BtnTextlisteEdit;
    TNewImageButton *BtnTextlisteDelete;
    TNewImageButton *OK_Button;

    void RefreshList();
    void BtnTextlisteNeuClick();
    void BtnTextlisteEditClick();
    void BtnTextlisteDeleteClick();

    // Runs before a user editor is shown (tests look at it there).
    std::function<void(TDiaUserEdit &)> OnEditor;

protected:
    void FormActivate() override;
    void reject() override;

private:
    int editorZeigen(TDiaUserEdit &editor);
    DialogKontext m_kontext;
};

} // namespace qvx::rt
