#pragma once

#include "visitors/framework/GOVDefaultRemoveBase.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Deletes every embedded PostScript fragment it meets, "PS" operators and PostScript XObjects,
// in every content (page, form, soft-mask, pattern, glyph and annotation-appearance contents),
// one report instance each.
class GOVRemovePSX : public GOVDefaultRemoveBase {
public:
    static constexpr int32_t kVisitorID = 1041;

    GOVRemovePSX();
    GOVRemovePSX(const GOVRemovePSX& other);
    ~GOVRemovePSX() override;

    // 1041 whatever a stored header said, also as the report's action id.
    int32_t GetID() const override;
    int32_t GetActionID() const override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // Stores nothing.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    int32_t RemoveInlinePS(GOInlinePS* inlinePs) override;
    int32_t RemovePSXObject(GOPSXObject* psXObject) override;

private:
    int32_t RemoveFragment(GOContentObject* fragment);
};

void CreateRemovePSX(GOVisitorRegistration&);
