#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "LibraryErrors.h"
#include "Text.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

// The items of a document table in the order they were added, found by name
// without regard to case. A name already present is refused with the
// collection's duplicate-key error 457 and nothing is added.
template <class Item> class KeyedItems {
public:
    std::int32_t Count() const { return static_cast<std::int32_t>(mItems.size()); }
    const std::vector<std::shared_ptr<Item>> &All() const { return mItems; }

    // The 0-based position of the name, if it is present.
    std::optional<std::size_t> Position(const std::string &name) const {
        // A client names the same entries again and again, spelled the same
        // way (a style per paragraph): a spelling found once is found again
        // without its lower-case form, and the last one without a search.
        if (!name.empty() && name == mLastSpelling)
            return mLastPosition;
        std::size_t position;
        if (auto known = mBySpelling.find(name); known != mBySpelling.end()) {
            position = known->second;
        } else {
            auto found = mByName.find(Kelo::ToLower(name));
            if (found == mByName.end())
                return std::nullopt;
            position = found->second;
            mBySpelling.emplace(name, position);
        }
        mLastSpelling = name;
        mLastPosition = position;
        return position;
    }

    // The item at a 1-based position, or nullptr.
    std::shared_ptr<Item> At(std::int32_t position) const {
        if (position < 1 || position > Count())
            return nullptr;
        return mItems[static_cast<std::size_t>(position - 1)];
    }

    void Insert(const std::string &name, std::shared_ptr<Item> item) {
        std::string key = Kelo::ToLower(name);
        if (mByName.count(key))
            RaiseLibraryRuntimeError(Kelo::errDuplicateKey);
        mByName.emplace(std::move(key), mItems.size());
        mItems.push_back(std::move(item));
    }

    bool Contains(const std::string &name) const { return Position(name).has_value(); }

private:
    std::vector<std::shared_ptr<Item>> mItems;
    std::map<std::string, std::size_t> mByName; // lower-case name -> position
    // Spellings found before -> position; entries are never removed, so a
    // position once found stays right.
    mutable std::unordered_map<std::string, std::size_t> mBySpelling;
    // The spelling found last (none while it is empty) and its position.
    mutable std::string mLastSpelling;
    mutable std::size_t mLastPosition = 0;
};

// A table of named entries that the document owns (fonts, paragraph styles,
// text styles): Add(name) checks the document's flag and the name, creates
// the entry with its number (the count before it) and keeps it; Items finds
// one by 1-based position or by name, and a missing one raises
// okErrItemNotFound. Frozen, entries included, once the document has written
// its prologue.
template <class Public, class PublicItem, class Item> class NamedTable : public Content<Public> {
public:
    std::shared_ptr<PublicItem> Add(const std::string &name) override {
        CheckNotEmitted();
        if (name.empty())
            RaiseLibraryError(okErrZeroLengthName, {std::string(TableName())});
        if (mItems.Contains(name))
            RaiseLibraryRuntimeError(Kelo::errDuplicateKey);
        auto item =
            CreateBound<Item>(this->mDocument.Required(), this->mParent.Required(), name, Count());
        mItems.Insert(name, item);
        return item;
    }
    std::int32_t Count() const override { return mItems.Count(); }
    std::shared_ptr<PublicItem> Items(std::int32_t position) const override {
        auto item = mItems.At(position);
        if (!item)
            RaiseLibraryError(okErrItemNotFound, {position});
        return item;
    }
    std::shared_ptr<PublicItem> Items(const std::string &name) const override {
        return mItems.All()[Position(name)];
    }

    bool Contains(const std::string &name) const { return mItems.Contains(name); }
    // The entry of that name (any letter case); okErrItemNotFound when missing.
    Item &Find(const std::string &name) const { return *mItems.All()[Position(name)]; }
    const std::vector<std::shared_ptr<Item>> &All() const { return mItems.All(); }

protected:
    // The name okErrZeroLengthName reports ("Fonts", "Paragraph Styles", ...).
    virtual const char *TableName() const = 0;

private:
    void CheckNotEmitted() const override { this->CheckDocumentNotEmitted(); }
    std::size_t Position(const std::string &name) const {
        auto position = mItems.Position(name);
        if (!position)
            RaiseLibraryError(okErrItemNotFound, {name});
        return *position;
    }

    KeyedItems<Item> mItems;
};

// Applies a style, or a base style, by name once the target's guard has let
// the change through: an empty name only clears the stored name and keeps
// the formatting copied before; any other name is found in the table
// (okErrItemNotFound when missing, and nothing changes), its own spelling is
// stored, and copy takes the style's formatting.
template <class Table, class Copy>
void ApplyStyleByName(const Table &table, const std::string &value, std::string &stored,
                      Copy copy) {
    if (value.empty()) {
        stored.clear();
        return;
    }
    auto &style = table.Find(value);
    stored = style.Name();
    copy(style);
}

// A style's BasedOn: the base is applied by name as above; a style based on
// itself keeps the name and copies nothing, since it would only copy itself.
template <class Table, class Style>
void ApplyBaseStyle(const Table &table, const std::string &value, std::string &stored,
                    Style &self) {
    ApplyStyleByName(table, value, stored, [&self](Style &base) {
        if (&base != &self)
            self.CopyFrom(base);
    });
}

} // namespace OutputKelo::Impl
