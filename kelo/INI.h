#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "Variant.h"

namespace Kelo {

// An INI text document in memory: sections and keys compared without regard
// to case, kept in the order and spelling in which they were first written.
// A key written twice in one section takes the later value, as in the INI
// readers users know; a leading UTF-8 byte-order mark is not part of the
// text.
class INI {
public:
    INI() = default;

    void CreateNew();
    void OpenFile(const std::string &path);
    void Save(const std::string &path);

    // Parses text as OpenFile does with a file's contents.
    void OpenText(const std::string &text);
    // The text Save writes.
    std::string SaveText() const;

    bool Dirty() const { return mDirty; }
    std::int32_t Status() const { return mStatus; }

    std::int32_t ReadLong(const std::string &section, const std::string &key,
                          std::int32_t defaultValue) const;
    double ReadDouble(const std::string &section, const std::string &key,
                      double defaultValue) const;
    bool ReadBoolean(const std::string &section, const std::string &key, bool defaultValue) const;
    Currency ReadCurrency(const std::string &section, const std::string &key,
                          Currency defaultValue) const;
    Date ReadDate(const std::string &section, const std::string &key, Date defaultValue) const;
    std::string ReadString(const std::string &section, const std::string &key,
                           const std::string &defaultValue) const;

    // The keys of a section in the order they stand, spelled as written;
    // empty when there is no such section.
    std::vector<std::string> ReadKeys(const std::string &section) const;
    // The keys and values of a section in the order they stand; empty when
    // there is no such section. Valid until the document next changes.
    using Entries = std::vector<std::pair<std::string, std::string>>;
    const Entries &ReadEntries(const std::string &section) const;

    void WriteLong(const std::string &section, const std::string &key, std::int32_t value);
    void WriteDouble(const std::string &section, const std::string &key, double value);
    void WriteBoolean(const std::string &section, const std::string &key, bool value);
    void WriteCurrency(const std::string &section, const std::string &key, Currency value);
    void WriteDate(const std::string &section, const std::string &key, Date value);
    void WriteString(const std::string &section, const std::string &key, const std::string &value);
    // The writer for the value's type, for tables of settings of mixed types.
    void Write(const std::string &section, const std::string &key, bool value) {
        WriteBoolean(section, key, value);
    }
    void Write(const std::string &section, const std::string &key, std::int32_t value) {
        WriteLong(section, key, value);
    }
    void Write(const std::string &section, const std::string &key, double value) {
        WriteDouble(section, key, value);
    }
    void Write(const std::string &section, const std::string &key, const std::string &value) {
        WriteString(section, key, value);
    }

private:
    struct Section {
        std::string Name;
        Entries Keys;
        // Each key's position in Keys, by its name in capitals: a document of
        // many entries is read and checked for duplicates in linear time.
        std::unordered_map<std::string, std::size_t> Positions;

        // The value of key, or nullptr when the section has no such key.
        const std::string *Find(const std::string &key) const;
        std::string *Find(const std::string &key) {
            return const_cast<std::string *>(std::as_const(*this).Find(key));
        }
        // Adds key at the end, or gives a key the section has the new value
        // (its first spelling and place stay).
        void Set(std::string key, std::string value);
    };
    const Section *FindSection(const std::string &name) const;
    Section *FindSection(const std::string &name);

    bool GetValue(const std::string &section, const std::string &key, std::string &value) const;
    void SetValue(const std::string &section, const std::string &key, const std::string &text);

    Section &AddSection(std::string name);

    std::vector<Section> mSections;
    // Each section's position in mSections, by its name in capitals.
    std::unordered_map<std::string, std::size_t> mSectionPositions;
    std::int32_t mStatus = 1;
    bool mDirty = false;
};

} // namespace Kelo
