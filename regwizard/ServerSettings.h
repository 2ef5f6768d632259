#pragma once

#include <QString>

#include <chrono>

namespace RegisterKelo {

// Where the registration goes and how long each step of the exchange may take.
struct ServerSettings {
    QString Host;
    quint16 Port = 80;
    std::chrono::milliseconds Timeout{30000};
};

// The build's registration server; test builds let the environment point it
// at a local one and shorten the waits.
ServerSettings DefaultServerSettings();

} // namespace RegisterKelo
