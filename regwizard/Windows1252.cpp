#include "Windows1252.h"

#include <QList>

#include <array>

namespace RegisterKelo {

namespace {

// The code page differs from Latin-1 only in 0x80 to 0x9F; its five unused
// bytes there read as the control characters of the same number.
constexpr std::array<char16_t, 32> HighRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char EncodeOne(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF))
        return static_cast<char>(code);
    for (std::size_t i = 0; i < HighRange.size(); ++i) {
        // The unused bytes stand for nothing a user can type, so they are not sent.
        if (HighRange[i] == code && !(code >= 0x80 && code <= 0x9F))
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

QString FromWindows1252(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    for (char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        text.append(value >= 0x80 && value <= 0x9F ? QChar(HighRange[value - 0x80]) : QChar(value));
    }
    return text;
}

QByteArray ToWindows1252(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const uint code : text.toUcs4())
        bytes.append(EncodeOne(code));
    return bytes;
}

} // namespace RegisterKelo
