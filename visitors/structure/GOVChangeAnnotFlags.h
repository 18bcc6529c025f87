#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Sets ("Required" on) or clears ("Required" off) the chosen flags of each selected annotation,
// one finding per annotation whose flags word changed.
class GOVChangeAnnotFlags : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 2064;
    enum : int32_t { kMaskTag = 1, kRequiredTag = 2 };

    GOVChangeAnnotFlags(int32_t mask, bool required);
    GOVChangeAnnotFlags(const GOVChangeAnnotFlags& other);
    ~GOVChangeAnnotFlags() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    int32_t ModificationFlags() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    int32_t ChangeAnnotation(GOAnnotation* annotation) override;

    int32_t GetMask() const { return mMask; }
    bool GetRequired() const { return mRequired; }

private:
    int32_t mMask;
    bool mRequired;
};

void CreateChangeAnnotFlags(GOVisitorRegistration& registration);
