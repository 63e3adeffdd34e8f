/*
 * Lists the languages of the program folder and switches the runtime to the chosen one. Each show
 * rebuilds the list and selects the language in use, so files added or removed since the last show
 * are taken into account. On OK the new name goes into the global Settings, then into the settings
 * file, and only then to the text object, so a failed save leaves the texts as they were.
 */
#include "TDia_Sprache.h"

#include "Paths.h"
#include "TMessagedialog.h"
#include "TNewImageButton.h"
#include "TSettings.h"
#include "tSprache.h"
#include "udeclare.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStyledItemDelegate>

#include <algorithm>

namespace qvx::rt {

namespace {

constexpr int Eintragshoehe = 52;
// The language of the texts built into the program.
const QString Eingebaut = QStringLiteral("Deutsch");
const QSize Flaggengroesse(72, 48);

// An empty icon is returned when there is no picture or it cannot be loaded; the language is then
// listed by name alone.
QIcon flagge(const QString &sprache)
{
    const QString datei = sprache + QStringLiteral(".bmp");
    if (!Paths::isPlainFileName(datei) || !Paths::existsNoCase(Paths::programDir(), datei))
        return QIcon();
    const QImage bild(Paths::findNoCase(Paths::programDir(), datei));
    return bild.isNull() ? QIcon() : QIcon(QPixmap::fromImage(bild));
}

} // namespace

// The base class receives the text object as const, so m_texte keeps the writable pointer that
// OK_ButtonClick needs for setSprache.
TDia_Sprache::TDia_Sprache(QWidget *hauptform, tSprache *sprache, tUserList *benutzer)
    : TDialogRahmen(hauptform, sprache, benutzer)
    , ComboBox1(new QComboBox(this))
    , combobox1Label(new QLabel(this))
    , OK_Button(knopf(QStringLiteral("OK_Button")))
    , Cancel_Button(knopf(QStringLiteral("Cancel_Button")))
    , m_texte(sprache)
{
    setObjectName(QStringLiteral("Dia_Sprache"));
    anAnmeldungBinden();
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    combobox1Label->setObjectName(QStringLiteral("combobox1Label"));
    QFont schrift(QStringLiteral("Calibri"));
    schrift.setPixelSize(22);
    ComboBox1->setFont(schrift);
    combobox1Label->setFont(schrift);
    ComboBox1->setIconSize(Flaggengroesse);
    ComboBox1->setMaxVisibleItems(4);
    ComboBox1->setMinimumHeight(Eintragshoehe + 6);
    // This delegate takes the row height from the SizeHintRole that listeFuellen sets, 52 pixels,
    // which leaves room for the 48 pixel flags.
    ComboBox1->setItemDelegate(new QStyledItemDelegate(ComboBox1));

    auto *zeile = new QHBoxLayout;
    zeile->addWidget(combobox1Label);
    zeile->addWidget(ComboBox1, 1);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    knoepfe->addWidget(Cancel_Button);
    knoepfe->addWidget(OK_Button);
    inhalt()->addLayout(zeile);
    inhalt()->addStretch(1);
    inhalt()->addLayout(knoepfe);
    setFixedSize(460, 220);

    OK_Button->OnClick = [this](TNewImageButton *) { OK_ButtonClick(); };
    Cancel_Button->OnClick = [this](TNewImageButton *) { reject(); };
}

QStringList TDia_Sprache::sprachen()
{
    QStringList namen;
    const QFileInfoList dateien = QDir(Paths::programDir()).entryInfoList(QDir::Files);
    for (const QFileInfo &datei : dateien) {
        // Only the last suffix counts and is removed: "Deutsch.neu.rlf" is listed as
        // "Deutsch.neu".
        if (datei.suffix().compare(QStringLiteral("rlf"), Qt::CaseInsensitive) == 0)
            namen << datei.completeBaseName();
    }
    std::sort(namen.begin(), namen.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return namen;
}

void TDia_Sprache::FormActivate()
{
    setTitel(GT(LaufzeitTexte::T10900));
    combobox1Label->setText(GT(LaufzeitTexte::T10901));
    OK_Button->setCaption(GT(LaufzeitTexte::T5000));
    Cancel_Button->setCaption(GT(LaufzeitTexte::T5001));
    listeFuellen();
    ComboBox1->setFocus(Qt::OtherFocusReason);
}

void TDia_Sprache::listeFuellen()
{
    ComboBox1->clear();
    for (const QString &name : sprachen()) {
        ComboBox1->addItem(flagge(name), name);
        ComboBox1->setItemData(ComboBox1->count() - 1, QSize(0, Eintragshoehe), Qt::SizeHintRole);
    }
    ComboBox1->setCurrentIndex(inGebrauch());
}

// The entry of the setting's language; when that is not listed, the language
// whose texts are in use: the file the setting found without regard to case,
// or, with no file, the built-in German texts.
int TDia_Sprache::inGebrauch() const
{
    const QString &name = Settings.Landessprache;
    // The exact spelling is tried first because a case-sensitive file system can hold two files
    // whose names differ only in case.
    const int genau = ComboBox1->findText(name, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (genau >= 0)
        return genau;
    const QString datei = tSprache::sprachdatei(name);
    const QString sprache = datei.isEmpty() || !QFileInfo::exists(datei) ? Eingebaut : QFileInfo(datei).completeBaseName();
    // This search ignores case. It gives -1 when the language is not listed; the box then has no
    // selection, and OK closes without a change.
    return ComboBox1->findText(sprache, Qt::MatchFixedString);
}

// Enter in the list moves the focus to Cancel_Button.
bool TDia_Sprache::eventFilter(QObject *objekt, QEvent *event)
{
    // The base class goes first so that Enter also restarts the inactivity time before it is
    // consumed here. The keys of ComboBox1 arrive through the application-wide filter that the
    // base class installs on show.
    const bool erledigt = TDialogRahmen::eventFilter(objekt, event);
    if (objekt == ComboBox1 && event->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent *>(event)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            Cancel_Button->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return erledigt;
}

// Without a chosen entry the language stays; a settings file that cannot be
// written is reported and nothing changes.
void TDia_Sprache::OK_ButtonClick()
{
    // If the log-on has changed since the dialog was shown, nothing is stored.
    if (!anmeldungGilt())
        return reject();
    if (ComboBox1->currentIndex() < 0) {
        done(mrOk);
        return;
    }
    const QString neu = ComboBox1->currentText();
    const QString alt = Settings.Landessprache;
    // The save writes the Settings object it is given, so the new language has to be in it
    // beforehand. On failure the old name is put back, so that memory does not differ from what
    // was last saved.
    Settings.Landessprache = neu;
    QString fehler;
    if (!settings_speichern(Settings, &fehler)) {
        Settings.Landessprache = alt;
        TMessagedialog::zeigen(0, GT(LaufzeitTexte::T20005), prozent_text_einsetzen(GT(LaufzeitTexte::T20711), fehler));
        return;
    }
    if (m_texte)
        m_texte->setSprache(neu);
    done(mrOk);
}

} // namespace qvx::rt
