#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace RegisterKelo {

// A web proxy the request goes through, and what the proxy is told about the
// user it serves ("Basic ..." when the setting names a user).
struct ProxyServer {
    QString Host;
    quint16 Port = 80;
    QByteArray Authorization;
};

// How to reach a server: straight, through a proxy, or not at all when the
// proxy setting cannot be read (the user asked for a proxy, so the details are
// not sent past it).
struct ProxyChoice {
    bool Unusable = false;
    std::optional<ProxyServer> Proxy;
};

// The choice for a server from the two settings as the desktop writes them: a
// proxy ("host:port", "http://user:password@host:port/") and a list of servers
// reached straight (names, domains, addresses, each with an optional port, or
// "*" for all).
ProxyChoice ChooseProxy(const QString &host, quint16 port, const QString &httpProxy,
                        const QString &noProxy);

// The same from the environment: http_proxy, else HTTP_PROXY; no_proxy, else
// NO_PROXY.
ProxyChoice SystemProxyFor(const QString &host, quint16 port);

} // namespace RegisterKelo
