#pragma once

#include "visitors/framework/GOVSettings.h"

#include <cstdint>

class GString;

// Marks the point of an action list after which the list starts afresh with an empty selection
// stack: whatever counts the stack through a list restarts its count here. It does nothing to a
// document and is handed no object.
class GOVSplitActionList : public GOVSettings {
public:
    static constexpr int32_t kVisitorID = 4882;

    GOVSplitActionList();
    GOVSplitActionList(const GOVSplitActionList& other);
    ~GOVSplitActionList() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    // No settings of its own.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
};

// Registers the prototype.
void CreateSplitActionList();
