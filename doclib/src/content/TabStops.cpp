#include "content/TabStops.h"

#include "Document.h"
#include "LibraryErrors.h"
#include "LibraryRoutines.h"
#include "content/TabStop.h"

namespace OutputKelo {

TabStops::~TabStops() = default;

namespace Impl {

void TabStops::CheckNotEmitted() const { CheckFormatOwner({ObjectKind::Paragraph}); }

std::shared_ptr<OutputKelo::TabStop> TabStops::Add(double position, okTabAlign align,
                                                   okTabLeader leader) {
    if (leader == 0)
        leader = okTabLeaderNone;
    CheckNotEmitted();
    ValidateRange(align, okTabLeft, okTabBar, "TabStops.Add.Align");
    ValidateRange(leader, okTabLeaderNone, okTabLeaderUnderline, "TabStops.Add.Leader");
    // The stop belongs to the paragraph, as the collection does.
    std::int16_t twips = Doc().ToTwips16(position);
    mStops.push_back(
        CreateBound<Impl::TabStop>(mDocument.Required(), mParent.Required(), twips, align, leader));
    return mStops.back();
}

void TabStops::Clear() {
    CheckNotEmitted();
    mStops.clear();
}

std::shared_ptr<OutputKelo::TabStop> TabStops::Items(std::int32_t index) const {
    if (index < 1 || index > Count())
        RaiseLibraryRuntimeError(Kelo::errSubscript);
    return mStops[static_cast<std::size_t>(index - 1)];
}

void TabStops::CopyFrom(const TabStops *source) {
    // A style's stops come after those already set, so stops a client set
    // before applying a style stay. The source's stops are taken first, so a
    // set copied into itself takes each of its stops once.
    auto stops = source ? source->mStops : decltype(mStops)();
    CheckNotEmitted();
    const Impl::Document &document = Doc();
    for (const auto &stop : stops)
        Add(document.FromTwips(stop->Twips()), stop->Align(), stop->Leader());
}

} // namespace Impl
} // namespace OutputKelo
