#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GString;

// Selects exactly the objects that the add actions marked as last added, so that an action list
// can add objects and then work on just those.
class GOVSelectLastAdded : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 2082;
    // The user-flags value the add actions set on what they add.
    static constexpr uint32_t kLastAddedFlag = 2;

    GOVSelectLastAdded();
    GOVSelectLastAdded(const GOVSelectLastAdded& other);
    ~GOVSelectLastAdded() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    // No settings of its own.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    // Every kind the strategy lets through ends here by the default chain.
    bool SelectObject(GOObject* object) override;
};

// Registers the prototype.
void CreateSelectLastAdded();
