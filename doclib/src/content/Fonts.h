#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "OutputKelo/Fonts.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

class Font;

// The font table: fonts in the order of Add, found by name without regard to
// case. Frozen, entries included, once the document has written its prologue.
class Fonts final : public Content<OutputKelo::Fonts> {
public:
    ObjectKind Kind() const override { return ObjectKind::Fonts; }

    std::shared_ptr<OutputKelo::Font> Add(const std::string &name) override;
    std::int32_t Count() const override { return static_cast<std::int32_t>(mFonts.size()); }
    std::shared_ptr<OutputKelo::Font> Items(std::int32_t position) const override;
    std::shared_ptr<OutputKelo::Font> Items(const std::string &name) const override;

    // The font of that name (any letter case); okErrItemNotFound when missing.
    Impl::Font &Find(const std::string &name) const;
    const std::vector<std::shared_ptr<Impl::Font>> &All() const { return mFonts; }

private:
    void CheckNotEmitted() const override { CheckDocumentNotEmitted(); }
    std::size_t Position(const std::string &name) const;

    std::vector<std::shared_ptr<Impl::Font>> mFonts;
    std::map<std::string, std::size_t> mByName; // lower-case name -> position
};

} // namespace OutputKelo::Impl
