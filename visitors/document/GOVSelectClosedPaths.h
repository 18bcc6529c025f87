#pragma once

#include "visitors/framework/GOVDefaultSelect.h"

#include <cstdint>

class GOVisitorRegistration;

// Selects the closed sub-paths (ending in a closepath or a rectangle) and the paths all of whose
// sub-paths are closed; a path without sub-paths counts as closed.
class GOVSelectClosedPaths : public GOVDefaultSelect {
public:
    static constexpr int32_t kVisitorID = 4865;

    GOVSelectClosedPaths();
    ~GOVSelectClosedPaths() override;

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    bool SelectSubPath(GOSubPath* subPath) override;
    // Reads the answers its sub-paths already carry.
    bool SelectPath(GOPath* path) override;
};

void CreateSelectClosedPaths(GOVisitorRegistration&);
