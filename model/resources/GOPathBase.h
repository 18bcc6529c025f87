#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"

#include <cstdint>

class GOSubPath;

// The geometry part of a path or a path used as a clip: its sub-paths, owned, in path order.
class GOPathBase {
public:
    GOPathBase() = default;
    // Sub-paths are owned: a copy would have to clone them, which the owners do themselves.
    GOPathBase(const GOPathBase&) = delete;
    GOPathBase& operator=(const GOPathBase&) = delete;
    // Deletes the sub-paths, last first.
    virtual ~GOPathBase();

    // Appends the sub-path, taking it over, and becomes its owner.
    virtual void AddSubPath(GOSubPath* subPath);
    virtual int32_t GetSubPathCount() const;
    // 0 <= index < count.
    virtual GOSubPath* GetSubPath(int32_t index) const;
    // -1 when the sub-path is not in the list.
    virtual int32_t IndexOfSubPath(const GOSubPath* subPath) const;
    // Detaches the sub-path and hands it to the caller; null, changing nothing, when it is not
    // in the list.
    virtual GOSubPath* RemoveSubPath(GOSubPath* subPath);
    // Detaches the sub-path and deletes it; one that is not in the list is left alone.
    virtual void DeleteSubPath(GOSubPath* subPath);
    // The matrix of the path or clip path that owns the geometry.
    virtual GMatrix GetMatrix() const = 0;

private:
    GTable<GOSubPath*> mSubPaths;
};
