#pragma once

#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace Sorvane {

// A text that most logical lines leave empty (a line number, declaration
// keywords, the ends of continued lines): no larger than a pointer while it is
// empty. There is one line per statement, and their size is most of a run's
// memory.
class SparseText {
public:
    SparseText() = default;
    SparseText(const SparseText &other) { Assign(other); }
    SparseText(SparseText &&) noexcept = default;
    SparseText &operator=(const SparseText &other) {
        if (this != &other)
            Assign(other);
        return *this;
    }
    SparseText &operator=(SparseText &&) noexcept = default;
    ~SparseText() = default;

    SparseText &operator=(std::string_view text) {
        Assign(text);
        return *this;
    }
    SparseText &operator=(const char *text) { return *this = std::string_view(text); }
    SparseText &operator=(std::string &&text) {
        mText = text.empty() ? nullptr : std::make_unique<std::string>(std::move(text));
        return *this;
    }
    SparseText &operator+=(std::string_view text) {
        if (!text.empty())
            Held().append(text);
        return *this;
    }
    SparseText &operator+=(char c) {
        Held() += c;
        return *this;
    }

    void assign(std::string_view text) { Assign(text); }
    void clear() { mText = nullptr; }
    std::string substr(std::size_t from, std::size_t count = std::string::npos) const {
        return static_cast<const std::string &>(*this).substr(from, count);
    }
    // The text to change in place; an empty one takes its room now.
    std::string &Edit() { return Held(); }

    operator const std::string &() const { return mText ? *mText : Empty(); }
    operator std::string_view() const {
        return mText ? std::string_view(*mText) : std::string_view();
    }
    bool empty() const { return !mText || mText->empty(); }
    std::size_t size() const { return mText ? mText->size() : 0; }

    friend bool operator==(const SparseText &a, std::string_view b) {
        return std::string_view(a) == b;
    }
    friend std::string operator+(const std::string &a, const SparseText &b) {
        return a + static_cast<const std::string &>(b);
    }
    friend std::string operator+(const char *a, const SparseText &b) {
        return a + static_cast<const std::string &>(b);
    }
    friend std::ostream &operator<<(std::ostream &out, const SparseText &text) {
        return out << std::string_view(text);
    }

private:
    static const std::string &Empty() {
        static const std::string empty;
        return empty;
    }
    void Assign(std::string_view text) {
        mText = text.empty() ? nullptr : std::make_unique<std::string>(text);
    }
    std::string &Held() {
        if (!mText)
            mText = std::make_unique<std::string>();
        return *mText;
    }

    std::unique_ptr<std::string> mText;
};

} // namespace Sorvane
