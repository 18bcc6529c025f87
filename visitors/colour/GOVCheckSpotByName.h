#pragma once

#include "core/containers/GTable.h"
#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVSelectSpotColor;
class GOVisitorRegistration;
class GString;

// "Check spot color by name": one finding per object painted in any spot colour, in a named one,
// in one whose name matches an expression, or in one of a list; the spot-colour select it owns
// finds the objects.
class GOVCheckSpotByName : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 3156;
    enum : int32_t { kColorNameTag = 1, kModeTag = 2, kIgnoreCaseTag = 3 };

    GOVCheckSpotByName();
    // The text (several lines make a list), the mode and whether the select ignores case.
    GOVCheckSpotByName(const GString& colorName, int32_t mode, bool ignoreCase);
    GOVCheckSpotByName(const GOVCheckSpotByName& other);
    ~GOVCheckSpotByName() override;

    const GBuffer& GetColorName() const { return mColorName; }
    const GTable<GBuffer>& GetNameList() const { return mNames; }
    int32_t GetMode() const { return mMode; }
    bool GetIgnoreCase() const { return mIgnoreCase; }
    GOVSelectSpotColor* Select() const;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckShading(GOShading* shading) override;
    void CheckInlineImage(GOInlineImage* image) override;
    void CheckImage(GOImage* image) override;
    void CheckText(GOText* text) override;
    void CheckPath(GOPath* path) override;

private:
    void SetColorName(const GBuffer& text);
    void Publish(bool declare);

    GBuffer mColorName;
    GTable<GBuffer> mNames;
    int32_t mMode = 0;
    bool mIgnoreCase = false;
};

void CreateCheckSpotByName(GOVisitorRegistration&);
