#include "Windows1252Text.h"

#include "Windows1252.h"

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

} // namespace RegisterKelo
