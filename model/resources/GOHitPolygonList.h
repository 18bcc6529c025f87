#pragma once

#include "core/containers/GTable.h"

#include <cstdint>

class GOHitPolygon;
class GOPath;
template <typename T>
class GRectBase;

// The polygons of a path that a hit test works on, one per sub-path that matters. The list
// owns its polygons; copying it copies them.
class GOHitPolygonList {
public:
    GOHitPolygonList() = default;
    GOHitPolygonList(const GOHitPolygonList& other);
    GOHitPolygonList& operator=(const GOHitPolygonList& other);
    ~GOHitPolygonList();

    int32_t GetCount() const { return mPolygons.GetCount(); }
    bool IsEmpty() const { return mPolygons.GetCount() == 0; }
    GOHitPolygon& operator[](int32_t index) { return *mPolygons[index]; }
    const GOHitPolygon& operator[](int32_t index) const { return *mPolygons[index]; }

    // Appends a new empty polygon and answers it.
    GOHitPolygon& Append();
    // Takes ownership of the polygon.
    void Append(GOHitPolygon* polygon);
    void InsertAt(int32_t index, GOHitPolygon* polygon);
    // Deletes the polygon at the index.
    void RemoveAt(int32_t index);
    void RemoveAll();

    // The path's polygons near the search rectangle (given in the space the path's matrix maps
    // into): curves touching the area flattened within the tolerance, the rest kept whole or
    // marked far; sub-paths that neither touch the area nor have a box meeting it are left out.
    void BuildFromPath(const GRectBase<double>& searchRect, const GOPath& path, double tolerance);

private:
    GTable<GOHitPolygon*> mPolygons;
};
