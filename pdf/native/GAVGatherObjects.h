#pragma once

#include "core/containers/GTable.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAVisitor.h"

// Lists the indirect objects a walk meets, in the order first met.
class GAVGatherObjects : public GAVisitor {
public:
    // The list is borrowed.
    explicit GAVGatherObjects(GTable<GAObject>& out);
    ~GAVGatherObjects() override;

    void VisitObject(const GAObject& object) override;

private:
    GTable<GAObject>& mOut;
};
