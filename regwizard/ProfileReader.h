#pragma once

#include <QString>

namespace RegisterKelo {

// Reads one value from an INI file the way the product's installer expects
// it read: sections and keys in any letter case, the first match winning,
// the value trimmed of blanks and tabs and of one pair of surrounding double
// quotes. A file that cannot be read, or lacks the key, gives empty text.
QString GetProfileString(const QString &path, QStringView section, QStringView key);

// The file's text: a UTF-8 byte-order mark skipped, valid UTF-8 read as
// such, anything else as Windows-1252.
QString DecodeProfileText(QByteArrayView bytes);

} // namespace RegisterKelo
