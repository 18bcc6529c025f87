#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Closes open sub-paths with a closing segment, the points staying.
class GOVChangeClosePath : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 1083;

    GOVChangeClosePath();
    ~GOVChangeClosePath() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // No settings.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    // A filled or stroked path: every sub-path, unless some are selected.
    int32_t ChangePath(GOPath* path) override;
    // Closes an open sub-path.
    int32_t ChangeSubPath(GOSubPath* subPath) override;
};

// Registers the prototype: 0.
void CreateChangeClosePath(GOVisitorRegistration&);
