#pragma once

#include <QByteArray>
#include <QString>

namespace RegisterKelo {

// Text from an INI file that is not UTF-8, and the values the request sends,
// are in the Windows code page the product's installer writes.
QString FromWindows1252(QByteArrayView bytes);

// Characters the code page lacks become "?".
QByteArray ToWindows1252(QStringView text);

} // namespace RegisterKelo
