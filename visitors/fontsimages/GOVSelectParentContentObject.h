#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>
#include <set>

class GOVisitorRegistration;

// Selects the objects that enclose an object an earlier select of the action list selected:
// while a page is walked, the enclosing object of every selected object is remembered, and an
// enclosing object tested after one of its selected children is selected. A form is tested
// again when it is left, after its content. Nothing carries from one page to the next.
class GOVSelectParentContentObject : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4747;

    GOVSelectParentContentObject();
    GOVSelectParentContentObject(const GOVSelectParentContentObject& other);
    ~GOVSelectParentContentObject() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    // No settings: nothing is written or read.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    bool SelectContentObject(GOContentObject* contentObject) override;
    bool SelectOnLeaveForm(GOForm* form) override;
    bool SelectOnLeavePage(GOPage* page) override;

private:
    std::set<const void*> mParents;
};

void CreateSelectParentContentObject(GOVisitorRegistration& registration);
