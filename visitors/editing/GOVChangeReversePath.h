#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Runs sub-paths of paths and clip paths backwards, the points staying.
class GOVChangeReversePath : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 1084;

    GOVChangeReversePath();
    ~GOVChangeReversePath() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // No settings.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    // Paths and clip paths: every sub-path, unless some are selected.
    int32_t ChangePathBase(GOPathBase* pathBase) override;
    // Runs the sub-path backwards.
    int32_t ChangeSubPath(GOSubPath* subPath) override;
};

// Registers the prototype: 0.
void CreateChangeReversePath(GOVisitorRegistration&);
