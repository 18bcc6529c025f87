#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the texts and clipping texts whose font is embedded (MustBeEmbedded set) or those
// whose font is not. A Type 3 font always counts as embedded.
class GOVSelectFontEmbedded : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 1234;
    enum : int32_t { kMustBeEmbeddedTag = 1 };

    explicit GOVSelectFontEmbedded(bool mustBeEmbedded);
    GOVSelectFontEmbedded(const GOVSelectFontEmbedded& other);
    ~GOVSelectFontEmbedded() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    bool SelectTextBase(GOTextBase* textBase) override;

    bool GetMustBeEmbedded() const { return mMustBeEmbedded; }

private:
    bool mMustBeEmbedded;
};

void CreateSelectFontEmbedded(GOVisitorRegistration& registration);
