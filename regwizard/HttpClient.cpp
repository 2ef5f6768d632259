#include "HttpClient.h"

#include <QDeadlineTimer>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QUrl>

namespace RegisterKelo {

namespace {

constexpr int MaxRedirects = 5;
// A status line, or a header line of a redirect, longer than this is not an
// answer from a web server.
constexpr qsizetype MaxLineBytes = 8 * 1024;
constexpr int MaxHeadLines = 100;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// "HTTP/1.x", a blank and exactly three digits, then the end or a blank.
std::optional<int> ParseStatusLine(QByteArrayView line) {
    if (line.size() < 12 || !line.startsWith("HTTP/1.") || !IsDigit(line[7]) || line[8] != ' ')
        return std::nullopt;
    int status = 0;
    for (qsizetype i = 9; i < 12; ++i) {
        if (!IsDigit(line[i]))
            return std::nullopt;
        status = status * 10 + (line[i] - '0');
    }
    if (line.size() > 12 && line[12] != ' ')
        return std::nullopt;
    return status;
}

int Remaining(const QDeadlineTimer &deadline) {
    return static_cast<int>(std::max<qint64>(deadline.remainingTime(), 0));
}

bool SendAll(QTcpSocket &socket, const QByteArray &bytes, const QDeadlineTimer &deadline) {
    if (socket.write(bytes) != bytes.size())
        return false;
    while (socket.bytesToWrite() > 0) {
        if (deadline.hasExpired() || !socket.waitForBytesWritten(Remaining(deadline)))
            return false;
    }
    return true;
}

// An HTTP/1.0 request names an absolute path on its server.
QByteArray AbsolutePath(const QByteArray &target) {
    return target.startsWith('/') ? target : '/' + target;
}

QByteArray HostField(const QString &host, quint16 port) {
    QByteArray name = QUrl::toAce(host);
    if (name.isEmpty())
        name = host.toLatin1();
    if (name.contains(':'))
        name = '[' + name + ']';
    if (port != 80)
        name += ':' + QByteArray::number(port);
    return name;
}

// The path a redirect leads to on the same server. A redirect elsewhere, to
// another name, port or scheme, is not followed: the user's details go to the
// server they were meant for or to none.
std::optional<QByteArray> FollowLocation(const QByteArray &location, const QString &host,
                                         quint16 port, const QByteArray &target) {
    if (location.isEmpty())
        return std::nullopt;
    QUrl base;
    base.setScheme(QStringLiteral("http"));
    base.setHost(host);
    base.setPort(port);
    base.setPath(QString::fromLatin1(target.left(target.indexOf('?'))));
    const QUrl next = base.resolved(QUrl::fromEncoded(location, QUrl::StrictMode));
    if (!next.isValid() || next.scheme() != QLatin1String("http") ||
        next.host().compare(host, Qt::CaseInsensitive) != 0 || next.port(80) != port)
        return std::nullopt;
    QByteArray path = next.path(QUrl::FullyEncoded).toLatin1();
    if (path.isEmpty())
        path = "/";
    if (next.hasQuery())
        path += '?' + next.query(QUrl::FullyEncoded).toLatin1();
    return path;
}

} // namespace

HttpClient::HttpClient(ServerSettings server) : mServer(std::move(server)) {}

QByteArray HttpClient::RequestBytes(const QByteArray &target, const QString &host, quint16 port,
                                    const QByteArray &headerBlock,
                                    const std::optional<ProxyServer> &proxy) {
    const QByteArray hostField = HostField(host, port);
    const QByteArray path = AbsolutePath(target);
    QByteArray request = "GET " + (proxy ? "http://" + hostField + path : path) + " HTTP/1.0\r\n";
    request += "Host: " + hostField + "\r\n";
    if (proxy && !proxy->Authorization.isEmpty())
        request += "Proxy-Authorization: " + proxy->Authorization + "\r\n";
    request += "User-Agent: RegisterKelo\r\n";
    request += headerBlock;
    request += "\r\n";
    return request;
}

std::optional<int> HttpClient::Get(const QByteArray &target, const QByteArray &headerBlock) {
    const QDeadlineTimer deadline(mServer.Timeout);
    const ProxyChoice route = SystemProxyFor(mServer.Host, mServer.Port);
    if (route.Unusable)
        return std::nullopt;
    const QString connectHost = route.Proxy ? route.Proxy->Host : mServer.Host;
    const quint16 connectPort = route.Proxy ? route.Proxy->Port : mServer.Port;
    QByteArray path = AbsolutePath(target);
    for (int redirects = 0;; ++redirects) {
        const std::optional<Answer> answer = Exchange(
            connectHost, connectPort,
            RequestBytes(path, mServer.Host, mServer.Port, headerBlock, route.Proxy), deadline);
        if (!answer)
            return std::nullopt;
        if (!IsRedirect(answer->Status))
            return answer->Status;
        if (redirects == MaxRedirects)
            return std::nullopt;
        const std::optional<QByteArray> next =
            FollowLocation(answer->Location, mServer.Host, mServer.Port, path);
        if (!next)
            return std::nullopt;
        path = *next;
    }
}

std::optional<HttpClient::Answer> HttpClient::Exchange(const QString &host, quint16 port,
                                                       const QByteArray &request,
                                                       const QDeadlineTimer &deadline) {
    QTcpSocket socket;
    // The desktop's proxy is chosen above; Qt's own choice would differ.
    socket.setProxy(QNetworkProxy::NoProxy);
    socket.connectToHost(host, port);
    if (deadline.hasExpired() || !socket.waitForConnected(Remaining(deadline)))
        return std::nullopt;
    if (!SendAll(socket, request, deadline))
        return std::nullopt;

    const std::optional<QByteArray> statusLine = ReadLine(socket, deadline);
    if (!statusLine)
        return std::nullopt;
    const std::optional<int> status = ParseStatusLine(*statusLine);
    if (!status)
        return std::nullopt;
    Answer answer{*status, {}};
    // Only a redirect needs more than the status line: its Location.
    for (int i = 0; IsRedirect(answer.Status) && i < MaxHeadLines; ++i) {
        const std::optional<QByteArray> line = ReadLine(socket, deadline);
        if (!line || line->isEmpty())
            break;
        const qsizetype colon = line->indexOf(':');
        if (colon > 0 &&
            line->first(colon).trimmed().compare("Location", Qt::CaseInsensitive) == 0) {
            answer.Location = line->sliced(colon + 1).trimmed();
            break;
        }
    }
    socket.abort();
    return answer;
}

// One line of the answer without its line end. A last line the server ends
// by closing counts; a line that is too long, or that does not come in time,
// does not.
std::optional<QByteArray> HttpClient::ReadLine(QTcpSocket &socket, const QDeadlineTimer &deadline) {
    QByteArray line;
    for (;;) {
        char c = 0;
        while (socket.getChar(&c)) {
            if (c == '\n') {
                if (line.endsWith('\r'))
                    line.chop(1);
                return line;
            }
            if (line.size() >= MaxLineBytes)
                return std::nullopt;
            line.append(c);
        }
        if (socket.state() != QAbstractSocket::ConnectedState)
            return line.isEmpty() ? std::nullopt : std::optional<QByteArray>(line);
        if (deadline.hasExpired())
            return std::nullopt;
        if (!socket.waitForReadyRead(Remaining(deadline)) && socket.bytesAvailable() == 0 &&
            socket.state() == QAbstractSocket::ConnectedState)
            return std::nullopt;
    }
}

} // namespace RegisterKelo
