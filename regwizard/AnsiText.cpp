/*
 * Converts Qt text to bytes in the system's code page by handing it as UTF-8 to Kelo::TextToAnsi.
 */
#include "AnsiText.h"

#include "CodePage.h"

#include <string>

namespace RegisterKelo {

QByteArray ToAnsi(QStringView text) {
    const QByteArray utf8 = text.toUtf8();
    const std::string bytes =
        Kelo::TextToAnsi(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

} // namespace RegisterKelo
