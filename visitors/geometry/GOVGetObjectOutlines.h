#pragma once

// The outlines of a page's selected objects in display space, for the overlap-map selections:
// an auxiliary visitor that callers build on the stack and run over one page, and the steps that
// feed its outlines into the planar overlap map.

#include "core/containers/GTable.h"
#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/memory/GSharedObject.h"
#include "visitors/framework/GOVDefaultInform.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

class GOClipPath;
class GOClippingObject;
class GOContentObject;
class GOGraphicsState;
class GOPage;
class GOPath;
class GOText;
class GOTextBase;

namespace ADT {
class TIntPointVectorContourEngine;
}

using GOPathSegmentsHandle = std::shared_ptr<GOPathSegments>;

// One clip region (a node with an outline) or the intersection of its children (a node
// without one). Holds a reference to the clipping object it stands for.
class ClipOutline {
public:
    using Handle = std::shared_ptr<ClipOutline>;

    ClipOutline(GOClippingObject* clip, GOPathSegmentsHandle outline, GTable<Handle> children);
    ~ClipOutline();
    ClipOutline(const ClipOutline&) = delete;
    ClipOutline& operator=(const ClipOutline&) = delete;

    GOClippingObject* GetClip() const { return mClip.Get(); }
    const GOPathSegments* GetOutline() const { return mOutline.get(); }
    const GOPathSegmentsHandle& GetOutlineHandle() const { return mOutline; }
    // Only for a node without an outline.
    const GTable<Handle>* GetChildren() const { return mOutline ? nullptr : &mChildren; }

private:
    GSharedObject<GOClippingObject> mClip;
    GOPathSegmentsHandle mOutline;
    GTable<Handle> mChildren;
};

// What the outline visitor records per selected content object.
struct ObjectOutline {
    GOContentObject* element = nullptr;
    GOPathSegmentsHandle fillOutline;
    GOPathSegmentsHandle strokeOutline;
    // 0 not filled, 1 nonzero winding, 2 even-odd.
    int32_t fillRule = 0;
    ClipOutline::Handle clipOutline;

    const GOPathSegments* GetFillOutline() const { return fillOutline.get(); }
    const GOPathSegments* GetStrokeOutline() const { return strokeOutline.get(); }
    const ClipOutline* GetClipOutline() const { return clipOutline.get(); }
};

class GOVGetObjectOutlines : public GOVDefaultInform {
public:
    // The table is the caller's; records are appended in walking order.
    GOVGetObjectOutlines(bool normaliseOutlines, bool separateStrokes, bool clipToFormBounds,
                         bool fillAsNonzero, GTable<ObjectOutline>* outlines);
    // The same arguments, an empty cache and form stack.
    GOVGetObjectOutlines(const GOVGetObjectOutlines& other);
    ~GOVGetObjectOutlines() override;

    GOVisitorBase* Clone() const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;

    void InformShading(GOShading* shading) override;
    void InformImageInterface(GOImageInterface* image) override;
    void InformText(GOText* text) override;
    void InformPath(GOPath* path) override;
    void InformForm(GOForm* form) override;
    void EndOfForm(GOForm* form) override;
    void LeavePage(GOPage* page) override;

    ClipOutline::Handle GetClipOutline(GOContentObject& element);
    ClipOutline::Handle BuildClipOutline(GOClippingObject* clip, bool withFormBounds);

    static GOPathSegmentsHandle ComputePathFillOutline(GOPath& path, bool normalise,
                                                       bool asNonzero);
    static GOPathSegmentsHandle ComputePathStrokeOutline(GOPath& path, bool normalise);
    static void ComputeTextOutlines(GOText& text, GOPathSegmentsHandle& fill,
                                    GOPathSegmentsHandle& stroke, bool normalise, bool asNonzero);
    // The glyphs of a text or clip text mapped through the element's matrix and the display
    // matrix; a glyph without outline gives its glyph box.
    static GOPathSegmentsHandle ComputeGlyphOutlines(GOTextBase& text, const GMatrix& matrix,
                                                     const GOGraphicsState& state, bool normalise);
    static GOPathSegmentsHandle ComputeClipPathOutline(GOClipPath& clipPath, bool normalise);

private:
    void Append(GOContentObject* element, GOPathSegmentsHandle fill, GOPathSegmentsHandle stroke,
                int32_t fillRule, ClipOutline::Handle clip);

    bool mNormaliseOutlines;
    bool mSeparateStrokes;
    bool mClipToFormBounds;
    bool mFillAsNonzero;
    GTable<ObjectOutline>* mOutlines;
    std::unordered_map<const GOClippingObject*, ClipOutline::Handle> mClipCache;
    GTable<ClipOutline::Handle> mFormStack;
};

// Display space to map units: the inverse page matrix scaled by 65536, halved while the largest
// coordinate of the page's objects stays at 8191 or more. A page whose extent is not finite is
// not to be mapped: mappable then receives false and the result is the unscaled inverse.
GMatrix GetOverlapMapMatrix(GOPage& page, bool* mappable = nullptr);
// Moves, lines and rectangles of the outline as contours of the map input path (curves and closings
// skipped); the matrix keeps axes. Points that are not finite are left out.
void AddOutlineToMapPath(const GOPathSegments& outline, const GMatrix& matrix,
                         ADT::TIntPointVectorContourEngine& mapPath);
void AddOutlineToMapPathDirect(const GOPathSegments& outline,
                               ADT::TIntPointVectorContourEngine& mapPath);
