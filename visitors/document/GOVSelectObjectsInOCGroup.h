#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

class GOOCGroup;

// Selects the content objects one given layer governs. Built in code by the visitors that need
// it; never registered.
class GOVSelectObjectsInOCGroup : public GOVDefaultSelect {
public:
    // The layer belongs to the document's optional content and outlives the visitor.
    explicit GOVSelectObjectsInOCGroup(GOOCGroup* group);
    GOVSelectObjectsInOCGroup(const GOVSelectObjectsInOCGroup& other);
    ~GOVSelectObjectsInOCGroup() override;

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectContentObject(GOContentObject* contentObject) override;

private:
    GOOCGroup* mGroup;
};
