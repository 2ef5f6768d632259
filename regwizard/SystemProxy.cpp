#include "SystemProxy.h"

#include <QHostAddress>
#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <QtGlobal>

namespace RegisterKelo {

namespace {

QString FirstSet(const char *lower, const char *upper) {
    const QString value = qEnvironmentVariable(lower).trimmed();
    return value.isEmpty() ? qEnvironmentVariable(upper).trimmed() : value;
}

// Host names compare without regard to case and without a final dot.
QString Normal(QString host) {
    host = host.toLower();
    if (host.endsWith(u'.'))
        host.chop(1);
    return host;
}

// One entry of the exemption list against the server: the name itself, or a
// domain it lies in ("example.com", ".example.com" and "*.example.com" all
// cover "www.example.com"); a port in the entry must be the server's.
bool Exempts(QString entry, const QString &host, quint16 port) {
    if (entry == QLatin1String("*"))
        return true;
    // "[::1]:8080", "10.0.0.1:8080", "name:8080": the port follows the last
    // colon, unless the colons belong to a bare IPv6 address.
    const qsizetype colon = entry.lastIndexOf(u':');
    const bool bracketed = entry.startsWith(u'[');
    if (colon > 0 && (bracketed || entry.count(u':') == 1)) {
        bool ok = false;
        const uint entryPort = entry.sliced(colon + 1).toUInt(&ok);
        if (ok && entryPort != port)
            return false;
        if (ok)
            entry.truncate(colon);
    }
    if (bracketed && entry.endsWith(u']'))
        entry = entry.sliced(1, entry.size() - 2);
    if (entry.startsWith(QLatin1String("*.")))
        entry.remove(0, 2);
    else if (entry.startsWith(u'.'))
        entry.remove(0, 1);
    entry = Normal(entry);
    if (entry.isEmpty())
        return false;
    const QHostAddress entryAddress(entry);
    if (!entryAddress.isNull())
        return entryAddress.isEqual(QHostAddress(host));
    return host == entry || host.endsWith(u'.' + entry);
}

bool Exempted(const QString &host, quint16 port, const QString &noProxy) {
    const QString server = Normal(host);
    const QStringList entries =
        noProxy.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        if (Exempts(entry.trimmed(), server, port))
            return true;
    }
    return false;
}

} // namespace

ProxyChoice ChooseProxy(const QString &host, quint16 port, const QString &httpProxy,
                        const QString &noProxy) {
    const QString setting = httpProxy.trimmed();
    if (setting.isEmpty() || Exempted(host, port, noProxy))
        return {};
    // A bare "host:port" is an http proxy's address.
    const QString written =
        setting.contains(QLatin1String("://")) ? setting : QStringLiteral("http://") + setting;
    const QUrl url(written, QUrl::StrictMode);
    // Only a plain http proxy speaks the request we send; any other scheme,
    // a missing name or a port out of range leaves the setting unusable.
    if (!url.isValid() || url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0 ||
        url.host().isEmpty() || url.port() == 0)
        return {true, std::nullopt};
    ProxyServer proxy;
    proxy.Host = url.host();
    proxy.Port = static_cast<quint16>(url.port(80));
    const QString user = url.userName(QUrl::FullyDecoded);
    if (!user.isEmpty()) {
        const QString credentials = user + u':' + url.password(QUrl::FullyDecoded);
        proxy.Authorization = "Basic " + credentials.toUtf8().toBase64();
    }
    return {false, proxy};
}

ProxyChoice SystemProxyFor(const QString &host, quint16 port) {
    return ChooseProxy(host, port, FirstSet("http_proxy", "HTTP_PROXY"),
                       FirstSet("no_proxy", "NO_PROXY"));
}

} // namespace RegisterKelo
