#pragma once

#include "pdf/objects/GAVisitor.h"

#include <cstdint>

class GString;
template <typename T>
class GTable;

// Lists the keys of the file specifications of a walk: mode 0 the F and UF keys that an
// embedded file's specification lacks, mode 1 the keys EP, AFRelationship and Thumb that it
// has. Each name enters the borrowed list once, in the order first met.
class GAVCheckFileSpecKeys : public GAVisitor {
public:
    GAVCheckFileSpecKeys(int32_t mode, GTable<GString>& keys);
    ~GAVCheckFileSpecKeys() override;

    void VisitDict(const GADict& dict) override;

    const GTable<GString>& GetKeys() const { return mKeys; }

private:
    int32_t mMode;
    GTable<GString>& mKeys;
};
