#pragma once

#include <QByteArray>
#include <QString>

namespace RegisterKelo {

// Text from an INI file that is not UTF-8 is in the Windows code page the
// product's installer writes.
QString FromWindows1252(QByteArrayView bytes);

} // namespace RegisterKelo
