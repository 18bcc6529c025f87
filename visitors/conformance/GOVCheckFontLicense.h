#pragma once

#include "visitors/framework/GOVDefaultCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Reports the texts whose font's embedding permissions (the fsType bits of its program) deny
// one of the operations the settings ask about: embedding, subsetting, converting to outlines,
// previewing and printing.
class GOVCheckFontLicense : public GOVDefaultCheck {
public:
    static constexpr int32_t kVisitorID = 4523;
    enum : int32_t { kEmbedTag = 1, kSubsetTag = 2, kOutlineTag = 3, kPreviewAndPrintTag = 4 };

    GOVCheckFontLicense();
    GOVCheckFontLicense(const GOVCheckFontLicense& other);
    ~GOVCheckFontLicense() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void CheckTextBase(GOTextBase* textBase) override;
    void ConfigurationCreated() override;

    bool GetEmbed() const { return mEmbed; }
    bool GetSubset() const { return mSubset; }
    bool GetOutline() const { return mOutline; }
    bool GetPreviewAndPrint() const { return mPreviewAndPrint; }

private:
    bool mEmbed;
    bool mSubset;
    bool mOutline;
    bool mPreviewAndPrint;
};

void CreateCheckFontLicense(GOVisitorRegistration& registration);
