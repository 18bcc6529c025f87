/*
 * Reports pages holding more images than a stored maximum. The visitor that counts is not built
 * here: a maker installed through SetCheckMaker sits in one slot shared by all items, and
 * CreateCheckVisitors asks it for a check and gives that check the item's severity. A maker must
 * therefore be installed before the first check is created.
 */
#include "profiles/items/GpetNumberOfImages.h"

#include "core/text/GComparatorBase.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingValues.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorBase.h"

namespace {

constexpr int32_t kGpetNumberOfImagesNameID = 206200;
constexpr int32_t kGpetNumberOfImagesDescriptionID = 206202;
constexpr int32_t kTextAtMost = 206201;
constexpr int32_t kImagesKind = 1;

// The static lives inside the function so that it exists on first use, even if a maker is
// installed during the start-up of another source file.
std::unique_ptr<GpetElementCountCheckMaker>& GpetNumberOfImagesMakerSlot() {
    static std::unique_ptr<GpetElementCountCheckMaker> maker;
    return maker;
}

} // namespace

GpetElementCountCheckMaker::~GpetElementCountCheckMaker() = default;

GpetNumberOfImages::GpetNumberOfImages()
    : GpetProfileItem(kTypeID, kGpetNumberOfImagesNameID, kGpetNumberOfImagesDescriptionID, false, false) {}

// Replacing the maker destroys the one before it, so a pointer taken from the slot must not be
// kept across this call.
void GpetNumberOfImages::SetCheckMaker(std::unique_ptr<GpetElementCountCheckMaker> maker) {
    GpetNumberOfImagesMakerSlot() = std::move(maker);
}

int32_t GpetNumberOfImages::GetClassCode() const {
    return 0;
}

int32_t GpetNumberOfImages::GetClassFlag() const {
    return -1;
}

void GpetNumberOfImages::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    const GpetElementCountCheckMaker* maker = GpetNumberOfImagesMakerSlot().get();
    if (!maker)
        ThrowVisitorsNotAvailable();
    int32_t level = kLogOff;
    bool signOff = false;
    GetLogSeverity(level, signOff);
    std::unique_ptr<GOVisitorBase> check = maker->CreateCheckNumberOfElementsOnPage(
        kImagesKind, GComparatorBase::kLessThanOrEqual, ReadLongSetting(*this, kMaximumKey));
    // A null check throws just like a missing maker, before the list is touched.
    if (!check)
        ThrowVisitorsNotAvailable();
    check->SetSeverity(level);
    check->SetAllowSignOff(signOff);
    out.Add(check.release());
}

void GpetNumberOfImages::SetDefaults() {
    SetSetting(kMaximumKey, MakeSettingValue<int32_t>(0));
}

// A lower maximum reports more: with 3 here and 5 there, a page of 6 images fails both and one of
// 4 fails only this item. Equal maxima are left to IsEquivalentTo.
bool GpetNumberOfImages::Covers(const GpetProfileItem& other, const GmProfile&,
                                const GmProfile&) const {
    return ReadLongSetting(*this, kMaximumKey) < ReadLongSetting(other, kMaximumKey);
}

bool GpetNumberOfImages::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                        const GmProfile&) const {
    return ReadLongSetting(*this, kMaximumKey) == ReadLongSetting(other, kMaximumKey);
}

void GpetNumberOfImages::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kMaximumKey, ReadLongSetting(*this, kMaximumKey));
}

void GpetNumberOfImages::ReadSettings(const GOTaggedRecord& record) {
    int32_t maximum = 0;
    // A record without the key gives 0, which reports any page with an image.
    if (!record.ReadLong(kMaximumKey, maximum))
        maximum = 0;
    SetSetting(kMaximumKey, MakeSettingValue<int32_t>(maximum));
}

void GpetNumberOfImages::AppendSummary(GpetItemSummary& summary) const {
    GLocalizedMessage message(kTextAtMost);
    message.AddIntegerArgument(ReadLongSetting(*this, kMaximumKey));
    summary.mCheckPieces.Add(message);
}
