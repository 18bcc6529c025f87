#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the texts and clipping texts whose embedded font is an OpenType program (a
// /FontFile3 of /Subtype /OpenType; MustBeOpenTypeEmbedded set) or is any other program. A text
// whose font is not embedded is never selected.
class GOVSelectOpenTypeEmbedded : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 3302;
    enum : int32_t { kMustBeOpenTypeEmbeddedTag = 1 };

    explicit GOVSelectOpenTypeEmbedded(bool mustBeOpenTypeEmbedded);
    GOVSelectOpenTypeEmbedded(const GOVSelectOpenTypeEmbedded& other);
    ~GOVSelectOpenTypeEmbedded() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    bool SelectTextBase(GOTextBase* textBase) override;

    bool GetMustBeOpenTypeEmbedded() const { return mMustBeOpenTypeEmbedded; }

private:
    bool mMustBeOpenTypeEmbedded;
};

void CreateSelectOpenTypeEmbedded(GOVisitorRegistration& registration);
