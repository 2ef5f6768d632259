#pragma once

#include <string>
#include <vector>

// Small modules written in the code page of a language other than the
// Western one, each with the locale it belongs to and its text as UTF-8. The
// bytes are spelt out, so each file's encoding is plain to see.
namespace TestSupport {

struct CodePageModule {
    const char *Name;   // its file name
    const char *Locale; // LC_ALL of a user who writes in it
    std::string Bytes;  // the file
    std::string Text;   // what the user reads, UTF-8, lines ending in CR LF
};

// A module in which Procedure, Comment and Literal are the words of the
// language, given as the file's bytes and as the text read.
inline CodePageModule MakeCodePageModule(const char *name, const char *locale,
                                         const std::string (&procedure)[2],
                                         const std::string (&comment)[2],
                                         const std::string (&literal)[2]) {
    CodePageModule module{name, locale, {}, {}};
    for (int text = 0; text < 2; ++text) {
        std::string &out = text ? module.Text : module.Bytes;
        out = "Attribute VB_Name = \"M\"\r\nOption Explicit\r\n";
        out += "' " + comment[text] + "\r\n";
        out += "Public Sub " + procedure[text] + "()\r\n";
        out += "    MsgBox \"" + literal[text] + "\" ' " + comment[text] + "\r\n";
        out += "End Sub\r\n";
    }
    return module;
}

inline const std::vector<CodePageModule> &CodePageModules() {
    static const std::vector<CodePageModule> modules = {
        MakeCodePageModule(
            "Greek.bas", "el_GR.UTF-8",
            {"\xD7\xE1\xE9\xF1\xE5\xF4\xE9\xF3\xEC\xFC\xF2", "Χαιρετισμός"},
            {"\xCA\xE1\xEB\xE7\xEC\xDD\xF1\xE1 \xEA\xFC\xF3\xEC\xE5", "Καλημέρα κόσμε"},
            {"\xC3\xE5\xE9\xDC \xF3\xEF\xF5", "Γειά σου"}),
        MakeCodePageModule("Russian.bas", "ru_RU.UTF-8",
                           {"\xCF\xF0\xE8\xE2\xE5\xF2\xF1\xF2\xE2\xE8\xE5", "Приветствие"},
                           {"\xCF\xF0\xE8\xE2\xE5\xF2, \xEC\xE8\xF0", "Привет, мир"},
                           {"\xC7\xE4\xF0\xE0\xE2\xF1\xF2\xE2\xF3\xE9", "Здравствуй"}),
        MakeCodePageModule("Polish.bas", "pl_PL.UTF-8",
                           {"Powitanie\xA3\xF3\x64\x9F", "PowitanieŁódź"},
                           {"Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1", "Zażółć gęślą jaźń"},
                           {"\xA3\xF3\x64\x9F", "Łódź"}),
        // Trail bytes that alone would be "A", "E" and "\".
        MakeCodePageModule(
            "Japanese.bas", "ja_JP.UTF-8", {"\x88\xA5\x8E\x41", "挨拶"},
            {"\x82\xB1\x82\xF1\x82\xC9\x82\xBF\x82\xCD\x90\xA2\x8A\x45", "こんにちは世界"},
            {"\x95\x5C\x8E\xA6\x83\x5C", "表示ソ"}),
    };
    return modules;
}

} // namespace TestSupport
