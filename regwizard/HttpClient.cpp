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

// Points the next request at a redirect's target: an http URL or a path on
// the same server. Anything else cannot be followed.
bool FollowLocation(const QByteArray &location, QString &host, quint16 &port, QByteArray &target) {
    if (location.isEmpty())
        return false;
    QUrl base;
    base.setScheme(QStringLiteral("http"));
    base.setHost(host);
    base.setPort(port);
    base.setPath(QStringLiteral("/") + QString::fromLatin1(target).section(u'/', -1));
    const QUrl next = base.resolved(QUrl::fromEncoded(location, QUrl::StrictMode));
    if (!next.isValid() || next.scheme() != QLatin1String("http") || next.host().isEmpty())
        return false;
    host = next.host();
    port = static_cast<quint16>(next.port(80));
    target = next.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty())
        target = "/";
    if (next.hasQuery())
        target += '?' + next.query(QUrl::FullyEncoded).toLatin1();
    return true;
}

} // namespace

HttpClient::HttpClient(ServerSettings server) : mServer(std::move(server)) {}

QByteArray HttpClient::RequestBytes(const QByteArray &target, const QString &host, quint16 port,
                                    const QByteArray &headerBlock) {
    QByteArray hostName = QUrl::toAce(host);
    if (hostName.isEmpty())
        hostName = host.toLatin1();
    if (hostName.contains(':'))
        hostName = '[' + hostName + ']';
    QByteArray request = "GET " + target + " HTTP/1.0\r\n";
    request += "Host: " + hostName;
    if (port != 80)
        request += ':' + QByteArray::number(port);
    request += "\r\nUser-Agent: RegisterKelo\r\n";
    request += headerBlock;
    request += "\r\n";
    return request;
}

std::optional<int> HttpClient::Get(const QByteArray &target, const QByteArray &headerBlock) {
    QString host = mServer.Host;
    quint16 port = mServer.Port;
    QByteArray next = target;
    for (int redirects = 0;; ++redirects) {
        const std::optional<Answer> answer =
            Exchange(host, port, RequestBytes(next, host, port, headerBlock));
        if (!answer)
            return std::nullopt;
        if (!IsRedirect(answer->Status))
            return answer->Status;
        if (redirects == MaxRedirects || !FollowLocation(answer->Location, host, port, next))
            return std::nullopt;
    }
}

std::optional<HttpClient::Answer> HttpClient::Exchange(const QString &host, quint16 port,
                                                       const QByteArray &request) {
    const auto timeout = static_cast<int>(mServer.Timeout.count());
    QTcpSocket socket;
    socket.setProxy(QNetworkProxy::NoProxy);
    socket.connectToHost(host, port);
    if (!socket.waitForConnected(timeout))
        return std::nullopt;
    if (!SendAll(socket, request, QDeadlineTimer(timeout)))
        return std::nullopt;

    const QDeadlineTimer deadline(timeout);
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
