#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Selects objects by the overprint flags of their fill and of their stroke. Paths and texts are
// judged by each paint they use and whose flag takes part; every other element (images,
// shadings, forms) by its fill flag alone.
class GOVSelectByOverprint : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 2103;
    // The four flags packed into one long: bit 0 fill state, bit 1 fill check, bit 2 stroke
    // state, bit 3 stroke check.
    static constexpr int32_t kFlagsTag = 1;
    // Codes of the constructor per paint.
    enum : int32_t { kOverprintOff = 0, kOverprintOn = 1, kNotChecked = 999 };

    GOVSelectByOverprint(int32_t fillCode, int32_t strokeCode);
    GOVSelectByOverprint(const GOVSelectByOverprint& other);
    ~GOVSelectByOverprint() override;

    bool GetFillCheck() const { return mFillCheck; }
    bool GetFillState() const { return mFillState; }
    bool GetStrokeCheck() const { return mStrokeCheck; }
    bool GetStrokeState() const { return mStrokeState; }

    GOVisitorBase* Clone() const override;
    bool Validate(GString& why) const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectPath(GOPath* path) override;
    bool SelectText(GOText* text) override;
    bool SelectElement(GOElement* element) override;

private:
    bool SelectPainted(const GOElement& element, bool filled, bool stroked) const;

    bool mFillCheck;
    bool mFillState;
    bool mStrokeCheck;
    bool mStrokeState;
};

// Registers the prototype: fill and stroke both checked for overprint on.
void CreateSelectByOverprint(GOVisitorRegistration&);
