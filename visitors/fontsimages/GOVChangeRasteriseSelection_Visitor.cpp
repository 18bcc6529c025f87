/*
 * Turns a page walk into records in drawing order and holds the tests by which records are
 * gathered into groups. The Visit methods choose a paint space for an object and pass it to
 * AddObjectRecord, or to AddBlockedRecord when it cannot take part; both end in Append, which ties
 * the record to the forms open at that moment. EnterFormContent and LeaveFormContent keep that
 * stack of open forms, and a form's verdict is settled from its children when it closes. Join
 * makes no test of its own, so CanJoin has to be asked first.
 */
#include "visitors/fontsimages/GOVChangeRasteriseSelection_Visitor.h"

#include "core/text/GBuffer.h"
#include "graphics/objectcolour/GOEngineColorSpaces.h"
#include "graphics/objectcolour/GOOutputSpaces.h"
#include "model/GOContextStack.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/content/GOType3GlyphContent.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOForm.h"
#include "model/elements/GOFormContent.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/elements/GOTextIterator.h"
#include "model/native/GOOCGroupBase.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "model/resources/GOType3FontResource.h"
#include "visitors/document/GOVGetClippedBoundingBox.h"
#include "visitors/services/GOOCMemberships.h"

#include <algorithm>

namespace {
namespace rasterisevisitor {

const int32_t kFormContentKind = 7;
const int32_t kMaxBaseDepth = 16;

// The test is strict: a box of zero width or height, such as that of a thin line, is not empty;
// only crossed edges are.
bool IsEmpty(const GRectBase<double>& box) {
    return box.mX0 > box.mX1 || box.mY0 > box.mY1;
}

// The larger lower and the smaller upper edges; all zero when nothing is left.
GRectBase<double> Cut(const GRectBase<double>& box, const GRectBase<double>& limit) {
    // An x range of 0 to 10 cut by 20 to 30 gives 20 to 10, whose edges cross, so the result is
    // the all-zero box. It then stays all zero through later cuts, whatever their limits.
    const GRectBase<double> cut(std::max(box.mX0, limit.mX0), std::max(box.mY0, limit.mY0),
                                std::min(box.mX1, limit.mX1), std::min(box.mY1, limit.mY1));
    return IsEmpty(cut) ? GRectBase<double>(0, 0, 0, 0) : cut;
}

bool IsBlended(const GOElement& element) {
    const GBuffer mode = element.GetBlendMode();
    return !(mode == GBuffer("Normal") || mode == GBuffer("Compatible") || mode.Length() == 0);
}

// Whether a glyph the text shows paints in colours of its own.
bool HasColouredType3Glyph(GOText& text) {
    auto* font = dynamic_cast<GOType3FontResource*>(text.GetFontResource());
    if (font == nullptr)
        return false;
    GOTextIterator glyphs = text.CreateTextIterator();
    while (glyphs.Next()) {
        GBuffer code;
        glyphs.GetCode(code);
        // Glyph contents are looked up by a single byte, so codes of any other length are passed
        // over.
        if (code.Length() != 1)
            continue;
        GOType3GlyphContent* glyph = font->GetGlyphContentForCode(uint8_t(code.Data()[0]));
        if (glyph != nullptr && glyph->IsColored())
            return true;
    }
    return false;
}

GOColorSpaceResource* BaseOf(GOColorSpaceResource* space) {
    return space != nullptr ? GOColorSpaceResource::ResolveBaseSpace(space) : nullptr;
}

} // namespace rasterisevisitor
} // namespace

// The measuring visitor writes the object's extent into clipped through the pointer it is given.
// The parents must be set beforehand and their boxes must still hold the BBox extents, as they do
// between a form's enter and leave; after CloseForm a parent's box is only the union of its
// children.
void GOVChangeRasteriseSelection::ObjectRecord::ComputeBox(const GRectBase<double>& mediaBox) {
    using namespace rasterisevisitor;
    GRectBase<double> clipped(0, 0, 0, 0);
    GOVGetClippedBoundingBox measure(false, false, &clipped);
    if (object != nullptr)
        object->Process(measure);
    for (const ObjectRecord* parent : parents)
        clipped = Cut(clipped, parent->box);
    box = Cut(clipped, mediaBox);
}

// Runs once the children are complete. The BBox extent that clipped them gives way to the union of
// their boxes, and a form without children ends with the all-zero box. A nested form closes before
// the one around it, so its verdict is final when it is read here as a child.
void GOVChangeRasteriseSelection::ObjectRecord::CloseForm(bool blendSpace, bool relaxed) {
    box = GRectBase<double>(0, 0, 0, 0);
    bool first = true;
    for (const ObjectRecord* child : children) {
        if (first)
            box = child->box;
        else
            box.Unite(child->box);
        first = false;
    }
    bool childReason = false;
    bool blockedChild = false;
    // Two kinds of bad child are told apart: one with a reason, and one merely not rasterisable,
    // such as an unselected object with reason 0. Either blocks the form, but only the first gives
    // it a reason. The loop may stop there because a reason alone settles both outcomes.
    for (const ObjectRecord* child : children) {
        if (child->reason != 0) {
            childReason = true;
            break;
        }
        if (!child->rasterisable)
            blockedChild = true;
    }
    if (rasterisable) {
        if (blockedChild || childReason) {
            rasterisable = false;
        } else if (!colourSpace.IsNull() && !blendSpace && !relaxed) {
            // A child without a space counts as a mismatch too, for instance a path neither
            // stroked nor filled.
            for (const ObjectRecord* child : children)
                if (child->colourSpace.IsNull() ||
                    !child->colourSpace->IsEquivalent(*colourSpace)) {
                    rasterisable = false;
                    reason = GOVChangeRasteriseSelection::kGroupSpaceDiffers;
                    colourSpace = GSharedObject<GOColorSpaceResource>();
                    break;
                }
        }
    }
    // This applies even to a form that was not selected, so a reason climbs through the nesting:
    // an object blocked two forms deep marks the inner form, then the outer one.
    if (childReason)
        reason = GOVChangeRasteriseSelection::kFormChildBlocked;
}

bool GOVChangeRasteriseSelection::ObjectGroup::Contains(const GOContentObject* object) const {
    for (int32_t i = 0; i < objects.GetCount(); ++i)
        if (objects[i] == object)
            return true;
    return false;
}

namespace {
namespace rasterisevisitor {

// Shared edges count: ranges of 0 to 10 and 10 to 20 meet, so boxes that merely touch are treated
// as overlapping.
bool Meets(const GRectBase<double>& r, const GRectBase<double>& o) {
    return r.mX1 >= o.mX0 && o.mX1 >= r.mX0 && r.mY1 >= o.mY0 && o.mY1 >= r.mY0;
}

bool Holds(const GRectBase<double>& outer, const GRectBase<double>& inner) {
    return inner.mX0 >= outer.mX0 && inner.mY0 >= outer.mY0 && inner.mX1 <= outer.mX1 &&
           inner.mY1 <= outer.mY1;
}

} // namespace rasterisevisitor
} // namespace

// A box inside a known obstacle adds nothing, since whatever meets it also meets the larger one;
// for the same reason obstacles inside the new box can go. With 0 to 10 on both axes stored,
// adding 2 to 5 changes nothing, while adding 0 to 20 replaces the stored box.
void GOVChangeRasteriseSelection::ObjectGroup::AddObstacle(const GRectBase<double>& added) {
    for (const GRectBase<double>& obstacle : obstacles)
        if (rasterisevisitor::Holds(obstacle, added))
            return;
    obstacles.erase(std::remove_if(obstacles.begin(), obstacles.end(),
                                   [&](const GRectBase<double>& o) {
                                       return rasterisevisitor::Holds(added, o);
                                   }),
                    obstacles.end());
    obstacles.push_back(added);
}

bool GOVChangeRasteriseSelection::ObjectGroup::CanJoin(const ObjectRecord& r, GOContent* content,
                                                       const std::vector<ObjectRecord*>& placed,
                                                       bool relaxed, bool forceSingle) const {
    if (r.IsForm() || !r.rasterisable)
        return false;
    // Forced single mode waives all the tests below, drawing order included; only forms and
    // records that are not rasterisable stay out.
    if (forceSingle)
        return true;
    // Only the innermost content is compared, and a group with no contents yet takes a record from
    // anywhere.
    if (!contents.empty() && contents.back() != content)
        return false;
    if (ocIndex != -1 && r.ocIndex != ocIndex)
        return false;
    // A missing space on either side is no conflict; Join later gives the group the first space
    // that comes along.
    if (!r.colourSpace.IsNull() && !colourSpace.IsNull() &&
        !r.colourSpace->IsEquivalent(*colourSpace))
        return false;
    if (!relaxed) {
        // True when the records drawn since are all members already, so that joining moves the
        // record past nothing foreign. An empty list counts as true.
        auto allOurs = [&] {
            for (const ObjectRecord* other : placed)
                if (!Contains(other->object))
                    return false;
            return true;
        };
        if (overprint && !r.fillOverprint && !allOurs())
            return false;
        // An overprinting or blended record depends on what lies beneath it, so once the group has
        // members it may not move ahead of foreign objects. The exception is a group that
        // overprints itself, met by a record whose overprint mode is not 1.
        if (objects.GetCount() > 0 && (r.fillOverprint || r.blended) &&
            (!overprint || r.overprintMode == 1) && !allOurs())
            return false;
    }
    for (const GRectBase<double>& obstacle : obstacles)
        if (rasterisevisitor::Meets(r.box, obstacle))
            return false;
    return true;
}

void GOVChangeRasteriseSelection::ObjectGroup::Join(const ObjectRecord& r,
                                                    const std::vector<GOContent*>& contentStack,
                                                    const std::vector<GMatrix>& matrixStack,
                                                    const std::vector<ObjectRecord*>& placed,
                                                    bool forceSingle) {
    // The first member sets the chain of contents and the matrices, which stay in step index for
    // index. Outside forced single mode later members need no merging, because CanJoin has
    // required the same innermost content.
    if (contents.empty()) {
        contents = contentStack;
        matrices = matrixStack;
    } else if (forceSingle) {
        // The chain shrinks to the contents both share.
        size_t shared = 0;
        // A chain of page, form, inner form joined by one of page, form, other form is cut to
        // page, form. The matrices are cut to the same length.
        while (shared < contents.size() && shared < contentStack.size() &&
               contents[shared] == contentStack[shared])
            ++shared;
        contents.resize(shared);
        matrices.resize(shared);
    }
    if (ocIndex == -1)
        ocIndex = r.ocIndex;
    if (colourSpace.IsNull())
        colourSpace = r.colourSpace;
    if (processSpace.IsNull())
        processSpace = r.processSpace;
    // Only the first member can set this, and only when placed is not empty, that is, when there
    // is something for it to overprint.
    if (objects.GetCount() == 0 && !placed.empty() && r.fillOverprint)
        overprint = true;
    objects.Append(r.object);
    // Records without a colour space leave the box alone. The all-zero box stands for one not set
    // yet; uniting with it would stretch the group to the origin.
    if (!r.colourSpace.IsNull()) {
        if (box.IsNearlyEqual(GRectBase<double>(0, 0, 0, 0)))
            box = r.box;
        else
            box.Unite(r.box);
    }
    image = r.image;
}

GOVChangeRasteriseSelection_Visitor::GOVChangeRasteriseSelection_Visitor(
    GOColorSpaceResource* blendSpace, GOPage* page, const GRectBase<double>& mediaBox, bool relaxed,
    bool ignoreOptionalContent, bool forceSingle)
    : mBlendSpace(blendSpace), mPage(page), mMediaBox(mediaBox), mRelaxed(relaxed),
      mIgnoreOptionalContent(ignoreOptionalContent), mForceSingle(forceSingle) {
    mStrategy.AddKinds(GOObjectKindSet(rasterisevisitor::kFormContentKind));
    // Index 0 is the empty list, so objects without memberships get 0, the same index that is
    // given when optional content is ignored.
    mOCLists.Append(OCList());
}

GOVChangeRasteriseSelection_Visitor::~GOVChangeRasteriseSelection_Visitor() = default;

GSharedObject<GOColorSpaceResource>
GOVChangeRasteriseSelection_Visitor::ProcessColorSpaceOf(GOColorSpaceResource* space,
                                                         GOPage* page) {
    GSharedObject<GOColorSpaceResource> none;
    // Wrapping spaces are replaced by their base and judged again in the next pass. An Indexed
    // space over DeviceRGB takes two passes: the first swaps in the base, the second returns it.
    // The bound on the passes makes a chain that loops end with null.
    for (int32_t depth = 0; space != nullptr && depth < rasterisevisitor::kMaxBaseDepth; ++depth) {
        switch (space->GetType()) {
        case GOColorSpaceResource::kIndexed:
        case GOColorSpaceResource::kShadingPattern:
        case GOColorSpaceResource::kUncoloredTilingPattern: {
            GOColorSpaceResource* base = GOColorSpaceResource::ResolveBaseSpace(space);
            // A space that resolves to itself has no base to judge, and another pass would only
            // repeat the answer.
            if (base == space)
                return none;
            space = base;
            continue;
        }
        case GOColorSpaceResource::kSeparation:
        case GOColorSpaceResource::kDeviceN: {
            if (page == nullptr)
                return none;
            GSharedObject<GOColorSpaceResource> cmyk;
            GetWorkingColorSpace(cmyk, 4, *page);
            return cmyk;
        }
        case GOColorSpaceResource::kICCBased: {
            const int32_t kind = GetICCSpaceColorKind(*space);
            if (kind == 2 || kind == 3 || kind == 4)
                return GSharedObject<GOColorSpaceResource>(space);
            return none;
        }
        case GOColorSpaceResource::kDeviceGray:
        case GOColorSpaceResource::kDeviceRGB:
        case GOColorSpaceResource::kDeviceCMYK:
        case GOColorSpaceResource::kCalGray:
        case GOColorSpaceResource::kCalRGB:
            return GSharedObject<GOColorSpaceResource>(space);
        default:
            return none;
        }
    }
    return none;
}

bool GOVChangeRasteriseSelection_Visitor::SameOptionalContent(const GOOCGroupBase* a,
                                                              const GOOCGroupBase* b) {
    if (a == b)
        return true;
    if (a == nullptr || b == nullptr || a->IsMemberDict() != b->IsMemberDict())
        return false;
    // Two distinct plain groups never match. Membership dictionaries can match through a shared
    // dictionary, but an invalid one matches only when both pointers are the same.
    if (!a->IsMemberDict())
        return false;
    return a->GetDict().IsValid() && a->GetDict() == b->GetDict();
}

bool GOVChangeRasteriseSelection_Visitor::SameOptionalContentList(const OCList& a,
                                                                  const OCList& b) {
    if (a.GetCount() != b.GetCount())
        return false;
    // Position counts: the same groups in another order make a different list.
    for (int32_t i = 0; i < a.GetCount(); ++i)
        if (!SameOptionalContent(a[i], b[i]))
            return false;
    return true;
}

// Numbers the distinct lists in order of first appearance. Lists are only ever added at the end,
// so an index already stored in a record stays valid.
int32_t GOVChangeRasteriseSelection_Visitor::OptionalContentIndex(GOElement& object) {
    if (mIgnoreOptionalContent)
        return 0;
    OCList list;
    GOOCMemberships::CollectObjectOCMemberships(GOContextStack::CurrentDocument(), &object, list);
    for (int32_t i = 0; i < mOCLists.GetCount(); ++i)
        if (SameOptionalContentList(mOCLists[i], list))
            return i;
    mOCLists.Append(list);
    return mOCLists.GetCount() - 1;
}

GOVChangeRasteriseSelection_Visitor::Record&
GOVChangeRasteriseSelection_Visitor::Append(std::unique_ptr<Record> record) {
    // The parents go in first because ComputeBox cuts by their boxes. The reference outlives the
    // move, and also the growth of mRecords, since only the owning pointers are moved and not the
    // records; the parent and child links rely on this.
    record->parents = mOpenForms;
    record->ComputeBox(mMediaBox);
    Record& added = *record;
    if (!mOpenForms.empty())
        mOpenForms.back()->children.push_back(&added);
    mRecords.push_back(std::move(record));
    return added;
}

// What is not set here keeps its default, so the record is not rasterisable and its optional
// content index stays -1. It is still appended with its box, so that it keeps its place in the
// drawing order.
void GOVChangeRasteriseSelection_Visitor::AddBlockedRecord(GOElement& object, bool selected,
                                                           int32_t reason) {
    auto record = std::make_unique<Record>();
    record->object = &object;
    record->selected = selected;
    record->reason = reason;
    Append(std::move(record));
}

void GOVChangeRasteriseSelection_Visitor::AddObjectRecord(GOElement& object,
                                                          GOColorSpaceResource* space,
                                                          bool overprint, int32_t mode,
                                                          bool image) {
    GSharedObject<GOColorSpaceResource> process;
    // Without a space there is nothing to refuse, so process stays null and the record is
    // rasterisable all the same.
    if (space != nullptr) {
        process = ProcessColorSpaceOf(space, mPage);
        if (process.IsNull()) {
            AddBlockedRecord(object, true, GOVChangeRasteriseSelection::kColourSpaceRefused);
            return;
        }
    }
    auto record = std::make_unique<Record>();
    record->object = &object;
    // CanJoin compares this space, not the process space, so outside forced single mode two spot
    // colours that both map to CMYK share a group only if their own spaces are equivalent.
    record->colourSpace = GSharedObject<GOColorSpaceResource>(space);
    record->processSpace = process;
    record->selected = true;
    record->rasterisable = true;
    record->image = image;
    record->fillOverprint = overprint;
    // With a space given, the caller's mode survives only if that space is uniform, has four
    // components and is not DeviceN; otherwise it becomes 0. With no space the mode is taken as it
    // comes.
    if (space == nullptr) {
        record->overprintMode = mode;
    } else if (!space->IsUniform()) {
        record->overprintMode = 0;
    } else {
        const std::unique_ptr<GOColorValue> probe = space->CreateDefaultValue();
        const bool fourComponents = probe && probe->GetComponentCount() == 4;
        record->overprintMode =
            fourComponents && space->GetType() != GOColorSpaceResource::kDeviceN ? mode : 0;
    }
    record->blended = rasterisevisitor::IsBlended(object);
    record->ocIndex = OptionalContentIndex(object);
    Append(std::move(record));
}

template <class Painted>
void GOVChangeRasteriseSelection_Visitor::AddPaintedRecord(Painted& object, bool stroked,
                                                           bool filled, bool colouredGlyphs) {
    using namespace rasterisevisitor;
    if (!object.IsSelected()) {
        AddBlockedRecord(object, false, 0);
        return;
    }
    // Such glyphs bring colours that the text's stroke and fill spaces do not tell of, so the text
    // is accepted only when a blend space stands in for them.
    if (colouredGlyphs && mBlendSpace.IsNull()) {
        AddBlockedRecord(object, true, GOVChangeRasteriseSelection::kColouredType3Glyphs);
        return;
    }
    GOColorSpaceResource* blend = mBlendSpace.Get();
    GOColorSpaceResource* strokeSpace =
        blend != nullptr ? blend : BaseOf(object.GetStrokeColor().GetColorSpace());
    GOColorSpaceResource* fillSpace =
        blend != nullptr ? blend : BaseOf(object.GetFillColor().GetColorSpace());
    const int32_t mode = object.GetOverprintMode() ? 1 : 0;
    // A record holds one space and one overprint flag, so stroke and fill have to agree on both.
    // Relaxed mode drops the comparison of the flags and uses the fill's; forced single mode takes
    // the fill's space and flag with no comparison at all.
    if (stroked && filled) {
        if (mForceSingle)
            AddObjectRecord(object, fillSpace, object.GetFillOverprint(), mode, false);
        else if (!mRelaxed && object.GetFillOverprint() != object.GetStrokeOverprint())
            AddBlockedRecord(object, true, GOVChangeRasteriseSelection::kStrokeFillSpacesDiffer);
        else if (strokeSpace != nullptr && fillSpace != nullptr &&
                 strokeSpace->IsEquivalent(*fillSpace))
            AddObjectRecord(object, fillSpace, object.GetFillOverprint(), mode, false);
        else
            AddBlockedRecord(object, true, GOVChangeRasteriseSelection::kStrokeFillSpacesDiffer);
    } else if (stroked) {
        if (strokeSpace != nullptr)
            AddObjectRecord(object, strokeSpace, object.GetStrokeOverprint(), mode, false);
        else
            AddBlockedRecord(object, true, 0);
    } else if (filled) {
        if (fillSpace != nullptr)
            AddObjectRecord(object, fillSpace, object.GetFillOverprint(), mode, false);
        else
            AddBlockedRecord(object, true, 0);
    } else {
        // An object that neither strokes nor fills, such as invisible text, gets no space, so it
        // can go along with a group without widening its box.
        AddObjectRecord(object, nullptr, object.GetFillOverprint(), mode, false);
    }
}

void GOVChangeRasteriseSelection_Visitor::VisitPath(GOPath* path) {
    if (path != nullptr)
        AddPaintedRecord(*path, path->IsStroked(), path->IsFilled(), false);
}

void GOVChangeRasteriseSelection_Visitor::VisitText(GOText* text) {
    if (text == nullptr)
        return;
    const bool coloured = rasterisevisitor::HasColouredType3Glyph(*text);
    AddPaintedRecord(*text, text->IsTextStroked(), text->IsTextFilled(), coloured);
}

void GOVChangeRasteriseSelection_Visitor::AddImageRecord(GOElement& element,
                                                         GOColorSpaceResource* imageSpace,
                                                         bool imageMask) {
    if (!element.IsSelected()) {
        AddBlockedRecord(element, false, 0);
        return;
    }
    GOColorSpaceResource* space =
        !mBlendSpace.IsNull() ? mBlendSpace.Get() : rasterisevisitor::BaseOf(imageSpace);
    if (space == nullptr) {
        AddBlockedRecord(element, true, 0);
        return;
    }
    // Only an image mask keeps the element's overprint mode; other images pass 0.
    AddObjectRecord(element, space, element.GetFillOverprint(),
                    imageMask && element.GetOverprintMode() ? 1 : 0, true);
}

void GOVChangeRasteriseSelection_Visitor::VisitImage(GOImage* image) {
    if (image != nullptr)
        AddImageRecord(*image, image->GetColorSpace(), image->IsImageMask());
}

void GOVChangeRasteriseSelection_Visitor::VisitInlineImage(GOInlineImage* image) {
    if (image != nullptr)
        AddImageRecord(*image, image->GetColorSpace(), image->IsImageMask());
}

void GOVChangeRasteriseSelection_Visitor::VisitShading(GOShading* shading) {
    if (shading == nullptr)
        return;
    if (!shading->IsSelected()) {
        AddBlockedRecord(*shading, false, 0);
        return;
    }
    // A blend space takes precedence over the shading's own, so a shading without a usable space
    // is blocked only when there is no blend space.
    GOColorSpaceResource* space = !mBlendSpace.IsNull()
                                      ? mBlendSpace.Get()
                                      : rasterisevisitor::BaseOf(shading->GetColorSpace());
    if (space == nullptr)
        AddBlockedRecord(*shading, true, 0);
    else
        AddObjectRecord(*shading, space, shading->GetFillOverprint(), 0, false);
}

void GOVChangeRasteriseSelection_Visitor::EnterFormContent(GOFormContent* content) {
    // Content whose container is not a form gets no record, and LeaveFormContent then finds no
    // match on the stack and leaves it untouched.
    auto* form = content != nullptr ? dynamic_cast<GOForm*>(content->GetContainer()) : nullptr;
    if (form == nullptr)
        return;
    auto record = std::make_unique<Record>();
    record->formContent = content;
    record->form = form;
    GMatrix matrix;
    form->GetFormMatrix(matrix);
    // The order matters: the form's own matrix first, then that of its placement, then the
    // enclosing form's, which already leads to the page's user space.
    matrix.Concat(form->GetMatrix());
    if (!mOpenForms.empty())
        matrix.Concat(mOpenForms.back()->matrix);
    record->matrix = matrix;
    GRectBase<double> bbox;
    form->GetFormBBox(bbox);
    bbox.Transform(matrix);
    record->box = bbox;
    record->colourSpace = GSharedObject<GOColorSpaceResource>(form->GetGroupColorSpace());
    record->selected = form->IsSelected();
    record->rasterisable = record->selected;
    // Append is not used here: with no object to measure, ComputeBox would put an all-zero box
    // over the BBox extent by which the children are about to be cut.
    record->parents = mOpenForms;
    Record& added = *record;
    if (!mOpenForms.empty())
        mOpenForms.back()->children.push_back(&added);
    mRecords.push_back(std::move(record));
    // Pushed only after the parents were copied, so that a form is not listed among its own
    // parents.
    mOpenForms.push_back(&added);
}

void GOVChangeRasteriseSelection_Visitor::LeaveFormContent(GOFormContent* content) {
    if (mOpenForms.empty() || mOpenForms.back()->formContent != content)
        return;
    // The enclosing form is still open at this point and reads this result when it closes in its
    // turn.
    mOpenForms.back()->CloseForm(!mBlendSpace.IsNull(), mRelaxed);
    mOpenForms.pop_back();
}
