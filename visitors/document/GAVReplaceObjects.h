#pragma once

#include "pdf/objects/GAVisitor.h"

class GAVReplacementMap;

// The replacement pass after a rewriting walk: every array element and dictionary value that is
// a key of the map is re-pointed to its replacement. A dictionary is never changed while it is
// being enumerated: its pairs are collected first and written after.
class GAVReplaceObjects : public GAVisitor {
public:
    // The map is borrowed for the length of the walks.
    explicit GAVReplaceObjects(const GAVReplacementMap& map);
    ~GAVReplaceObjects() override;

    void VisitDict(const GADict& dict) override;
    void VisitArray(const GAArray& array) override;

private:
    const GAVReplacementMap& mMap;
};
