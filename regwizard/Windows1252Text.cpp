#include "Windows1252Text.h"

#include "Windows1252.h"

#include <QList>

namespace RegisterKelo {

QString FromWindows1252(QByteArrayView bytes) {
    QString text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        const char32_t code = Kelo::Windows1252Char(static_cast<unsigned char>(byte));
        text.append(QChar(static_cast<char16_t>(code)));
    }
    return text;
}

QByteArray ToWindows1252(QStringView text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const uint code : text.toUcs4()) {
        unsigned char byte = 0;
        bytes.append(Kelo::Windows1252Byte(code, byte) ? static_cast<char>(byte) : '?');
    }
    return bytes;
}

} // namespace RegisterKelo
