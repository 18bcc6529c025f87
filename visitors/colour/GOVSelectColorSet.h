#pragma once

#include "visitors/colour/GOColorSetSettings.h"
#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

// "Select required color set": selects paths and text whose fill or stroke colour, image masks
// whose colour, and images, inline images and shadings whose colour space a colour set does not
// allow; nothing inside the content of an uncoloured tiling pattern. Not registered by itself:
// the colour-set check carries one.
class GOVSelectColorSet : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4206;

    GOVSelectColorSet();
    GOVSelectColorSet(const GOVSelectColorSet& other);
    ~GOVSelectColorSet() override;

    const GOColorSet& GetColorSet() const { return mSet; }
    GOColorSet& GetColorSet() { return mSet; }
    // Loads the settings, a mistyped or missing one resetting its member.
    void LoadSettingsResetting();

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;

    bool SelectTilingPatternContent(GOTilingPatternContent* content) override;
    bool SelectOnLeaveTilingPatternContent(GOTilingPatternContent* content) override;
    bool SelectShading(GOShading* shading) override;
    bool SelectImageInterface(GOImageInterface* image) override;
    bool SelectText(GOText* text) override;
    bool SelectPath(GOPath* path) override;

private:
    GOColorSet mSet;
    int32_t mUncolouredDepth;
};
