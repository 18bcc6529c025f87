#pragma once

#include "visitors/library/GOVDefaultRemove.h"

#include <cstdint>

class GOVisitorRegistration;

// Deletes the selected texts and paths that are painted neither by fill nor by stroke, in page
// and form contents; the selection before it is left as it was.
class GOVRemoveInvisible : public GOVDefaultRemove {
public:
    static constexpr int32_t kVisitorID = 3139;

    GOVRemoveInvisible();
    GOVRemoveInvisible(const GOVRemoveInvisible& other);
    ~GOVRemoveInvisible() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // Duplicate the top, the invisible-object selection, AND, the removal, remove the top.
    void ExpandInto(GTable<GOVisitorBase*>& runList) const override;
    void ConfigurationCreated() override;
};

void CreateRemoveInvisible(GOVisitorRegistration&);
