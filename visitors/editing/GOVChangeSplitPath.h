#pragma once

#include "visitors/framework/GOVDefaultChange.h"

#include <cstdint>

class GOVisitorRegistration;
class GString;

// Splits a path into one path per sub-path, each with the path's graphics state, standing in
// sub-path order where the path stood, so that they are drawn in the order of the sub-paths.
class GOVChangeSplitPath : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 1086;

    GOVChangeSplitPath();
    ~GOVChangeSplitPath() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    // No settings.
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void ConfigurationCreated() override;

    // A path of n sub-paths becomes n paths of one, in sub-path order in its content.
    int32_t ChangePath(GOPath* path) override;
};

// Registers the prototype: 0.
void CreateChangeSplitPath(GOVisitorRegistration&);
