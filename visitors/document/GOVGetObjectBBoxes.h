#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "visitors/framework/GOVDefaultInform.h"

class GOElement;

// One selected element with its box in page space (its clip not applied).
struct GOVObjectBBox {
    GOElement* element;
    GRectBase<double> box;
};

// Appends an entry for every selected element of every kind of content the walk enters (page,
// form, glyph, pattern, soft-mask and appearance contents) to the caller's table.
class GOVGetObjectBBoxes : public GOVDefaultInform {
public:
    explicit GOVGetObjectBBoxes(GTable<GOVObjectBBox>* entries);
    GOVGetObjectBBoxes(const GOVGetObjectBBoxes& other);
    ~GOVGetObjectBBoxes() override;

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void InformElement(GOElement* element) override;

private:
    GTable<GOVObjectBBox>* mEntries;
};
