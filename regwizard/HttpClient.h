#pragma once

#include "ServerSettings.h"

#include <QByteArray>

#include <optional>

class QDeadlineTimer;
class QTcpSocket;

namespace RegisterKelo {

// A small HTTP/1.0 client: one GET with extra header lines and no body, the
// status of the answer, redirects followed. Each step waits in place, so the
// caller's window stays as it is until the answer is in.
class HttpClient {
public:
    explicit HttpClient(ServerSettings server);

    // The final status, or nothing when the server could not be reached, an
    // answer was unreadable or a step took too long.
    std::optional<int> Get(const QByteArray &target, const QByteArray &headerBlock);

    // The exact bytes of one request.
    static QByteArray RequestBytes(const QByteArray &target, const QString &host, quint16 port,
                                   const QByteArray &headerBlock);

private:
    struct Answer {
        int Status = 0;
        QByteArray Location;
    };
    std::optional<Answer> Exchange(const QString &host, quint16 port, const QByteArray &request);
    static std::optional<QByteArray> ReadLine(QTcpSocket &socket, const QDeadlineTimer &deadline);

    ServerSettings mServer;
};

} // namespace RegisterKelo
