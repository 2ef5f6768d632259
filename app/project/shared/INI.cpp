#include "INI.h"

#include <utility>

#include "ErrorInfo.h"
#include "FileReplacement.h"
#include "mdlLibrary.h"

namespace Kelo {

void INI::CreateNew() {
    mSections.clear();
    mStatus = 2;
}

void INI::OpenFile(const std::string &path) {
    mSections.clear();
    if (!FileExists(path))
        return;
    OpenText(ReadFileBytes(path));
}

void INI::OpenText(const std::string &text) {
    mSections.clear();
    Section *current = nullptr;
    for (const std::string &raw : SplitLines(text)) {
        std::string line = Trim(raw);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            std::string name = line.substr(1, line.size() - 2);
            current = FindSection(name);
            if (!current)
                current = &mSections.emplace_back(Section{name, {}, {}});
            continue;
        }
        std::size_t equals = line.find('=');
        if (!current || equals == std::string::npos)
            continue;
        std::string key = line.substr(0, equals);
        if (current->Find(key))
            RaiseRuntimeError(errDuplicateKey);
        current->Add(key, line.substr(equals + 1));
    }
    mStatus = 0;
}

const std::string *INI::Section::Find(const std::string &key) const {
    const auto at = Positions.find(ToUpper(key));
    return at == Positions.end() ? nullptr : &Keys[at->second].second;
}

void INI::Section::Add(const std::string &key, const std::string &value) {
    Positions.emplace(ToUpper(key), Keys.size());
    Keys.emplace_back(key, value);
}

const INI::Section *INI::FindSection(const std::string &name) const {
    for (const Section &s : mSections)
        if (EqualsNoCase(s.Name, name))
            return &s;
    return nullptr;
}

INI::Section *INI::FindSection(const std::string &name) {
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
    mDirty = false;
}

std::vector<std::string> INI::ReadKeys(const std::string &section) const {
    std::vector<std::string> keys;
    if (const Section *s = FindSection(section))
        for (const auto &pair : s->Keys)
            keys.push_back(pair.first);
    return keys;
}

bool INI::GetValue(const std::string &section, const std::string &key, std::string &value) const {
    const Section *s = FindSection(section);
    const std::string *found = s ? s->Find(key) : nullptr;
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
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            value += ' ';
        } else {
            value += c;
        }
    }
    std::string cleanKey = key;
    for (char &c : cleanKey)
        if (c == '\r' || c == '\n')
            c = ' ';

    Section *target = FindSection(section);
    if (!target)
        target = &mSections.emplace_back(Section{section, {}, {}});
    if (std::string *found = target->Find(cleanKey))
        *found = value;
    else
        target->Add(cleanKey, value);
    mDirty = true;
}

std::int32_t INI::ReadLong(const std::string &section, const std::string &key,
                           std::int32_t defaultValue) const {
    std::string text;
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
    return GetValue(section, key, text) ? text : defaultValue;
}

void INI::WriteLong(const std::string &section, const std::string &key, std::int32_t value) {
    SetValue(section, key, std::to_string(value));
}

void INI::WriteDouble(const std::string &section, const std::string &key, double value) {
    SetValue(section, key, FormatDouble(value));
}

void INI::WriteBoolean(const std::string &section, const std::string &key, bool value) {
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
    SetValue(section, key, value);
}

} // namespace Kelo
