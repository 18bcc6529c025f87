#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports the texts and clipping texts whose embedded font is not an OpenType program
// (MustBeOpenTypeEmbedded set) or, the other way round, is one; fonts that are not embedded are
// never reported. The fonts are found by an attached GOVSelectOpenTypeEmbedded of the opposite
// setting.
class GOVCheckOpenTypeEmbedded : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 3301;
    enum : int32_t { kMustBeOpenTypeEmbeddedTag = 1 };

    explicit GOVCheckOpenTypeEmbedded(bool mustBeOpenTypeEmbedded);
    GOVCheckOpenTypeEmbedded(const GOVCheckOpenTypeEmbedded& other);
    ~GOVCheckOpenTypeEmbedded() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckTextBase(GOTextBase* textBase) override;
    void ConfigurationCreated() override;

    bool GetMustBeOpenTypeEmbedded() const { return mMustBeOpenTypeEmbedded; }

private:
    void AttachSelect();

    bool mMustBeOpenTypeEmbedded;
};

void CreateCheckOpenTypeEmbedded(GOVisitorRegistration& registration);
