#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "OutputKelo/TabStops.h"
#include "content/ContentObject.h"

namespace OutputKelo::Impl {

class TabStop;

// A paragraph's tab stops in the order they were added.
class TabStops final : public Content<OutputKelo::TabStops> {
public:
    ObjectKind Kind() const override { return ObjectKind::TabStops; }

    std::shared_ptr<OutputKelo::TabStop> Add(double position, okTabAlign align,
                                             okTabLeader leader) override;
    void Clear() override;
    std::int32_t Count() const override { return static_cast<std::int32_t>(mStops.size()); }
    std::shared_ptr<OutputKelo::TabStop> Items(std::int32_t index) const override;

    // Replaces the stops by copies of source's, through Clear and Add.
    void CopyFrom(const TabStops *source);
    const std::vector<std::shared_ptr<Impl::TabStop>> &Stops() const { return mStops; }

private:
    void CheckNotEmitted() const override;

    std::vector<std::shared_ptr<Impl::TabStop>> mStops;
};

} // namespace OutputKelo::Impl
