/*
 * Turns what three document converters write, flat OpenDocument XML, pandoc's JSON tree and
 * unrtf's output, into plain text. The XML and JSON readers put Boundary wherever a paragraph,
 * note or similar piece starts or ends, so that text from neighbouring pieces does not run
 * together. OfficeText scans its input once with a stack of open elements, while PandocText first
 * builds a Json tree with JsonReader and then walks it with AppendPandoc. Both decode numeric
 * character escapes through AppendUtf8. UnrtfText only cuts off a header and converts the
 * character set.
 */
#include "ReaderText.h"

#include <cstdlib>
#include <map>
#include <set>
#include <string_view>
#include <utility>
#include <vector>

#include "Windows1252.h"

namespace ReaderText {

// The lead byte's high bits tell how many bytes follow, and each following byte carries six bits.
// U+20AC takes the three-byte branch: 0xE0 | 2, 0x80 | 0x02, 0x80 | 0x2C, giving E2 82 AC.
void AppendUtf8(std::string &text, char32_t cp) {
    if (cp < 0x80) {
        text += static_cast<char>(cp);
    } else if (cp < 0x800) {
        text += static_cast<char>(0xC0 | (cp >> 6));
        text += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        text += static_cast<char>(0xE0 | (cp >> 12));
        text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        text += static_cast<char>(0xF0 | (cp >> 18));
        text += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        text += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

namespace {

// The five named entities and numeric references of XML, decoded.
void AppendEntity(std::string &text, const std::string &entity) {
    static const std::map<std::string, std::string> named = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}};
    if (auto found = named.find(entity); found != named.end()) {
        text += found->second;
    } else if (entity.size() > 1 && entity[0] == '#') {
        // Hexadecimal digits start after "#x", decimal ones after "#", so "#xE9" and "#233" both
        // give 233, written as C3 A9.
        long code = entity[1] == 'x' || entity[1] == 'X'
                        ? std::strtol(entity.c_str() + 2, nullptr, 16)
                        : std::strtol(entity.c_str() + 1, nullptr, 10);
        AppendUtf8(text, static_cast<char32_t>(code));
    } else {
        // An unknown name goes back in as it stood, with the & and ; that the caller had stripped.
        text += "&" + entity + ";";
    }
}

// An element that stands apart from the text around it in a paragraph:
// a paragraph or heading itself, a note and its parts, a list, and
// whatever a frame, drawing object or table holds.
bool StandsApart(std::string_view name) {
    static const std::set<std::string_view> text = {
        "text:p",    "text:h",         "text:note",          "text:note-body",
        "text:list", "text:list-item", "text:note-citation", "office:annotation"};
    return text.count(name) || name.starts_with("draw:") || name.starts_with("table:") ||
           name.starts_with("svg:") || name.starts_with("style:");
}

// The value of a tag's attribute, or empty.
std::string Attribute(std::string_view tag, std::string_view name) {
    // The equals sign and quote belong to the key, so that looking for "text:c" does not stop at a
    // longer name that begins the same way. Only double-quoted values are found.
    std::string key = std::string(name) + "=\"";
    std::size_t at = tag.find(key);
    if (at == std::string_view::npos)
        return {};
    at += key.size();
    return std::string(tag.substr(at, tag.find('"', at) - at));
}

} // namespace

std::string OfficeText(const std::string &fodt) {
    std::string text;
    // For each open element: whether text in it is a paragraph's (in the
    // paragraph itself or in a span, field or link of it), rather than
    // white space that lays out the file between a frame's, table's or
    // note's own paragraphs.
    std::vector<bool> paragraphText = {false};
    for (std::size_t i = 0; i < fodt.size(); ++i) {
        char c = fodt[i];
        if (c == '<') {
            std::size_t end = fodt.find('>', i);
            if (end == std::string::npos)
                break;
            std::string_view tag(fodt.data() + i + 1, end - i - 1);
            // The loop's own increment then steps past the '>'.
            i = end;
            if (tag.starts_with('?') || tag.starts_with('!'))
                continue;
            bool closing = tag.starts_with('/');
            bool empty = tag.ends_with('/');
            std::string_view name = tag.substr(closing ? 1 : 0);
            // The slash ends the name too, so "text:s/" is read as "text:s". A closing tag has
            // lost its leading slash by now, or its name would come out empty.
            name = name.substr(0, name.find_first_of(" /\t\r\n"));
            bool paragraph = name == "text:p" || name == "text:h";
            if (closing) {
                // The bottom entry stays whatever the number of closing tags, because back() is
                // called on every later character and tag.
                if (paragraphText.size() > 1)
                    paragraphText.pop_back();
                if (paragraph || StandsApart(name))
                    text += Boundary;
                continue;
            }
            if (paragraph || StandsApart(name))
                text += Boundary;
            if (paragraphText.back() && name == "text:s") {
                std::string count = Attribute(tag, "text:c");
                // A run of spaces is stored as one element with a count: text:c="3" adds three
                // spaces, and no count means one.
                text.append(count.empty() ? 1 : std::strtoul(count.c_str(), nullptr, 10), ' ');
            } else if (paragraphText.back() && name == "text:tab") {
                text += '\t';
            } else if (paragraphText.back() && name == "text:line-break") {
                text += '\n';
            }
            // An empty paragraph has no closing tag to add its second Boundary.
            if (paragraph && empty)
                text += Boundary;
            // A paragraph turns text on, an element that stands apart turns it off, and others
            // inherit. So text:p gives true, a span in it true, a draw:frame in that false, and a
            // text:p inside the frame true again. Self-closing tags push nothing, since no closing
            // tag will pop them.
            if (!empty)
                paragraphText.push_back(paragraph || (paragraphText.back() && !StandsApart(name)));
        } else if (!paragraphText.back()) {
            continue;
        } else if (c == '&') {
            std::size_t end = fodt.find(';', i);
            if (end == std::string::npos)
                break;
            AppendEntity(text, fodt.substr(i + 1, end - i - 1));
            i = end;
        } else {
            // Bytes of a multi-byte UTF-8 character pass through singly and unchanged; none of
            // them can equal '<' or '&'.
            text += c;
        }
    }
    return text;
}

namespace {

// Just enough of JSON for pandoc's tree.
struct Json {
    // Numbers, true, false and null all stay Scalar, and their value is not kept.
    enum class Kind { Scalar, String, Array, Object } Type = Kind::Scalar;
    std::string Text;
    std::vector<Json> Items;
    std::vector<std::pair<std::string, Json>> Members;

    // The first of duplicate keys wins. Anything but an object has no members and gives null. The
    // pointer is into this value, so it must not outlive it.
    const Json *Member(std::string_view name) const {
        for (const auto &[key, value] : Members)
            if (key == name)
                return &value;
        return nullptr;
    }
};

// A recursive reader with one position, mAt, shared by all its methods. It holds only a view, so
// the JSON text must outlive it.
class JsonReader {
public:
    explicit JsonReader(std::string_view json) : mJson(json) {}

    Json Value() {
        Json value;
        Skip();
        if (mAt >= mJson.size())
            return value;
        switch (mJson[mAt]) {
        case '"':
            value.Type = Json::Kind::String;
            value.Text = String();
            break;
        case '[':
            value.Type = Json::Kind::Array;
            ++mAt;
            // The comma operator skips white space before each test, so "[ ]" ends at once with no
            // items.
            while (Skip(), mAt < mJson.size() && mJson[mAt] != ']') {
                value.Items.push_back(Value());
                Skip();
                if (mAt < mJson.size() && mJson[mAt] == ',')
                    ++mAt;
            }
            ++mAt;
            break;
        case '{':
            value.Type = Json::Kind::Object;
            ++mAt;
            while (Skip(), mAt < mJson.size() && mJson[mAt] != '}') {
                std::string key = String();
                Skip();
                ++mAt; // the colon
                // Value() has finished reading before the pair is built, so the key is moved only
                // after the nested value is complete.
                value.Members.emplace_back(std::move(key), Value());
                Skip();
                if (mAt < mJson.size() && mJson[mAt] == ',')
                    ++mAt;
            }
            ++mAt;
            break;
        default:
            // Stops on the delimiter without consuming it, as the enclosing array or object has to
            // see it.
            while (mAt < mJson.size() &&
                   std::string_view(",]}").find(mJson[mAt]) == std::string_view::npos)
                ++mAt;
            break;
        }
        return value;
    }

private:
    void Skip() {
        while (mAt < mJson.size() &&
               std::string_view(" \t\r\n").find(mJson[mAt]) != std::string_view::npos)
            ++mAt;
    }

    // Expects mAt on the opening quote, which the loop's first step skips, and leaves it just
    // after the closing one.
    std::string String() {
        std::string text;
        char32_t high = 0;
        for (++mAt; mAt < mJson.size() && mJson[mAt] != '"'; ++mAt) {
            if (mJson[mAt] != '\\' || mAt + 1 >= mJson.size()) {
                text += mJson[mAt];
                continue;
            }
            char escaped = mJson[++mAt];
            if (escaped != 'u') {
                static const std::map<char, char> named = {
                    {'n', '\n'}, {'t', '\t'}, {'r', '\r'}, {'b', '\b'}, {'f', '\f'}};
                auto found = named.find(escaped);
                text += found != named.end() ? found->second : escaped;
                continue;
            }
            auto unit = static_cast<char32_t>(
                std::strtol(std::string(mJson.substr(mAt + 1, 4)).c_str(), nullptr, 16));
            // Leaves mAt on the last hex digit, and the loop moves on from there.
            mAt += 4;
            if (unit >= 0xD800 && unit < 0xDC00) {
                high = unit;
                continue;
            }
            if (unit >= 0xDC00 && unit < 0xE000 && high)
                unit = 0x10000 + ((high - 0xD800) << 10) + (unit - 0xDC00);
            high = 0;
            AppendUtf8(text, unit);
        }
        ++mAt;
        return text;
    }

    std::string_view mJson;
    std::size_t mAt = 0;
};

// The inlines that only format the text they hold.
bool FormatsOnly(std::string_view type) {
    static const std::set<std::string_view> types = {
        "Emph",      "Underline", "Strong", "Strikeout", "Superscript", "Subscript",
        "SmallCaps", "Quoted",    "Cite",   "Link",      "Image",       "Span"};
    return types.count(type) != 0;
}

void AppendPandoc(std::string &text, const Json &value) {
    const Json *type = value.Member("t");
    // Without a "t" this is a plain array, walked item by item, or a bare string or number, which
    // has no items and adds nothing. That keeps a link's attributes and target out of the text.
    if (!type) {
        for (const Json &item : value.Items)
            AppendPandoc(text, item);
        return;
    }
    const Json *content = value.Member("c");
    if (type->Text == "Str") {
        text += content ? content->Text : std::string();
    } else if (type->Text == "Space") {
        text += ' ';
    } else if (type->Text == "SoftBreak" || type->Text == "LineBreak") {
        text += '\n';
    } else if (FormatsOnly(type->Text)) {
        if (content)
            AppendPandoc(text, *content);
    } else {
        // A block, or a note: apart from the text around it.
        text += Boundary;
        if (content)
            AppendPandoc(text, *content);
        text += Boundary;
    }
}

} // namespace

std::string PandocText(const std::string &json) {
    Json tree = JsonReader(json).Value();
    std::string text;
    // Only the document's body is walked, not its metadata; a tree without "blocks" gives an empty
    // text.
    if (const Json *blocks = tree.Member("blocks"))
        AppendPandoc(text, *blocks);
    return text;
}

std::string UnrtfText(const std::string &output) {
    // The head (its version, the font table) ends at a line of dashes.
    static const std::string bodyBegins = "-----------------\n";
    // Without such a line the whole output is taken as the body.
    std::size_t body = output.find(bodyBegins);
    return Kelo::Windows1252ToText(
        body == std::string::npos ? output : output.substr(body + bodyBegins.size()));
}

} // namespace ReaderText
