#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>
#include <memory>

class GOColorSpaceResource;
class GOVSelectSpotSuffix;
class GOVisitorRegistration;
class GString;

// "Check spot color suffix": one finding per object and colour space whose Separation or
// DeviceN colorants end in a colour-book suffix other than the target, naming those colorants.
class GOVCheckSpotSuffix : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 3158;
    enum : int32_t { kSuffixTag = 1 };

    explicit GOVCheckSpotSuffix(int32_t suffix);
    // The copy tests with a select of its own target.
    GOVCheckSpotSuffix(const GOVCheckSpotSuffix& other);
    ~GOVCheckSpotSuffix() override;

    int32_t GetSuffix() const { return mSuffix; }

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
    void CheckImageInterface(GOImageInterface* image) override;
    void CheckText(GOText* text) override;
    void CheckPath(GOPath* path) override;

private:
    void CheckSpace(GOColorSpaceResource* space);

    int32_t mSuffix;
    std::unique_ptr<GOVSelectSpotSuffix> mSelect;
};

void CreateCheckSpotSuffix(GOVisitorRegistration&);
