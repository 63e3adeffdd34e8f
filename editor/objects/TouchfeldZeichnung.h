#pragma once

#include <QImage>
#include <QString>

#include <cstdint>

class tObjektTouchfeld;

// The one rendering of a touch area's faces, for the sheet, the dialog's
// preview and the panel's bitmaps: fill, picture, caption, frame and LED on
// an image of the area's size filled with the key colour, at 96 dpi without
// anti-aliasing. A missing or undecodable picture leaves its layer out.
class TouchfeldZeichnung {
public:
    // The key colour of the off-screen image ($00BBGGRR).
    static constexpr uint32_t Schluesselfarbe = 0x814121;
    // Faces are clipped to this many pixels a side (a damaged record may
    // give any size).
    static constexpr int Groesstmass = 4096;

    // The face chosen by the area's Pressed on an RGB32 image of
    // round(width) x round(height) pixels filled with the key colour.
    static QImage flaeche(const tObjektTouchfeld &t);
    // The same face with its key-colour pixels transparent, for drawing
    // over a sheet or preview.
    static QImage gesicht(const tObjektTouchfeld &t);
    // A face as the panel gets it: what the face leaves open has the
    // area's transcolor; a frameless area has no outline.
    static QImage zielgesicht(tObjektTouchfeld &t, bool gedrueckt);

    // The file a record path names (empty when none exists) and a stamp of
    // its state (size and time; 0 when missing). The lookup is kept while
    // the file exists; the stamp is read anew each time.
    struct Bildstand {
        QString datei;
        qint64 stempel = 0;
        friend bool operator==(const Bildstand &, const Bildstand &) = default;
    };
    static Bildstand bildstand(const QString &pfad);
    // The picture a record path names, decoded (Bilddatei) and kept while
    // its file is unchanged; null when missing or undecodable.
    static QImage bild(const QString &pfad);
};
