#pragma once

#include "visitors/framework/GOVDefaultCheck.h"
#include "visitors/services/GOPartialPDFXCheck.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Reports every text and clip text that its Type 3 width select finds (a Widths entry that
// disagrees with the width of its glyph procedure) and counts as a PDF/X violation. No settings
// of its own: the stored record is the select visitor's (none).
class GOVCheckType3FontWidths : public GOVDefaultCheck, public GOPDFXSupport::GOPartialPDFXCheck {
public:
    static constexpr int32_t kVisitorID = 4964;

    GOVCheckType3FontWidths();
    // Shares the PDF/X state.
    GOVCheckType3FontWidths(const GOVCheckType3FontWidths& other);
    ~GOVCheckType3FontWidths() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    void CheckTextBase(GOTextBase* text) override;
};

void CreateCheckType3FontWidths(GOVisitorRegistration&);
