#include "ServerSettings.h"

#include "RegisterKeloSettings.h"

#ifdef REGISTERKELO_TEST_HOOKS
#include <QtGlobal>
#endif

namespace RegisterKelo {

ServerSettings DefaultServerSettings() {
    ServerSettings settings;
    settings.Host = QString::fromUtf8(Settings::RegistrationHost);
#ifdef REGISTERKELO_TEST_HOOKS
    const QString server = qEnvironmentVariable("REGISTERKELO_SERVER");
    const qsizetype colon = server.lastIndexOf(u':');
    bool portOk = false;
    const uint port = colon > 0 ? server.sliced(colon + 1).toUInt(&portOk) : 0;
    if (portOk && port > 0 && port <= 65535) {
        settings.Host = server.first(colon);
        settings.Port = static_cast<quint16>(port);
    }
    bool timeoutOk = false;
    const int timeout = qEnvironmentVariableIntValue("REGISTERKELO_TIMEOUT_MS", &timeoutOk);
    if (timeoutOk && timeout > 0)
        settings.Timeout = std::chrono::milliseconds(timeout);
#endif
    return settings;
}

} // namespace RegisterKelo
