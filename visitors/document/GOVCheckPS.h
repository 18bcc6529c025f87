#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports every embedded PostScript fragment of a document, inline "PS" operators and
// PostScript XObjects, in whatever content they sit; each one also counts against the PDF/X
// conformance the check belongs to. A type selection of the two kinds picks them.
class GOVCheckPS : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 1189;

    GOVCheckPS();
    // Shares the PDF/X state.
    GOVCheckPS(const GOVCheckPS& other);
    ~GOVCheckPS() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    // Stores nothing; a fresh type selection takes the place of the one it had.
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckInlinePS(GOInlinePS* inlinePs) override;
    void CheckPSXObject(GOPSXObject* psXObject) override;

private:
    void InstallSelectVisitor();
    void ReportFragment();
};

void CreateCheckPS(GOVisitorRegistration&);
