#pragma once

#include "pdf/objects/GAVisitor.h"

class GString;
template <typename T>
class GTable;

// Removes EP, AFRelationship and Thumb from the file specifications of a walk and lists each
// removed key once in the borrowed list, in the order first met.
class GAVRemoveFilespecKeys : public GAVisitor {
public:
    explicit GAVRemoveFilespecKeys(GTable<GString>& keys);
    ~GAVRemoveFilespecKeys() override;

    void VisitDict(const GADict& dict) override;

    const GTable<GString>& GetKeys() const { return mKeys; }

private:
    GTable<GString>& mKeys;
};
