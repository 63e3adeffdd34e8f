/*
 * Works out where everything of the printout goes, without painting. aufbauen keeps project and
 * choice for its helpers, opens page one and runs the chosen sections in a fixed order. They
 * append titles and blocks to the last page in m_seiten and move yOffs, the next free height in
 * whole millimetres. Loops over alarms, records and list entries compare yOffs with a limit and
 * call neueSeite once it is passed, which resets yOffs and writes the header. toggle carries the
 * alternating shade from one line block to the next.
 */
#include "Drucklayout.h"

#include "tBild.h"              // editor/objects
#include "RecordCodec.h"        // editor/model
#include "qvxtypes.h"
#include "tAlarm.h"
#include "tFontListe.h"
#include "tKopf.h"
#include "tProjekt.h"
#include "tSteuerung.h"
#include "tTerminal.h"
#include "tTextListenItem.h"
#include "tTextliste.h"
#include "tVariable.h"

#include "Rounding.h" // platform

namespace {

constexpr uint32_t Grau = 0xF0F0F0;
constexpr uint32_t Weiss = 0xFFFFFF;
const QString Font8x16 = QStringLiteral("S008x016.fon");

constexpr int Kopfbreite = 846; // pixels of the page header bitmap

const tKopf &kopfVon(const tProjekt &p)
{
    static const tKopf leer;
    return p.Kopfdaten ? *p.Kopfdaten : leer;
}

} // namespace

QString Drucklayout::links_auffuellen(const QString &text, QChar zeichen, int breite)
{
    return text.size() >= breite ? text : QString(breite - text.size(), zeichen) + text;
}

QString Drucklayout::vergleich_text(bool vergleichsart, uint16_t vergleichswert)
{
    if (vergleichsart)
        return links_auffuellen(QString::number(vergleichswert), QLatin1Char(' '), 6);
    // Without vergleichsart the value must be a single bit: 8 gives Bit 3 and 32768 gives Bit 15,
    // while 0 or 3 match no bit and end as error.
    for (int bit = 0; bit < 16; ++bit)
        if (vergleichswert == (1u << bit))
            return (QStringLiteral("Bit ") + QString::number(bit)).leftJustified(6, QLatin1Char(' '));
    return QStringLiteral("error");
}

QString Drucklayout::kurzlabel(const QString &label)
{
    // The cut at 16 falls before the colon, so labels ending in a colon and labels ending in colon
    // and blank both come out 18 characters long and the values line up.
    return label.left(label.size() - 1).left(16).leftJustified(16, QLatin1Char(' ')) + QStringLiteral(": ");
}

std::vector<DruckSeite> Drucklayout::aufbauen(const tProjekt *projekt, const DruckAuswahl &auswahl)
{
    m_p = projekt;
    m_auswahl = auswahl;
    // The previous build moved the vector out, which leaves its content unspecified; neueSeite
    // numbers pages by its size, so it has to be empty here.
    m_seiten.clear();
    if (!m_p)
        return {};
    neueSeite();
    if (m_auswahl.PrintPrjInfo == poYes)
        projektdaten();
    if (m_auswahl.PrintAlarms == poYes)
        alarme();
    if (m_auswahl.PrintVars == poYes)
        variablen();
    if (m_auswahl.PrintPrjInfo == poYes)
        bilderliste();
    // textlisten writes its title before looping, so the test for an empty list belongs here;
    // alarme and tabelle write theirs per record.
    if (m_auswahl.PrintTextList == poYes && !m_p->TextListen.empty())
        textlisten();
    if (m_auswahl.PrintImages == poAll || m_auswahl.PrintImages == poList)
        bilder();
    return std::move(m_seiten);
}

void Drucklayout::neueSeite()
{
    m_seiten.push_back({int(m_seiten.size()) + 1, {}});
    yOffs = 0;
    seitenkopf();
}

void Drucklayout::seitenkopf()
{
    const int nummer = m_seiten.back().nummer;
    yOffs += 7;
    DruckBlock &kopf = block(DruckBlock::Seitenkopf, 20, yOffs, 170, 13, {Kopfbreite, 64});
    const QString name = ProgName.trimmed();
    kopf.texte.push_back({1, 5, QStringLiteral("S016x032.fon"), ansi_nach_oem(name)});
    kopf.texte.push_back({16 * int(name.size()) + 17, 15, Font8x16,
                          ansi_nach_oem(ProgVersion + QStringLiteral("  -  ") + ProgCopyright)});
    kopf.texte.push_back({1, 37, Font8x16, ansi_nach_oem(QStringLiteral("Projekt: ") + kopfVon(*m_p).ProjektName)});
    const QString rechts = QStringLiteral("Seite: ") + QString::number(nummer) + QString(10, QLatin1Char(' ')) +
                           QStringLiteral("Datum: ") + datum.toString(QStringLiteral("dd.MM.yyyy"));
    // Set flush right at 8 pixels per character: on page 1 the text has 35 characters and starts
    // at 846 - 280 = 566.
    kopf.texte.push_back({Kopfbreite - 8 * int(rechts.size()), 37, Font8x16, ansi_nach_oem(rechts)});
    // Content therefore starts at 22 on every page: 7 of margin, 13 of header and 2 of gap.
    yOffs += 15;
}

void Drucklayout::titel(const QString &text, double x, double y)
{
    DruckBlock t;
    t.art = DruckBlock::Titel;
    t.mm = QRectF(x, y, 0, 0);
    t.texte.push_back({0, 0, QString(), text});
    m_seiten.back().bloecke.push_back(std::move(t));
}

// The reference points into the page's vector, and the next title or block may move that storage.
// Callers therefore finish filling one block before they add another.
DruckBlock &Drucklayout::block(DruckBlock::Art art, double x, double y, double b, double h, QSize pixel)
{
    DruckBlock neu;
    neu.art = art;
    neu.mm = QRectF(x, y, b, h);
    neu.pixel = pixel;
    m_seiten.back().bloecke.push_back(std::move(neu));
    return m_seiten.back().bloecke.back();
}

DruckBlock &Drucklayout::zeile(DruckBlock::Art art, double x, double y, double b, double h, QSize pixel)
{
    DruckBlock &z = block(art, x, y, b, h, pixel);
    // The shade is read before the flip: with toggle false this line is grey and the next white.
    // Setting toggle beforehand fixes the shade a table begins with.
    z.grund = toggle ? Weiss : Grau;
    toggle = !toggle;
    return z;
}

void Drucklayout::projektdaten()
{
    titel(QStringLiteral("Projekt"), 20, yOffs);
    titel(QStringLiteral("Terminal"), 106, yOffs);
    titel(QStringLiteral("Ankopplung"), 106, yOffs + 22);
    yOffs += 5;
    const tKopf &k = kopfVon(*m_p);
    DruckBlock &prj = block(DruckBlock::Projektbox, 20, yOffs, 84, 37, {418, 185});
    const std::pair<const char *, QString> felder[] = {
        {"Projektname        :", k.ProjektName}, {"Autor              :", k.Autor},
        {"Erstellt           :", k.Erstellt},    {"Letzte Änderung    :", k.Geaendert},
        {"Info               :", k.info1},       {"                    ", k.info2},
        {"                    ", k.info3},
    };
    int y = 5;
    for (const auto &[label, wert] : felder) {
        // The values are converted like their labels, so umlauts print right.
        prj.texte.push_back({5, y, Font8x16, ansi_nach_oem(QString::fromUtf8(label) + QLatin1Char(' ') + wert)});
        y += 18;
    }
    const tTerminal *t = m_p->Plattform;
    DruckBlock &term = block(DruckBlock::Terminalbox, 106, yOffs, 84, 15, {418, 77});
    const QString aufloesung =
        t ? QString::number(t->AufloesungX) + QLatin1Char('x') + QString::number(t->AufloesungY) : QString();
    const QString terminalzeilen[] = {
        kurzlabel(QStringLiteral("Bezeichnung        :")) + (t ? t->PanelName : QString()),
        QStringLiteral("Display"),
        kurzlabel(QStringLiteral(" Auflösung        :")) + aufloesung,
        kurzlabel(QStringLiteral(" Farben           :")),
    };
    y = 5;
    for (const QString &z : terminalzeilen) {
        term.texte.push_back({5, y, Font8x16, ansi_nach_oem(z)});
        y += 18;
    }
    const tSteuerung *s = m_p->Steuerung;
    const uint16_t typ = m_p->steuerungstyp();
    DruckBlock &sps = block(DruckBlock::Steuerungsbox, 106, yOffs + 22, 84, 15, {418, 77});
    const QString steuerungszeilen[] = {
        kurzlabel(QStringLiteral("Bezeichnung        :")) + (s ? s->SteuerungName : QString()),
        QStringLiteral("Transferblock"),
        kurzlabel(QStringLiteral(" Lesen            : ")) + RecordCodec::setpara_Adresse(m_p->TransReadAdr, typ),
        kurzlabel(QStringLiteral(" Schreiben        : ")) + RecordCodec::setpara_Adresse(m_p->TransWriteAdr, typ),
    };
    y = 5;
    for (const QString &z : steuerungszeilen) {
        sps.texte.push_back({5, y, Font8x16, ansi_nach_oem(z)});
        y += 18;
    }
    // Until here yOffs stayed at the top edge of the boxes, which stand side by side. The 40 added
    // now clear the 37 of the project box, level with the lower right box at 22 + 15, and leave 3.
    yOffs += 15;
    yOffs += 25;
}

void Drucklayout::alarme()
{
    for (const auto &a : m_p->alarme) {
        // The limit is 242. A page of alarms alone starts at 22 and gives 16 to each, so the
        // fourteenth sits at 230 and the fifteenth, due at 246, opens a new page.
        if (yOffs > H - 20 - 35)
            neueSeite();
        titel(QStringLiteral("Alarme"), 20, yOffs);
        yOffs += 5;
        alarmbox(*a);
        yOffs += 11;
    }
    if (!m_p->alarme.empty())
        yOffs += 4;
}

void Drucklayout::alarmbox(const tAlarm &a)
{
    const tTerminal *t = m_p->Plattform;
    DruckBlock &box = zeile(DruckBlock::Alarmbox, 20, yOffs, 181, 10, {900, 52});
    // The text area is 99 pixels narrower than the display: 640 gives 541, also the value without
    // a terminal. At 99 or less no width remains, and DruckMaler leaves the text out.
    box.cx = t ? t->AufloesungX - 99 : 541;
    box.alarmtyp = a.alarmtyp;
    box.texte.push_back({7, 3, Font8x16, QStringLiteral("Nummer   Dyn Brk Ein Aus")});
    box.texte.push_back({7, 23, Font8x16, QStringLiteral(" ") + QString::number(a.AlarmIndex)});
    box.texte.push_back({252 + box.cx, 3, QStringLiteral("3_______.fon"), QStringLiteral("TT.MM.JJ")});
    box.texte.push_back({252 + box.cx, 15, QStringLiteral("3_______.fon"), QStringLiteral("HH:MM:SS")});
    tFontListe &fonts = FontListe();
    // These sizes hold when fontwahl fails. The minimum of 2 for sy matters because lines advance
    // by sy - 1, and that of 1 for sx because it is a divisor.
    int sx = 8, sy = 16;
    if (fonts.fontwahl(a.zeichensatz)) {
        sx = std::max<int>(1, fonts.getsx());
        sy = std::max<int>(2, fonts.getsy());
    }
    // n must be at least 1 or the loop below would not advance. A width of 640 with sx 8 gives 540
    // / 8 = 67, so 150 characters become pieces of 67, 67 and 16; with sy 16 they stand at y 2, 17
    // and 32.
    const int n = t ? std::max(1, (t->AufloesungX - 100) / sx) : 67;
    const QString text = ansi_nach_oem(a.AlarmText);
    int y = 2;
    for (qsizetype i = 0; i < text.size(); i += n) {
        box.alarmzeilen.push_back({1, y, a.zeichensatz, text.mid(i, n)});
        y += sy - 1;
    }
}

void Drucklayout::variablenzeile(const tVariable *v)
{
    if (!v)
        toggle = false; // the column header is grey, the first line white
    DruckBlock &z = zeile(DruckBlock::Variablenzeile, 20, yOffs, 170, 4, {846, 20});
    const uint16_t typ = m_p->steuerungstyp();
    QString text;
    if (!v) {
        text = typ == 1 ? QStringLiteral("DB,DW   Länge  Typ       Name") : QStringLiteral("Adresse Länge  Typ       Name");
    } else {
        const QString laenge = links_auffuellen(QString::number(v->laenge), QLatin1Char(' '), 4);
        text = typ == 1 ? links_auffuellen(RecordCodec::setpara_Adresse(int32_t(v->adresse), typ), QLatin1Char(' '), 5) + laenge
                        : links_auffuellen(QString::number(v->adresse), QLatin1Char(' '), 5) + QStringLiteral("  ") +
                              laenge;
        // For types other than 1, an address of up to 5 digits, 2 blanks, a length of 4 and these
        // 4 blanks put the type at character 15, under Typ in the heading.
        text += QStringLiteral("    ") + v->vartype + QLatin1Char(' ') + v->VariablenName;
    }
    z.texte.push_back({7, 2, Font8x16, ansi_nach_oem(text)});
}

// The row method is called with nullptr first, which draws the column header and resets toggle, so
// the header is grey and its record white. A record takes 5 + 4 + 4 = 13 mm and stays on one page,
// since the limit of 242 is tested before its title.
template <typename Satz>
void Drucklayout::tabelle(const QString &text, const std::vector<std::unique_ptr<Satz>> &liste,
                          void (Drucklayout::*zeilenblock)(const Satz *))
{
    // Each record under its own title and column header.
    for (const auto &satz : liste) {
        if (yOffs > H - 55)
            neueSeite();
        titel(text, 20, yOffs);
        yOffs += 5;
        (this->*zeilenblock)(nullptr);
        yOffs += 4;
        (this->*zeilenblock)(satz.get());
        yOffs += 4;
    }
    if (!liste.empty())
        yOffs += 4;
}

void Drucklayout::variablen()
{
    tabelle(QStringLiteral("Variablen"), m_p->variablen, &Drucklayout::variablenzeile);
}

void Drucklayout::bilderzeile(const tBildBasis *b)
{
    if (!b)
        toggle = false;
    DruckBlock &z = zeile(DruckBlock::Bildzeile, 20, yOffs, 170, 4, {846, 20});
    const QString text = b ? links_auffuellen(QString::number(b->bildnummer), QLatin1Char('0'), 5) +
                                 QStringLiteral("    ") + b->Bildname
                           : QStringLiteral("Nummer   Name");
    z.texte.push_back({7, 2, Font8x16, ansi_nach_oem(text)});
}

void Drucklayout::bilderliste()
{
    tabelle(QStringLiteral("Bilder"), m_p->Bilder, &Drucklayout::bilderzeile);
}

void Drucklayout::textkopf(const tTextliste &liste)
{
    DruckBlock &k = block(DruckBlock::Textkopf, 20, yOffs, 170, 12, {846, 60});
    k.texte.push_back({7, 2, Font8x16, ansi_nach_oem(QStringLiteral("Bezeichnung        : ") + liste.ListenName)});
    k.texte.push_back({7, 22, Font8x16,
                       ansi_nach_oem(liste.vergleichsart ? QStringLiteral("Vergleichsart      : Wertevergleich")
                                                         : QStringLiteral("Vergleichsart      : Bitvergleich"))});
    k.texte.push_back({7, 42, Font8x16, ansi_nach_oem(QStringLiteral("Vergleich      Text"))});
    // The head has a grey ground, so the first entry below it starts white, also after a page
    // break.
    toggle = true;
    yOffs += 12;
}

void Drucklayout::textlisten()
{
    titel(QStringLiteral("Textlisten"), 20, yOffs);
    yOffs += 5;
    for (const auto &liste : m_p->TextListen)
        textliste(*liste);
}

void Drucklayout::textliste(const tTextliste &liste)
{
    if (yOffs > H - 20 - 15)
        neueSeite();
    textkopf(liste);
    for (const auto &eintrag : liste.TextItems) {
        // After a break title and head are repeated, so entries begin at 22 + 5 + 12 = 39. With 2
        // per entry and the limit of 272, such a page holds 117.
        if (yOffs > H - 20 - 5) {
            neueSeite();
            titel(QStringLiteral("Textlisten"), 20, yOffs);
            yOffs += 5;
            textkopf(liste);
        }
        DruckBlock &z = zeile(DruckBlock::Listentext, 20, yOffs, 170, 2, {846, 10});
        z.texte.push_back({7, 2, QStringLiteral("S006x008.fon"),
                           ansi_nach_oem(QStringLiteral("  ") + vergleich_text(liste.vergleichsart, eintrag->vergleichswert) +
                                         QStringLiteral("     -->     ") + eintrag->TextString)});
        yOffs += 2;
    }
    yOffs += 3;
}

void Drucklayout::bilder()
{
    // The section opens its page up front, so this flag keeps the first matching picture from
    // opening a second one.
    bool erste = true;
    neueSeite();
    for (const auto &basis : m_p->Bilder) {
        auto *b = dynamic_cast<tBild *>(basis.get());
        if (!b || (m_auswahl.PrintImgNr != 0 && b->bildnummer != m_auswahl.PrintImgNr))
            continue;
        if (!erste)
            neueSeite();
        erste = false;
        bild(*b);
    }
}

void Drucklayout::bild(tBild &b)
{
    titel(QStringLiteral("Bildinfo"), 20, yOffs);
    yOffs += 5;
    bilderzeile(nullptr);
    yOffs += 4;
    bilderzeile(&b);
    yOffs += 6;
    titel(QStringLiteral("Bild"), 20, yOffs);
    yOffs += 5;
    const int breite = m_p->Plattform ? m_p->Plattform->AufloesungX : 0;
    static const std::pair<int, QSize> groessen[] = {
        {240, {240, 64}},   {320, {320, 240}},  {640, {640, 480}},
        {800, {800, 600}},  {1024, {1024, 768}}, {1280, {1280, 1024}},
    };
    // A display width outside the table, or no terminal, adds no picture block and leaves yOffs as
    // it is.
    for (const auto &[x, groesse] : groessen) {
        if (x != breite)
            continue;
        DruckBlock &abbild = block(DruckBlock::Bildabbild, 20, yOffs, 169.125, 129.25,
                                   x == 240 ? QSize(242, 182) : groesse + QSize(2, 2));
        abbild.versatz = QPoint(5, x == 320 ? 0 : 5);
        // The block holds a bare pointer into the project, so the picture must stay alive until
        // the page has been painted.
        abbild.bild = &b;
        abbild.bildgroesse = groesse;
        // Advances by 170 / 640 * 500 = 132.8, rounded to 133, past the 129.25 of the image; a 240
        // display shows only a strip at the top and needs 50.
        yOffs += qvx::Rounding::halfEven32((W - 40) / 640.0 * (x == 240 ? 190 : 500));
    }
    bool erste = true;
    for (const auto &v : m_p->variablen) {
        bool benutzt = false;
        for (const auto &objekt : b.bildobjekte)
            benutzt = benutzt || objekt->VariableUsed(v->VariablenIndex);
        if (!benutzt)
            continue;
        if (yOffs > H - 55)
            neueSeite();
        // Title and column header wait for the first variable in use, so a picture without any
        // gets neither.
        if (erste) {
            titel(QStringLiteral("Im Bild verwendete Variablen"), 20, yOffs);
            yOffs += 5;
            variablenzeile(nullptr);
            yOffs += 4;
            erste = false;
        }
        variablenzeile(v.get());
        yOffs += 4;
    }
    if (!m_p->variablen.empty())
        yOffs += 2;
}
