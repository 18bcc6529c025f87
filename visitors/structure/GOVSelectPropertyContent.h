#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

// Selects the objects that lie inside a nested content (a glyph procedure, a tiling-pattern
// cell or a soft mask) and nothing else. Built in code by the actions that need it; never
// registered.
class GOVSelectPropertyContent : public GOVDefaultSelect {
public:
    GOVSelectPropertyContent();
    GOVSelectPropertyContent(const GOVSelectPropertyContent& other);
    ~GOVSelectPropertyContent() override;

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectObject(GOObject* object) override;
};
