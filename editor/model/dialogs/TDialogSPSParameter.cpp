/*
 * Edits up to twelve connection settings, such as port, baud rate, timeouts, station number and IP
 * address, and shows just those whose bit is set in VisibleStates. VisibleStates and the value
 * members have to be set before the dialog is shown, because showEvent goes through aktivieren to
 * anordnen, which places and fills the visible controls. OK runs pruefen and then copies the
 * enabled controls back into the members. Texts, controls and labels share one numbering, the enum
 * Bit, so a new setting has to be added at the same position everywhere.
 */
#include "TDialogSPSParameter.h"

#include "MsgInfo.h"
#include "tOberflaeche.h"
#include "tSprachObjekt.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QShowEvent>
#include <QVBoxLayout>

#include <optional>

namespace {

// Each value is both the bit position in VisibleStates and the index into Steuertexte, m_elemente
// and m_beschriftungen. BitParity is 4, so its mask is 1 << 4 = 16.
enum Bit { BitPort, BitBaud, BitData, BitStopp, BitParity, BitPTO, BitZTO, BitSlave, BitBIW, BitWID, BitIPAdr, BitIPPort };

// In pixels: the panel is 190 + 220 + 10 = 420 wide, a label 190 - 10 - 10 = 170. Rows start 40
// apart and are 24 high, which leaves a gap of 16.
constexpr int Links = 10, FeldX = 190, FeldBreite = 220, Hoehe = 24, Abstand = 40;

// Label and hint of each control, by visibility bit.
struct Texte {
    // References, not copies: the language texts have to live as long as the table.
    const SprachText &beschriftung;
    const SprachText &hinweis;
};
// One entry per value of Bit, in the same order.
const Texte Steuertexte[12] = {
    {SprachTexte::DialogTreiber::CPort, SprachTexte::DialogTreiber::HPort},
    {SprachTexte::DialogTreiber::CBaud, SprachTexte::DialogTreiber::HBaud},
    {SprachTexte::DialogTreiber::CData, SprachTexte::DialogTreiber::HData},
    {SprachTexte::DialogTreiber::CStop, SprachTexte::DialogTreiber::HStop},
    {SprachTexte::DialogTreiber::CParity, SprachTexte::DialogTreiber::HParity},
    {SprachTexte::DialogTreiber::CPTO, SprachTexte::DialogTreiber::HPTO},
    {SprachTexte::DialogTreiber::CZTO, SprachTexte::DialogTreiber::HZTO},
    {SprachTexte::DialogTreiber::CSlave, SprachTexte::DialogTreiber::HSlave},
    {SprachTexte::DialogTreiber::CBIW, SprachTexte::DialogTreiber::HBIW},
    {SprachTexte::DialogTreiber::CWID, SprachTexte::DialogTreiber::HWID},
    {SprachTexte::DialogTreiber::CIPAdr, SprachTexte::DialogTreiber::HIPAdr},
    {SprachTexte::DialogTreiber::CIPPort, SprachTexte::DialogTreiber::HIPPort},
};

QComboBox *auswahl(QWidget *eltern, const char *name, const QStringList &eintraege = {})
{
    auto *box = new QComboBox(eltern);
    box->setObjectName(QLatin1String(name));
    box->addItems(eintraege);
    return box;
}

// The digit filter also accepts an empty field and numbers of any length; pruefen deals with
// those.
QLineEdit *eingabe(QWidget *eltern, const char *name, bool ziffern)
{
    auto *feld = new QLineEdit(eltern);
    feld->setObjectName(QLatin1String(name));
    if (ziffern)
        feld->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), feld));
    return feld;
}

// A whole number typed into an edit field, when it lies in [min, max].
std::optional<uint16_t> zahl(const QString &text, uint32_t min, uint32_t max)
{
    const QString t = text.trimmed();
    // Refuses signs, inner spaces and letters before the conversion.
    for (QChar c : t) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    bool ok = false;
    // ok stays false for more than five characters, so "000080" is refused although its value
    // would fit. Empty text fails in toUInt. "99999" converts but is then stopped by max.
    const uint32_t wert = t.size() <= 5 ? t.toUInt(&ok) : 0;
    if (!ok || wert < min || wert > max)
        return std::nullopt;
    // The cast is lossless only while callers pass a max of at most 65535.
    return uint16_t(wert);
}

// A text that is not in the list leaves the current choice unchanged; it does not clear it.
void zeigeText(QComboBox *box, const QString &text)
{
    const int index = box->findText(text);
    if (index >= 0)
        box->setCurrentIndex(index);
}

// An index outside the list is ignored, and the current choice stays.
void zeigeIndex(QComboBox *box, int index)
{
    if (index >= 0 && index < box->count())
        box->setCurrentIndex(index);
}

// The text of a list, or `alt` when it has no choice.
QString gewaehlt(const QComboBox *box, const QString &alt)
{
    return box->currentIndex() >= 0 ? box->currentText() : alt;
}

// Replaces the texts for the current language and keeps the choice. On the first call the box is
// empty and the index is -1; setting it again removes the choice that adding the first item makes.
void fuellen(QComboBox *box, std::initializer_list<SprachText> texte)
{
    const int index = box->currentIndex();
    box->clear();
    for (const SprachText &t : texte)
        box->addItem(tSprachObjekt::getsprachtext(t));
    box->setCurrentIndex(index);
}

// The project's terminal type, when there is one.
const tTerminal *plattform()
{
    return Oberflaeche && Oberflaeche->OpenProjekt ? Oberflaeche->OpenProjekt->Plattform : nullptr;
}

} // namespace

TDialogSPSParameter::TDialogSPSParameter(QWidget *parent)
    : QDialog(parent), PortSettingFixiert(new QCheckBox), comboport(nullptr), ComboBaud(nullptr), ComboData(nullptr),
      ComboStopp(nullptr), ComboParity(nullptr), ComboPTO(nullptr), ComboZTO(nullptr), Slavenum(nullptr),
      ComboBIW(nullptr), ComboWID(nullptr), IP_Nummer(nullptr), IP_Port(nullptr), Panel(new QWidget(this)),
      Knoepfe(this)
{
    setObjectName(QStringLiteral("TDialogSPSParameter"));
    Panel->setObjectName(QStringLiteral("Panel"));
    // The check box was created without a parent; from here on Panel owns it.
    PortSettingFixiert->setParent(Panel);
    PortSettingFixiert->setObjectName(QStringLiteral("PortSettingFixiert"));
    PortSettingFixiert->setGeometry(Links, 10, FeldX + FeldBreite - Links, Hoehe);

    comboport = auswahl(Panel, "comboport");
    ComboBaud = auswahl(Panel, "ComboBaud", {"115200", "57600", "38400", "19200", "9600", "4800", "2400", "1200"});
    ComboData = auswahl(Panel, "ComboData", {"7", "8"});
    ComboStopp = auswahl(Panel, "ComboStopp", {"1", "2"});
    ComboParity = auswahl(Panel, "ComboParity");
    ComboPTO = auswahl(Panel, "ComboPTO", {"100", "200", "300", "400", "500", "750", "1000", "1250", "1500", "2000",
                                           "2500", "5000", "10000", "20000", "30000", "60000"});
    ComboZTO = auswahl(Panel, "ComboZTO", {"2", "3", "4", "5", "7", "10", "15", "20", "25", "50", "75", "100", "150", "200"});
    Slavenum = eingabe(Panel, "Slavenum", true);
    ComboBIW = auswahl(Panel, "ComboBIW");
    ComboWID = auswahl(Panel, "ComboWID");
    IP_Nummer = eingabe(Panel, "IP_Nummer", false);
    IP_Port = eingabe(Panel, "IP_Port", true);
    // The order must be that of Bit, since anordnen and texteSetzen address the controls by index.
    m_elemente = {comboport, ComboBaud, ComboData, ComboStopp, ComboParity, ComboPTO,
                  ComboZTO,  Slavenum,  ComboBIW,  ComboWID,   IP_Nummer,   IP_Port};
    for (size_t bit = 0; bit < m_elemente.size(); ++bit) {
        m_beschriftungen[bit] = new QLabel(Panel);
        m_beschriftungen[bit]->setObjectName(m_elemente[bit]->objectName() + QStringLiteral("Label"));
        // Control and label stay hidden until anordnen finds their bit set.
        m_elemente[bit]->hide();
        m_beschriftungen[bit]->hide();
    }

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(Knoepfe.leiste());
    layout->addWidget(Panel);
    // Ties the window to its size hint, so it follows the panel height that anordnen sets and
    // cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    Panel->setFixedWidth(FeldX + FeldBreite + Links);

    // clicked is not sent for setChecked, so anordnen can set the box without coming back here.
    // The flag is stored at the click, unlike the other values, which wait for OK.
    connect(PortSettingFixiert, &QCheckBox::clicked, this, [this](bool an) {
        SettingsFixiert = an;
        PortSettingFixiert->setEnabled(true);
        PortSettingFixiert->setChecked(SettingsFixiert);
    });
    // The button does not close the dialog itself; uebernehmen calls accept() once the input has
    // passed.
    connect(Knoepfe.OKButton, &QPushButton::clicked, this, &TDialogSPSParameter::uebernehmen);
    anordnen();
}

void TDialogSPSParameter::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, for example when a minimised window is
    // restored. Running aktivieren then would overwrite what the user has already typed.
    if (!event->spontaneous())
        aktivieren();
}

// The order matters: the lists have to be filled before anordnen selects the stored values in
// them.
void TDialogSPSParameter::aktivieren()
{
    texteSetzen();
    comboport->clear();
    // Without an open project or terminal type the port list stays empty.
    if (const tTerminal *terminal = plattform()) {
        for (const QString &port : {QStringLiteral("COM1"), QStringLiteral("COM2")}) {
            if (terminal->hatPort(port))
                comboport->addItem(port);
        }
    }
    // Adding the first item selects it, so the choice is cleared again. If ComPort is "COM2" and
    // the terminal has only COM1, the box shows nothing and OK keeps "COM2".
    comboport->setCurrentIndex(-1);
    anordnen();
}

void TDialogSPSParameter::texteSetzen()
{
    using namespace SprachTexte;
    setToolTip(tSprachObjekt::getsprachtext(DialogTreiber::Hint));
    setWindowTitle(tSprachObjekt::getsprachtext(DialogTreiber::Caption));
    PortSettingFixiert->setText(tSprachObjekt::getsprachtext(DialogTreiber::CChangeable));
    for (size_t bit = 0; bit < m_elemente.size(); ++bit) {
        m_beschriftungen[bit]->setText(tSprachObjekt::getsprachtext(Steuertexte[bit].beschriftung));
        m_elemente[bit]->setToolTip(tSprachObjekt::getsprachtext(Steuertexte[bit].hinweis));
    }
    // These lists are chosen by index, so the order of the texts fixes the meaning of the stored
    // values: Paritaet is the position in the first list, and the first entry of the other two
    // stands for true.
    fuellen(ComboParity, {DialogTreiber::CParity1, DialogTreiber::CParity2, DialogTreiber::CParity3});
    fuellen(ComboBIW, {DialogTreiber::CBIW1, DialogTreiber::CBIW2});
    fuellen(ComboWID, {DialogTreiber::CWID1, DialogTreiber::CWID2});
    Knoepfe.texteSetzen();
}

// Stacks the visible rows without gaps for hidden ones, fills them and fits the window to the
// result. Can be repeated, as it rebuilds everything from VisibleStates and the value members.
void TDialogSPSParameter::anordnen()
{
    PortSettingFixiert->setEnabled(true);
    PortSettingFixiert->setChecked(SettingsFixiert);
    // The first row starts at 10 + 24 + 20 = 54. With VisibleStates 129, bits 0 and 7, the port is
    // placed at 54 and the station number at 94, and the panel becomes 134 high.
    int y = PortSettingFixiert->y() + PortSettingFixiert->height() + 20;
    for (int bit = 0; bit < int(m_elemente.size()); ++bit) {
        QWidget *element = m_elemente[size_t(bit)];
        QLabel *beschriftung = m_beschriftungen[size_t(bit)];
        const bool sichtbar = VisibleStates & (1u << bit);
        element->setVisible(sichtbar);
        // The enabled state also marks a setting as in use: pruefen and uebernehmen ask for it and
        // skip the others.
        element->setEnabled(sichtbar);
        beschriftung->setVisible(sichtbar);
        if (!sichtbar)
            continue;
        element->setGeometry(FeldX, y, FeldBreite, Hoehe);
        beschriftung->setGeometry(Links, y, FeldX - Links - 10, Hoehe);
        wertZeigen(bit);
        y += Abstand;
    }
    Panel->setFixedHeight(y);
    // Has to come before the centring below, which needs the new height.
    adjustSize();
    // Centres the dialog vertically on the main window and keeps its horizontal position; without
    // a parent it is not moved.
    if (const QWidget *haupt = parentWidget() ? parentWidget()->window() : nullptr)
        move(x(), haupt->y() + (haupt->height() - height()) / 2);
    Panel->show();
}

// The counterpart of uebernehmen: both have to translate a value in the same way, by text or by
// index.
void TDialogSPSParameter::wertZeigen(int bit)
{
    switch (bit) {
    case BitPort: zeigeText(comboport, ComPort); break;
    case BitBaud: zeigeText(ComboBaud, Baudrate); break;
    case BitData: zeigeText(ComboData, Datenbits); break;
    case BitStopp: zeigeText(ComboStopp, Stoppbits); break;
    case BitParity: zeigeIndex(ComboParity, Paritaet); break;
    case BitPTO: zeigeText(ComboPTO, QString::number(ProtokollTimeout)); break;
    case BitZTO: zeigeText(ComboZTO, QString::number(ZeichenTimeout)); break;
    case BitSlave: Slavenum->setText(QString::number(Stationsnummer)); break;
    // Entry 0 stands for true and entry 1 for false, here and for ChangeWords; uebernehmen reads
    // them back with == 0.
    case BitBIW: zeigeIndex(ComboBIW, ChangeBytes ? 0 : 1); break;
    case BitWID: zeigeIndex(ComboWID, ChangeWords ? 0 : 1); break;
    case BitIPAdr: IP_Nummer->setText(IPAdresse); break;
    case BitIPPort: IP_Port->setText(IPPort); break;
    }
}

// Stops at the first bad field, reports it and puts the cursor there. Station number 0 is allowed,
// port 0 is not; hidden fields are skipped, whatever they contain.
bool TDialogSPSParameter::pruefen()
{
    struct Pruefung {
        QLineEdit *feld;
        uint32_t min, max;
        const SprachText &meldung;
    };
    const Pruefung pruefungen[] = {
        {Slavenum, 0, 65535, SprachTexte::DialogTreiber::ESlave},
        {IP_Port, 1, 65535, SprachTexte::DialogTreiber::EIPPort},
    };
    for (const Pruefung &p : pruefungen) {
        if (p.feld->isEnabled() && !zahl(p.feld->text(), p.min, p.max)) {
            show_msginfo(MsgWarnung, KnoepfeWeiter, tSprachObjekt::getsprachtext(p.meldung));
            p.feld->setFocus();
            return false;
        }
    }
    return true;
}

void TDialogSPSParameter::uebernehmen()
{
    // Checked before the first assignment, so refused input changes none of the values.
    if (!pruefen())
        return;
    if (comboport->isEnabled())
        ComPort = gewaehlt(comboport, ComPort);
    if (ComboBaud->isEnabled())
        Baudrate = gewaehlt(ComboBaud, Baudrate);
    if (ComboData->isEnabled())
        Datenbits = gewaehlt(ComboData, Datenbits);
    if (ComboStopp->isEnabled())
        Stoppbits = gewaehlt(ComboStopp, Stoppbits);
    // Without a choice the index is -1, which the cast would turn into 65535; the old value is
    // kept instead.
    if (ComboParity->isEnabled() && ComboParity->currentIndex() >= 0)
        Paritaet = uint16_t(ComboParity->currentIndex());
    // With no number chosen, the text does not convert and value_or keeps the old timeout.
    if (ComboPTO->isEnabled())
        ProtokollTimeout = zahl(ComboPTO->currentText(), 0, 65535).value_or(ProtokollTimeout);
    if (ComboZTO->isEnabled())
        ZeichenTimeout = zahl(ComboZTO->currentText(), 0, 65535).value_or(ZeichenTimeout);
    // Dereferenced without a test because pruefen has accepted the same text with the same limits.
    // Changing the limits in one place only could leave the optional empty here, which is
    // undefined behaviour; the same holds for IP_Port below.
    if (Slavenum->isEnabled())
        Stationsnummer = *zahl(Slavenum->text(), 0, 65535);
    if (ComboBIW->isEnabled() && ComboBIW->currentIndex() >= 0)
        ChangeBytes = ComboBIW->currentIndex() == 0;
    if (ComboWID->isEnabled() && ComboWID->currentIndex() >= 0)
        ChangeWords = ComboWID->currentIndex() == 0;
    if (IP_Nummer->isEnabled())
        IPAdresse = IP_Nummer->text();
    // Going through the number drops leading zeros: "00502" is stored as "502".
    if (IP_Port->isEnabled())
        IPPort = QString::number(*zahl(IP_Port->text(), 1, 65535));
    accept();
}
