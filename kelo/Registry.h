/*
 * Keeps settings as values in the key store, each found by root, path, section and key. The read
 * methods go through QueryValue, so a missing value, an empty text or an ErrorInfo from the store
 * gives the caller's default. The write methods drop a change that fails, except on a damaged
 * store, where the error reaches the caller.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "KeyStore.h"

namespace Kelo {

class Variant;

// Settings in the key store under a root key and a path; sections are subkeys.
class Registry {
public:
    // Deletes subkeys before the section that holds them; an empty name does nothing.
    void DeleteSection(const std::string &section);
    // The names, or an empty optional when there are none ("empty").
    std::optional<std::vector<std::string>> ReadAllSubKeys(const std::string &section) const;
    std::optional<std::vector<std::string>> ReadAllValueNames(const std::string &section) const;

    bool ReadBoolean(const std::string &section, const std::string &key, bool defaultValue) const;
    double ReadDouble(const std::string &section, const std::string &key,
                      double defaultValue) const;
    std::int32_t ReadLong(const std::string &section, const std::string &key,
                          std::int32_t defaultValue) const;
    std::string ReadString(const std::string &section, const std::string &key,
                           const std::string &defaultValue) const;

    void Root(std::uint32_t root) { mRoot = root; }
    std::uint32_t Root();
    void Path(const std::string &path) { mPath = path; }
    const std::string &Path() const { return mPath; }

    void WriteBoolean(const std::string &section, const std::string &key, bool value);
    void WriteDouble(const std::string &section, const std::string &key, double value);
    void WriteLong(const std::string &section, const std::string &key, std::int32_t value);
    void WriteString(const std::string &section, const std::string &key, const std::string &value);

private:
    // Const reads use this, since Root() without an argument stores the default it picks.
    std::uint32_t RootOrDefault() const { return mRoot ? mRoot : HKEY_CURRENT_USER; }
    std::string SectionKey(const std::string &section) const;
    Variant QueryValue(const std::string &section, const std::string &key) const;

    // 0 means that no root was set.
    std::uint32_t mRoot = 0;
    std::string mPath;
};

} // namespace Kelo
