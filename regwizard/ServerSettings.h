#pragma once

#include <QString>

#include <chrono>

namespace RegisterKelo {

// Where the registration goes and how long the whole exchange may take.
struct ServerSettings {
    QString Host;
    quint16 Port = 80;
    std::chrono::milliseconds Timeout{60000};
};

// The build's registration server; test builds let the environment point it
// at a local one and shorten the wait.
ServerSettings DefaultServerSettings();

} // namespace RegisterKelo
