/*
 * Runs text lines such as "send(c:\img,*.*);": a table maps the lower-cased command word to a
 * method that makes requests through DownloadProtocol or works on the editor's own folders.
 * Results are byte codes with 0 for success, and text for the caller goes into antwort. Jobs pass
 * through befehlsliste, which turns them into lines, records them and lets getbefehl open the
 * port, work through liste and close the port; serialDownload brings a port of its own instead.
 * The protocol's local folder is shared state: cd, send and receive move it, and later relative
 * paths start from it.
 */
#include "DownloadScript.h"

#include "DosMask.h"
#include "DownloadProgress.h"
#include "DownloadProtocol.h"
#include "IoResult.h"
#include "LittleEndian.h"
#include "Paths.h"
#include "TComm.h"
#include "tSprachObjekt.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QSaveFile>
#include <QTime>

#include <functional>

namespace {
// splitbefehl fetches arguments only for words in these two lists, so a new command with arguments
// must be entered here as well as in the table of get_bef_line.
const QStringList oneArgument = {"setlw", "setdir", "makedir", "deldir", "delfile", "cd", "md", "firstdir", "mode", "format"};
const QStringList twoArguments = {"send", "receive"};
const QStringList labelCleared = {"setlw", "setdir", "makedir", "deldir", "delfile", "cd", "md", "firstdir", "nextdir", "speed"};
const QStringList terminalFolders = {"c_terminal", "d_terminal", "e_terminal", "f_terminal"};
// Longest remainder getwort keeps after a cut; characters beyond it are dropped.
constexpr int MaxRest = 255;

bool isSeparator(QChar ch)
{
    return ch == u'\\' || ch == u'/';
}

// The counterpart of splitbefehl: "send" with "c:\img" and "*.*" becomes "send(c:\img,*.*);".
QString scriptLine(const QString &word, const QStringList &arguments)
{
    return word + QLatin1Char('(') + arguments.join(QLatin1Char(',')) + QStringLiteral(");");
}
} // namespace

DownloadScript::DownloadScript(DownloadProtocol &protocol)
    : m_protocol(protocol)
{
}

// Defined here because the header only forward-declares TComm, and deleting through the unique_ptr
// needs the complete type.
DownloadScript::~DownloadScript() = default;

TComm *DownloadScript::comm1() const
{
    return m_protocol.port();
}

// Cuts at the first of the four delimiters and drops that character. "send(c:\a,*.*);" gives
// "send", then "c:\a", then "*.*", and leaves ";". There is no quoting, and a line without a
// delimiter is taken whole.
QString DownloadScript::getwort(QString &line)
{
    for (int i = 0; i < line.size(); ++i) {
        const QChar ch = line[i];
        if (ch == u'(' || ch == u')' || ch == u',' || ch == u';') {
            const QString word = line.left(i);
            line = line.mid(i + 1).left(MaxRest);
            return word;
        }
    }
    const QString word = line;
    line.clear();
    return word;
}

// Outputs the command does not use come back empty. Only the command word is trimmed; spaces
// around an argument stay part of it.
void DownloadScript::splitbefehl(const QString &befehl, QString &bef, QString &ordname, QString &qpfad, QString &qdatei)
{
    QString rest = befehl.trimmed();
    bef = getwort(rest).trimmed().toLower();
    ordname.clear();
    qpfad.clear();
    qdatei.clear();
    if (oneArgument.contains(bef)) {
        ordname = getwort(rest);
    } else if (twoArguments.contains(bef)) {
        qpfad = getwort(rest);
        qdatei = getwort(rest);
    }
    showCommand(bef, ordname);
}

// Updates the label before the command runs. Words in neither group, such as "send" or "quit",
// leave the label as it is.
void DownloadScript::showCommand(const QString &bef, const QString &ordname)
{
    DownloadProgress *progress = m_protocol.progress();
    if (progress == nullptr)
        return;
    if (labelCleared.contains(bef))
        progress->setprogresstext(false, QString());
    else if (bef == QLatin1String("mode") || bef == QLatin1String("format"))
        progress->setprogresstext(false, bef + QStringLiteral("\" ") + ordname + QStringLiteral(" \""));
}

// The abort flag is tested first, so an aborted line changes neither antwort nor the label. NotRun
// has the same value as DownloadProtocol::NoAnswer, so the code alone does not tell a skipped line
// from a silent terminal.
uint8_t DownloadScript::get_bef_line(const QString &st)
{
    if (m_protocol.aborted())
        return NotRun;
    QString bef, ordname, qpfad, qdatei;
    splitbefehl(st, bef, ordname, qpfad, qdatei);
    antwort.clear();
    // The lambdas refer to the local argument strings, so the table is built on each call and must
    // not outlive it.
    const QHash<QString, std::function<uint8_t()>> commands = {
        {"kennung", [&] { return befehl_kennung(); }},
        {"version", [&] { return befehl_version(); }},
        {"getlw", [&] { return befehl_getlw(); }},
        {"setlw", [&] { return befehl_setlw(ordname); }},
        {"getdir", [&] { return befehl_getdir(); }},
        {"setdir", [&] { return befehl_setdir(ordname); }},
        {"makedir", [&] { return befehl_makedir(ordname); }},
        {"deldir", [&] { return befehl_deldir(ordname); }},
        {"firstdir", [&] { return befehl_firstdir(ordname); }},
        {"nextdir", [&] { return befehl_nextdir(); }},
        {"delfile", [&] { return befehl_delfile(ordname); }},
        {"send", [&] { return befehl_sende_files(qpfad, qdatei); }},
        {"receive", [&] { return befehl_receive(qpfad, qdatei); }},
        {"speed", [&] { return befehl_speed(); }},
        {"quit", [&] { return befehl_quit(); }},
        {"mode", [&] { return befehl_mode(ordname); }},
        {"format", [&] { return befehl_format(ordname); }},
        {"disksize", [&] { return befehl_disksize(); }},
        {"cd", [&] { return befehl_cd(ordname); }},
        {"md", [&] { return befehl_md(ordname); }},
    };
    const auto command = commands.constFind(bef);
    return command == commands.constEnd() ? NotRun : (*command)();
}

// "c:" becomes "c:\", "c:\" stays, and "c:\tmp\" becomes "c:\tmp". The root keeps its backslash
// because a bare "c:" means the drive's current folder in DOS paths.
QString DownloadScript::normalisePath(const QString &path)
{
    if (path.size() <= 3 && path.size() >= 2 && path[1] == u':')
        return isSeparator(path.back()) ? path : path + QLatin1Char('\\');
    if (path.size() > 3 && isSeparator(path.back()))
        return path.chopped(1);
    return path;
}

// With "/work" as local folder, "img\a" gives "/work/img/a". An absolute path ignores the local
// folder, and cleanPath resolves "." and "..".
QString DownloadScript::localPath(const QString &path) const
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return QDir::cleanPath(QDir(m_protocol.localDir()).filePath(p));
}

uint8_t DownloadScript::befehl_kennung()
{
    const uint8_t result = m_protocol.bef_kennung();
    if (result == 0)
        antwort = m_protocol.answerText(2);
    return result;
}

// The three numbers are joined without separators or a closing ";": 3, 1 and 7 give "317".
uint8_t DownloadScript::befehl_version()
{
    const uint8_t result = m_protocol.bef_version();
    if (result == 0) {
        const uint8_t *a = m_protocol.answer();
        antwort = QString::number(a[2]) + QString::number(a[3]) + QString::number(a[4]);
    }
    return result;
}

uint8_t DownloadScript::befehl_getlw()
{
    const uint8_t result = m_protocol.bef_getlw();
    if (result == 0)
        antwort = m_protocol.answerText(2) + QLatin1Char(';');
    return result;
}

// Only the first character counts, so "c:\" selects "c"; an empty argument is passed on as a null
// character.
uint8_t DownloadScript::befehl_setlw(const QString &ordname)
{
    return m_protocol.bef_setlw(ordname.isEmpty() ? QChar() : ordname[0]);
}

uint8_t DownloadScript::befehl_getdir()
{
    const uint8_t result = m_protocol.bef_getdir();
    if (result == 0)
        antwort = m_protocol.answerText(2) + QLatin1Char(';');
    return result;
}

uint8_t DownloadScript::befehl_setdir(const QString &ordname)
{
    return m_protocol.bef_setdir(normalisePath(ordname));
}

// The folders of the terminal's drives are there already: nothing is sent,
// and the job that would fill the folder is dropped.
uint8_t DownloadScript::befehl_makedir(const QString &ordname)
{
    if (terminalFolders.contains(ordname.trimmed().toLower())) {
        // getbefehl has already taken the running line off liste, so the first entry is the line
        // that follows it.
        if (!liste.isEmpty())
            liste.removeFirst();
        return 0;
    }
    return m_protocol.bef_makedir(ordname);
}

uint8_t DownloadScript::befehl_deldir(const QString &ordname)
{
    return m_protocol.bef_deldir(ordname);
}

// A found entry answers with attr, time, size and name, each followed by ";".
uint8_t DownloadScript::withEntry(uint8_t result)
{
    // The name is inserted last, because a "%1" inside it would be taken for a place marker by a
    // later arg call.
    if (result == 0)
        antwort = QStringLiteral("%1;%2;%3;%4;").arg(temp_sr.attr).arg(temp_sr.time).arg(temp_sr.size).arg(temp_sr.name);
    return result;
}

uint8_t DownloadScript::getsearchrecs(const QString &ordname, srrec &sr)
{
    return m_protocol.bef_firstdir(ordname, sr);
}

// firstdir, nextdir and delfile share temp_sr, so each successful search replaces the entry of the
// one before.
uint8_t DownloadScript::befehl_firstdir(const QString &ordname)
{
    return withEntry(getsearchrecs(ordname, temp_sr));
}

uint8_t DownloadScript::befehl_nextdir()
{
    return withEntry(m_protocol.bef_nextdir(temp_sr));
}

// The search supplies the record that bef_erase needs. Only the first match is handed over, even
// if the argument is a mask.
uint8_t DownloadScript::befehl_delfile(const QString &ordname)
{
    const uint8_t result = getsearchrecs(ordname, temp_sr);
    return result != 0 ? result : m_protocol.bef_erase(temp_sr);
}

// Every plain file of the folder that matches the mask, by its name; a name
// that does not fit the protocol's name field stops the transfer before
// anything is sent, so no file lands on the terminal under a wrong name.
uint8_t DownloadScript::befehl_sende_files(const QString &folder, const QString &mask)
{
    // The local folder stays changed after the transfer, also when a later step fails.
    const uint8_t result = befehl_cd(folder);
    if (result != 0)
        return result;
    const QString here = m_protocol.localDir();
    QFileInfoList files;
    for (const QFileInfo &file : QDir(here).entryInfoList(QDir::Files, QDir::Name)) {
        if (DosMask::matches(file.fileName(), mask))
            files << file;
    }
    if (files.isEmpty())
        return IoResult::NoMoreFiles;
    bool namesFit = true;
    // The loop runs to the end after a misfit, so all unsuitable names are reported in one go.
    for (const QFileInfo &file : files) {
        if (!srrec::fitsNameField(file.fileName())) {
            namesFit = false;
            if (m_protocol.progress() != nullptr)
                m_protocol.progress()->nameTooLong(file.fileName());
        }
    }
    if (!namesFit)
        return NotRun;
    for (const QFileInfo &file : files) {
        // bef_send gets only a record, not a path, so the folder the files were listed in is set
        // again before each one.
        m_protocol.setLocalDir(here);
        const uint8_t sent = befehl_send(file);
        if (sent != 0)
            return sent;
    }
    return 0;
}

// Repeats the file for as long as the progress object agrees. Without one, the first failure ends
// it. A failure is returned as 1, not as the protocol's own code.
uint8_t DownloadScript::befehl_send(const QFileInfo &file)
{
    const srrec sr = srrec::convertsr(file);
    for (;;) {
        const uint8_t result = m_protocol.bef_send(sr);
        // An empty file counts as sent whatever bef_send returns, so it never leads to the repeat
        // question. The answer's bytes 2 and 3 form a number, low byte first: 10 and 1 give 266.
        if (result == 0 || sr.size == 0) {
            antwort = QString::number(LittleEndian::get16(m_protocol.answer() + 2)) + QLatin1Char(';');
            return 0;
        }
        DownloadProgress *progress = m_protocol.progress();
        if (progress == nullptr || !progress->repeatFailedFile(file.fileName()))
            return 1;
    }
}

// Folders and volume labels among the matches are passed over; an empty
// file is created empty (the fetch command takes only files with bytes).
uint8_t DownloadScript::befehl_receive(const QString &folder, const QString &mask)
{
    // "c:\" is shortened to "c:" here, and normalisePath inside befehl_cd restores the backslash.
    QString target = folder;
    if (!target.isEmpty() && isSeparator(target.back()))
        target.chop(1);
    uint8_t result = befehl_cd(target);
    if (result != 0)
        return result;
    // A record of its own keeps this search from overwriting temp_sr.
    srrec sr;
    result = m_protocol.bef_firstdir(mask, sr);
    while (result == 0) {
        if (sr.isFile() && sr.size > 0) {
            result = m_protocol.bef_receive(sr);
        } else if (sr.isFile()) {
            QSaveFile empty(QDir(m_protocol.localDir()).filePath(sr.name));
            // The name check must come first: && stops there, so a name that contains a path opens
            // no file. A bad name, a failed open and a failed commit all give DiskWrite.
            result = qvx::Paths::isPlainFileName(sr.name) && empty.open(QIODevice::WriteOnly) && empty.commit() ? 0 : IoResult::DiskWrite;
        }
        if (result != 0)
            return result;
        result = m_protocol.bef_nextdir(sr);
    }
    // Running out of entries is the normal end. A mask without a match is therefore a success
    // here, whereas befehl_sende_files reports NoMoreFiles.
    return result == IoResult::NoMoreFiles || result == IoResult::FileNotFound ? 0 : result;
}

uint8_t DownloadScript::befehl_speed()
{
    uint16_t time = 0;
    const uint8_t result = m_protocol.bef_speed(time);
    if (result == 0)
        antwort = QString::number(time) + QLatin1Char(';');
    return result;
}

// The result of bef_quit is not passed on, so once the line runs it counts as successful.
uint8_t DownloadScript::befehl_quit()
{
    m_protocol.bef_quit();
    return 0;
}

uint8_t DownloadScript::befehl_mode(const QString &ordname)
{
    const int nr = ordname.trimmed().toInt();
    const uint8_t result = m_protocol.bef_mode(uint8_t(nr));
    // The request goes out at the old speed, and the editor's port follows only after the terminal
    // accepted. Switching earlier would leave the two sides at different rates. Text that is not a
    // number gives 0, for which speedOf has no rate.
    const int speed = DownloadProtocol::speedOf(nr);
    if (result == 0 && speed > 0 && m_protocol.port() != nullptr)
        m_protocol.port()->setBaud(speed);
    return result;
}

uint8_t DownloadScript::befehl_format(const QString &ordname)
{
    // bef_format takes no drive, so the drive must be selected first; a failed selection has to
    // stop here or the format would run with another drive current.
    const uint8_t result = befehl_setlw(ordname);
    return result != 0 ? result : m_protocol.bef_format();
}

uint8_t DownloadScript::befehl_disksize()
{
    int32_t size = 0, free = 0;
    const uint8_t result = m_protocol.bef_disksize(size, free);
    if (result == 0) {
        ssize = size;
        antwort = QStringLiteral("%1;%2;").arg(size).arg(free);
    }
    return result;
}

uint8_t DownloadScript::befehl_cd(const QString &ordname)
{
    const QString path = localPath(normalisePath(ordname));
    // The empty argument needs its own test, since localPath would turn it into the current
    // folder. A failed check leaves the local folder unchanged.
    if (ordname.isEmpty() || !QFileInfo(path).isDir())
        return IoResult::PathNotFound;
    m_protocol.setLocalDir(path);
    return 0;
}

// Creates one level only: a missing parent folder gives PathNotFound, an existing file or folder
// of that name AccessDenied.
uint8_t DownloadScript::befehl_md(const QString &ordname)
{
    const QString path = localPath(ordname);
    if (ordname.isEmpty() || QFileInfo::exists(path))
        return IoResult::AccessDenied;
    return QDir().mkdir(path) ? 0 : IoResult::PathNotFound;
}

uint8_t DownloadScript::getbefehl(QStringList &aliste)
{
    TComm *port = m_protocol.port();
    if (port != nullptr && !port->Active())
        port->Open();
    // The lines move into the member so that befehl_makedir can drop the one that follows; the
    // caller's list is empty from here on.
    liste = aliste;
    aliste.clear();
    DownloadProgress *progress = m_protocol.progress();
    if (progress != nullptr)
        progress->busy(true);
    uint8_t result = 0;
    // A failing line does not stop the list. Results 5 and then 0 return 0, and an empty list
    // returns 0 too.
    while (!liste.isEmpty())
        result = get_bef_line(liste.takeFirst());
    // The port is closed even if it was already open on entry.
    if (port != nullptr)
        port->Close();
    if (progress != nullptr)
        progress->busy(false);
    return result;
}

// "c:\img", "*.*", "d:\app", "0" becomes "setdir(d:\app);" and "send(c:\img,*.*);". An incomplete
// group of fewer than four lines at the end is ignored.
QStringList DownloadScript::scriptOfJobs(const QStringList &jobs)
{
    QStringList script;
    QString previousTarget;
    for (int i = 0; i + 3 < jobs.size(); i += 4) {
        const QString source = normalisePath(jobs[i]);
        const QString &name = jobs[i + 1];
        const QString &target = jobs[i + 2];
        const int code = jobs[i + 3].trimmed().toInt();
        // A folder line is written for the first job and whenever the target differs from the
        // previous job's. Codes 5 and 40 use "cd", the editor's folder; the others use "setdir",
        // the terminal's.
        if (i == 0 || target != previousTarget)
            script << scriptLine(code == 5 || code == 40 ? QStringLiteral("cd") : QStringLiteral("setdir"), {target});
        previousTarget = target;
        switch (code) {
        case 0: script << scriptLine(QStringLiteral("send"), {source, name}); break;
        case 3: script << scriptLine(QStringLiteral("makedir"), {name}); break;
        case 5: script << scriptLine(QStringLiteral("md"), {name}); break;
        case 10: script << scriptLine(QStringLiteral("deldir"), {name}); break;
        case 20: script << scriptLine(QStringLiteral("delfile"), {name}); break;
        // "disksize" is in neither argument list, so splitbefehl leaves the name unused.
        case 30: script << scriptLine(QStringLiteral("disksize"), {name}); break;
        case 40: script << scriptLine(QStringLiteral("receive"), {source, name}); break;
        default: break;
        }
    }
    return script;
}

uint8_t DownloadScript::befehlsliste(QStringList &jobs)
{
    QStringList script = scriptOfJobs(jobs);
    jobs.clear();
    // Recording comes first, because getbefehl empties the script and its lines may move the local
    // folder where the record is looked for.
    listespeichern(script);
    return getbefehl(script);
}

// The local folder is used only if today's file already exists there; otherwise the runtime folder
// is created as needed. A file that cannot be opened is passed over silently, so the run goes on.
// The parameter hides the member liste.
void DownloadScript::listespeichern(const QStringList &liste)
{
    const QDate today = QDate::currentDate();
    const QString name = QStringLiteral("Bp_") + today.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(".txt");
    QString path = QDir(m_protocol.localDir()).filePath(name);
    if (!QFileInfo::exists(path)) {
        const QString folder = qvx::Paths::runtimeFolder(QStringLiteral("Befehlsliste"));
        QDir().mkpath(folder);
        path = QDir(folder).filePath(name);
    }
    QFile file(path);
    if (!file.open(QIODevice::Append))
        return;
    QStringList lines;
    lines << QStringLiteral("Slave: %1 Zeit: %2 Datum: %3")
                 .arg(m_protocol.getslave())
                 .arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss")), today.toString(QStringLiteral("dd.MM.yyyy")));
    lines << liste;
    file.write((lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8());
}

QString DownloadScript::Bef_err() const
{
    return QStringLiteral("%1;%2;").arg(m_protocol.answer()[0]).arg(m_protocol.answer()[1]);
}

// Compares the text as it stands: "C:\Tmp" equals "c:\tmp", but "c:\tmp\" does not.
bool DownloadScript::vergleich(const QString &path, const QString &str)
{
    return path.compare(str, Qt::CaseInsensitive) == 0;
}

void DownloadScript::start_connect()
{
    TComm *port = m_protocol.port();
    if (port == nullptr)
        return;
    if (!port->Active())
        port->Open();
    port->WriteByte(0xAA);
}

bool DownloadScript::serialDownload(int port, int speed, uint8_t station, const QString &folder)
{
    DownloadProgress *progress = m_protocol.progress();
    m_ownPort = std::make_unique<TComm>();
    if (progress != nullptr)
        progress->setprogresstext(false, tSprachObjekt::getsprachtext(SprachTexte::Download::OpenCOMPort));
    m_protocol.setPort(m_ownPort.get());
    m_protocol.setslave(station);
    m_protocol.setmaster(true);
    // The mode request below still travels at this rate, so it must be set before the first
    // exchange.
    m_ownPort->setBaud(14400);
    m_ownPort->setPort(port);
    m_ownPort->Open();

    m_protocol.gesamtsumme = 0;
    if (progress != nullptr) {
        // Sums the files of this folder alone, without subfolders, as the end value for the
        // progress display.
        int64_t volume = 0;
        for (const QFileInfo &file : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
            volume += file.size();
        progress->totalMaximum(volume);
    }
    liste.clear();

    // If the speed change fails, nothing is sent and the steps back to the start speed are left
    // out.
    bool ok = get_bef_line(QStringLiteral("mode(%1)").arg(speed)) == 0;
    if (ok) {
        // The folder is passed directly, so getwort cannot split it at a comma or bracket. The
        // three results are collected before they are judged, because a chain of && would skip the
        // speed change and the quit after a failed transfer.
        const uint8_t sent = befehl_sende_files(folder, QStringLiteral("*.*"));
        const uint8_t back = get_bef_line(QStringLiteral("mode(6)"));
        const uint8_t quit = get_bef_line(QStringLiteral("quit"));
        ok = sent == 0 && back == 0 && quit == 0;
    }
    m_ownPort->Close();
    // The protocol holds a plain pointer, which would dangle once m_ownPort is replaced by the
    // next call or destroyed. A port set before this call is not restored.
    m_protocol.setPort(nullptr);
    return ok;
}
