/*
 * Collects fill and stroke outlines of page objects in display space, each with a tree of the
 * clips that apply, and prepares outlines for an integer overlap map. During the walk the Inform
 * methods compute the outlines, ask GetClipOutline for the clip and append a record to the
 * caller's table. InformForm and EndOfForm keep a stack of form bounds that clips built in between
 * take in, and LeavePage empties the clip cache. For the map, GetOverlapMapMatrix picks the scale
 * and the AddOutline functions feed an outline's straight lines to the contour engine.
 */
#include "visitors/geometry/GOVGetObjectOutlines.h"

#include "core/geometry/GOPathSegmentReader.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GAutoPtr.h"
#include "graphics/geometry/ADTContourEngine.h"
#include "graphics/geometry/facade/GpgCompound.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOClippingGroup.h"
#include "model/elements/GOClipPath.h"
#include "model/elements/GOClipText.h"
#include "model/elements/GOClippingObject.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOFontResource.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOShadingResource.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextBase.h"
#include "model/elements/GOTextClippingGroup.h"
#include "model/elements/GOTextIterator.h"
#include "visitors/document/GOVGetFixedBoundingBox.h"

#include <cmath>
#include <limits>
#include <utility>

namespace {

const int32_t kPageContentKind = 6;
const int32_t kFormContentKind = 7;
const int32_t kNonzero = 1;
const int32_t kEvenOdd = 2;
// With an identity page matrix, a coordinate below 8191 maps below 8191 * 65536 = 536,805,376.
// That is about half of the 1,073,741,823 at which MapCoordinate clamps, so a page scaled by
// GetOverlapMapMatrix keeps room to spare.
const double kMapScale = 65536;
const double kMapLimit = 8191;

// The element's own matrix, then the display matrix.
GMatrix CombinedMatrix(const GMatrix& own) {
    GMatrix matrix = own;
    matrix.Concat(GOContextStack::TopPageMatrix());
    return matrix;
}

// Every contour of the compound, mapped through its state's matrix, in order.
void AppendContours(const GpgCompound* compound, GOPathSegments& out) {
    if (compound == nullptr)
        return;
    GTable<GOPathSegments> contours;
    compound->WriteToSegments(contours);
    for (int32_t i = 0; i < contours.GetCount(); ++i)
        out.Append(contours[i]);
}

// Takes over the compound and gives back the same one when there is nothing to reduce. Null and
// empty pass straight through, so callers need not test first.
GAutoPtr<GpgCompound> Reduced(GAutoPtr<GpgCompound> compound, bool normalise) {
    if (!normalise || !compound.Get() || compound->IsEmpty())
        return compound;
    // The boundary as straight lines: the map reads no curves.
    return compound->Outline();
}

// A copy of the element's state whose matrix is the identity.
GOGraphicsState OwnSpaceState(const GOElement& element) {
    GOGraphicsState state;
    element.FillGraphicsState(state);
    // The outline methods apply the element's matrix themselves once the contours are written out;
    // left in the state, it would be applied twice.
    state.SetMatrix(GMatrix());
    return state;
}

// Modes 2 and 6 also count as stroking below, while 3 and 7 are in neither list, so such text
// paints nothing.
bool TextFills(int32_t mode) {
    return mode == 0 || mode == 2 || mode == 4 || mode == 6;
}

bool TextStrokes(int32_t mode) {
    return mode == 1 || mode == 2 || mode == 5 || mode == 6;
}

// The font matrix, then the glyph's; the identity when the text has no font.
GMatrix GlyphMatrix(GOTextBase& text, GOTextIterator& glyphs) {
    GMatrix matrix;
    if (GOFontResource* font = text.GetFontResource()) {
        double f[6];
        font->GetFontMatrix(f);
        matrix = GMatrix(f[0], f[1], f[2], f[3], f[4], f[5]);
    }
    matrix.Concat(glyphs.GetGlyphMatrix());
    return matrix;
}

// The glyph's outline, or its glyph box as a rectangle when the font has none.
GOPathSegments GlyphPath(GOTextIterator& glyphs) {
    // An outline that exists but is empty is returned as it is, without falling back to the box.
    // The box is used when at least one side is positive; otherwise the result has no segments and
    // the callers skip the glyph.
    if (const GOPathSegments* outline = glyphs.GetGlyphOutline())
        return *outline;
    GOPathSegments box;
    const GRectBase<double>& rect = glyphs.GetGlyphBox();
    if (rect.mX1 > rect.mX0 || rect.mY1 > rect.mY0)
        box.AddRect(GPointBase<double>(rect.mX0, rect.mY0),
                    GPointBase<double>(rect.mX1 - rect.mX0, rect.mY1 - rect.mY0));
    return box;
}

GOPathSegmentsHandle RectOutline(const GRectBase<double>& rect, const GMatrix* matrix) {
    auto outline = std::make_shared<GOPathSegments>();
    outline->AddRect(GPointBase<double>(rect.mX0, rect.mY0),
                     GPointBase<double>(rect.mX1 - rect.mX0, rect.mY1 - rect.mY0));
    if (matrix != nullptr)
        outline->Transform(*matrix);
    return outline;
}

// The map coordinate of a finite value, held inside the integer range; false for NaN or
// infinity.
bool MapCoordinate(double value, int32_t& out) {
    if (!std::isfinite(value))
        return false;
    // Half the integer range keeps the difference of two map coordinates within 32 bits: at worst
    // 1073741823 - (-1073741823) = 2147483646. The clamp has to come before the conversion, which
    // could overflow otherwise.
    const double limit = double(std::numeric_limits<int32_t>::max() / 2);
    if (value > limit)
        value = limit;
    if (value < -limit)
        value = -limit;
    out = int32_t(std::lround(value));
    return true;
}

// Feeds the outline; matrix null for the direct form.
void FeedOutline(const GOPathSegments& outline, const GMatrix* matrix,
                 ADT::TIntPointVectorContourEngine& mapPath) {
    auto map = [matrix](double x, double y, ADT::TIntPoint& p) {
        double u = x;
        double v = y;
        if (matrix != nullptr) {
            u = x * matrix->mA + y * matrix->mC + matrix->mE;
            v = x * matrix->mB + y * matrix->mD + matrix->mF;
        }
        return MapCoordinate(u, p.x) && MapCoordinate(v, p.y);
    };
    // A contour whose start could not be mapped drops its lines.
    bool open = false;
    GOPathSegmentReader reader(outline);
    while (reader.Next()) {
        ADT::TIntPoint p;
        switch (reader.GetOpcode()) {
        case GOPathSegmentReader::kMoveTo:
            open = map(reader.GetPoint().mX, reader.GetPoint().mY, p);
            if (open)
                mapPath.MoveTo(p);
            break;
        case GOPathSegmentReader::kLineTo:
            // A single line end that cannot be mapped is left out, and the contour goes on from
            // the last point that could.
            if (open && map(reader.GetPoint().mX, reader.GetPoint().mY, p))
                mapPath.LineTo(p);
            break;
        case GOPathSegmentReader::kRect: {
            const double x = reader.GetPoint().mX;
            const double y = reader.GetPoint().mY;
            const double w = reader.GetRectSize().mX;
            const double h = reader.GetRectSize().mY;
            double dx = w;
            double dy = h;
            double cx = x;
            double cy = y;
            if (matrix != nullptr) {
                // The size is a difference of points, so it is mapped without the translation.
                // With scale 2 and offset 10, a rectangle at (1, 1) of size 3 by 4 gets its corner
                // at (12, 12) and the size 6 by 8, so the opposite corner is (18, 20).
                dx = w * matrix->mA + h * matrix->mC;
                dy = w * matrix->mB + h * matrix->mD;
                cx = x * matrix->mA + y * matrix->mC + matrix->mE;
                cy = x * matrix->mB + y * matrix->mD + matrix->mF;
            }
            ADT::TIntPoint corners[4];
            // One corner that cannot be mapped drops the whole rectangle. It clears the flag as
            // well, so lines before the next start are dropped too.
            open = MapCoordinate(cx, corners[0].x) && MapCoordinate(cy, corners[0].y) &&
                   MapCoordinate(cx + dx, corners[1].x) && MapCoordinate(cy, corners[1].y) &&
                   MapCoordinate(cx + dx, corners[2].x) && MapCoordinate(cy + dy, corners[2].y) &&
                   MapCoordinate(cx, corners[3].x) && MapCoordinate(cy + dy, corners[3].y);
            if (open) {
                mapPath.MoveTo(corners[0]);
                for (int i = 1; i < 4; ++i)
                    mapPath.LineTo(corners[i]);
            }
            break;
        }
        // Curves add nothing here, so an outline that has them must be computed with normalise on,
        // which turns them into lines, before it is fed.
        default:
            break;
        }
    }
    mapPath.EndContour();
}

} // namespace

// The nodes built below are of two kinds: a leaf with an outline and no children, or a group with
// a null outline and children. InformForm and BuildClipOutline tell them apart by the outline.
ClipOutline::ClipOutline(GOClippingObject* clip, GOPathSegmentsHandle outline,
                         GTable<Handle> children)
    : mClip(clip), mOutline(std::move(outline)), mChildren(std::move(children)) {}

ClipOutline::~ClipOutline() = default;

// The table is the caller's and must outlive the walk. With a null table Append drops the records,
// though the outlines are still computed.
GOVGetObjectOutlines::GOVGetObjectOutlines(bool normaliseOutlines, bool separateStrokes,
                                           bool clipToFormBounds, bool fillAsNonzero,
                                           GTable<ObjectOutline>* outlines)
    : mNormaliseOutlines(normaliseOutlines), mSeparateStrokes(separateStrokes),
      mClipToFormBounds(clipToFormBounds), mFillAsNonzero(fillAsNonzero), mOutlines(outlines) {
    mClipCache.reserve(5);
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kPageContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kFormContentKind));
}

// Delegating takes over the options and the table pointer but starts with an empty clip cache and
// form stack, so a clone writes to the same table without inheriting the state of a walk in
// progress.
GOVGetObjectOutlines::GOVGetObjectOutlines(const GOVGetObjectOutlines& other)
    : GOVGetObjectOutlines(other.mNormaliseOutlines, other.mSeparateStrokes,
                           other.mClipToFormBounds, other.mFillAsNonzero, other.mOutlines) {}

GOVGetObjectOutlines::~GOVGetObjectOutlines() = default;

GOVisitorBase* GOVGetObjectOutlines::Clone() const {
    return new GOVGetObjectOutlines(*this);
}

void GOVGetObjectOutlines::WriteSettings(const GOTaggedRecord&) const {}

bool GOVGetObjectOutlines::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// A null fill or stroke means that this part was not computed for the element; an empty outline
// means that it was, but gave no geometry.
void GOVGetObjectOutlines::Append(GOContentObject* element, GOPathSegmentsHandle fill,
                                  GOPathSegmentsHandle stroke, int32_t fillRule,
                                  ClipOutline::Handle clip) {
    if (mOutlines == nullptr)
        return;
    ObjectOutline record;
    record.element = element;
    record.fillOutline = std::move(fill);
    record.strokeOutline = std::move(stroke);
    record.fillRule = fillRule;
    record.clipOutline = std::move(clip);
    mOutlines->Append(record);
}

GOPathSegmentsHandle GOVGetObjectOutlines::ComputePathFillOutline(GOPath& path, bool normalise,
                                                                  bool asNonzero) {
    auto result = std::make_shared<GOPathSegments>();
    GOGraphicsState state = OwnSpaceState(path);
    if (asNonzero)
        state.SetFillMode(GOPath::FillModeOfRule(kNonzero));
    GAutoPtr<GpgCompound> compound =
        Reduced(GpgCompound::CreateFromPathGeometry(path, state), normalise);
    AppendContours(compound.Get(), *result);
    result->Transform(CombinedMatrix(path.GetMatrix()));
    return result;
}

GOPathSegmentsHandle GOVGetObjectOutlines::ComputePathStrokeOutline(GOPath& path, bool normalise) {
    auto result = std::make_shared<GOPathSegments>();
    GOGraphicsState state = OwnSpaceState(path);
    GAutoPtr<GpgCompound> compound = GpgCompound::CreateFromPathGeometry(path, state);
    // The stroke is outlined in the path's own space and the matrix follows, so uneven scaling
    // reshapes the pen too: a vertical line of width 1 under an x scale of 2 comes out 2 wide. A
    // null compound has no stroke to ask for and leaves the result empty.
    if (compound.Get())
        compound = Reduced(compound->StrokeOutline(true), normalise);
    AppendContours(compound.Get(), *result);
    result->Transform(CombinedMatrix(path.GetMatrix()));
    return result;
}

GOPathSegmentsHandle GOVGetObjectOutlines::ComputeClipPathOutline(GOClipPath& clipPath,
                                                                  bool normalise) {
    auto result = std::make_shared<GOPathSegments>();
    const GOGraphicsState* defaults = GOGraphicsState::Default();
    GOGraphicsState state = defaults != nullptr ? *defaults : GOGraphicsState();
    clipPath.FillGraphicsState(state);
    state.SetMatrix(GMatrix());
    GAutoPtr<GpgCompound> compound =
        Reduced(GpgCompound::CreateFromPathGeometry(clipPath, state), normalise);
    AppendContours(compound.Get(), *result);
    result->Transform(CombinedMatrix(clipPath.GetMatrix()));
    return result;
}

GOPathSegmentsHandle GOVGetObjectOutlines::ComputeGlyphOutlines(GOTextBase& text,
                                                                const GMatrix& matrix,
                                                                const GOGraphicsState& state,
                                                                bool normalise) {
    auto result = std::make_shared<GOPathSegments>();
    GOGraphicsState own = state;
    // The glyphs are moved to display space before a compound is built from them, so the state
    // must not carry a matrix of its own.
    own.SetMatrix(GMatrix());
    own.SetFillMode(GOPath::FillModeOfRule(kNonzero));
    GOTextIterator glyphs = text.CreateTextIterator();
    while (glyphs.Next()) {
        GOPathSegments glyph = GlyphPath(glyphs);
        if (glyph.CountSegments() == 0)
            continue;
        GMatrix toDisplay = GlyphMatrix(text, glyphs);
        toDisplay.Concat(CombinedMatrix(matrix));
        glyph.Transform(toDisplay);
        GTable<GBuffer> parts;
        // Reducing each sub-path alone keeps it apart from its neighbours: the inner contour of an
        // O is not resolved against the outer one but stays a contour of its own.
        glyph.SplitSubpaths(parts);
        for (int32_t i = 0; i < parts.GetCount(); ++i) {
            GOPathSegments part;
            static_cast<GBuffer&>(part) = parts[i];
            if (!normalise) {
                result->Append(part);
                continue;
            }
            GAutoPtr<GpgCompound> compound =
                Reduced(GpgCompound::CreateFromSegments(part, own), true);
            AppendContours(compound.Get(), *result);
        }
    }
    result->Compact();
    return result;
}

void GOVGetObjectOutlines::ComputeTextOutlines(GOText& text, GOPathSegmentsHandle& fill,
                                               GOPathSegmentsHandle& stroke, bool normalise,
                                               bool asNonzero) {
    GOGraphicsState state;
    text.FillGraphicsState(state);
    const int32_t mode = state.GetTextRenderMode();
    const bool fills = TextFills(mode);
    const bool strokes = TextStrokes(mode);
    // A render mode that does not fill or does not stroke leaves that handle null, so mode 3
    // returns two null handles.
    fill = fills ? std::make_shared<GOPathSegments>() : GOPathSegmentsHandle();
    stroke = strokes ? std::make_shared<GOPathSegments>() : GOPathSegmentsHandle();
    state.SetStroked(strokes);
    state.SetFillMode(fills ? GOPath::FillModeOfRule(kNonzero) : 0);
    GOTextIterator glyphs = text.CreateTextIterator();
    while (glyphs.Next()) {
        GOPathSegments glyph = GlyphPath(glyphs);
        if (glyph.CountSegments() == 0)
            continue;
        // A glyph becomes a small path of its own, so its fill and stroke go through the same
        // methods as drawn paths, page matrix included.
        GOPath path(state, glyph, GlyphMatrix(text, glyphs));
        if (fills)
            fill->Append(*ComputePathFillOutline(path, normalise, asNonzero));
        if (strokes)
            stroke->Append(*ComputePathStrokeOutline(path, normalise));
    }
    if (fill)
        fill->Compact();
    if (stroke)
        stroke->Compact();
}

void GOVGetObjectOutlines::InformPath(GOPath* path) {
    GOPathSegmentsHandle fill;
    GOPathSegmentsHandle stroke;
    if (mSeparateStrokes) {
        if (path->IsFilled())
            fill = ComputePathFillOutline(*path, mNormaliseOutlines, mFillAsNonzero);
        if (path->IsStroked())
            stroke = ComputePathStrokeOutline(*path, mNormaliseOutlines);
    } else {
        // Without separate strokes the geometry goes into the fill outline even for a path that is
        // just stroked, and the stroke handle stays null.
        fill = ComputePathFillOutline(*path, mNormaliseOutlines, mFillAsNonzero);
    }
    Append(path, std::move(fill), std::move(stroke), path->GetFillRule(), GetClipOutline(*path));
}

void GOVGetObjectOutlines::InformText(GOText* text) {
    GOGraphicsState state;
    text->FillGraphicsState(state);
    // A rule of 0 stands for text that is not filled; without separate strokes its glyph outlines
    // are recorded all the same.
    const int32_t rule = TextFills(state.GetTextRenderMode()) ? kNonzero : 0;
    GOPathSegmentsHandle fill;
    GOPathSegmentsHandle stroke;
    if (mSeparateStrokes)
        ComputeTextOutlines(*text, fill, stroke, mNormaliseOutlines, mFillAsNonzero);
    else
        fill = ComputeGlyphOutlines(*text, text->GetMatrix(), state, mNormaliseOutlines);
    Append(text, std::move(fill), std::move(stroke), rule, GetClipOutline(*text));
}

void GOVGetObjectOutlines::InformImageInterface(GOImageInterface* image) {
    auto* element = dynamic_cast<GOContentObject*>(image);
    if (element == nullptr)
        return;
    const GMatrix matrix = CombinedMatrix(image->GetMatrix());
    // An image fills the unit square of its own space. With the matrix 200 0 0 100 50 60 that is x
    // from 50 to 250 and y from 60 to 160, before the page matrix.
    Append(element, RectOutline(GRectBase<double>(0, 0, 1, 1), &matrix), nullptr, kEvenOdd,
           GetClipOutline(*element));
}

void GOVGetObjectOutlines::InformShading(GOShading* shading) {
    GRectBase<double> box;
    GOShadingResource* resource = shading->GetShadingResource();
    if (resource != nullptr)
        resource->GetBBox(box);
    const double inf = std::numeric_limits<double>::infinity();
    GOPathSegmentsHandle outline;
    // One infinite edge is enough to reject the shading's own box. Then the box of the clip stands
    // in, then the media box of the page, and failing those an empty outline. These two boxes are
    // used without a matrix, while the shading's own box still has to be brought to display space.
    if (resource != nullptr && box.mX0 != -inf && box.mY0 != -inf && box.mX1 != inf &&
        box.mY1 != inf) {
        const GMatrix matrix = CombinedMatrix(shading->GetMatrix());
        outline = RectOutline(box, &matrix);
    } else if (GOClippingObject* clip = shading->GetClipState()) {
        GRectBase<double> clipBox;
        clip->GetBBox(clipBox, 2);
        outline = RectOutline(clipBox, nullptr);
    } else if (const GOPage* page = GOContextStack::TopPage()) {
        outline =
            RectOutline(page->GetBox(GOPage::kMediaBox, true, GOPage::kPageMatrixSpace), nullptr);
    } else {
        outline = std::make_shared<GOPathSegments>();
    }
    Append(shading, std::move(outline), nullptr, kEvenOdd, GetClipOutline(*shading));
}

void GOVGetObjectOutlines::InformForm(GOForm* form) {
    GRectBase<double> box;
    form->GetFormBBox(box);
    GMatrix matrix;
    form->GetFormMatrix(matrix);
    matrix.Concat(CombinedMatrix(form->GetMatrix()));
    GOPathSegmentsHandle bounds = RectOutline(box, &matrix);
    // Taken before the push below, so the form is clipped by the forms around it but not by its
    // own bounds.
    ClipOutline::Handle clip = GetClipOutline(*form);
    Append(form, bounds, nullptr, kEvenOdd, clip);
    if (!mClipToFormBounds)
        return;
    GTable<ClipOutline::Handle> children;
    if (mFormStack.GetCount() > 0) {
        const ClipOutline::Handle& top = mFormStack[mFormStack.GetCount() - 1];
        if (top && top->GetOutline() != nullptr) {
            children.Append(top);
        } else if (top) {
            // Entries pushed here have no outline, so the children of the outer entry are copied
            // one by one, which hands the bounds of the outer forms on to the inner one.
            const GTable<ClipOutline::Handle>* inherited = top->GetChildren();
            for (int32_t i = 0; i < inherited->GetCount(); ++i)
                children.Append((*inherited)[i]);
        }
    }
    if (clip)
        children.Append(clip);
    children.Append(std::make_shared<ClipOutline>(nullptr, bounds, GTable<ClipOutline::Handle>()));
    mFormStack.Append(std::make_shared<ClipOutline>(nullptr, nullptr, std::move(children)));
}

// Takes off what InformForm pushed, under the same option, so the two calls have to come in pairs.
// The count test covers an end without a start.
void GOVGetObjectOutlines::EndOfForm(GOForm*) {
    if (mClipToFormBounds && mFormStack.GetCount() > 0)
        mFormStack.RemoveAt(mFormStack.GetCount() - 1);
}

void GOVGetObjectOutlines::LeavePage(GOPage* page) {
    // Cached outlines carry the display matrix of this page, and their keys are bare pointers to
    // its clips, so neither may serve for the next page.
    mClipCache.clear();
    GOVDefaultInform::LeavePage(page);
}

ClipOutline::Handle GOVGetObjectOutlines::GetClipOutline(GOContentObject& element) {
    auto* owner = dynamic_cast<GOElement*>(&element);
    GOClippingObject* clip = owner != nullptr ? owner->GetClipState() : nullptr;
    // Without a clip of its own the element gets the entry of the innermost form, or null when the
    // form stack is empty.
    if (clip == nullptr)
        return BuildClipOutline(nullptr, true);
    auto found = mClipCache.find(clip);
    if (found != mClipCache.end())
        return found->second;
    ClipOutline::Handle node = BuildClipOutline(clip, true);
    mClipCache.emplace(clip, node);
    return node;
}

ClipOutline::Handle GOVGetObjectOutlines::BuildClipOutline(GOClippingObject* clip,
                                                           bool withFormBounds) {
    GTable<ClipOutline::Handle> list;
    if (clip != nullptr) {
        if (auto* path = dynamic_cast<GOClipPath*>(clip)) {
            list.Append(std::make_shared<ClipOutline>(
                clip, ComputeClipPathOutline(*path, mNormaliseOutlines),
                GTable<ClipOutline::Handle>()));
        } else if (auto* text = dynamic_cast<GOClipText*>(clip)) {
            GOGraphicsState state;
            text->FillGraphicsState(state);
            list.Append(std::make_shared<ClipOutline>(
                clip, ComputeGlyphOutlines(*text, text->GetMatrix(), state, mNormaliseOutlines),
                GTable<ClipOutline::Handle>()));
        } else if (auto* textGroup = dynamic_cast<GOTextClippingGroup*>(clip)) {
            auto outline = std::make_shared<GOPathSegments>();
            // The members of a text clip act together, so their outlines are joined into one; a
            // member that yields no outline adds nothing.
            for (int32_t i = 0; i < textGroup->GetMemberCount(); ++i) {
                ClipOutline::Handle member = BuildClipOutline(textGroup->GetMember(i), false);
                if (member && member->GetOutline() != nullptr)
                    outline->Append(*member->GetOutline());
            }
            list.Append(
                std::make_shared<ClipOutline>(clip, outline, GTable<ClipOutline::Handle>()));
        } else if (auto* group = dynamic_cast<GOClippingGroup*>(clip)) {
            // A clipping group keeps its members as separate children. They are built without the
            // form bounds, which are added once for the whole group below.
            for (int32_t i = 0; i < group->GetMemberCount(); ++i)
                list.Append(BuildClipOutline(group->GetMember(i), false));
        }
    }
    if (withFormBounds && mFormStack.GetCount() > 0)
        list.Append(mFormStack[mFormStack.GetCount() - 1]);
    if (list.GetCount() == 0)
        return nullptr;
    // A single entry is returned without a group around it. A group of one clip path thus comes
    // back as that path's leaf, which still has the outline that the text group above looks for.
    if (list.GetCount() == 1)
        return list[0];
    return std::make_shared<ClipOutline>(clip, nullptr, std::move(list));
}

GMatrix GetOverlapMapMatrix(GOPage& page, bool* mappable) {
    if (mappable != nullptr)
        *mappable = true;
    GMatrix pageMatrix;
    page.GetPageMatrix(pageMatrix);
    // Stays the identity when the page matrix is too close to singular to invert.
    GMatrix inverse;
    if (pageMatrix.mB != 0 || pageMatrix.mC != 0) {
        const double det = pageMatrix.mA * pageMatrix.mD - pageMatrix.mB * pageMatrix.mC;
        if (std::fabs(det) >= 1e-30)
            pageMatrix.Inverted(inverse);
    } else if (std::fabs(pageMatrix.mA) >= 1e-30 && std::fabs(pageMatrix.mD) >= 1e-30) {
        // For scale 2 and offset 10 this gives scale 0.5 and offset -5, so the coordinate 12 goes
        // back to 1.
        inverse = GMatrix(1 / pageMatrix.mA, 0, 0, 1 / pageMatrix.mD,
                          -pageMatrix.mE / pageMatrix.mA, -pageMatrix.mF / pageMatrix.mD);
    }
    GMatrix matrix = inverse;
    matrix.Concat(GMatrix(kMapScale, 0, 0, kMapScale, 0, 0));

    GRectBase<double> extent;
    GOVGetFixedBoundingBox boxes(false, true, &extent, nullptr);
    // Outlines are recorded unclipped, with the clip beside them, so the extent has to count parts
    // that a clip hides too.
    boxes.SetUseClipping(false);
    page.Process(boxes);
    // The walk may run a copy of the collector: the union is read from the target.
    const GRectBase<double>& box = extent;
    if (!(box.mX0 == 0 && box.mY0 == 0 && box.mX1 == 0 && box.mY1 == 0)) {
        double w = std::fmax(std::fmax(std::fabs(box.mX0), std::fabs(box.mY0)),
                             std::fmax(std::fabs(box.mX1), std::fabs(box.mY1)));
        if (!std::isfinite(w)) {
            // Halving an infinite extent never ends; such a page is not mapped.
            if (mappable != nullptr)
                *mappable = false;
            return inverse;
        }
        // An extent of 20000 is halved to 10000 and then to 5000, so with an identity page matrix
        // the scale falls from 65536 to 16384.
        while (w >= kMapLimit) {
            w *= 0.5;
            matrix.PreConcat(GMatrix(0.5, 0, 0, 0.5, 0, 0));
        }
    }
    return matrix;
}

void AddOutlineToMapPath(const GOPathSegments& outline, const GMatrix& matrix,
                         ADT::TIntPointVectorContourEngine& mapPath) {
    FeedOutline(outline, &matrix, mapPath);
}

// For outlines already in map units: points are rounded and clamped as in the other form but not
// moved.
void AddOutlineToMapPathDirect(const GOPathSegments& outline,
                               ADT::TIntPointVectorContourEngine& mapPath) {
    FeedOutline(outline, nullptr, mapPath);
}
