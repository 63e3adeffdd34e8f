/*
 * Lets the user pick one of the workspace's couplings and edit its connection values, working on
 * copies until OK. The first show reads the values from AktSteuerung and selects its row. Each row
 * change then runs zeigen, which updates the selection, the visibility bits, the preview and the
 * information text, while the connection values stay as edited, apart from the byte order. The
 * parameter button hands the copies to TDialogSPSParameter and takes them back on acceptance. OK
 * writes them into the selected coupling and makes it AktSteuerung.
 */
#include "TDialogSteuerung.h"

#include "TDialogSPSParameter.h"
#include "tOberflaeche.h"
#include "tSprachObjekt.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

tSteuerung *AktSteuerung = nullptr;

namespace {

// The workspace's couplings, none without a workspace.
const std::vector<std::unique_ptr<tSteuerung>> &steuerungen()
{
    // The empty static list lets the function return a reference in both cases; a temporary vector
    // would leave the caller with a dangling one.
    static const std::vector<std::unique_ptr<tSteuerung>> keine;
    return Oberflaeche ? Oberflaeche->Steuerungen : keine;
}

} // namespace

// The frames take the list, the picture label and the text field as arguments, so those members
// must stay declared before the group boxes in the class.
TDialogSteuerung::TDialogSteuerung(QWidget *parent)
    : QDialog(parent), ListBox1(new QListWidget(this)), Image2(new QLabel(this)), Memo1(new QPlainTextEdit(this)),
      BitBtn1(new QPushButton(this)), GroupConnect(rahmen(this, "GroupConnect", ListBox1)),
      GroupVorschau(rahmen(this, "GroupVorschau", Image2)), GroupInfo(rahmen(this, "GroupInfo", Memo1)),
      Knoepfe(this)
{
    setObjectName(QStringLiteral("TDialogSteuerung"));
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setMinimumSize(200, 150);
    Image2->setAlignment(Qt::AlignCenter);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // Push buttons in a QDialog are auto-default; without this, Enter could open the parameter
    // dialog.
    BitBtn1->setAutoDefault(false);

    QHBoxLayout *knoepfe = Knoepfe.leiste();
    knoepfe->addWidget(BitBtn1);
    auto *mitte = new QHBoxLayout;
    mitte->addWidget(GroupConnect);
    mitte->addWidget(GroupVorschau, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(knoepfe);
    layout->addLayout(mitte);
    layout->addWidget(GroupInfo);

    // Rows follow the order of the coupling list, because zeigen uses the row number as index into
    // it.
    for (const auto &steuerung : steuerungen())
        ListBox1->addItem(steuerung->SteuerungName);
    ganzeEintraege(ListBox1);
    connect(ListBox1, &QListWidget::currentRowChanged, this, &TDialogSteuerung::zeigen);
    connect(BitBtn1, &QPushButton::clicked, this, &TDialogSteuerung::parameter);
    connect(Knoepfe.OKButton, &QPushButton::clicked, this, &TDialogSteuerung::uebernehmen);
}

void TDialogSteuerung::showEvent(QShowEvent *event)
{
    // Spontaneous show events come from the window system, for instance when a minimised window is
    // restored; they must not reset the selection.
    QDialog::showEvent(event);
    if (!event->spontaneous())
        aktivieren();
}

void TDialogSteuerung::aktivieren()
{
    using namespace SprachTexte;
    setToolTip(tSprachObjekt::getsprachtext(DialogSteuerung::Hint));
    setWindowTitle(tSprachObjekt::getsprachtext(DialogSteuerung::Caption));
    GroupConnect->setTitle(tSprachObjekt::getsprachtext(DialogSteuerung::CConnect));
    GroupVorschau->setTitle(tSprachObjekt::getsprachtext(DialogSteuerung::CVorschau));
    GroupInfo->setTitle(tSprachObjekt::getsprachtext(DialogSteuerung::CInfo));
    Knoepfe.texteSetzen();
    BitBtn1->setText(tSprachObjekt::getsprachtext(Buttons::CSettingButton));
    BitBtn1->setToolTip(tSprachObjekt::getsprachtext(Buttons::HSettingButton));

    // Values are read on the first show only, so a later show of the same dialog object keeps what
    // was edited.
    if (!m_gelesen) {
        // Without a current coupling a default-constructed one supplies the values. The
        // conditional yields a temporary, which the const reference keeps alive to the end of the
        // block.
        const tSteuerung &akt = AktSteuerung ? *AktSteuerung : tSteuerung();
        werteLesen(akt);
        m_aktKennung = akt.SPSKennung;
        m_aktChangeByteInWord = akt.ChangeByteInWord;
        m_gelesen = true;
    }
    const int zeile = startzeile(steuerungen(), AktSteuerung, [](const tSteuerung &eintrag, const tSteuerung &akt) {
        return eintrag.SPSKennung == akt.SPSKennung;
    });
    ListBox1->setCurrentRow(zeile);
    // setCurrentRow emits nothing when the row is already current, so zeigen is called directly as
    // well; a second run with the same row sets the same state. Both must follow the reading
    // above, since zeigen compares with m_aktKennung.
    zeigen(zeile);
    BitBtn1->setEnabled(true);
}

// Leaves out lSPSKennung and lVisibleStates, which depend on the selected row and are set by
// zeigen.
void TDialogSteuerung::werteLesen(const tSteuerung &s)
{
    lComPort = s.ComPort;
    lBaudrate = s.Baud;
    lDatenbits = s.Datenbits;
    lStoppbits = s.Stoppbits;
    lParity = s.Parity;
    lProtokolltimeout = s.Protokolltimeout;
    lZeichentimeout = s.Zeichentimeout;
    lStationsnummer = s.Stationsnummer;
    lChangeByteInWord = s.ChangeByteInWord;
    lChangeWordInLong = s.ChangeWordInLong;
    lIPAdresse = s.IPAdresse;
    lIPPort = s.IPPort;
}

// Writes all twelve values, including those the driver does not show. A value added here needs its
// counterpart in werteLesen and in both halves of parameter.
void TDialogSteuerung::werteSchreiben(tSteuerung &s) const
{
    s.ComPort = lComPort;
    s.Baud = lBaudrate;
    s.Datenbits = lDatenbits;
    s.Stoppbits = lStoppbits;
    s.Parity = lParity;
    s.Protokolltimeout = lProtokolltimeout;
    s.Zeichentimeout = lZeichentimeout;
    s.Stationsnummer = lStationsnummer;
    s.ChangeByteInWord = lChangeByteInWord;
    s.ChangeWordInLong = lChangeWordInLong;
    s.IPAdresse = lIPAdresse;
    s.IPPort = lIPPort;
}

void TDialogSteuerung::zeigen(int zeile)
{
    const auto &liste = steuerungen();
    // Row -1, Qt's value for no current item, ends as nullptr and disables OK.
    m_auswahl = zeile >= 0 && size_t(zeile) < liste.size() ? liste[size_t(zeile)].get() : nullptr;
    Knoepfe.OKButton->setEnabled(m_auswahl != nullptr);
    if (!m_auswahl) {
        lSPSKennung.clear();
        lVisibleStates = 0;
        Image2->clear();
        Memo1->clear();
        return;
    }
    lSPSKennung = m_auswahl->SPSKennung;
    lVisibleStates = m_auswahl->VisibleStates();
    // Another coupling starts with the byte order of its peers; the
    // project's own keeps its setting.
    if (!m_byteFolgeGesetzt)
        lChangeByteInWord = lSPSKennung == m_aktKennung ? m_aktChangeByteInWord : m_auswahl->StandardByteInWord;
    vorschauZeigen(Image2, tOberflaeche::kopplungenOrdner(), m_auswahl->Bitmap);
    infoZeigen(Memo1, m_auswahl->info1, m_auswahl->info2, m_auswahl->info3, m_auswahl->info4, m_auswahl->info5);
}

void TDialogSteuerung::parameter()
{
    TDialogSPSParameter dialog(this);
    dialog.SettingsFixiert = Portsettingsfixed;
    dialog.ComPort = lComPort;
    dialog.Baudrate = lBaudrate;
    dialog.Datenbits = lDatenbits;
    dialog.Stoppbits = lStoppbits;
    dialog.Paritaet = lParity;
    dialog.ProtokollTimeout = lProtokolltimeout;
    dialog.ZeichenTimeout = lZeichentimeout;
    dialog.Stationsnummer = lStationsnummer;
    dialog.ChangeBytes = lChangeByteInWord;
    dialog.ChangeWords = lChangeWordInLong;
    dialog.IPAdresse = lIPAdresse;
    dialog.IPPort = lIPPort;
    dialog.VisibleStates = lVisibleStates;
    if (dialog.exec() != QDialog::Accepted)
        return;
    Portsettingsfixed = dialog.SettingsFixiert;
    lComPort = dialog.ComPort;
    lBaudrate = dialog.Baudrate;
    lDatenbits = dialog.Datenbits;
    lStoppbits = dialog.Stoppbits;
    lParity = dialog.Paritaet;
    lProtokolltimeout = dialog.ProtokollTimeout;
    lZeichentimeout = dialog.ZeichenTimeout;
    lStationsnummer = dialog.Stationsnummer;
    // Must precede the assignment below, because it compares the old byte order with the returned
    // one. From false to true sets the flag; confirming an unchanged value does not. Once set it
    // stays set, and zeigen no longer replaces the byte order.
    m_byteFolgeGesetzt = m_byteFolgeGesetzt || lChangeByteInWord != dialog.ChangeBytes;
    lChangeByteInWord = dialog.ChangeBytes;
    lChangeWordInLong = dialog.ChangeWords;
    lIPAdresse = dialog.IPAdresse;
    lIPPort = dialog.IPPort;
}

void TDialogSteuerung::uebernehmen()
{
    if (!m_auswahl)
        return;
    werteSchreiben(*m_auswahl);
    // A non-owning pointer: the coupling belongs to the workspace's list and must outlive its use
    // here.
    AktSteuerung = m_auswahl;
    accept();
}
