#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;

// Two checks of the file itself: whether it needed repair when it was opened (1161) and whether
// it is linearized, optimized for Fast Web View (1162). "State" chooses which value of the flag
// is reported; the document is found by the attached document-flag select.
class GOVCheckDocumentFlags : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    enum : int32_t { kNeedsRepairID = 1161, kFastWebViewID = 1162 };
    enum : int32_t { kStateTag = 1 };

    // type: 1 needs repair, 2 Fast Web View.
    GOVCheckDocumentFlags(int32_t type, bool state);
    GOVCheckDocumentFlags(const GOVCheckDocumentFlags& other);
    ~GOVCheckDocumentFlags() override;

    GOVisitorBase* Clone() const override;
    int32_t GetVersion() const override;
    void GetName(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    // Takes "State" but leaves the select as it is.
    void LoadSettings() override;
    void CheckDocument(GODocument* document) override;
    void ConfigurationCreated() override;

    bool GetState() const { return mState; }

private:
    // Name and report message of the id and state.
    int32_t NameMessage() const;
    int32_t ReportMessage() const;

    bool mState;
};

// Registers needs repair with "State" off and Fast Web View with "State" on.
void CreateCheckDocumentFlags(GOVisitorRegistration& registration);
