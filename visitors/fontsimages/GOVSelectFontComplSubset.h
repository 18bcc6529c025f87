#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

// The select that a complete-subset check read from an action list carries: with must-be-subset
// set it picks the texts whose embedded font is complete, without it those whose embedded font
// is a subset or still waits for its subset. Texts without a font are picked; Type 3 fonts and
// fonts that are not embedded are not. It has no id and is never registered.
class GOVSelectFontComplSubset : public GOVDefaultSelect {
public:
    explicit GOVSelectFontComplSubset(bool mustBeSubset);
    GOVSelectFontComplSubset(const GOVSelectFontComplSubset& other);
    ~GOVSelectFontComplSubset() override;

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    bool SelectTextBase(GOTextBase* textBase) override;

    bool GetMustBeSubset() const { return mMustBeSubset != 0; }

private:
    uint8_t mMustBeSubset;
};
