#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports the texts drawn with an artificial bold (1), italic (2) or outline (3) style, as the
// artificial-style select of the same style finds them. Each style has a visitor id of its own,
// set when the check is made; reading a record changes the style and its select, not the id.
class GOVCheckFontArtificial : public GOVDefaultCheck {
public:
    enum : int32_t { kArtificialTypeTag = 1 };

    explicit GOVCheckFontArtificial(int32_t artificialType);
    GOVCheckFontArtificial(const GOVCheckFontArtificial& other);
    ~GOVCheckFontArtificial() override;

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

    int32_t GetArtificialType() const { return mArtificialType; }

private:
    int32_t mArtificialType;
};

void CreateCheckFontArtificial(GOVisitorRegistration& registration);
