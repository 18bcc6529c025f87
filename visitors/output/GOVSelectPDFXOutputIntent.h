/*
 * Declares a select that answers from a small stack of result codes, one for the document and, for
 * PDF/X-6 and PDF/X-6p, one more for the open page. The document and page methods push a code on
 * entry and pop it on leaving, while the settings sit in one GOVOutputIntentSettings object that
 * does the publishing, loading and storing.
 */
#pragma once

#include "core/text/GString.h"
#include "model/elements/GOColorSpec.h"
#include "visitors/framework/GOVDefaultSelect.h"
#include "visitors/output/GOVOutputIntentSettings.h"
#include "visitors/services/GOICCProfileInfo.h"

#include <cstdint>
#include <vector>

class GOVisitorRegistration;

// Selects the documents (and for PDF/X-6 and PDF/X-6p the pages) whose output intent fails the
// output-intent judgement of a PDF/X or PDF/A version, with the reference characterization and
// profile of the check.
class GOVSelectPDFXOutputIntent : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 3175;
    static constexpr int32_t kCustomIndex = 86;
    // These numbers go into stored records, so a text written under an old number would not be
    // found under a changed one. Tags 8 to 12 are tied by a static_assert in the .cpp to those of
    // the shared writer.
    enum : int32_t {
        kFirstEmptyTag = 1,
        kSecondEmptyTag = 2,
        kRegistrationTag = 5,
        kProfileTag = 6,
        kVersionTag = 7,
        kIdentifierTag = 8,
        kConditionTag = 9,
        kInfoTag = 10,
        kRegistryNameTag = 11,
        kColorSpaceTag = 12,
        kProfileInfoTag = 13,
    };

    GOVSelectPDFXOutputIntent(int32_t version, bool checkRegistration, bool checkProfile,
                              const GString& identifier, const GString& registryName,
                              const GString& colorSpace, const GOColorSpec& iccColor);
    // Settings copied; the code stack empty.
    GOVSelectPDFXOutputIntent(const GOVSelectPDFXOutputIntent& other);
    ~GOVSelectPDFXOutputIntent() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    bool SelectDocument(GODocument* document) override;
    bool SelectPage(GOPage* page) override;
    bool SelectObject(GOObject* object) override;
    bool SelectOnLeavePage(GOPage* page) override;
    bool SelectOnLeaveDocument(GODocument* document) override;

    int32_t GetTargetVersion() const { return mIntent.mTargetVersion; }
    int32_t GetRegistryIndex() const { return mIntent.mRegistryIndex; }

private:
    bool PerPage() const;
    bool Answer() const;

    GOVOutputIntentSettings mIntent;
    // The document's code is at the bottom and the page's above it, so there are at most two while
    // visits are paired. The length tells Answer whether a page is open.
    std::vector<int32_t> mCodes;
};

void CreateSelectPDFXOutputIntent(GOVisitorRegistration& registration);
