#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

// The objects the user marked: selects every object whose user flags have bit 0 set. A prepared
// run list puts it, followed by an AND, where a run of selections ends; it has no visitor id
// and is never stored.
class GOVSelectFromUser : public GOVDefaultSelect {
public:
    GOVSelectFromUser();
    ~GOVSelectFromUser() override;

    GOVisitorBase* Clone() const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void WriteSettings(const GOTaggedRecord& record) const override;

    // Every other kind's hook falls back to this one.
    bool SelectObject(GOObject* object) override;

private:
    GOVSelectFromUser(const GOVSelectFromUser& other);
};
