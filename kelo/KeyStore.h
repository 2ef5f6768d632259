#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Kelo {

inline constexpr std::uint32_t HKEY_CURRENT_USER = 0x80000001u;
inline constexpr std::uint32_t HKEY_LOCAL_MACHINE = 0x80000002u;

inline constexpr std::uint32_t REG_SZ = 1;
inline constexpr std::uint32_t REG_BINARY = 3;
inline constexpr std::uint32_t REG_DWORD = 4;

// One stored value: its type and its data (text for REG_SZ, the number for
// REG_DWORD, raw bytes for anything else).
struct KeyValue {
    std::string Name;
    std::uint32_t Type = REG_SZ;
    std::string Text;
    std::uint32_t Number = 0;
};

// The hierarchical key store that stands in for the registry: one text file
// per root key, names compared without regard to case and kept in the
// spelling first written. HKEY_CURRENT_USER lives in
// $SORVANE_KEYSTORE_DIR, else $XDG_CONFIG_HOME/Quorvant/Sorvane, else
// ~/.config/Quorvant/Sorvane; HKEY_LOCAL_MACHINE is read from /etc/xdg/Quorvant
// (or $SORVANE_KEYSTORE_MACHINE_DIR) and never written.
// Every call reads the file afresh and every change writes it atomically.
// A damaged file raises an error and is never overwritten.
namespace KeyStore {

// The source of the error raised for a damaged store file.
inline constexpr const char *DamagedSource = "Settings store";

std::string RootFile(std::uint32_t root);

// Key paths use "\" between names, without leading or trailing "\".
bool KeyExists(std::uint32_t root, const std::string &path);
bool CreateKey(std::uint32_t root, const std::string &path);
std::optional<KeyValue> QueryValue(std::uint32_t root, const std::string &path,
                                   const std::string &name);
void SetValue(std::uint32_t root, const std::string &path, const KeyValue &value);
std::vector<std::string> EnumKeys(std::uint32_t root, const std::string &path);
std::vector<std::string> EnumValues(std::uint32_t root, const std::string &path);
// Deletes a key that has no subkeys; false when it is missing or has subkeys.
bool DeleteKey(std::uint32_t root, const std::string &path);

} // namespace KeyStore
} // namespace Kelo
