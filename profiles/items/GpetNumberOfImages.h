#pragma once

#include "profiles/items/GpetProfileItem.h"

#include <cstdint>
#include <memory>

class GOVisitorBase;

// Makes the check visitor that counts elements on a page. The output visitors install one at
// their start; until then the check cannot be made.
class GpetElementCountCheckMaker {
public:
    virtual ~GpetElementCountCheckMaker();
    // Reports the pages whose count of the element kind (1 images) fails the comparison with
    // the value.
    virtual std::unique_ptr<GOVisitorBase>
    CreateCheckNumberOfElementsOnPage(int32_t kind, int32_t comparison, int32_t value) const = 0;
};

// "Number of images": reports pages that hold more images than a maximum.
class GpetNumberOfImages : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 146;
    enum : int32_t { kMaximumKey = 26041 };

    GpetNumberOfImages();

    // Installs the maker of the check visitor (none removes it).
    static void SetCheckMaker(std::unique_ptr<GpetElementCountCheckMaker> maker);

    int32_t GetClassCode() const override;
    int32_t GetClassFlag() const override;
    // Throws while no check maker is installed, rather than let the check pass unmade.
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void SetDefaults() override;
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;
};
