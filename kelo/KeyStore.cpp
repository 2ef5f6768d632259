/*
 * Keeps named keys and their values as a tree and stores that tree as one text file per root. Each
 * public call finds the file through RootFile, builds a fresh tree with Load and works on it with
 * Find or Ensure; a call that changes something then writes the whole tree back with Save. Nothing
 * is kept between calls, so a Node pointer is good only as long as the local tree it points into.
 * Load and SaveNode are two halves of one format and must change together.
 */
#include "KeyStore.h"

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "ErrorInfo.h"
#include "FileReplacement.h"
#include "Paths.h"
#include "Text.h"

namespace Kelo::KeyStore {

namespace {

// Load compares the first line with this text exactly, so changing it makes existing files count
// as damaged.
const char *const Header = "Sorvane key store 1";

// Children are held by pointer, so a Node stays at its address when its parent's list grows. The
// root of a tree has an empty name.
struct Node {
    std::string Name;
    std::vector<KeyValue> Values;
    std::vector<std::unique_ptr<Node>> Children;

    Node *Child(const std::string &name) const {
        for (const auto &child : Children)
            if (EqualsNoCase(child->Name, name))
                return child.get();
        return nullptr;
    }
};

std::string UserFolder() {
    if (const char *dir = std::getenv("SORVANE_KEYSTORE_DIR"); dir && *dir)
        return dir;
    return UserProgramFolder("XDG_CONFIG_HOME", ".config");
}

std::string MachineFolder() {
    if (const char *dir = std::getenv("SORVANE_KEYSTORE_MACHINE_DIR"); dir && *dir)
        return dir;
    return "/etc/xdg/Quorvant";
}

// Empty parts are dropped: "\A\\B\" gives "A" and "B". An empty path gives no parts, which Find
// and Ensure take as the root itself.
std::vector<std::string> SplitPath(const std::string &path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '\\') {
            if (!part.empty())
                parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty())
        parts.push_back(part);
    return parts;
}

// Escapes whatever would break the one-line records: a line feed (10) becomes "\x0a", from 10 >> 4
// = 0 and 10 & 15 = 10. Bytes from 0x80 up pass unchanged, so UTF-8 text stays as it is.
std::string Quote(const std::string &text) {
    static const char *hex = "0123456789abcdef";
    std::string out = "\"";
    for (char each : text) {
        // Where char is signed, a byte above 0x7f would be negative, pass the test for control
        // characters and index hex out of range.
        const auto c = static_cast<unsigned char>(each);
        if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7f) {
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

// Load calls this before a caller can reach Save, which is what keeps a damaged file from being
// overwritten.
[[noreturn]] void Damaged(const std::string &file, std::size_t line) {
    RaiseRuntimeError(errPathAccess, DamagedSource,
                      "The settings file " + file + " is damaged at line " + std::to_string(line) +
                          "; it was left as it is.");
}

// Reads a quoted text starting at pos; false when the text is malformed.
bool Unquote(const std::string &line, std::size_t &pos, std::string &text) {
    // On success pos stands just past the closing quote, and the caller checks what follows. On
    // failure pos and text may already have changed.
    if (pos >= line.size() || line[pos] != '"')
        return false;
    ++pos;
    text.clear();
    while (pos < line.size()) {
        char c = line[pos++];
        if (c == '"')
            return true;
        if (c != '\\') {
            text += c;
            continue;
        }
        if (pos >= line.size())
            return false;
        char e = line[pos++];
        if (e == '\\' || e == '"') {
            text += e;
        } else if (e == 'x' && pos + 2 <= line.size()) {
            // Takes exactly two digits, in lower case as Quote writes them: "0a" gives 0, then 0
            // << 4 | 10 = 10.
            int value = 0;
            for (int k = 0; k < 2; ++k) {
                char h = line[pos++];
                value <<= 4;
                if (h >= '0' && h <= '9')
                    value |= h - '0';
                else if (h >= 'a' && h <= 'f')
                    value |= h - 'a' + 10;
                else
                    return false;
            }
            text += static_cast<char>(value);
        } else {
            return false;
        }
    }
    // The line ended before a closing quote.
    return false;
}

// Walks down from root and adds each key that is missing. A key already there keeps its spelling,
// and new keys go last among their siblings.
Node *Ensure(Node &root, const std::vector<std::string> &parts) {
    Node *node = &root;
    for (const std::string &part : parts) {
        Node *child = node->Child(part);
        if (!child) {
            node->Children.push_back(std::make_unique<Node>());
            child = node->Children.back().get();
            child->Name = part;
        }
        node = child;
    }
    return node;
}

Node *Find(const Node &root, const std::string &path) {
    const Node *node = &root;
    for (const std::string &part : SplitPath(path)) {
        node = node->Child(part);
        if (!node)
            return nullptr;
    }
    return const_cast<Node *>(node);
}

// The whole store of one root, read from its file.
Node Load(const std::string &file) {
    Node root;
    std::error_code ec;
    // Only a file known to be absent counts as an empty store. If the check itself fails, reading
    // goes on and raises the error; otherwise a later Save could replace a store that merely could
    // not be reached.
    if (!std::filesystem::exists(file, ec) && !ec)
        return root;
    std::string bytes = ReadFileBytes(file);
    if (bytes.empty())
        return root;
    std::vector<std::string> lines = SplitLines(bytes);
    if (lines.empty() || lines[0] != Header)
        Damaged(file, 1);
    if (bytes.back() != '\n')
        Damaged(file, lines.size()); // cut short while being written
    // Value lines belong to the last key line before them, and those before the first key line
    // belong to the root.
    Node *current = &root;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string &line = lines[i];
        std::size_t pos = 0;
        std::string name;
        if (line.rfind("key ", 0) == 0) {
            pos = 4;
            if (!Unquote(line, pos, name) || pos != line.size())
                Damaged(file, i + 1);
            current = Ensure(root, SplitPath(name));
        } else if (line.rfind("value ", 0) == 0) {
            pos = 6;
            if (!Unquote(line, pos, name) || pos >= line.size() || line[pos] != ' ')
                Damaged(file, i + 1);
            ++pos;
            KeyValue value;
            value.Name = name;
            // In the line value "Size" 4 120, pos is 13 and space is 14, so the type is "4" and
            // the data starts at 15.
            std::size_t space = line.find(' ', pos);
            if (space == std::string::npos)
                Damaged(file, i + 1);
            std::string type = line.substr(pos, space - pos);
            pos = space + 1;
            char *end = nullptr;
            unsigned long t = std::strtoul(type.c_str(), &end, 10);
            if (type.empty() || *end)
                Damaged(file, i + 1);
            value.Type = static_cast<std::uint32_t>(t);
            // REG_DWORD data is a bare decimal number. Every other type, known or not, is quoted
            // text and so survives a load and save.
            if (value.Type == REG_DWORD) {
                std::string digits = line.substr(pos);
                unsigned long n = std::strtoul(digits.c_str(), &end, 10);
                // Where unsigned long has 64 bits, 4294967296 is stopped here instead of becoming
                // 0 in the cast below.
                if (digits.empty() || *end || n > 0xffffffffUL)
                    Damaged(file, i + 1);
                value.Number = static_cast<std::uint32_t>(n);
            } else if (!Unquote(line, pos, value.Text) || pos != line.size()) {
                Damaged(file, i + 1);
            }
            current->Values.push_back(value);
        } else if (!line.empty()) {
            // An unknown line is refused rather than skipped, because the next Save would drop it.
            Damaged(file, i + 1);
        }
    }
    return root;
}

// Writes a key's own values before its children, since a child's key line would claim any value
// after it. A key without values still gets its line and so survives. Joining names with "\" is
// reversible because SplitPath leaves none inside a name.
void SaveNode(const Node &node, const std::string &path, std::string &out) {
    if (!path.empty())
        out += "key " + Quote(path) + "\n";
    for (const KeyValue &value : node.Values) {
        out += "value " + Quote(value.Name) + " " + std::to_string(value.Type) + " ";
        out += value.Type == REG_DWORD ? std::to_string(value.Number) : Quote(value.Text);
        out += "\n";
    }
    for (const auto &child : node.Children)
        SaveNode(*child, path.empty() ? child->Name : path + "\\" + child->Name, out);
}

void Save(const std::string &file, const Node &root) {
    std::string out = std::string(Header) + "\n";
    SaveNode(root, {}, out);
    // A folder that cannot be made shows as the write's own failure below.
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path(), ec);
    ReplaceFile(file, out);
}

// Narrower than RootFile, which maps every root but HKEY_LOCAL_MACHINE to the user's file.
bool Writable(std::uint32_t root) { return root == HKEY_CURRENT_USER; }

} // namespace

std::string RootFile(std::uint32_t root) {
    if (root == HKEY_LOCAL_MACHINE)
        return JoinPath(MachineFolder(), "HKEY_LOCAL_MACHINE.keys");
    return JoinPath(UserFolder(), "HKEY_CURRENT_USER.keys");
}

bool KeyExists(std::uint32_t root, const std::string &path) {
    Node store = Load(RootFile(root));
    return Find(store, path) != nullptr;
}

// An existing key gives true under either root and writes nothing. Missing parents are created
// along with the key.
bool CreateKey(std::uint32_t root, const std::string &path) {
    std::string file = RootFile(root);
    Node store = Load(file);
    if (Find(store, path))
        return true;
    if (!Writable(root))
        return false;
    Ensure(store, SplitPath(path));
    Save(file, store);
    return true;
}

// Returns a copy, as the tree is gone when the call ends.
std::optional<KeyValue> QueryValue(std::uint32_t root, const std::string &path,
                                   const std::string &name) {
    Node store = Load(RootFile(root));
    Node *node = Find(store, path);
    if (!node)
        return std::nullopt;
    for (const KeyValue &value : node->Values)
        if (EqualsNoCase(value.Name, name))
            return value;
    return std::nullopt;
}

// Does nothing, and reports nothing, for a root that is not writable. A missing key is created on
// the way.
void SetValue(std::uint32_t root, const std::string &path, const KeyValue &value) {
    if (!Writable(root))
        return;
    std::string file = RootFile(root);
    Node store = Load(file);
    Node *node = Ensure(store, SplitPath(path));
    bool replaced = false;
    for (KeyValue &existing : node->Values) {
        if (EqualsNoCase(existing.Name, value.Name)) {
            // The assignment replaces the name too, so the stored spelling is put back: writing
            // "WIDTH" over "Width" leaves "Width".
            std::string name = existing.Name;
            existing = value;
            existing.Name = name;
            replaced = true;
            break;
        }
    }
    if (!replaced)
        node->Values.push_back(value);
    Save(file, store);
}

// Gives the names of direct subkeys, not their paths. A missing key and one without subkeys both
// give an empty list.
std::vector<std::string> EnumKeys(std::uint32_t root, const std::string &path) {
    Node store = Load(RootFile(root));
    std::vector<std::string> names;
    if (Node *node = Find(store, path))
        for (const auto &child : node->Children)
            names.push_back(child->Name);
    return names;
}

std::vector<std::string> EnumValues(std::uint32_t root, const std::string &path) {
    Node store = Load(RootFile(root));
    std::vector<std::string> names;
    if (Node *node = Find(store, path))
        for (const KeyValue &value : node->Values)
            names.push_back(value.Name);
    return names;
}

// The root itself cannot be deleted. The walk stops at the parent, because the key is removed from
// its parent's list.
bool DeleteKey(std::uint32_t root, const std::string &path) {
    if (!Writable(root))
        return false;
    std::vector<std::string> parts = SplitPath(path);
    if (parts.empty())
        return false;
    std::string file = RootFile(root);
    Node store = Load(file);
    std::string last = parts.back();
    parts.pop_back();
    Node *parent = &store;
    for (const std::string &part : parts) {
        parent = parent->Child(part);
        if (!parent)
            return false;
    }
    for (auto it = parent->Children.begin(); it != parent->Children.end(); ++it) {
        if (EqualsNoCase((*it)->Name, last)) {
            if (!(*it)->Children.empty())
                return false;
            // Frees the key with its values and makes the iterator invalid, so the loop must not
            // go on.
            parent->Children.erase(it);
            Save(file, store);
            return true;
        }
    }
    return false;
}

} // namespace Kelo::KeyStore
