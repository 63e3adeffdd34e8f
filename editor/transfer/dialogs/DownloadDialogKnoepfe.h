#pragma once

#include <QObject>

#include <functional>

class QDialog;
class QToolButton;
struct SprachText;

// The two tool buttons of the download dialogs (start and cancel) and their
// keys: the dialog sees Enter and Escape before its controls do.
class DownloadDialogKnoepfe : public QObject {
public:
    // Start runs `start`; cancel rejects the dialog.
    DownloadDialogKnoepfe(QDialog *dialog, const char *startName, const char *cancelName, std::function<void()> start);

    QToolButton *start() const { return m_start; }
    QToolButton *cancel() const { return m_cancel; }

    // Captions and hints from the language file.
    void texteSetzen(const SprachText &caption, const SprachText &hint) const;
    // Enter acts as the start button and Escape as cancel, on the dialog and
    // every control it holds now; both keys are swallowed.
    void tastenVorschau();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QDialog *m_dialog;
    QToolButton *m_start;
    QToolButton *m_cancel;
    std::function<void()> m_action;
};
