/*
 * Shows an error or a question modally and returns the button pressed as a result code. zeigen is
 * the entry: it takes the registered box, or a temporary one if there is none, and hands over to
 * fragen, which fills the box, binds it to a user list, runs it and releases the binding. Since
 * one box serves many messages, SetMessage has to set both what a kind shows and what it hides.
 */
#include "TMessagedialog.h"

#include "TNewImageButton.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace qvx::rt {

namespace {

// Not an owner: the first box constructed enters itself here and takes itself out again in its
// destructor.
TMessagedialog *s_instanz = nullptr;

// Draws a 72 x 72 picture: a filled circle of 64 pixels, 4 pixels in from each edge, with the text
// centred on it. The rest stays transparent, so the panel's colour shows through.
QPixmap zeichen(const QColor &kreis, const QColor &schrift, const QString &text)
{
    QPixmap bild(72, 72);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kreis);
    p.drawEllipse(QRectF(4, 4, 64, 64));
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(44);
    f.setBold(true);
    p.setFont(f);
    p.setPen(schrift);
    p.drawText(bild.rect(), Qt::AlignCenter, text);
    return bild;
}

QLabel *bildLabel(QWidget *eltern, const QString &name, const QPixmap &bild)
{
    auto *label = new QLabel(eltern);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignCenter);
    label->setPixmap(bild);
    return label;
}

} // namespace

// Panel2 is the parent of both pictures and has to be declared before them in the class, because
// members are initialised in the order of their declaration.
TMessagedialog::TMessagedialog(QWidget *hauptform, const tSprache *sprache, tUserList *benutzer)
    : TDialogRahmen(hauptform, sprache, benutzer)
    , Textfeld(new QLabel(this))
    , Panel2(new QFrame(this))
    , ImageError(bildLabel(Panel2, QStringLiteral("ImageError"), zeichen(Qt::white, QColor(200, 30, 30), QStringLiteral("!"))))
    , ImageInfo(bildLabel(Panel2, QStringLiteral("ImageInfo"), zeichen(QColor(30, 90, 180), Qt::white, QStringLiteral("?"))))
    , Button1(knopf(QStringLiteral("Button1")))
    , Button2(knopf(QStringLiteral("Button2")))
{
    setObjectName(QStringLiteral("Messagedialog"));
    // A temporary box made by zeigen registers itself as well when there is no other. A message
    // raised while it is open then goes through that same box.
    if (!s_instanz)
        s_instanz = this;
    Textfeld->setObjectName(QStringLiteral("Textfeld"));
    Textfeld->setAlignment(Qt::AlignCenter);
    Textfeld->setWordWrap(true);
    QFont schrift(QStringLiteral("Calibri"));
    schrift.setPixelSize(21);
    Textfeld->setFont(schrift);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedWidth(110);
    auto *bilder = new QVBoxLayout(Panel2);
    bilder->addWidget(ImageError);
    bilder->addWidget(ImageInfo);

    auto *mitte = new QHBoxLayout;
    mitte->addWidget(Panel2);
    mitte->addWidget(Textfeld, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(Button1);
    knoepfe->addWidget(Button2);
    inhalt()->addLayout(mitte, 1);
    inhalt()->addLayout(knoepfe);
    setFixedSize(560, 300);

    // The buttons' handlers keep their crossed names.
    Button1->OnClick = [this](TNewImageButton *) { Button2Click(); };
    Button2->OnClick = [this](TNewImageButton *) { Button1Click(); };
    // Gives the box a defined kind, with one button and one picture visible, before the first
    // caller fills it.
    SetMessage(0, QString(), QString());
}

TMessagedialog::~TMessagedialog()
{
    // A second box that was not registered must not clear the entry of the first.
    if (s_instanz == this)
        s_instanz = nullptr;
}

TMessagedialog *TMessagedialog::instance()
{
    return s_instanz;
}

int TMessagedialog::zeigen(uint8_t iart, const QString &Kopftest, const QString &Messagetext, tUserList *anmeldung)
{
    if (TMessagedialog *box = instance())
        return box->fragen(iart, Kopftest, Messagetext, anmeldung);
    // Lives on the stack for this one message; exec blocks inside fragen, so it is destroyed after
    // the answer is known.
    TMessagedialog box;
    return box.fragen(iart, Kopftest, Messagetext, anmeldung);
}

int TMessagedialog::fragen(uint8_t iart, const QString &Kopftest, const QString &Messagetext, tUserList *anmeldung)
{
    SetMessage(iart, Kopftest, Messagetext);
    anAnmeldungBinden(anmeldung);
    const int ergebnis = exec();
    // Released again because the box is reused: otherwise the next message would still hang on
    // this caller's log-on. The result is kept aside until then.
    anAnmeldungBinden(nullptr);
    return ergebnis;
}

void TMessagedialog::SetMessage(uint8_t iart, const QString &Kopftest, const QString &Messagetext)
{
    m_art = iart;
    setTitel(Kopftest);
    Textfeld->setText(Messagetext);
    if (iart == 0) {
        Button1->setCaption(GT(LaufzeitTexte::T5002));
        Button1->show();
        Button2->hide();
        ImageError->show();
        ImageInfo->hide();
        // The selector matches the object name set in the constructor, which keeps the colour on
        // the frame and off the labels inside it. Renaming Panel2 there would lose the background.
        Panel2->setStyleSheet(QStringLiteral("#Panel2 { background: #C81E1E; }"));
    } else if (iart == 1) {
        Button1->setCaption(GT(LaufzeitTexte::T5003));
        Button2->setCaption(GT(LaufzeitTexte::T5004));
        Button1->show();
        Button2->show();
        ImageInfo->show();
        ImageError->hide();
        Panel2->setStyleSheet(QStringLiteral("#Panel2 { background: white; }"));
    }
}

void TMessagedialog::FormActivate()
{
    // Button1 is the one button visible in both kinds. In a question it is "Nein", so the focus
    // does not start on the agreeing answer.
    Button1->setFocus(Qt::OtherFocusReason);
}

void TMessagedialog::hideEvent(QHideEvent *event)
{
    // After closing, art() no longer reports a question. SetMessage sets the kind again before the
    // next show.
    m_art = 0;
    TDialogRahmen::hideEvent(event);
}

// "Ja".
void TMessagedialog::Button1Click()
{
    done(mrYes);
}

// "Weiter" in an error box, "Nein" in a question.
void TMessagedialog::Button2Click()
{
    // m_art is read before done hides the box, because hideEvent sets it back to 0 and a "Nein"
    // would otherwise come back as mrOk.
    done(m_art == 1 ? mrNo : mrOk);
}

} // namespace qvx::rt
