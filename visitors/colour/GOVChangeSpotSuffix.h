#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GBuffer;
class GOVisitorRegistration;
class GString;

// "Change spot color suffix": every Separation and DeviceN colorant whose name ends in a known
// colour-book suffix other than the target gets the target suffix in its place (or loses it,
// with the target GOVSelectSpotSuffix::kNoSuffix); the separator before the suffix stays. The
// renamed space is a copy that replaces the old one wherever it is used.
class GOVChangeSpotSuffix : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 3184;
    enum : int32_t { kSuffixTag = 1 };

    explicit GOVChangeSpotSuffix(int32_t suffix);
    GOVChangeSpotSuffix(const GOVChangeSpotSuffix& other);
    ~GOVChangeSpotSuffix() override;

    int32_t GetSuffix() const { return mSuffix; }
    // The name with its first known suffix (the target's own skipped) replaced; false when the
    // name has none.
    static bool ReplaceSuffix(const GBuffer& name, int32_t target, GBuffer& out);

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

    int32_t ChangeColorSpaceResource(GOColorSpaceResource* space) override;

private:
    int32_t mSuffix;
};

void CreateChangeSpotSuffix(GOVisitorRegistration&);
