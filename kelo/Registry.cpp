#include "Registry.h"

#include "Conversions.h"
#include "ErrorInfo.h"
#include "Numbers.h"
#include "Variant.h"

namespace Kelo {

std::uint32_t Registry::Root() {
    if (mRoot == 0)
        mRoot = HKEY_CURRENT_USER;
    return mRoot;
}

std::string Registry::SectionKey(const std::string &section) const {
    if (section.empty())
        return mPath;
    if (mPath.empty())
        return section;
    return mPath + "\\" + section;
}

Variant Registry::QueryValue(const std::string &section, const std::string &key) const {
    // Settings reads never fail: a store that cannot be read gives the default.
    try {
        auto value = KeyStore::QueryValue(RootOrDefault(), SectionKey(section), key);
        if (!value)
            return {};
        if (value->Type == REG_SZ)
            return value->Text.empty() ? Variant() : Variant(value->Text);
        if (value->Type == REG_DWORD)
            return Variant(static_cast<std::int32_t>(value->Number));
    } catch (const ErrorInfo &) {
        // A missing, unreadable or damaged store: the caller's default.
    }
    return {};
}

bool Registry::ReadBoolean(const std::string &section, const std::string &key,
                           bool defaultValue) const {
    Variant value = QueryValue(section, key);
    return value.IsEmpty() ? defaultValue : ToBoolean(value, defaultValue);
}

double Registry::ReadDouble(const std::string &section, const std::string &key,
                            double defaultValue) const {
    Variant value = QueryValue(section, key);
    return value.IsEmpty() ? defaultValue : ToDouble(value, defaultValue);
}

std::int32_t Registry::ReadLong(const std::string &section, const std::string &key,
                                std::int32_t defaultValue) const {
    Variant value = QueryValue(section, key);
    return value.IsEmpty() ? defaultValue : ToLong(value, defaultValue);
}

std::string Registry::ReadString(const std::string &section, const std::string &key,
                                 const std::string &defaultValue) const {
    Variant value = QueryValue(section, key);
    return value.IsEmpty() ? defaultValue : ToText(value, defaultValue);
}

namespace {

// Runs a change of the store. A change that cannot be made is not reported,
// except on a damaged store, which must not be silently replaced by a new one.
template <class Change> bool Quietly(Change change) {
    try {
        return change();
    } catch (const ErrorInfo &error) {
        if (error.Source == KeyStore::DamagedSource)
            throw;
    }
    return false;
}

void WriteValue(std::uint32_t root, const std::string &keyPath, const KeyValue &value) {
    Quietly([&] {
        KeyStore::SetValue(root, keyPath, value);
        return true;
    });
}

} // namespace

void Registry::WriteBoolean(const std::string &section, const std::string &key, bool value) {
    WriteValue(RootOrDefault(), SectionKey(section),
               KeyValue{key, REG_DWORD, {}, value ? 0xffffffffu : 0u});
}

void Registry::WriteDouble(const std::string &section, const std::string &key, double value) {
    WriteValue(RootOrDefault(), SectionKey(section), KeyValue{key, REG_SZ, FormatDouble(value), 0});
}

void Registry::WriteLong(const std::string &section, const std::string &key, std::int32_t value) {
    WriteValue(RootOrDefault(), SectionKey(section),
               KeyValue{key, REG_DWORD, {}, static_cast<std::uint32_t>(value)});
}

void Registry::WriteString(const std::string &section, const std::string &key,
                           const std::string &value) {
    WriteValue(RootOrDefault(), SectionKey(section), KeyValue{key, REG_SZ, value, 0});
}

std::optional<std::vector<std::string>> Registry::ReadAllSubKeys(const std::string &section) const {
    std::vector<std::string> names;
    try {
        names = KeyStore::EnumKeys(RootOrDefault(), SectionKey(section));
    } catch (const ErrorInfo &) {
        // A section the store cannot list reads as one that is not there.
    }
    if (names.empty())
        return std::nullopt;
    return names;
}

std::optional<std::vector<std::string>>
Registry::ReadAllValueNames(const std::string &section) const {
    std::vector<std::string> names;
    try {
        names = KeyStore::EnumValues(RootOrDefault(), SectionKey(section));
    } catch (const ErrorInfo &) {
        // A section the store cannot list reads as one that is not there.
    }
    if (names.empty())
        return std::nullopt;
    return names;
}

void Registry::DeleteSection(const std::string &section) {
    // An empty name would mean the settings key itself: deleting it would wipe
    // every setting of the program, which no caller wants.
    if (section.empty())
        return;
    if (!Quietly([&] { return KeyStore::CreateKey(RootOrDefault(), mPath); }))
        return;
    if (auto subKeys = ReadAllSubKeys(section)) {
        Registry inner;
        inner.Root(RootOrDefault());
        inner.Path(mPath);
        for (const std::string &name : *subKeys)
            inner.DeleteSection(section + "\\" + name);
    }
    Quietly([&] { return KeyStore::DeleteKey(RootOrDefault(), SectionKey(section)); });
}

} // namespace Kelo
