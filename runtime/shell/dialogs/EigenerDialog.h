#pragma once

#include <QPointer>

#include <utility>

namespace qvx::rt {

// A dialog its creator owns while its Qt parent (the main form, centring and
// modality) is another window: freed when the owner goes, unless the parent
// has freed it before. A dialog kept as a plain object of its creator would
// be freed twice once its parent went first.
template <class Dialog>
class EigenerDialog {
public:
    template <class... Argumente>
    explicit EigenerDialog(Argumente &&...argumente) : m_dialog(new Dialog(std::forward<Argumente>(argumente)...))
    {
    }
    ~EigenerDialog() { delete m_dialog.data(); }
    EigenerDialog(const EigenerDialog &) = delete;
    EigenerDialog &operator=(const EigenerDialog &) = delete;

    // Null once the parent has freed the dialog.
    Dialog *get() const { return m_dialog.data(); }
    Dialog *operator->() const { return m_dialog.data(); }
    Dialog &operator*() const { return *m_dialog; }
    explicit operator bool() const { return !m_dialog.isNull(); }

private:
    QPointer<Dialog> m_dialog;
};

} // namespace qvx::rt
