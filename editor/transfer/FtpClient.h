#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

// A connection to a terminal's FTP server through libcurl: login, listing of
// a folder, binary uploads, renames and deletes. Every request reuses the
// open connection and logs in again when it was lost. Requests block; run
// them off the window's thread. The password goes only to the server: no
// proxy is used, whatever the environment says, and a data connection is
// taken only from the address the control connection reached.
class FtpClient {
public:
    enum class Status {
        Ok,
        NotReached,   // no connection to the address
        LoginDenied,  // the server refused the account
        Refused,      // the server answered a command with an error
        Failed,       // any other failure after connecting
    };
    struct Account {
        QString user;
        QString password;
    };

    // Data connections are opened by the server (EPRT), IPv4 only.
    static constexpr long ConnectTimeoutMs = 6000;
    static constexpr long AcceptTimeoutMs = 6000;
    static constexpr long ReadTimeoutMs = 20000;
    static constexpr int DefaultPort = 21;

    // `address`: a host name or IPv4 address, optionally followed by ":port".
    FtpClient(const QString &address, const Account &account);
    ~FtpClient();
    FtpClient(const FtpClient &) = delete;
    FtpClient &operator=(const FtpClient &) = delete;

    // The address is a plain host (and port); nothing else is tried otherwise.
    bool addressValid() const { return m_port > 0; }
    QString host() const { return m_host; }
    int port() const { return m_port; }

    // Connects and logs in, then asks for UTF-8 names (a server without that
    // option is fine).
    Status connect();
    // The names in `folder` (an absolute path such as "/projekt").
    Status list(const QString &folder, QStringList &names);
    // Uploads a local file whole into `folder` under `name`, replacing a file
    // of that name. `sent` is told the bytes moved so far and the size. A
    // `mode` of 0 or more (permission bits) is then set with "SITE CHMOD"
    // where the server offers it; a server without it is no failure.
    Status upload(const QString &localPath, const QString &folder, const QString &name,
                  const std::function<void(int64_t sent, int64_t size)> &sent = {}, int mode = -1);
    Status rename(const QString &folder, const QString &from, const QString &to);
    Status remove(const QString &folder, const QString &name);
    // The size the server gives for the file ("SIZE"); -1 when it does not
    // tell (no SIZE, or "550").
    Status size(const QString &folder, const QString &name, int64_t &bytes);
    // A raw command whose failure is ignored ("CWD ..").
    void command(const QByteArray &line);

    // What went wrong in the last request; never holds the password.
    QString errorText() const { return m_error; }

    // A file name a request may carry: plain, without control characters.
    static bool validName(const QString &name);

    struct Request;  // one request's settings and what it saw

private:
    Status perform(Request &request);
    QByteArray url(const QString &folder, const QString &name) const;
    Status invalidName(const QString &name);
    void describe(int result, const Request &request, const char *errorBuffer);

    void *m_curl = nullptr;
    QString m_host;
    int m_port = 0;
    Account m_account;
    QString m_error;
    int m_result = 0;  // libcurl's code of the last request
};
