#pragma once

#include "profiles/items/GpetProfileItem.h"

#include <cstdint>

class GBuffer;
class GString;
template <typename T>
class GTable;

// "Number of separations": reports a document whose number of printing plates stands in a
// chosen relation to a number, optionally leaving out process colours, the spot colour "All",
// named spot colours and colorants used only at 0% tint, and optionally counting only objects
// within a page box. The excluded names are kept as a first text and up to 27 continuation
// texts. Records of version 1 knew one switch for all four process colours; an item whose four
// process-colour switches agree still writes that version.
class GpetColorNoOfSeparations : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 57;
    enum : int32_t {
        // A comparator choice 0-5: the condition under which a document is reported.
        kComparatorKey = 11020,
        kCountKey = 11021,
        kAllProcessKey = 11022,
        kExcludeAllKey = 11023,
        kExcludeNamesKey = 11024,
        kNamesKey = 11025,
        kRestrictKey = 11026,
        // A page-box choice: 0 media, 1 crop, 2 trim, 3 bleed, 4 art.
        kBoxKey = 11027,
        kFirstMoreNamesKey = 11028,
        kLastMoreNamesKey = 11054,
        kExcludeZeroTintKey = 11056,
        // Whether the pane shows its section expanded.
        kExpandedKey = 11093,
        kCyanKey = 11094,
        kMagentaKey = 11095,
        kYellowKey = 11096,
        kBlackKey = 11097,
    };

    GpetColorNoOfSeparations();

    // The version the settings need: 1 while the four process colours are all left out or all
    // counted, else 2.
    int32_t GetRecordVersion() const;
    // The excluded names as stored: the first text and the continuation texts up to the first
    // empty one; none when the first text is empty.
    void GetNameTexts(GTable<GString>& out) const;
    // The names the check leaves out (whether or not it leaves them out), as UTF-8 bytes.
    void GetExcludedNames(GTable<GBuffer>& out) const;
    // The relation the check accepts for a comparator choice: its negation; 2 (equal) for a
    // choice outside 0-5.
    static int32_t AcceptedCompare(int32_t comparator);

    int32_t GetVersion() const override { return 2; }
    int32_t GetClassCode() const override { return -1; }
    int32_t GetClassFlag() const override { return -1; }
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void SetDefaults() override;
    int32_t ImportLegacy(GmProfile& legacy) override;
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;

private:
    // Whether the switches the comparison holds equal are equal, and, through the count sets
    // and the excluded names, whether this item is stricter and whether both are equivalent.
    void Compare(const GpetProfileItem& other, bool& stricter, bool& equivalent) const;
};
