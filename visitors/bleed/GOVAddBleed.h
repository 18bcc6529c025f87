#pragma once

#include "core/containers/GTable.h"
#include "visitors/bleed/GOVChangeExtendObjectsIntoBleed.h"
#include "visitors/framework/GOVDefaultAdd.h"

#include <cstdint>

class GOContentObject;
class GOVisitorRegistration;
class GString;

// Gives selected pages bleed: where the bleed box reaches beyond the trim box it lets the
// decision walk judge every object side by side, then extends what touches the trim edge and
// mirrors the artwork along it into the bleed, each pass only when a side asks for it. Each side
// can be switched off and has a small margin by which the trim edge moves inwards before objects
// are judged; on facing pages left and right can swap on left-hand pages. The page boxes stay.
class GOVAddBleed : public GOVDefaultAdd {
public:
    static constexpr int32_t kVisitorID = 4832;
    enum Side : int32_t { kLeft = 0, kRight = 1, kUp = 2, kDown = 3 };
    enum : int32_t {
        kLeftTag = 0,
        kRightTag = 1,
        kUpTag = 2,
        kDownTag = 3,
        kLeftMarginTag = 4,
        kRightMarginTag = 5,
        kUpMarginTag = 6,
        kDownMarginTag = 7,
        kMirrorMarginsTag = 8,
        kLockedTag = 9,
        kCornersTag = 10,
        kOnlyMirrorTag = 11,
        kAllowMirrorTextTag = 12,
        kAllowFillWhenMirroringTag = 13,
        kKeepOKObjectsInBleedAreaTag = 14,
    };
    // 0.01 mm, as stored.
    static constexpr double kDefaultMargin = 0.0283464567;

    GOVAddBleed();
    ~GOVAddBleed() override;

    // Sides by the enumeration above (left, right, up, down).
    bool GetSide(int32_t side) const;
    void SetSide(int32_t side, bool on);
    double GetMargin(int32_t side) const;
    void SetMargin(int32_t side, double margin);
    bool GetMirrorMargins() const { return mMirrorMargins; }
    void SetMirrorMargins(bool on) { mMirrorMargins = on; }
    bool GetLocked() const { return mLocked; }
    bool GetCorners() const { return mCorners; }
    void SetCorners(bool on) { mCorners = on; }
    bool GetOnlyMirror() const { return mOnlyMirror; }
    void SetOnlyMirror(bool on) { mOnlyMirror = on; }
    bool GetAllowMirrorText() const { return mAllowMirrorText; }
    void SetAllowMirrorText(bool on) { mAllowMirrorText = on; }
    bool GetAllowFillWhenMirroring() const { return mAllowFillWhenMirroring; }
    void SetAllowFillWhenMirroring(bool on) { mAllowFillWhenMirroring = on; }
    bool GetKeepOKObjectsInBleedArea() const { return mKeepOKObjectsInBleedArea; }
    void SetKeepOKObjectsInBleedArea(bool on) { mKeepOKObjectsInBleedArea = on; }
    // The lowest version that holds the current values.
    int32_t WrittenVersion() const;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void VisitPage(GOPage* page) override;
    // 1 when an extension or mirror pass ran over the page, else 0.
    int32_t AddBleedToPage(GOPage* page, GTable<GOContentObject*>& added,
                           GTable<GOVBleedAreaChange>& changed);

private:
    bool mSides[4];
    double mMargins[4];
    bool mMirrorMargins;
    bool mLocked;
    bool mCorners;
    bool mOnlyMirror;
    bool mAllowMirrorText;
    bool mAllowFillWhenMirroring;
    bool mKeepOKObjectsInBleedArea;
};

// Registers the prototype with the creator's values.
void CreateAddBleed(GOVisitorRegistration&);
