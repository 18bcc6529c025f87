#pragma once

#include "core/memory/GAutoPtr.h"

#include <memory>
#include <vector>

class GOContent;
class GOContentObject;
class GOGraphicsState;
class GOPath;
class GOSubPath;
class GpgCompound;
template <typename T>
class GTable;

// The fill and stroke parts the line-art fixes paint in place of a path: the fill as a filled
// path, the stroke as its filled outline in the stroke colour, both in the path's content
// coordinates. New objects wait in one list per content being visited and go in directly after
// their reference object when the content is left, marked as last added.
class GOVLineArtParts {
public:
    GOVLineArtParts();
    GOVLineArtParts(const GOVLineArtParts& other);
    GOVLineArtParts& operator=(const GOVLineArtParts&) = delete;
    ~GOVLineArtParts();

    void PushList();
    // Inserts the top list's objects after their references, in order, and drops the list.
    void PopList();
    void Queue(GOContentObject& reference, std::unique_ptr<GOContentObject> object);
    void Clear();
    // Deletes the objects from their owner contents, one pass over each content.
    static void DeleteObjects(const std::vector<GOContentObject*>& objects);

    // The sub-paths filled with the path's state, its matrix applied; null when empty.
    static GAutoPtr<GpgCompound> FillShape(GOPath& path, const GTable<GOSubPath*>& subPaths);
    // The outline that stroking the sub-paths with the path's state paints, its matrix
    // applied; null when empty.
    static GAutoPtr<GpgCompound> StrokeShape(GOPath& path, const GTable<GOSubPath*>& subPaths);
    // Whether fill and stroke drawn as two objects would paint otherwise than the one path:
    // a stroke not fully opaque, a blend mode other than Normal, a soft mask or stroke
    // overprint, unless both overprint with equal alphas.
    static bool NeedsGroupForSeparation(const GOGraphicsState& state);
    // A shallow clone of the source holding the part: a stroke part is filled even-odd in the
    // stroke colour, alpha and overprint; a fill part keeps its fill. Neither strokes; with
    // dropClip neither keeps the clip.
    static std::unique_ptr<GOPath> MakePartPath(GOPath& source, const GpgCompound& part,
                                                bool stroke, bool dropClip);
    // Deletes the listed sub-paths from the path, in one pass over its list.
    static void DeleteSubPaths(GOPath& path, const GTable<GOSubPath*>& subPaths);
    // A shallow clone of the path that keeps only the listed sub-paths.
    static std::unique_ptr<GOPath> CloneWithSubPaths(GOPath& path,
                                                     const GTable<GOSubPath*>& subPaths);
    // Queues the parts after the source: together in a new knockout form when asked, else the
    // stroke and then the fill, so that the fill ends up right above the source and the stroke
    // above the fill.
    void QueueParts(GOPath& source, std::unique_ptr<GOPath> fill, std::unique_ptr<GOPath> stroke,
                    bool knockout);

private:
    struct Pending {
        GOContentObject* reference = nullptr;
        std::unique_ptr<GOContentObject> object;
    };
    std::vector<std::vector<Pending>> mLists;
};
