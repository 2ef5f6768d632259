#include "writers/ListNumberText.h"

#include <array>
#include <cctype>
#include <string_view>

namespace OutputKelo::Impl {

namespace {

std::string Letters(std::int32_t value, char first) {
    return std::string(static_cast<std::size_t>((value - 1) / 26 + 1),
                       static_cast<char>(first + (value - 1) % 26));
}

std::string Roman(std::int32_t value) {
    static constexpr std::array<std::pair<int, std::string_view>, 13> steps = {{{1000, "M"},
                                                                                {900, "CM"},
                                                                                {500, "D"},
                                                                                {400, "CD"},
                                                                                {100, "C"},
                                                                                {90, "XC"},
                                                                                {50, "L"},
                                                                                {40, "XL"},
                                                                                {10, "X"},
                                                                                {9, "IX"},
                                                                                {5, "V"},
                                                                                {4, "IV"},
                                                                                {1, "I"}}};
    std::string text;
    for (const auto &[amount, numeral] : steps)
        for (; value >= amount; value -= amount)
            text += numeral;
    return text;
}

constexpr std::array<std::string_view, 20> Ones = {
    "zero",     "one",     "two",     "three",     "four",     "five",    "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",  "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen"};
constexpr std::array<std::string_view, 10> Tens = {"",      "",      "twenty",  "thirty", "forty",
                                                   "fifty", "sixty", "seventy", "eighty", "ninety"};

// The words of a number below a million.
std::string Words(std::int32_t value) {
    std::string text;
    auto add = [&text](std::string_view word) {
        if (!text.empty())
            text += ' ';
        text += word;
    };
    if (value >= 1000) {
        add(Words(value / 1000));
        add("thousand");
        value %= 1000;
    }
    if (value >= 100) {
        add(Ones[static_cast<std::size_t>(value / 100)]);
        add("hundred");
        value %= 100;
    }
    if (value >= 20) {
        std::string tens(Tens[static_cast<std::size_t>(value / 10)]);
        if (value % 10)
            tens += "-" + std::string(Ones[static_cast<std::size_t>(value % 10)]);
        add(tens);
    } else if (value > 0 || text.empty()) {
        add(Ones[static_cast<std::size_t>(value)]);
    }
    return text;
}

// "one" gives "first", "twenty-two" "twenty-second".
std::string OrdinalWords(std::int32_t value) {
    std::string text = Words(value);
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 7> irregular = {
        {{"one", "first"},
         {"two", "second"},
         {"three", "third"},
         {"five", "fifth"},
         {"eight", "eighth"},
         {"nine", "ninth"},
         {"twelve", "twelfth"}}};
    for (const auto &[cardinal, ordinal] : irregular)
        if (text.size() >= cardinal.size() &&
            text.compare(text.size() - cardinal.size(), cardinal.size(), cardinal) == 0) {
            std::size_t start = text.size() - cardinal.size();
            if (start == 0 || text[start - 1] == ' ' || text[start - 1] == '-')
                return text.substr(0, start) + std::string(ordinal);
        }
    if (text.back() == 'y')
        return text.substr(0, text.size() - 1) + "ieth";
    return text + "th";
}

std::string Capitalized(std::string text) {
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

std::string OrdinalSuffix(std::int32_t value) {
    int lastTwo = value % 100;
    if (lastTwo >= 11 && lastTwo <= 13)
        return "th";
    switch (value % 10) {
    case 1:
        return "st";
    case 2:
        return "nd";
    case 3:
        return "rd";
    default:
        return "th";
    }
}

} // namespace

std::string ListNumberText(std::int32_t value, okListNumberStyle style) {
    if (style == okLNSBullet)
        return {};
    std::string digits = std::to_string(value);
    if (value <= 0)
        return digits;
    switch (style) {
    case okLNSCardinal:
        return value < 1000000 ? Capitalized(Words(value)) : digits;
    case okLNSLetterUpper:
        return Letters(value, 'A');
    case okLNSLetterLower:
        return Letters(value, 'a');
    case okLNSRomanUpper:
        return value < 4000 ? Roman(value) : digits;
    case okLNSRomanLower: {
        if (value >= 4000)
            return digits;
        std::string text = Roman(value);
        for (char &c : text)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }
    case okLNSOrdinal:
        return digits + OrdinalSuffix(value);
    case okLNSOrdinalText:
        return value < 1000000 ? Capitalized(OrdinalWords(value)) : digits;
    case okLNSDecimalLeadingZero:
        return value < 10 ? "0" + digits : digits;
    default:
        return digits;
    }
}

} // namespace OutputKelo::Impl
