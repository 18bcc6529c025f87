#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Scales the boxes of each selected page about an anchor of a reference box, which stays in
// place; the content is not touched.
class GOVChangeTransformPageBox : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4702;
    // Record tags.
    enum : int32_t {
        kPageBoxTag = 1,
        kCornerTag = 2,
        kScaleXTag = 3,
        kScaleYTag = 4,
        kUsePageRotationTag = 5,
    };

    GOVChangeTransformPageBox();
    ~GOVChangeTransformPageBox() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    // The two scales from per cent.
    void LoadSettings() override;
    void ConfigurationCreated() override;

    double GetScaleX() const { return mScaleX; }
    double GetScaleY() const { return mScaleY; }

    int32_t ChangePage(GOPage* page) override;

private:
    double mScaleX;
    double mScaleY;
    int32_t mCorner;
    int32_t mPageBox;
    bool mUsePageRotation;
};

// Registers the prototype: 100 % by 100 % about the media box's lower-left corner.
void CreateChangeTransformPageBox(GOVisitorRegistration& registration);
