#pragma once

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GRectBase.h"

#include <cstdint>

class GBuffer;
class GOCloneStrategy;
class GOContent;
class GOContentObject;
class GOObjectKindSet;
class GOPathSegments;
class GOSubPath;
class GOVisitor;

// The geometry part of a path or a path used as a clip: its sub-paths, owned, in path order,
// and their united box, cached. Every change of the list, and every edit a sub-path reports,
// clears the box and goes on to the owner through Changed.
class GOPathBase {
public:
    static constexpr int32_t kKind = 20;

    GOPathBase() = default;
    // A copy of every sub-path of the other, in order, owned here.
    GOPathBase(const GOPathBase& other);
    // Every sub-path of the other cloned with the strategy.
    GOPathBase(const GOPathBase& other, GOCloneStrategy& strategy);
    // The segments mapped through the matrix (rectangles become four lines unless the matrix
    // keeps them axis-parallel), then split into sub-paths as AppendSegments does. The bytes
    // are read up to the first byte that starts no record and the first record cut short.
    GOPathBase(const GOPathSegments& segments, const GMatrix& matrix);
    GOPathBase& operator=(const GOPathBase&) = delete;
    // Deletes the sub-paths, last first.
    virtual ~GOPathBase();

    // The united box of the sub-paths (space 0 each), recomputed when the cache is cleared:
    // space 0 in the path's coordinates, 1 mapped through the walk's content matrix, 2 through
    // its page matrix; any other space as 0.
    virtual void GetBBox(GRectBase<double>& box, int32_t space);
    // Kind 20; the owners answer their own sets.
    virtual const GOObjectKindSet& GetKindSet() const;
    // Appends the sub-path, taking it over, and becomes its owner.
    virtual void AddSubPath(GOSubPath* subPath);
    // Takes the sub-path over in place of the one at the index, which is deleted; an index
    // outside the list appends it.
    virtual void ReplaceSubPath(int32_t index, GOSubPath* subPath);
    // Splits packed segments into sub-paths appended to the list: a moveto starts a sub-path,
    // a rectangle stands alone in one, a closepath ends the current one and a drawing segment
    // after a closepath or rectangle starts an empty one. Drawing segments and closepaths before
    // any moveto or rectangle are dropped; a byte that is no opcode, or a record cut short, ends
    // the reading.
    virtual void AppendSegments(const GBuffer& segments);
    // A rectangle counts four.
    virtual int32_t CountSegments() const;
    virtual int32_t GetSubPathCount() const;
    // 0 <= index < count.
    virtual GOSubPath* GetSubPath(int32_t index) const;
    // -1 when the sub-path is not in the list.
    virtual int32_t IndexOfSubPath(const GOSubPath* subPath) const;
    // Detaches the sub-path at the index and hands it to the caller; null, changing nothing,
    // for an index outside the list.
    virtual GOSubPath* RemoveSubPathAt(int32_t index);
    // Detaches the sub-path and hands it to the caller; null, changing nothing, when it is not
    // in the list.
    virtual GOSubPath* RemoveSubPath(GOSubPath* subPath);
    // Takes the sub-path over at the index; an index beyond the list appends, a negative one
    // inserts first.
    virtual void InsertSubPath(int32_t index, GOSubPath* subPath);
    // Detaches the sub-path and deletes it; an index outside the list, or a sub-path that is
    // not in it, is left alone.
    virtual void DeleteSubPathAt(int32_t index);
    virtual void DeleteSubPath(GOSubPath* subPath);
    // The matrix of the path or clip path that owns the geometry.
    virtual GMatrix GetMatrix() const = 0;
    // Whether the owning element is selected.
    virtual bool IsSelected() const = 0;
    // The path or clip path that owns the geometry.
    virtual GOContentObject* GetOwnerElement() = 0;
    virtual const GOContentObject* GetOwnerElement() const = 0;
    // Nothing here; the owners tell their content.
    virtual void Changed();
    // How the owner fills: 0 not, 1 nonzero winding, 2 even-odd.
    virtual int32_t GetFillRule() const = 0;
    // Every sub-path gets the content as owner, last first.
    virtual void SetOwnerContent(GOContent* content);

    // Every sub-path, in order, processes the visitor; sub-paths that the visits insert or
    // remove are neither skipped nor met twice.
    void ProcessSubPaths(GOVisitor& visitor);
    // Forgets the cached box of the path and of every sub-path.
    void ClearBBoxes();
    // Forgets the cached box of the path only.
    void ClearBBox() { mBBox = GRectBase<double>(); }

private:
    void Adopt(GOSubPath* subPath);

    GTable<GOSubPath*> mSubPaths;
    GRectBase<double> mBBox;
};
