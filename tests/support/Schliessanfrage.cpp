/*
 * Connects to the X server as a separate client, sends one client message to the given window and
 * disconnects.
 */
#include "Schliessanfrage.h"

#include <X11/Xlib.h>

bool schliessenErbitten(const QString &display, unsigned long fenster)
{
    Display *verbindung = XOpenDisplay(display.toLocal8Bit().constData());
    if (!verbindung)
        return false;
    XEvent ereignis{};
    ereignis.xclient.type = ClientMessage;
    ereignis.xclient.window = fenster;
    ereignis.xclient.message_type = XInternAtom(verbindung, "WM_PROTOCOLS", False);
    ereignis.xclient.format = 32;
    ereignis.xclient.data.l[0] = long(XInternAtom(verbindung, "WM_DELETE_WINDOW", False));
    ereignis.xclient.data.l[1] = CurrentTime;
    // With an empty event mask the server delivers the event to the client that created the
    // window, whatever events it selected.
    const bool gesendet = XSendEvent(verbindung, fenster, False, NoEventMask, &ereignis) != 0;
    // Waits until the server has processed the buffered request.
    XSync(verbindung, False);
    XCloseDisplay(verbindung);
    return gesendet;
}
