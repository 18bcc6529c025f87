#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the texts and clipping texts whose font program's embedding permissions forbid one
// of the uses switched on: embedding, subsetting, converting to outlines, previewing and
// printing.
class GOVSelectFontLicense : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4522;
    enum : int32_t { kEmbedTag = 1, kSubsetTag = 2, kOutlineTag = 3, kPreviewAndPrintTag = 4 };

    GOVSelectFontLicense(bool embed, bool subset, bool outline, bool previewAndPrint);
    ~GOVSelectFontLicense() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    bool SelectTextBase(GOTextBase* textBase) override;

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

void CreateSelectFontLicense(GOVisitorRegistration& registration);
