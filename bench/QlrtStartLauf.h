#pragma once

#include <QString>

#include <memory>

// The runtime's main block in this process on the runtime root QVX_ROOT, in
// developer mode: start window, main form loading the image, message box,
// runtime menu, the form shown, events worked until the start picture is
// painted. The desktop services are recording stand-ins; messages are
// answered at once. Compiled apart from the editor's headers.
class QlrtStartLauf {
public:
    QlrtStartLauf();
    ~QlrtStartLauf();

    // False when the form could not start or the picture was not painted.
    bool starten();
    // The last message box of that start (a load report); empty: none.
    QString meldung() const;
    // Closes the form started last.
    void beenden();

private:
    struct Daten;
    std::unique_ptr<Daten> m_d;
};
