#pragma once

#include "profiles/items/GpetProfileItem.h"

#include <cstdint>
#include <memory>
#include <vector>

class GOVColorSpaceSetting;
class GpetColorWrongTint;

// Makes the wrong-tint item's visitors. The colour visitors install one at their start; until
// then the item reads, edits and saves as any other, and asking it for visitors throws.
class GpetWrongTintVisitorMaker {
public:
    virtual ~GpetWrongTintVisitorMaker();
    virtual void CreateCheckVisitors(const GpetColorWrongTint& item, const GmProfile& profile,
                                     GOVisitorList& out) const = 0;
    virtual void CreateFixVisitors(const GpetColorWrongTint& item, const GmProfile& profile,
                                   bool report, GOVisitorList& out) const = 0;
};

// "Wrong color tints": every colour of a document must be a tint of one of a list of target
// colours (CMYK percentages, optionally a named spot colour), black may be allowed besides, and
// images are either left out or must be of one chosen colour. Its fix snaps other colours to
// the closest target colour. The target colours live in a table of their own beside the
// numeric settings and are stored as a run of numbered groups of tags.
class GpetColorWrongTint : public GpetProfileItem {
public:
    static constexpr int32_t kTypeID = 69;
    enum : int32_t {
        kAllowBlackKey = 11074,
        // The first colour's group; colour i uses kFirstColorKey + 100 * i and the six tags
        // after it.
        kFirstColorKey = 11075,
        kColorKeyStep = 100,
        kImagesCheckedKey = 11082,
        kImageColorKey = 11083,
        kFixKey = 11084,
    };
    // The colour images must have (kImageColorKey): these, or k >= 0 for the k-th named colour
    // of the target list.
    enum : int32_t { kImagesBlack = -1, kImagesCMYK = -2 };

    GpetColorWrongTint();
    GpetColorWrongTint(const GpetColorWrongTint& other);
    ~GpetColorWrongTint() override;

    // Installs the maker of the visitors (none removes it). The factory makes the item whether
    // or not one is installed, so that saving a profile keeps its records.
    static void SetVisitorMaker(std::unique_ptr<GpetWrongTintVisitorMaker> maker);

    int32_t GetClassCode() const override;
    int32_t GetClassFlag() const override;
    // Through the installed maker; without one they throw, rather than let a check pass that
    // was never made.
    void CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const override;
    void CreateFixVisitors(const GmProfile& profile, bool report,
                           GOVisitorList& out) const override;
    void SetDefaults() override;
    bool Covers(const GpetProfileItem& other, const GmProfile& ownProfile,
                const GmProfile& otherProfile) const override;
    bool IsEquivalentTo(const GpetProfileItem& other, const GmProfile& ownProfile,
                        const GmProfile& otherProfile) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    void ReadSettings(const GOTaggedRecord& record) override;
    void AppendSummary(GpetItemSummary& summary) const override;

    // The target colours, in the user's order; the pane edits them in place.
    const std::vector<std::unique_ptr<GOVColorSpaceSetting>>& GetColors() const { return mColors; }
    int32_t GetColorCount() const { return static_cast<int32_t>(mColors.size()); }
    // Null for an index out of range.
    GOVColorSpaceSetting* ColorAt(int32_t index) const;
    // Appends a colour with all components 0, not named.
    void AddColor();
    // An index out of range changes nothing.
    void RemoveColorAt(int32_t index);
    // Unnaming keeps the four components and drops the name; naming gives the empty name.
    void SetColorNamed(int32_t index, bool named);

    // The image colour the fix visitor gets: the chosen one while images are checked or
    // targets exist, else black.
    int32_t GetFixImageColor() const;

    bool GetBoolSetting(int32_t key) const;
    int32_t GetLongSetting(int32_t key) const;

private:
    bool ListContains(const GOVColorSpaceSetting& color) const;

    std::vector<std::unique_ptr<GOVColorSpaceSetting>> mColors;
};
