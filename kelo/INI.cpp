/*
 * Keeps an INI document in memory and turns it into text and back. Sections and their entries stay
 * in the order they were first met, and maps from the upper-cased name to an index make lookups
 * blind to case. The typed readers go through GetValue and the typed writers through SetValue,
 * which marks the document dirty until Save has written it. Lines that are neither a section
 * header nor an entry are not kept, so a saved file lacks them.
 */
#include "INI.h"

#include <cstddef>
#include <string_view>
#include <utility>

#include "CodePage.h"
#include "Conversions.h"
#include "FileReplacement.h"
#include "Numbers.h"
#include "Paths.h"
#include "Text.h"

namespace Kelo {

void INI::CreateNew() {
    mSections.clear();
    mSectionPositions.clear();
    mStatus = 2;
}

void INI::OpenFile(const std::string &path) {
    mSections.clear();
    mSectionPositions.clear();
    // A path without a file leaves the document empty and mStatus as it was.
    if (!FileExists(path))
        return;
    OpenText(ReadFileBytes(path));
}

void INI::OpenText(const std::string &text) {
    mSections.clear();
    mSectionPositions.clear();
    // Null until the first header, so entries that stand before it are dropped.
    Section *current = nullptr;
    // Each line is looked at where it stands in text: a document of many
    // entries is read without a copy of every line.
    ForEachLine(WithoutUtf8Mark(text), [&](std::string_view line) {
        const std::size_t first = line.find_first_not_of(' ');
        if (first == std::string_view::npos)
            return true;
        // Only blanks at the ends of the line go, not those around the equals sign: "  a = b  "
        // gives the key "a " and the value " b".
        line = line.substr(first, line.find_last_not_of(' ') - first + 1);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            std::string name(line.substr(1, line.size() - 2));
            // A header that comes again, in any case, continues the earlier section, so its
            // entries are merged there.
            current = FindSection(name);
            if (!current)
                current = &AddSection(std::move(name));
            return true;
        }
        // The first equals sign splits the line: "a=b=c" is the key "a" with the value "b=c".
        const std::size_t equals = line.find('=');
        if (!current || equals == std::string_view::npos)
            return true;
        current->Set(std::string(line.substr(0, equals)), std::string(line.substr(equals + 1)));
        return true;
    });
    mStatus = 0;
}

const std::string *INI::Section::Find(const std::string &key) const {
    const auto at = Positions.find(ToUpper(key));
    return at == Positions.end() ? nullptr : &Keys[at->second].second;
}

void INI::Section::Set(std::string key, std::string value) {
    // Keys.size() is the index the new entry will get, so the append must follow at once. A
    // repeated key keeps its first spelling and place but takes the last value: "Name=1" and then
    // "NAME=2" is saved as "Name=2".
    const auto [at, added] = Positions.try_emplace(ToUpper(key), Keys.size());
    if (added)
        Keys.emplace_back(std::move(key), std::move(value));
    else
        Keys[at->second].second = std::move(value);
}

INI::Section &INI::AddSection(std::string name) {
    // The caller must have found no section of this name: emplace keeps an older position, so a
    // second section would be saved but not found. The position is noted before the append and
    // before name is moved from.
    mSectionPositions.emplace(ToUpper(name), mSections.size());
    return mSections.emplace_back(Section{std::move(name), {}, {}});
}

const INI::Section *INI::FindSection(const std::string &name) const {
    const auto at = mSectionPositions.find(ToUpper(name));
    return at == mSectionPositions.end() ? nullptr : &mSections[at->second];
}

INI::Section *INI::FindSection(const std::string &name) {
    // Shares the const lookup; the cast only gives back the write access this non-const object
    // already allows.
    return const_cast<Section *>(std::as_const(*this).FindSection(name));
}

std::string INI::SaveText() const {
    std::string text;
    for (const Section &section : mSections) {
        text += "[" + section.Name + "]\r\n";
        for (const auto &pair : section.Keys)
            text += pair.first + "=" + pair.second + "\r\n";
    }
    return text;
}

void INI::Save(const std::string &path) {
    ReplaceFile(path, SaveText());
    // Reached only when ReplaceFile did not throw, so after a failed save the document still
    // counts as changed.
    mDirty = false;
}

std::vector<std::string> INI::ReadKeys(const std::string &section) const {
    std::vector<std::string> keys;
    for (const auto &pair : ReadEntries(section))
        keys.push_back(pair.first);
    return keys;
}

const INI::Entries &INI::ReadEntries(const std::string &section) const {
    // Static, so that the reference returned for an unknown section outlives the call.
    static const Entries none;
    const Section *s = FindSection(section);
    return s ? s->Keys : none;
}

bool INI::GetValue(const std::string &section, const std::string &key, std::string &value) const {
    const Section *s = FindSection(section);
    const std::string *found = s ? s->Find(key) : nullptr;
    // When the section or the key is missing, value is left untouched.
    if (!found)
        return false;
    value = *found;
    return true;
}

void INI::SetValue(const std::string &section, const std::string &key, const std::string &text) {
    // A line break of any kind inside a value would end its line in the file
    // and corrupt what follows, so each becomes one blank.
    std::string value;
    value.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r' || c == '\n') {
            // A CR LF pair counts as one break: "a\r\nb" becomes "a b", while "a\n\nb" gets two
            // blanks.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            value += ' ';
        } else {
            value += c;
        }
    }
    std::string cleanKey = key;
    // Here each character is replaced by itself, so a CR LF pair in a key becomes two blanks.
    for (char &c : cleanKey)
        if (c == '\r' || c == '\n')
            c = ' ';

    Section *target = FindSection(section);
    if (!target)
        target = &AddSection(section);
    target->Set(std::move(cleanKey), std::move(value));
    // Set even when the new value equals the old one.
    mDirty = true;
}

std::int32_t INI::ReadLong(const std::string &section, const std::string &key,
                           std::int32_t defaultValue) const {
    std::string text;
    // The default is returned for a missing entry and also handed to ToLong as its fallback; the
    // double, currency and date readers work the same way.
    return GetValue(section, key, text) ? ToLong(Variant(text), defaultValue) : defaultValue;
}

double INI::ReadDouble(const std::string &section, const std::string &key,
                       double defaultValue) const {
    std::string text;
    return GetValue(section, key, text) ? ToDouble(Variant(text), defaultValue) : defaultValue;
}

bool INI::ReadBoolean(const std::string &section, const std::string &key, bool defaultValue) const {
    std::string text;
    if (!GetValue(section, key, text))
        return defaultValue;
    // Only a number above zero is true, so -1 reads as false. The fallback given to ToLong is 0,
    // not defaultValue, which serves missing entries alone.
    return ToLong(Variant(text), 0) > 0;
}

Currency INI::ReadCurrency(const std::string &section, const std::string &key,
                           Currency defaultValue) const {
    std::string text;
    return GetValue(section, key, text) ? ToCurrency(Variant(text), defaultValue) : defaultValue;
}

Date INI::ReadDate(const std::string &section, const std::string &key, Date defaultValue) const {
    std::string text;
    return GetValue(section, key, text) ? ToDate(Variant(text), defaultValue) : defaultValue;
}

std::string INI::ReadString(const std::string &section, const std::string &key,
                            const std::string &defaultValue) const {
    std::string text;
    // An entry that is present but empty gives an empty string, not the default.
    return GetValue(section, key, text) ? text : defaultValue;
}

void INI::WriteLong(const std::string &section, const std::string &key, std::int32_t value) {
    SetValue(section, key, std::to_string(value));
}

void INI::WriteDouble(const std::string &section, const std::string &key, double value) {
    SetValue(section, key, FormatDouble(value));
}

void INI::WriteBoolean(const std::string &section, const std::string &key, bool value) {
    // Matches the test in ReadBoolean, where 1 is above zero and 0 is not.
    SetValue(section, key, value ? "1" : "0");
}

void INI::WriteCurrency(const std::string &section, const std::string &key, Currency value) {
    SetValue(section, key, ToText(Variant(value)));
}

void INI::WriteDate(const std::string &section, const std::string &key, Date value) {
    SetValue(section, key, FormatDate(value));
}

void INI::WriteString(const std::string &section, const std::string &key,
                      const std::string &value) {
    // Line breaks do not survive: "a\nb" is read back as "a b".
    SetValue(section, key, value);
}

} // namespace Kelo
