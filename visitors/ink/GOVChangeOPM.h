#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Sets the overprint mode (0 or 1) of every element in any content that overprints its fill or
// its stroke; overprint itself is never switched on.
class GOVChangeOPM : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 3232;
    enum : int32_t { kStateTag = 1 };

    GOVChangeOPM();
    explicit GOVChangeOPM(int32_t state);
    GOVChangeOPM(const GOVChangeOPM& other);
    ~GOVChangeOPM() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    // "Change overprint mode to OPM %1" with the setting.
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangeElement(GOElement* element) override;

    int32_t GetState() const { return mState; }

private:
    int32_t mState;
};

void CreateChangeOPM(GOVisitorRegistration&);
