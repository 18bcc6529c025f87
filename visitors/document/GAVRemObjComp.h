#pragma once

#include "pdf/objects/GAVisitor.h"

// Marks every object of a walk that is stored in an object stream to be written as an ordinary
// indirect object.
class GAVRemObjComp : public GAVisitor {
public:
    GAVRemObjComp();
    ~GAVRemObjComp() override;

    void VisitObject(const GAObject& object) override;

    bool HasChanged() const { return mChanged; }

private:
    bool mChanged;
};
