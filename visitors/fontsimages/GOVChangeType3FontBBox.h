#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;

// Replaces Type 3 fonts whose glyph boxes or font box are too small to be of use by a copy with
// the boxes computed from the glyph procedures, and reports each text that uses a replaced font.
class GOVChangeType3FontBBox : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4910;

    GOVChangeType3FontBBox();
    GOVChangeType3FontBBox(const GOVChangeType3FontBBox& other);
    ~GOVChangeType3FontBBox() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;
    int32_t ChangeFontResource(GOFontResource* font) override;
    int32_t ChangeTextBase(GOTextBase* textBase) override;
};

void CreateChangeType3FontBBox(GOVisitorRegistration&);
