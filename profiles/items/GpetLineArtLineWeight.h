#pragma once

#include "profiles/items/GpetProfileItem.h"

#include <cstdint>
#include <memory>

class GOVisitorBase;

// Makes the select visitor that counts colour plates. The colour visitors install one at their
// start; until then a check restricted to objects of several plates cannot be made.
class GpetColorPlatesSelectMaker {
public:
    virtual ~GpetColorPlatesSelectMaker();
    // A new select visitor of the objects whose plate count (fill and stroke counted as asked)
    // meets the comparison with the reference count.
    virtual std::unique_ptr<GOVisitorBase>
    CreateSelectNumOfColorPlates(int32_t comparison, int32_t plates, int32_t countFill,
                                 int32_t countStroke) const = 0;
};

// "Line weight": reports paths whose line looks thinner on the page than a limit, optionally
// only among objects painted with at least a number of colour plates, and may give the thin
// paths a new width. Records of version 1 held one width for the check and the fix; an item
// whose two widths agree still writes that older version so that older readers keep it.
class GpetLineArtLineWeight : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 100;
    enum : int32_t {
        kLimitKey = 23000,
        kRestrictedKey = 23001,
        kPlatesKey = 23002,
        kFixKey = 23006,
        kStoredFlagKey = 23009,
        kFixWidthKey = 23011,
    };

    GpetLineArtLineWeight();

    // Installs the maker of the plate-count select visitor (none removes it).
    static void SetColorPlatesSelectMaker(std::unique_ptr<GpetColorPlatesSelectMaker> maker);

    int32_t GetVersion() const override;
    int32_t GetClassCode() const override;
    int32_t GetClassFlag() const override;
    // The restricted check throws while no plate-count maker is installed, rather than let the
    // check pass unmade.
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    // The thin-line check, then the one for objects on several plates: 2 for each, then 0.
    int32_t ImportLegacy(GmProfile& legacy) override;
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;

    // Whether a version-1 record holds the item: neither width is bound to a variable and the
    // fix width is the limit.
    bool CanWriteAsVersion1() const;

private:
    void AppendPlatesSelect(GOVisitorList& out) const;
};
