/*
 * Fills a tProjekt with head data, device settings, variables and pictures, then saves it, all
 * inside the constructor. The two static functions derive a variable or a picture from its number
 * alone, so equal arguments give equal content in each run. The project points at the terminal and
 * controller held beside it, so the whole object has to stay where it was built while the project
 * is in use.
 */
#pragma once

// The large project of the speed targets, generated: 200 pictures of 100
// objects each and 5,000 variables, built with the editor's own objects and
// saved by its own writer.
#include "ProjektDatei.h"
#include "tBild.h"
#include "tKopf.h"
#include "tObjektKreis.h"
#include "tObjektLinie.h"
#include "tObjektRechteck.h"
#include "tProjekt.h"
#include "tSteuerung.h"
#include "tTerminal.h"
#include "tVariable.h"

#include <QString>

#include <memory>

struct GrossesProjekt {
    static constexpr int Bilder = 200;
    static constexpr int ObjekteJeBild = 100;
    static constexpr int Variablen = 5000;

    // Declared before the project, so these two are destroyed after it and its pointers to them
    // stay valid to the end.
    tTerminal terminal;
    tSteuerung steuerung;
    tProjekt projekt;

    // Builds the project and saves it as `pfad`; fewer pictures and
    // variables make a small project of the same kind.
    explicit GrossesProjekt(const QString &pfad, int bilder = Bilder, int variablen = Variablen)
    {
        tProjekt &p = projekt;
        p.filename = pfad;
        p.Kopfdaten = std::make_unique<tKopf>();
        p.Kopfdaten->ProjektName = QStringLiteral("Grosses Projekt");
        p.Kopfdaten->startbild = 1;
        p.TransWriteAdr = 30;
        p.LEDRegAdr = 60;
        terminal.Kennung = QStringLiteral("ZEP602");
        p.Plattform = &terminal;
        steuerung.Treiberkennung = QStringLiteral("T001");
        steuerung.ComPort = QStringLiteral("COM1");
        p.Steuerung = &steuerung;
        for (int n = 0; n < variablen; ++n)
            p.variablen.push_back(variable(n));
        // Counting from 1 makes startbild = 1 name the first picture; with bilder = 0 that picture
        // does not exist.
        for (int b = 1; b <= bilder; ++b)
            p.Bilder.push_back(bild(b));
        ProjektDatei::speichern(p);
    }

    static std::unique_ptr<tVariable> variable(int n)
    {
        auto v = std::make_unique<tVariable>(QStringLiteral("Anlage %1 Motor \"Pumpe\"; Strom").arg(n));
        v->VariablenIndex = uint16_t(n + 1);
        v->adresse = uint32_t(100 + n);
        v->vartype = n % 3 ? QStringLiteral("Word") : QStringLiteral("Integer");
        v->laenge = 2;
        v->bindung = 1;
        // Masking takes the odd n and normalising the multiples of 4, so no variable has both: n =
        // 1 is masked, n = 4 normalised, n = 2 neither.
        v->MaskEnabled = n % 2;
        v->BitMaske = 0xFF00;
        v->Normalisieren = n % 4 == 0;
        return v;
    }

    static std::unique_ptr<tBild> bild(int nummer)
    {
        auto bild = std::make_unique<tBild>();
        bild->Bildname = QStringLiteral("Bild %1").arg(nummer);
        bild->Bildindex = uint16_t(nummer);
        bild->bildnummer = uint16_t(nummer);
        bild->hgfarbe = 0xF0E0D0;
        for (int i = 0; i < ObjekteJeBild; ++i) {
            // The integer division gives the row: i = 37 is column 7, row 3, so x = 428.5 and y =
            // 140.75.
            const double x = 5 + (i % 10) * 60.5, y = 5 + (i / 10) * 45.25;
            // Rectangles and circles are placed by two corners.
            const auto flaeche = [&](auto objekt, double breite, double hoehe, uint32_t farbe) {
                objekt->platzieren(x, y, x + breite, y + hoehe);
                objekt->FuellFarbe = farbe;
                // The move empties objekt, so it has to follow the last use.
                bild->bildobjekte.push_back(std::move(objekt));
            };
            if (i % 3 == 0) {
                flaeche(std::make_unique<tObjektRechteck>(), 40.5, 30, 0xC08040);
            } else if (i % 3 == 1) {
                flaeche(std::make_unique<tObjektKreis>(), 30, 30.5, 0x40B040);
            } else {
                auto l = std::make_unique<tObjektLinie>();
                l->punkt = {tpunkt{x, y}, tpunkt{x + 50.5, y + 20}};
                l->Stiftbreite = 2;
                l->NeuBerechnen();
                bild->bildobjekte.push_back(std::move(l));
            }
        }
        return bild;
    }
};
