/*
 * Builds a small project in memory as soon as it is constructed and saves its one picture into the
 * given temporary folder. The project points at the terminal and the controller, which are members
 * of the same struct, and takes over its variables, alarms, messages, lists, user and picture
 * through unique_ptr. The struct therefore has to stay alive and in place for as long as the
 * project is used.
 */
#pragma once

// A project with one record of each kind, its picture file beside it, whose
// target image tests/data/zielabbild/ holds as written by hand.
#include "TempDir.h"
#include "qvxtypes.h"
#include "tAlarm.h"
#include "tBenutzer.h"
#include "tBild.h"
#include "tGrafikliste.h"
#include "tKopf.h"
#include "tMeldung.h"
#include "tObjektLinie.h"
#include "tProjekt.h"
#include "tSteuerung.h"
#include "tTerminal.h"
#include "tTextliste.h"
#include "tVariable.h"

#include <QImage>

// Members are destroyed in reverse order, so terminal and steuerung, declared first, outlive the
// projekt that holds their addresses.
struct ZielabbildProjekt {
    tTerminal terminal;
    tSteuerung steuerung;
    tProjekt projekt;

    // `dir` holds the project file's folder with the picture "Anlage/lampe.bmp".
    explicit ZielabbildProjekt(const TempDir &dir)
    {
        // Not a member of this struct: the value stays set after the struct is gone.
        ProgVersion = QStringLiteral("7.0.0.1");
        QImage lampe(2, 2, QImage::Format_RGB32);
        // Four different colours, so that a flipped row, swapped columns or exchanged red and blue
        // change the result.
        lampe.setPixelColor(0, 0, Qt::red);
        lampe.setPixelColor(1, 0, Qt::green);
        lampe.setPixelColor(0, 1, Qt::blue);
        lampe.setPixelColor(1, 1, Qt::white);
        // QImage::save creates no missing folder, so an empty file is written through dir first
        // and then overwritten.
        dir.write(QStringLiteral("Anlage/lampe.bmp"), {});
        lampe.save(dir.file(QStringLiteral("Anlage/lampe.bmp")), "BMP");

        tProjekt &p = projekt;
        p.filename = dir.file(QStringLiteral("Anlage.qvx"));
        p.BMPVerzeichnis = QStringLiteral("Anlage");
        p.Kopfdaten = std::make_unique<tKopf>();
        // Matches the bildnummer 10 of the picture below, not its Bildindex 1.
        p.Kopfdaten->startbild = 10;
        // The register addresses from here on all differ (100, 122, 200, 300, 400, 500), so a
        // mixed-up field shows.
        p.TransReadAdr = 100;
        p.TransWriteAdr = 122;
        p.LEDRegAdr = 200;
        p.AlarmBitSort = 1;
        p.MelungenAktiv = true;
        p.MeldeRegister = 400;
        p.BR_Aktive = true;
        p.Benutzerregister = 500;

        terminal.Kennung = QStringLiteral("ZEP602");
        p.Plattform = &terminal;
        steuerung.Treiberkennung = QStringLiteral("T001");
        steuerung.ComPort = QStringLiteral("COM1");
        steuerung.Baud = QStringLiteral("19200");
        steuerung.Protokolltimeout = 1000;
        steuerung.Zeichentimeout = 50;
        steuerung.ChangeByteInWord = true;
        steuerung.IPAdresse = QStringLiteral("127.0.0.1");
        steuerung.IPPort = QStringLiteral("502");
        p.Steuerung = &steuerung;

        auto variable = std::make_unique<tVariable>(QStringLiteral("Druck"));
        variable->VariablenIndex = 1;
        variable->adresse = 300;
        variable->vartype = QStringLiteral("Word");
        variable->laenge = 2;
        p.variablen.push_back(std::move(variable));

        // Semicolon and quotes are delimiters in the record lines, and ü lies outside ASCII; the
        // text holds all three.
        auto alarm = std::make_unique<tAlarm>(QStringLiteral("Druck zu hoch; Kessel \"2\" prüfen"));
        alarm->AlarmIndex = 5;
        alarm->alarmtyp = 12;
        p.alarme.push_back(std::move(alarm));

        auto meldung = std::make_unique<tMeldung>(QStringLiteral("Pumpe läuft"));
        meldung->MeldeNummer = 7;
        p.meldungen.push_back(std::move(meldung));

        auto texte = std::make_unique<tTextliste>();
        texte->ListenName = QStringLiteral("Schalter");
        texte->ListenIndex = 1;
        // The second entry has a comparison value but no text.
        for (const auto &[text, wert] : {std::pair{QStringLiteral("Aus"), 1}, std::pair{QString(), 2}}) {
            texte->TextItems.push_back(std::make_unique<tTextListenItem>());
            texte->TextItems.back()->TextString = text;
            texte->TextItems.back()->vergleichswert = uint16_t(wert);
        }
        p.TextListen.push_back(std::move(texte));
        p.TextListen.push_back(std::make_unique<tTextliste>());  // empty: nothing on the target
        p.TextListen.back()->ListenIndex = 2;

        auto grafik = std::make_unique<tGrafikliste>();
        grafik->Name = QStringLiteral("Lampen");
        grafik->breite = 2;
        grafik->hoehe = 2;
        grafik->Items.push_back(std::make_unique<tGrafikItem>());
        // Written with a backslash, though the file was saved under "Anlage/lampe.bmp"; both name
        // the same picture.
        grafik->Items.back()->ObjektName = QStringLiteral("Anlage\\lampe.bmp");
        p.Grafiklisten.push_back(std::move(grafik));

        auto benutzer = std::make_unique<tBenutzer>(QStringLiteral("Meier"));
        benutzer->Passwort = QStringLiteral("geheim");
        benutzer->Ebene = 5;
        benutzer->Kennung = 2;
        benutzer->Dauer = 10;
        benutzer->Admin = false;
        p.Benutzer.push_back(std::move(benutzer));

        auto bild = std::make_unique<tBild>();
        bild->Bildname = QStringLiteral("Start");
        bild->Bildindex = 1;
        bild->bildnummer = 10;
        bild->hgfarbe = 16777215;
        auto linie = std::make_unique<tObjektLinie>();
        linie->StiftFarbe = 255;
        linie->Stiftbreite = 1;
        linie->StiftMuster = 1;
        // The 20.5 gives one coordinate a fraction, which whole numbers alone would not cover.
        linie->punkt = {tpunkt{10, 20}, tpunkt{100, 20.5}};
        bild->bildobjekte.push_back(std::move(linie));
        p.Bilder.push_back(std::move(bild));
    }
};
