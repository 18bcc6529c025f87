#pragma once

#include "visitors/output/GOOutputIntentStack.h"
#include "visitors/output/GOVSelectColorSpaceBase.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Selects the objects that paint in ICC-tagged CMYK (directly or through an Indexed space) with
// the very profile of the output intent in force: the document's PDF/X intent or, with
// "UseEffectiveOutputIntent", the one a page overrides it with and the spaces of the
// transparency groups the object is in.
class GOVSelectICCDiffOutputIntent : public GOVSelectColorSpaceBase {
public:
    static constexpr int32_t kVisitorID = 4408;
    enum : int32_t { kSelectFillTag = 1, kSelectStrokeTag = 2, kEffectiveTag = 3 };

    GOVSelectICCDiffOutputIntent(bool selectFill, bool selectStroke, bool useEffectiveIntent);
    GOVSelectICCDiffOutputIntent(const GOVSelectICCDiffOutputIntent& other);
    ~GOVSelectICCDiffOutputIntent() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    void VisitDocument(GODocument* document) override;
    void VisitPage(GOPage* page) override;
    void EnterPageContent(GOPageContent* pageContent) override;
    void EnterFormContent(GOFormContent* formContent) override;
    void LeavePageContent(GOPageContent* pageContent) override;
    void LeavePage(GOPage* page) override;
    void LeaveFormContent(GOFormContent* formContent) override;
    void LeaveDocument(GODocument* document) override;

    bool AcceptColorSpace(GOColorSpaceResource* space) override;
    bool IsColorSpaceSelected(GOColorSpaceResource* space);

    bool UsesEffectiveOutputIntent() const {
        return mStack.GetMode() == GOOutputIntentStack::kEffective;
    }
    bool GetSelectFill() const { return SelectsFill(); }
    bool GetSelectStroke() const { return SelectsStroke(); }

private:
    void SetEffective(bool on);

    GOOutputIntentStack mStack;
};

// Registers the prototype: fill and stroke on, the document's intent.
void CreateSelectICCDiffOutputIntent(GOVisitorRegistration& registration);
