#pragma once

#include "model/elements/GOColorSpec.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// "Select color": paths and text whose fill colour, stroke colour, or both, equal chosen
// colours, and image masks painted with the chosen fill colour. Without an exact spot tint, a
// Separation colour matches a chosen colour of the same Separation space at any tint.
class GOVSelectColorUI : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 2011;
    enum : int32_t { kFill = 2, kStroke = 3, kFillAndStroke = 4 };
    enum : int32_t { kStateTag = 1, kFirstReservedTag = 2, kSecondReservedTag = 3, kExactTag = 4 };

    // No colour chosen, state kFill, exact spot tint on.
    GOVSelectColorUI();
    // A colour counts as chosen when it has a colour space.
    GOVSelectColorUI(int32_t state, const GOColorSpec& fill, const GOColorSpec& stroke,
                     bool exactSpotTint);
    GOVSelectColorUI(const GOVSelectColorUI& other);
    ~GOVSelectColorUI() override;

    int32_t GetState() const { return mState; }
    const GOColorSpec& GetFillColor() const { return mFill; }
    const GOColorSpec& GetStrokeColor() const { return mStroke; }
    bool HasFillColor() const { return mHasFill; }
    bool HasStrokeColor() const { return mHasStroke; }
    bool IsExactSpotTint() const { return mExactSpotTint; }

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    bool Validate(GString& why) const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectImageInterface(GOImageInterface* image) override;
    bool SelectText(GOText* text) override;
    bool SelectPath(GOPath* path) override;

private:
    // Whether the object's colour matches the chosen one.
    bool Matches(const GOColorSpec& colour, const GOColorSpec& chosen, bool chosenIsSpot) const;
    bool SelectPainted(bool filled, bool stroked, const GOColorSpec& fill,
                       const GOColorSpec& stroke) const;
    void SetSpotFlags();
    void PutSettings(bool publish);

    GOColorSpec mFill;
    bool mHasFill;
    GOColorSpec mStroke;
    bool mHasStroke;
    int32_t mState;
    bool mFillIsSpot;
    bool mStrokeIsSpot;
    int32_t mFirstReserved;
    int32_t mSecondReserved;
    bool mExactSpotTint;
};

void CreateSelectColorUI(GOVisitorRegistration&);
