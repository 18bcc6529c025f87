#pragma once

#include "core/memory/GSharedObject.h"
#include "graphics/colour/GCICCProfile.h"
#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVSelectICCTag;
class GOVisitorRegistration;

// "Check ICC tagging": reports the shadings, images, texts and paths that its select, built from
// the same settings with the result inverted, chose: objects not tagged with an ICC profile,
// not tagged with the chosen profile, or tagged with one. Its settings are the select's.
class GOVCheckICCTag : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 3171;

    // Check type 1 builds the space of the profile; any type other than 1 and 2 gives 0.
    GOVCheckICCTag(int32_t checkType, const GSharedObject<GCICCProfile>& profile);
    GOVCheckICCTag(const GOVCheckICCTag& other);
    ~GOVCheckICCTag() override;

    GOVSelectICCTag* Select() const;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    bool Validate(GString& why) const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    GSharedObject<GValueImp> GetSetting(const GBuffer& key) const override;
    GSharedObject<GValueImp> SetSetting(const GBuffer& key,
                                        const GSharedObject<GValueImp>& value) override;
    bool HasSetting(const GBuffer& key) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    void CheckShading(GOShading* shading) override;
    void CheckImage(GOImage* image) override;
    void CheckInlineImage(GOInlineImage* image) override;
    void CheckText(GOText* text) override;
    void CheckPath(GOPath* path) override;

private:
    // A new inverted select over the current select's members.
    void Rebuild();
    void Report(int32_t objectType);
};

void CreateCheckICCTag(GOVisitorRegistration&);
