/*
 * Checks the bytes of a registration request in two stages. BuildHeaders turns the details of the
 * form and a time into a block of header lines, and HttpClient::RequestBytes puts the request
 * line, the Host line and its own headers around such a block. The first tests compare whole
 * blocks, so order, omitted fields, cleaned values and the code page are fixed to the byte. The
 * last one compares whole requests, with and without a proxy.
 */
#include "RegistrationRequest.h"
#include "HttpClient.h"

#include <gtest/gtest.h>

#include "ScopedLocale.h"

#include <string>
#include <vector>

using namespace RegisterKelo;

namespace {

// A fixed time, since the block holds the date and has to come out the same on each run.
const QDateTime Evening(QDate(1999, 3, 4), QTime(19, 12, 27));

// Sets only product and version; the text fields stay empty and the two check marks keep the
// defaults of the type, which Tail shows as 0 and 1.
RegistrationDetails Widget() {
    RegistrationDetails details;
    details.Product = QStringLiteral("Widget Pro");
    details.Version = QStringLiteral("2.1");
    return details;
}

// The result holds code page bytes, not UTF-8, so the tests compare it as a plain byte string.
std::string Block(const RegistrationDetails &details, const QDateTime &now = Evening) {
    return BuildHeaders(details, now).toStdString();
}

// Head and Tail enclose the optional lines: a test puts the lines it expects between them, and
// their order counts.
const std::string Head = "RegKelo-Product: Widget Pro\r\n"
                         "RegKelo-Version: 2.1\r\n"
                         "RegKelo-LocalDate: 04/03/1999 19:12:27\r\n";
const std::string Tail = "RegKelo-NoSend: 0\r\n"
                         "RegKelo-KeloLetter: 1\r\n";

} // namespace

// Text fields left empty get no line at all, so only the three lines of Head and the two of Tail
// remain.
TEST(RegistrationRequest, EmptyFormGivesFiveLines) { EXPECT_EQ(Block(Widget()), Head + Tail); }

TEST(RegistrationRequest, EveryFieldInItsPlace) {
    RegistrationDetails details = Widget();
    details.Name = "Ann Lee";
    details.Company = "Lee & Co";
    details.Title = "Owner";
    details.Address = "1 Main St";
    details.City = "Leeds";
    details.State = "West Yorkshire";
    details.Zip = "LS1 1AA";
    details.Country = "UK";
    details.Phone = "+44 113 000";
    details.Fax = "+44 113 001";
    details.EMail = "ann@mail.example";
    details.Hear = "A friend";
    // Both marks are set against their defaults, so the two lines change to 1 and 0.
    details.NoSend = true;
    details.KeloLetter = false;
    EXPECT_EQ(Block(details), Head + "RegKelo-Name: Ann Lee\r\n"
                                     "RegKelo-Company: Lee & Co\r\n"
                                     "RegKelo-Title: Owner\r\n"
                                     "RegKelo-Address: 1 Main St\r\n"
                                     "RegKelo-City: Leeds\r\n"
                                     "RegKelo-State: West Yorkshire\r\n"
                                     "RegKelo-Zip: LS1 1AA\r\n"
                                     "RegKelo-Country: UK\r\n"
                                     "RegKelo-Phone: +44 113 000\r\n"
                                     "RegKelo-Fax: +44 113 001\r\n"
                                     "RegKelo-EMail: ann@mail.example\r\n"
                                     "RegKelo-Hear: A friend\r\n"
                                     "RegKelo-NoSend: 1\r\n"
                                     "RegKelo-KeloLetter: 0\r\n");
}

// What a value becomes on its line: blanks kept, control characters blanked
// so nothing can start a line of its own, Windows-1252 bytes, "?" for the rest.
TEST(RegistrationRequest, ValuesOnTheirLine) {
    struct Case {
        const char *name;
        QString value;
        std::string line;
    };
    // CR and LF become one blank each, so "Ann\\r\\nX-Evil: 1" stays on one line with two blanks;
    // a tab is kept. A value of blanks still gets its line, as only an empty one is left out.
    // U+0080 becomes "?" because byte 0x80 is the euro sign.
    const std::vector<Case> cases = {
        {"blanks kept", "  Ann  ", "RegKelo-Name:   Ann  \r\n"},
        {"only blanks", "   ", "RegKelo-Name:    \r\n"},
        {"line break cannot add a header", "Ann\r\nX-Evil: 1", "RegKelo-Name: Ann  X-Evil: 1\r\n"},
        {"other controls",
         QStringLiteral("a\x01"
                        "b\x7f"
                        "c\x1f"
                        "d\td"),
         "RegKelo-Name: a b c d\td\r\n"},
        {"Windows-1252", QString::fromUtf8("Caf\u00e9 \u20ac \u2122"),
         "RegKelo-Name: Caf\xe9 \x80 \x99\r\n"},
        {"outside Windows-1252", QString::fromUtf8("\u03a9 \U0001F600 \u0080"),
         "RegKelo-Name: ? ? ?\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        RegistrationDetails details = Widget();
        details.Name = c.value;
        EXPECT_EQ(Block(details), Head + c.line + Tail);
    }
}

// The server reads the request in the code page of the user's system.
TEST(RegistrationRequest, ValuesAreSentInTheSystemCodePage) {
    struct Case {
        const char *locale;
        QString value;
        std::string line;
    };
    // The same euro sign goes out as 0x80 under the Greek locale, where the Cyrillic letter has no
    // byte and becomes "?". Japanese characters take two bytes each, and the second may equal a
    // backslash, 0x5C, which has to stay as it is. Under "C" the é is 0xE9 and the Ω has no byte.
    const std::vector<Case> cases = {
        {"el_GR.UTF-8", QString::fromUtf8("Ωμέγα € ж"),
         "RegKelo-Name: \xD9\xEC\xDD\xE3\xE1 \x80 ?\r\n"},
        {"ja_JP.UTF-8", QString::fromUtf8("表示 é"), "RegKelo-Name: \x95\x5C\x8E\xA6 ?\r\n"},
        {"C", QString::fromUtf8("Ωé"), "RegKelo-Name: ?\xE9\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.locale);
        // Made before Block is called, because the code page follows the locale in force at that
        // moment.
        TestSupport::ScopedLocale locale(c.locale);
        RegistrationDetails details = Widget();
        details.Name = c.value;
        EXPECT_EQ(Block(details), Head + c.line + Tail);
    }
}

TEST(RegistrationRequest, ProductAndVersionAreCleanedToo) {
    RegistrationDetails details;
    details.Product = "Widget\r\nX-Evil: 1";
    details.Version = "2.1\n";
    // The lone LF after 2.1 leaves one blank at the end of the line; values are not trimmed.
    EXPECT_EQ(Block(details), "RegKelo-Product: Widget  X-Evil: 1\r\n"
                              "RegKelo-Version: 2.1 \r\n"
                              "RegKelo-LocalDate: 04/03/1999 19:12:27\r\n" +
                                  Tail);
}

TEST(RegistrationRequest, LocalDateIsDayMonthYearIn24Hours) {
    EXPECT_EQ(LocalDateText(QDateTime(QDate(2026, 12, 1), QTime(7, 5, 9))), "01/12/2026 07:05:09");
    // An invalid time gives an empty text, and its line is still sent, with nothing after the
    // colon and blank.
    EXPECT_EQ(LocalDateText(QDateTime()), "");
    EXPECT_EQ(Block(Widget(), QDateTime()), "RegKelo-Product: Widget Pro\r\n"
                                            "RegKelo-Version: 2.1\r\n"
                                            "RegKelo-LocalDate: \r\n" +
                                                Tail);
}

TEST(HttpClientRequest, ExactBytes) {
    struct Case {
        const char *name;
        quint16 port;
        std::optional<ProxyServer> proxy;
        std::string head;
    };
    // The proxy's own port, 3128, appears nowhere in the expected bytes: it matters for the
    // connection, not for the request.
    const ProxyServer proxy{"proxy.example", 3128, {}};
    const ProxyServer signedIn{"proxy.example", 3128, "Basic YW5uOnNlY3JldA=="};
    // Port 80 is left out of the Host line and the URL, any other port is named in both. Through a
    // proxy the request line carries the full URL instead of the path, and credentials add a line
    // copied unchanged from the proxy's entry.
    const std::vector<Case> cases = {
        {"default port",
         80,
         {},
         "GET /Register.html HTTP/1.0\r\nHost: register.quorvant.example\r\n"},
        {"other port",
         8080,
         {},
         "GET /Register.html HTTP/1.0\r\nHost: register.quorvant.example:8080\r\n"},
        {"through a proxy", 80, proxy,
         "GET http://register.quorvant.example/Register.html HTTP/1.0\r\n"
         "Host: register.quorvant.example\r\n"},
        {"through a proxy, other port", 8080, proxy,
         "GET http://register.quorvant.example:8080/Register.html HTTP/1.0\r\n"
         "Host: register.quorvant.example:8080\r\n"},
        {"through a proxy with credentials", 80, signedIn,
         "GET http://register.quorvant.example/Register.html HTTP/1.0\r\n"
         "Host: register.quorvant.example\r\n"
         "Proxy-Authorization: Basic YW5uOnNlY3JldA==\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The header block passed in must end its last line itself, since only the blank line that
        // closes the request is added after it.
        EXPECT_EQ(HttpClient::RequestBytes(
                      QByteArray(RegistrationTarget.data(), RegistrationTarget.size()),
                      "register.quorvant.example", c.port, "RegKelo-NoSend: 0\r\n", c.proxy)
                      .toStdString(),
                  c.head + "User-Agent: RegisterKelo\r\n"
                           "RegKelo-NoSend: 0\r\n"
                           "\r\n");
    }
    // A path written without its slash still goes out as an absolute one.
    EXPECT_TRUE(HttpClient::RequestBytes("Register.html", "h.example", 80, {})
                    .startsWith("GET /Register.html HTTP/1.0\r\n"));
}
