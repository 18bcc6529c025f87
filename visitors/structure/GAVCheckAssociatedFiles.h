#pragma once

#include "pdf/objects/GAVisitor.h"

#include <cstdint>

// Counts the elements of the AF arrays of a walk; an AF of another kind adds nothing.
class GAVCheckAssociatedFiles : public GAVisitor {
public:
    GAVCheckAssociatedFiles();
    ~GAVCheckAssociatedFiles() override;

    void VisitDict(const GADict& dict) override;

    int32_t GetCount() const { return mCount; }

private:
    int32_t mCount;
};
