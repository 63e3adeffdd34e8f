/*
 * Carries out FTP operations as blocking libcurl transfers. The public methods fill a Request with
 * a URL, quoted commands and a source or sink; perform() applies it to the one curl handle, runs
 * it and maps libcurl's code to a Status. Meanwhile callbacks note the peer, a refused foreign
 * address and the server's last refusal in that Request, and describe() builds m_error from them.
 * The handle, m_error and m_result are shared between requests, so an object can serve one request
 * at a time.
 */
#include "FtpClient.h"

#include "Paths.h"

#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include <curl/curl.h>

#include <arpa/inet.h>
#include <cctype>
#include <mutex>
#include <sys/socket.h>

namespace {

void globalInit()
{
    static std::once_flag once;
    // curl_global_init() has to come before the first handle; call_once keeps clients built on
    // different threads from running it twice.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Host name or IPv4 address, optionally ":port".
bool splitAddress(const QString &address, QString &host, int &port)
{
    // The pattern has no room for a scheme, user, path or IPv6 literal, so the host can go into a
    // URL as it stands. "panel:2121" gives "panel" and 2121; "panel:70000" matches too but fails
    // the range test at the end.
    static const QRegularExpression form(QStringLiteral("^([A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?)(:([0-9]{1,5}))?$"));
    const QRegularExpressionMatch match = form.match(address.trimmed());
    if (!match.hasMatch())
        return false;
    host = match.captured(1);
    port = match.captured(4).isEmpty() ? FtpClient::DefaultPort : match.captured(4).toInt();
    return port >= 1 && port <= 65535;
}

size_t collect(char *data, size_t size, size_t count, void *target)
{
    static_cast<QByteArray *>(target)->append(data, qsizetype(size * count));
    // libcurl takes a smaller count than it handed over as a write error and ends the transfer.
    return size * count;
}

// Bodies nobody asked for (libcurl's headers of a "SIZE") are dropped.
size_t discard(char *, size_t size, size_t count, void *)
{
    return size * count;
}

size_t supply(char *buffer, size_t size, size_t count, void *source)
{
    const qint64 read = static_cast<QFile *>(source)->read(buffer, qint64(size * count));
    // read() gives -1 on an error and 0 at the end of the file. The error needs the abort code, as
    // a plain 0 would pass for a finished upload.
    return read < 0 ? CURL_READFUNC_ABORT : size_t(read);
}

int report(void *target, curl_off_t, curl_off_t, curl_off_t ultotal, curl_off_t ulnow)
{
    const auto &sent = *static_cast<const std::function<void(int64_t, int64_t)> *>(target);
    sent(int64_t(ulnow), int64_t(ultotal));
    return 0;
}

// The server's last refusal ("550 ...", "426 ...").
size_t replyLine(char *data, size_t size, size_t count, void *target)
{
    const QByteArray line = QByteArray(data, qsizetype(size * count)).trimmed();
    // 4xx and 5xx are FTP's failure replies; a line such as "226 done" leaves the stored refusal
    // alone, and a later refusal replaces an earlier one.
    if (line.size() >= 3 && (line[0] == '4' || line[0] == '5') && std::isdigit(uchar(line[1])) && std::isdigit(uchar(line[2])))
        *static_cast<QByteArray *>(target) = line;
    return size * count;
}

// Gives the remote address as text, so that it can be compared with the string libcurl hands to
// notePeer().
QByteArray peerAddress(curl_socket_t socket)
{
    sockaddr_storage address {};
    socklen_t length = sizeof address;
    char text[INET6_ADDRSTRLEN] = {};
    if (::getpeername(socket, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        return "?";
    const void *bytes = address.ss_family == AF_INET6
                            ? static_cast<const void *>(&reinterpret_cast<sockaddr_in6 *>(&address)->sin6_addr)
                            : static_cast<const void *>(&reinterpret_cast<sockaddr_in *>(&address)->sin_addr);
    return ::inet_ntop(address.ss_family, bytes, text, sizeof text) ? QByteArray(text) : QByteArray("?");
}

// Owns a command list. curl_slist_append() copies the text, so a temporary may be passed to add(),
// but libcurl merely borrows the list: it has to live until the transfer is over.
struct Quotes {
    curl_slist *list = nullptr;
    ~Quotes() { curl_slist_free_all(list); }
    void add(const QByteArray &line) { list = curl_slist_append(list, line.constData()); }
};

// Path for quoted commands: plain UTF-8, without the percent-encoding of url(). "/projekt" and
// "a.bin" give "/projekt/a.bin".
QByteArray pathOf(const QString &folder, const QString &name)
{
    QString path = folder;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return (path + name).toUtf8();
}

} // namespace

struct FtpClient::Request {
    QByteArray url;
    Quotes quotes;
    Quotes after;  // sent once the transfer is done
    bool nobody = false;
    bool listOnly = false;
    QByteArray *received = nullptr;
    QFile *upload = nullptr;
    const std::function<void(int64_t, int64_t)> *sent = nullptr;
    bool connectStep = false;
    QByteArray peer;     // the address the control connection reached
    QByteArray foreign;  // a data connection from elsewhere, refused
    QByteArray reply;    // the server's last refusal
};

namespace {

// libcurl calls this once the control connection stands, or is reused, and before the request goes
// out. The peer is therefore known by the time a data connection arrives.
int notePeer(void *request, char *primaryIp, char *, int, int)
{
    static_cast<FtpClient::Request *>(request)->peer = primaryIp;
    return CURL_PREREQFUNC_OK;
}

// An accepted data connection must come from the control connection's peer.
int checkAccepted(void *request, curl_socket_t socket, curlsocktype purpose)
{
    // The control connection's own socket passes through here as well, with another purpose and
    // before a peer is known.
    if (purpose != CURLSOCKTYPE_ACCEPT)
        return CURL_SOCKOPT_OK;
    auto &r = *static_cast<FtpClient::Request *>(request);
    const QByteArray from = peerAddress(socket);
    // With no peer noted there is nothing to compare with, and the connection is refused too.
    if (!r.peer.isEmpty() && from == r.peer)
        return CURL_SOCKOPT_OK;
    r.foreign = from;
    return CURL_SOCKOPT_ERROR;
}

} // namespace

FtpClient::FtpClient(const QString &address, const Account &account) : m_account(account)
{
    globalInit();
    if (!splitAddress(address, m_host, m_port)) {
        // splitAddress() may have filled in both values before its range test failed. Port 0 is
        // what addressValid() looks for.
        m_host.clear();
        m_port = 0;
    }
    m_curl = curl_easy_init();
}

FtpClient::~FtpClient()
{
    curl_easy_cleanup(static_cast<CURL *>(m_curl));
}

bool FtpClient::validName(const QString &name)
{
    if (!qvx::Paths::isPlainFileName(name))
        return false;
    // A line break in a name would end a quoted command early, so control characters are ruled out
    // before a name gets into one.
    for (QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return true;
}

// Folder "/projekt" and name "a b.bin" end in "/%2Fprojekt/a%20b.bin". An empty name leaves a
// trailing slash, which libcurl takes as the folder itself.
QByteArray FtpClient::url(const QString &folder, const QString &name) const
{
    // "%2F" makes the folder absolute; each part is percent-encoded.
    QByteArray u = "ftp://" + m_host.toLatin1() + ':' + QByteArray::number(m_port) + "/%2F";
    for (const QString &part : folder.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        u += QUrl::toPercentEncoding(part) + '/';
    return u + QUrl::toPercentEncoding(name);
}

FtpClient::Status FtpClient::invalidName(const QString &name)
{
    // simplified() turns line breaks and tabs into single spaces, which keeps the message on one
    // line.
    m_error = QStringLiteral("invalid file name \"%1\"").arg(name.simplified());
    return Status::Failed;
}

FtpClient::Status FtpClient::perform(Request &request)
{
    m_error.clear();
    CURL *curl = static_cast<CURL *>(m_curl);
    if (!addressValid() || curl == nullptr) {
        m_error = QStringLiteral("invalid address");
        return Status::NotReached;
    }
    // The options of the last request point to objects that no longer exist, so they are all
    // dropped and set anew. The reset keeps the open connection for reuse.
    curl_easy_reset(curl);
    char errorBuffer[CURL_ERROR_SIZE] = {};
    const QByteArray user = m_account.user.toUtf8(), password = m_account.password.toUtf8();
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_URL, request.url.constData());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    // No proxy of the environment ("ftp_proxy", "all_proxy"): only the device.
    curl_easy_setopt(curl, CURLOPT_PROXY, "");
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(curl, CURLOPT_PREREQFUNCTION, notePeer);
    curl_easy_setopt(curl, CURLOPT_PREREQDATA, &request);
    curl_easy_setopt(curl, CURLOPT_SOCKOPTFUNCTION, checkAccepted);
    curl_easy_setopt(curl, CURLOPT_SOCKOPTDATA, &request);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, replyLine);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &request.reply);
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(curl, CURLOPT_IPRESOLVE, long(CURL_IPRESOLVE_V4));
    // Requests run on worker threads, where libcurl must not use signals for its timeouts.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, ConnectTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, AcceptTimeoutMs);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, ReadTimeoutMs / 1000);
    // The transfer as a whole has no time limit, so a big upload may take long; it is given up
    // after 20000 / 1000 = 20 seconds below 1 byte per second.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, ReadTimeoutMs / 1000);
    // "-" selects active mode with the default local address: the server connects back, and
    // checkAccepted() gets to see that socket.
    curl_easy_setopt(curl, CURLOPT_FTPPORT, "-");
    curl_easy_setopt(curl, CURLOPT_FTP_USE_EPRT, 1L);
    // Changes to the folder with one CWD instead of one per level.
    curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
    curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 0L);
    if (request.quotes.list)
        curl_easy_setopt(curl, CURLOPT_QUOTE, request.quotes.list);
    if (request.after.list)
        curl_easy_setopt(curl, CURLOPT_POSTQUOTE, request.after.list);
    if (request.nobody)
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    if (request.listOnly)
        curl_easy_setopt(curl, CURLOPT_DIRLISTONLY, 1L);
    // Without a write function libcurl would print the data to standard output.
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, request.received ? collect : discard);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, request.received);
    if (request.upload) {
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, supply);
        curl_easy_setopt(curl, CURLOPT_READDATA, request.upload);
        // This size is the total that report() passes on.
        curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, curl_off_t(request.upload->size()));
    }
    // The pointer is null for requests other than uploads, and the function behind it is empty
    // when upload() got no callback; calling an empty one would throw inside libcurl.
    if (request.sent && *request.sent) {
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, report);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, request.sent);
    }

    const CURLcode result = curl_easy_perform(curl);
    m_result = result;
    // The handle outlives this call, the buffer on the stack does not.
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    long port = 0;
    curl_easy_getinfo(curl, CURLINFO_PRIMARY_PORT, &port);
    if (result == CURLE_OK && port == m_port)
        return Status::Ok;
    if (result == CURLE_OK) {
        // Answers that did not come from the device's FTP server.
        m_error = QStringLiteral("answer from port %1, not from the device").arg(port);
        return Status::Failed;
    }
    describe(result, request, errorBuffer);
    curl_off_t connectTime = 0;
    curl_easy_getinfo(curl, CURLINFO_CONNECT_TIME_T, &connectTime);

    switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return Status::NotReached;
    case CURLE_OPERATION_TIMEDOUT:
        // The connect time stays 0 until a connection stands. A timeout with 0 in connect() thus
        // means that nobody answered; in later requests it counts as Failed.
        return connectTime == 0 && request.connectStep ? Status::NotReached : Status::Failed;
    case CURLE_LOGIN_DENIED:
        return Status::LoginDenied;
    // A quoted command without a leading "*" was refused, as can happen in rename() and remove().
    case CURLE_QUOTE_ERROR:
        return Status::Refused;
    default:
        return Status::Failed;
    }
}

void FtpClient::describe(int result, const Request &request, const char *errorBuffer)
{
    // libcurl's own code would not tell that checkAccepted() turned the connection away, so this
    // reason goes first.
    if (!request.foreign.isEmpty()) {
        m_error = QStringLiteral("data connection from %1 refused: the device is %2")
                      .arg(QString::fromLatin1(request.foreign), QString::fromLatin1(request.peer));
        return;
    }
    m_error = QString::fromUtf8(curl_easy_strerror(CURLcode(result)));
    // libcurl 7.88 keeps the first note of a transfer; the note it writes for
    // every accepted data connection is no reason.
    const QString detail = QString::fromUtf8(errorBuffer).trimmed();
    if (!detail.isEmpty() && detail != m_error && !detail.contains(QLatin1String("inet_ntop")))
        m_error += QStringLiteral(" (%1)").arg(detail);
    if (!request.reply.isEmpty())
        m_error += QStringLiteral(" [%1]").arg(QString::fromUtf8(request.reply));
    // Comes last so that it also covers the text taken from libcurl and from the server's reply.
    if (!m_account.password.isEmpty())
        m_error.replace(m_account.password, QStringLiteral("***"));
}

FtpClient::Status FtpClient::connect()
{
    Request request;
    request.url = url(QString(), QString());
    request.nobody = true;
    request.connectStep = true;
    // Quoted commands are sent after the login; the "*" makes libcurl carry on when the server
    // refuses this one.
    request.quotes.add("*OPTS UTF8 ON");
    return perform(request);
}

FtpClient::Status FtpClient::list(const QString &folder, QStringList &names)
{
    QByteArray received;
    Request request;
    request.url = url(folder, QString());
    request.listOnly = true;
    request.received = &received;
    // Cleared before the request, so a failure leaves an empty list and no old names.
    names.clear();
    const Status status = perform(request);
    if (status != Status::Ok)
        return status;
    // "/projekt/a.bin\r" becomes "a.bin". The empty piece after the last line break is dropped;
    // "." and ".." are kept if the server sends them.
    for (const QByteArray &line : received.split('\n')) {
        const QString name = QString::fromUtf8(line).remove(QLatin1Char('\r'));
        // Some servers give paths; the name is the last part.
        const QString plain = name.section(QLatin1Char('/'), -1);
        if (!plain.isEmpty())
            names << plain;
    }
    return Status::Ok;
}

FtpClient::Status FtpClient::upload(const QString &localPath, const QString &folder, const QString &name,
                                    const std::function<void(int64_t, int64_t)> &sent, int mode)
{
    if (!validName(name))
        return invalidName(name);
    QFile file(localPath);
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return Status::Failed;
    }
    Request request;
    request.url = url(folder, name);
    request.upload = &file;
    request.sent = &sent;
    // Sent after a successful transfer, when the file exists. The mode goes out in octal without
    // file type bits: 493 becomes "755".
    if (mode >= 0)
        request.after.add("*SITE CHMOD " + QByteArray::number(mode & 0777, 8) + ' ' + pathOf(folder, name));
    return perform(request);
}

FtpClient::Status FtpClient::rename(const QString &folder, const QString &from, const QString &to)
{
    if (!validName(from))
        return invalidName(from);
    if (!validName(to))
        return invalidName(to);
    Request request;
    request.url = url(QString(), QString());
    request.nobody = true;
    // RNTO is valid just after RNFR, so both travel in one request and in this order. Full paths
    // make them independent of the folder an earlier request changed to.
    request.quotes.add("RNFR " + pathOf(folder, from));
    request.quotes.add("RNTO " + pathOf(folder, to));
    return perform(request);
}

FtpClient::Status FtpClient::remove(const QString &folder, const QString &name)
{
    if (!validName(name))
        return invalidName(name);
    Request request;
    request.url = url(QString(), QString());
    request.nobody = true;
    request.quotes.add("DELE " + pathOf(folder, name));
    return perform(request);
}

FtpClient::Status FtpClient::size(const QString &folder, const QString &name, int64_t &bytes)
{
    // Set before the first exit, so the caller finds -1 after a failure as well.
    bytes = -1;
    if (!validName(name))
        return invalidName(name);
    Request request;
    request.url = url(folder, name);
    // Without a body libcurl asks for the file's size but does not fetch its content.
    request.nobody = true;
    const Status status = perform(request);
    // "550" to SIZE: the server cannot tell (a file that is not there fails
    // the rename that follows).
    if (status == Status::Failed && m_result == CURLE_REMOTE_FILE_NOT_FOUND) {
        m_error.clear();
        return Status::Ok;
    }
    curl_off_t length = -1;
    // libcurl itself gives -1 when the server named no size.
    if (status == Status::Ok && curl_easy_getinfo(static_cast<CURL *>(m_curl), CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK)
        bytes = int64_t(length);
    return status;
}

void FtpClient::command(const QByteArray &line)
{
    Request request;
    request.url = url(QString(), QString());
    request.nobody = true;
    request.quotes.add('*' + line);
    // The status is dropped, but m_error and m_result now describe this command, so errorText()
    // has to be read before it.
    perform(request);
}
