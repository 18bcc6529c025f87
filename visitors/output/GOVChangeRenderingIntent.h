#pragma once

#include "core/text/GBuffer.h"
#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Gives every element the rendering intent asked for, also elements that had none; with an
// empty intent it removes the intent of every element that has one.
class GOVChangeRenderingIntent : public GOVDefaultChange {
public:
    static constexpr int32_t kChangeID = 1018;
    static constexpr int32_t kRemoveID = 3190;
    enum : int32_t { kIntentTag = 1 };
    // Stored codes: 1 to 4 the standard intents from "AbsoluteColorimetric" on, 20 any other
    // name (which no reader takes back).
    enum : int32_t { kFirstIntentCode = 1, kOtherIntentCode = 20 };

    // The id follows the intent: kChangeID for a name, kRemoveID for the empty one.
    explicit GOVChangeRenderingIntent(const GBuffer& newIntent);
    GOVChangeRenderingIntent(const GOVChangeRenderingIntent& other);
    ~GOVChangeRenderingIntent() override;

    const GBuffer& GetNewRenderingIntent() const { return mNewRenderingIntent; }

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t ChangeElement(GOElement* element) override;

private:
    GBuffer mNewRenderingIntent;
};

// Registers the two prototypes: absolute colorimetric (1018), removal (3190).
void CreateChangeRenderingIntent(GOVisitorRegistration&);
