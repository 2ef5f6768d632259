#pragma once

#include <QByteArray>
#include <QStringView>

namespace RegisterKelo {

// The text in the system's code page, as the server reads the request;
// characters the code page lacks become "?".
QByteArray ToAnsi(QStringView text);

} // namespace RegisterKelo
