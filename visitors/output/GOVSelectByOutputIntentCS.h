#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>
#include <utility>
#include <vector>

class GOVisitorRegistration;
class GString;

// Selects the document, or with page-level output intents the pages, whose output intent
// describes a chosen colour space: gray, RGB, CMYK or unknown (the output-intent colour codes 3,
// 5, 4 and 1). The PDF/X intent (GTS_PDFX) or the PDF/A one (GTS_PDFA1) is looked at; a page
// without an intent of its own is judged by the document's.
class GOVSelectByOutputIntentCS : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4404;
    enum : int32_t { kColorSpaceTag = 1, kPDFXIntentTag = 2, kPageIntentsTag = 3 };

    // "OutputIntentCS" 4, "OutputIntentType" (true, false).
    GOVSelectByOutputIntentCS();
    // The intent type of a target conformance version: the PDF/X intent unless the target is
    // PDF/A, page-level intents for PDF/X-6 and PDF/X-6p.
    GOVSelectByOutputIntentCS(int32_t wantedColorCode, int32_t targetVersion);
    // Settings copied; the code stack empty.
    GOVSelectByOutputIntentCS(const GOVSelectByOutputIntentCS& other);
    ~GOVSelectByOutputIntentCS() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectDocument(GODocument* document) override;
    bool SelectPage(GOPage* page) override;
    bool SelectObject(GOObject* object) override;
    bool SelectOnLeavePage(GOPage* page) override;
    bool SelectOnLeaveDocument(GODocument* document) override;

    int32_t GetWantedColorCode() const { return mWanted; }
    const std::pair<bool, bool>& GetIntentType() const { return mIntentType; }

private:
    // The conformance version whose intent the colour code is asked of.
    int32_t LookupVersion() const;
    bool Answer() const;

    int32_t mWanted;
    // First: the PDF/X intent rather than the PDF/A one; second: judge page-level intents.
    std::pair<bool, bool> mIntentType;
    std::vector<int32_t> mCodes;
};

void CreateSelectByOutputIntentCS(GOVisitorRegistration& registration);
