#pragma once

#include "ServerSettings.h"
#include "SystemProxy.h"

#include <QByteArray>

#include <optional>

class QDeadlineTimer;
class QTcpSocket;

namespace RegisterKelo {

// A small HTTP/1.0 client: one GET with extra header lines and no body, the
// status of the answer, redirects on the same server followed. It goes
// through the proxy the desktop's settings name for the server. Each step
// waits in place, so the caller's window stays as it is until the answer is
// in, and the whole exchange, redirects included, has the settings' one time
// limit.
class HttpClient {
public:
    explicit HttpClient(ServerSettings server);

    // The final status, or nothing when the server could not be reached, an
    // answer was unreadable, a redirect led to another server or the time ran
    // out.
    std::optional<int> Get(const QByteArray &target, const QByteArray &headerBlock);

    // The exact bytes of one request for a path on the server; through a
    // proxy the request names the whole address and carries the proxy's
    // credentials.
    static QByteArray RequestBytes(const QByteArray &target, const QString &host, quint16 port,
                                   const QByteArray &headerBlock,
                                   const std::optional<ProxyServer> &proxy = std::nullopt);

private:
    struct Answer {
        int Status = 0;
        QByteArray Location;
    };
    static std::optional<Answer> Exchange(const QString &host, quint16 port,
                                          const QByteArray &request,
                                          const QDeadlineTimer &deadline);
    static std::optional<QByteArray> ReadLine(QTcpSocket &socket, const QDeadlineTimer &deadline);

    ServerSettings mServer;
};

} // namespace RegisterKelo
