#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "OutputKelo/Lists.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

class List;

// The document's lists in the order of Add, found by name without regard to
// case. Unlike the other tables it stays open until the document is finished.
class Lists final : public Content<OutputKelo::Lists> {
public:
    ObjectKind Kind() const override { return ObjectKind::Lists; }

    std::shared_ptr<OutputKelo::List> Add(const std::string &name) override;
    std::int32_t Count() const override { return static_cast<std::int32_t>(mLists.size()); }
    std::shared_ptr<OutputKelo::List> Items(std::int32_t position) const override;
    std::shared_ptr<OutputKelo::List> Items(const std::string &name) const override;

    // The list of that name (any letter case); okErrItemNotFound when missing.
    Impl::List &Find(const std::string &name) const;
    const std::vector<std::shared_ptr<Impl::List>> &All() const { return mLists; }

private:
    void CheckNotEmitted() const override {}
    std::size_t Position(const std::string &name) const;

    std::vector<std::shared_ptr<Impl::List>> mLists;
    std::map<std::string, std::size_t> mByName; // lower-case name -> position
};

} // namespace OutputKelo::Impl
