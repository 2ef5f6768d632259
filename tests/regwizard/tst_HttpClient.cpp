#include "HttpClient.h"
#include "LocalHttpServer.h"
#include "SystemProxy.h"
#include "TempDir.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace RegisterKelo;
using TestSupport::LocalHttpServer;
using TestSupport::ScopedEnv;

namespace {

const char *const Block = "RegKelo-NoSend: 0\r\n";
const char *const Ok = "HTTP/1.0 200 OK\r\n\r\n";

// The choice as one line: "direct", "unusable" or "host:port" with the
// credentials the proxy is sent.
QString Describe(const ProxyChoice &choice) {
    if (choice.Unusable)
        return QStringLiteral("unusable");
    if (!choice.Proxy)
        return QStringLiteral("direct");
    QString text = choice.Proxy->Host + u':' + QString::number(choice.Proxy->Port);
    if (!choice.Proxy->Authorization.isEmpty())
        text += u' ' + QString::fromLatin1(choice.Proxy->Authorization);
    return text;
}

std::string Port(const LocalHttpServer &server) { return std::to_string(server.Port()); }

} // namespace

class tst_HttpClient : public QObject {
    Q_OBJECT

private slots:
    void ChoosesTheProxy_data() {
        QTest::addColumn<QString>("httpProxy");
        QTest::addColumn<QString>("noProxy");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("expected");
        const QString server = QStringLiteral("register.quorvant.example");
        auto row = [&](const char *name, const char *proxy, const char *no, const char *expected,
                       const QString &host) {
            QTest::newRow(name) << proxy << no << host << expected;
        };
        row("no setting", "", "", "direct", server);
        row("blanks only", "  ", "", "direct", server);
        row("full address", "http://proxy.example:3128/", "", "proxy.example:3128", server);
        row("name and port", "proxy.example:3128", "", "proxy.example:3128", server);
        row("without a port", "http://proxy.example", "", "proxy.example:80", server);
        row("address", "10.0.0.1:8080", "", "10.0.0.1:8080", server);
        row("credentials", "http://ann:se%40cret@proxy.example:3128", "",
            "proxy.example:3128 Basic YW5uOnNlQGNyZXQ=", server);
        row("user without password", "http://ann@proxy.example:3128", "",
            "proxy.example:3128 Basic YW5uOg==", server);
        row("no name", "http://:3128", "", "unusable", server);
        row("port not a number", "proxy.example:port", "", "unusable", server);
        row("port out of range", "proxy.example:70000", "", "unusable", server);
        row("port 0", "proxy.example:0", "", "unusable", server);
        row("https proxy", "https://proxy.example:3128", "", "unusable", server);
        row("socks proxy", "socks5://proxy.example:1080", "", "unusable", server);
        row("garbage", "http://proxy example", "", "unusable", server);
        row("exempt: the name", "proxy.example:3128", "localhost,register.quorvant.example",
            "direct", server);
        row("exempt: name in other case", "proxy.example:3128", "Register.Quorvant.Example.",
            "direct", server);
        row("exempt: everything", "proxy.example:3128", "*", "direct", server);
        row("exempt: the domain", "proxy.example:3128", "quorvant.example", "direct", server);
        row("exempt: .domain", "proxy.example:3128", " .quorvant.example ", "direct", server);
        row("exempt: *.domain", "proxy.example:3128", "*.quorvant.example", "direct", server);
        row("exempt: name and port", "proxy.example:3128", "register.quorvant.example:80", "direct",
            server);
        row("not exempt: other port", "proxy.example:3128", "register.quorvant.example:8080",
            "proxy.example:3128", server);
        row("not exempt: name ends alike", "proxy.example:3128", "vant.example",
            "proxy.example:3128", server);
        row("not exempt: a star inside", "proxy.example:3128", "a*b", "proxy.example:3128", server);
        row("exempt: address", "proxy.example:3128", "127.0.0.1", "direct", "127.0.0.1");
        row("exempt: IPv6 address", "proxy.example:3128", "[::1]:80", "direct", "::1");
        row("exempt wins over a broken proxy", "http://:x", "*", "direct", server);
    }
    void ChoosesTheProxy() {
        QFETCH(QString, httpProxy);
        QFETCH(QString, noProxy);
        QFETCH(QString, host);
        QFETCH(QString, expected);
        QCOMPARE(Describe(ChooseProxy(host, 80, httpProxy, noProxy)), expected);
    }

    void ReadsTheDesktopSettings() {
        const QString host = QStringLiteral("register.quorvant.example");
        {
            ScopedEnv lower("http_proxy", "lower.example:1");
            ScopedEnv upper("HTTP_PROXY", "upper.example:2");
            ScopedEnv noLower("no_proxy", "");
            ScopedEnv noUpper("NO_PROXY", "");
            QCOMPARE(Describe(SystemProxyFor(host, 80)), "lower.example:1");
        }
        {
            ScopedEnv lower("http_proxy", "");
            ScopedEnv upper("HTTP_PROXY", "upper.example:2");
            ScopedEnv noLower("no_proxy", "");
            ScopedEnv noUpper("NO_PROXY", "*");
            QCOMPARE(Describe(SystemProxyFor(host, 80)), "direct");
        }
    }

    // The registration through a proxy: the local server plays the proxy for
    // a server whose name does not even resolve.
    void GoesThroughTheProxy() {
        LocalHttpServer proxy({LocalHttpServer::Reply(Ok)});
        ScopedEnv setting("http_proxy", "http://ann:secret@127.0.0.1:" + Port(proxy));
        ScopedEnv exempt("no_proxy", "localhost, .internal.example");
        HttpClient client(
            {QStringLiteral("register.quorvant.invalid"), 80, std::chrono::seconds(10)});
        QCOMPARE(client.Get("/Register.html", Block), std::optional<int>(200));
        const std::vector<std::string> sent = proxy.Requests();
        QCOMPARE(sent.size(), std::size_t(1));
        QCOMPARE(sent[0],
                 std::string("GET http://register.quorvant.invalid/Register.html HTTP/1.0\r\n"
                             "Host: register.quorvant.invalid\r\n"
                             "Proxy-Authorization: Basic YW5uOnNlY3JldA==\r\n"
                             "User-Agent: RegisterKelo\r\n") +
                     Block + "\r\n");
    }

    // Where the proxy cannot be used the details go nowhere; where the server
    // is exempt they go straight to it.
    void ProxyFailuresAndExemptions_data() {
        QTest::addColumn<QString>("httpProxy"); // "{refused}" is a port nobody listens on
        QTest::addColumn<QString>("noProxy");
        QTest::addColumn<bool>("sent");
        QTest::newRow("proxy refuses") << "http://127.0.0.1:{refused}"
                                       << "" << false;
        QTest::newRow("malformed proxy") << "http://127.0.0.1:{refused}:1"
                                         << "" << false;
        QTest::newRow("server exempt by address") << "http://127.0.0.1:{refused}"
                                                  << "example.org,127.0.0.1" << true;
        QTest::newRow("everything exempt") << "http://:x"
                                           << "*" << true;
        QTest::newRow("empty setting") << ""
                                       << "" << true;
    }
    void ProxyFailuresAndExemptions() {
        QFETCH(QString, httpProxy);
        QFETCH(QString, noProxy);
        QFETCH(bool, sent);
        LocalHttpServer server({LocalHttpServer::Reply(Ok)});
        httpProxy.replace("{refused}", QString::number(LocalHttpServer::RefusedPort()));
        ScopedEnv setting("http_proxy", httpProxy.toStdString());
        ScopedEnv exempt("no_proxy", noProxy.toStdString());
        HttpClient client({QStringLiteral("127.0.0.1"), server.Port(), std::chrono::seconds(10)});
        QCOMPARE(client.Get("/Register.html", Block),
                 sent ? std::optional<int>(200) : std::optional<int>());
        QCOMPARE(server.Requests().size(), std::size_t(sent ? 1 : 0));
    }

    // One limit for the whole exchange: each answer comes in time on its own,
    // but together they take longer than the limit.
    void OneTimeLimitForTheWholeExchange_data() {
        QTest::addColumn<int>("limitMs");
        QTest::addColumn<bool>("answered");
        QTest::newRow("slow steps add up") << 500 << false;
        QTest::newRow("room for all steps") << 5000 << true;
    }
    void OneTimeLimitForTheWholeExchange() {
        QFETCH(int, limitMs);
        QFETCH(bool, answered);
        using std::chrono::milliseconds;
        const std::string redirect = "HTTP/1.0 302 Found\r\nLocation: /next\r\n\r\n";
        LocalHttpServer server({LocalHttpServer::Delayed(milliseconds(300), redirect),
                                LocalHttpServer::Delayed(milliseconds(300), redirect),
                                LocalHttpServer::Delayed(milliseconds(300), Ok)});
        ScopedEnv setting("http_proxy", "");
        HttpClient client({QStringLiteral("127.0.0.1"), server.Port(), milliseconds(limitMs)});
        QElapsedTimer clock;
        clock.start();
        const std::optional<int> status = client.Get("/Register.html", Block);
        QCOMPARE(status, answered ? std::optional<int>(200) : std::optional<int>());
        if (!answered)
            QVERIFY2(clock.elapsed() < limitMs + 250, qPrintable(QString::number(clock.elapsed())));
    }
};

QTEST_GUILESS_MAIN(tst_HttpClient)
#include "tst_HttpClient.moc"
