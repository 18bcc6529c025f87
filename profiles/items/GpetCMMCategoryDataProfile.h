#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GNonCopyable.h"
#include "visitors/services/GOCMMProfileChoice.h"
#include "visitors/services/GotColorManagementCategoryDatabase.h"

#include <cstdint>

// One set of a profile's colour-management settings as the colour-management pane edits them:
// the eight profile choices (source and target of Gray, RGB, CMYK and Lab, slots 0 to 7) and,
// per colour kind, the list of profiles offered for its two slots, which keeps every profile
// that was ever set on them. A new set starts on the colour engine's default profiles.
class GpetCMMCategoryDataProfile : public GotColorManagementCategoryDatabase, private GNonCopyable {
public:
    static constexpr int32_t kSlotCount = 8;
    static constexpr int32_t kKindCount = 4;

    explicit GpetCMMCategoryDataProfile(bool linked);
    ~GpetCMMCategoryDataProfile() override;

    // Slots outside 0 to 7 give nothing, -1 and no change.
    void GetChoiceNames(int32_t slot, GTable<GString>& out) const override;
    int32_t GetChoiceIndex(int32_t slot) const override;
    // Profiles have no info text.
    void GetInfoText(GString& out) const override;
    // Offers the profile for the slot's kind and chooses it; a source slot without a profile
    // only passes its choice on to a linked target.
    void SetProfile(const GSharedObject<GCICCProfile>& profile, int32_t slot) override;
    void SelectChoice(int32_t index, int32_t slot) override;
    void SetLinked(bool linked) override;

    // A slot outside 0 to 7 leaves out as it was.
    void GetChoice(int32_t slot, GOCMMProfileChoice& out) const;
    const GTable<GOCMMProfileChoice>& GetOffered(int32_t slot) const;
    void CopyFrom(const GpetCMMCategoryDataProfile& other);

private:
    static bool IsSlot(int32_t slot) { return slot >= 0 && slot < kSlotCount; }
    // A linked source passes its choice on to its target.
    void FollowSource(int32_t slot);

    GOCMMProfileChoice mChoices[kSlotCount];
    GTable<GOCMMProfileChoice> mOffered[kKindCount];
};
