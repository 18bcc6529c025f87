#pragma once

#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports every text and clipping text whose font has the given name, or whose name the given
// regular expression matches whole; the fonts are found by an attached GOVSelectByFontName of
// the same settings, and the report names the configured name or pattern.
class GOVCheckByFontName : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 3126;

    GOVCheckByFontName(const GString& fontName, bool regularExpression);
    GOVCheckByFontName(const GOVCheckByFontName& other);
    ~GOVCheckByFontName() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckText(GOText* text) override;
    void CheckClipText(GOClipText* clipText) override;
    void CheckFontResource(GOFontResource* fontResource) override;
    void ConfigurationCreated() override;

    const GString& GetFontName() const { return mFontName; }
    bool GetRegularExpression() const { return mRegularExpression; }

private:
    void AttachSelect();

    GString mFontName;
    bool mRegularExpression;
};

void CreateCheckByFontName(GOVisitorRegistration& registration);
