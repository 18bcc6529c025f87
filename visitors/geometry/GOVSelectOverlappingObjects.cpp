/*
 * Finds overlaps by geometry: SelectPage collects the outlines of the page's objects, feeds them
 * to a planar map and turns each face of some area into a sorted list of the painting indices that
 * cover it. SelectElement translates an element to its index through mIndexMap, and
 * IsSelectedByGroups compares that index with the others in the same lists. For the two methods
 * that work on a selection, ExpandInto puts a recording visitor in front, which fills a list
 * shared with the clone; SelectPage uses that list and empties it. SelectOnLeavePage drops the
 * results so that the next page starts empty.
 */
#include "visitors/geometry/GOVSelectOverlappingObjects.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/planarmap/GMInputObjects.h"
#include "graphics/planarmap/GMInputPath.h"
#include "graphics/planarmap/GMMap.h"
#include "graphics/planarmap/GMRegionReading.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOElement.h"
#include "visitors/document/GOVDeferredProcess.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/geometry/GOVGetObjectOutlines.h"

#include <algorithm>
#include <iterator>

namespace selectoverlappingobjects {

const int32_t kName = 406100;
const uint32_t kFlags = 0x4000;
const int32_t kElementKind = 18;
const int32_t kFormKind = 28;
const int32_t kNonzeroCode = 10;
const int32_t kEvenOddCode = 11;

const GBuffer kSelectionMethodKey("SelectionMethod");

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

bool IsElement(const GOObject* object) {
    return object != nullptr && object->GetKindSet().Intersects(GOObjectKindSet(kElementKind));
}

// Stack accounting, ExpandInto and SelectPage all ask this one function, so they agree on whether
// a recorded selection exists. A further method that works on the selection has to be added here.
bool UsesSelection(int32_t method) {
    return method == GOVSelectOverlappingObjects::kAboveSelected ||
           method == GOVSelectOverlappingObjects::kBelowSelected;
}

} // namespace selectoverlappingobjects

namespace soo = selectoverlappingobjects;

GOVSelectOverlappingObjects::GOElementAttribute::~GOElementAttribute() = default;

GOVSelectOverlappingObjects::GOVSelectOverlappingObjects(int32_t selectionMethod)
    : mSelectionMethod(selectionMethod), mSelectedObjects(new GTable<GOObject*>()) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(soo::kFlags);
    SetSubID(3);
}

// The list of selected objects must stay shared, because the recording visitor from ExpandInto
// writes into it and the clone in the run list reads it. The groups, indices and attributes belong
// to a page in progress and are left out.
GOVSelectOverlappingObjects::GOVSelectOverlappingObjects(const GOVSelectOverlappingObjects& other)
    : GOVDefaultSelect(other), mSelectionMethod(other.mSelectionMethod),
      mSelectedObjects(other.mSelectedObjects) {}

GOVSelectOverlappingObjects::~GOVSelectOverlappingObjects() = default;

GOVisitorBase* GOVSelectOverlappingObjects::Clone() const {
    return new GOVSelectOverlappingObjects(*this);
}

void GOVSelectOverlappingObjects::GetName(GString& out) const {
    LookupLocalizedString(soo::kName, out);
}

void GOVSelectOverlappingObjects::GetDescription(GString& out) const {
    GetName(out);
}

int32_t GOVSelectOverlappingObjects::OperandCount() const {
    return soo::UsesSelection(mSelectionMethod) ? 1 : 0;
}

int32_t GOVSelectOverlappingObjects::StackLevelChange() const {
    return soo::UsesSelection(mSelectionMethod) ? 1 : 0;
}

void GOVSelectOverlappingObjects::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    if (soo::UsesSelection(mSelectionMethod)) {
        // The current selection is recorded in the shared list and leaves the stack; this
        // visitor's result takes its place.
        GOVGetSelectedObjects(mSelectedObjects).ExpandInto(runList);
        // Has to come after the recording visitor: once the top selection is removed, there is
        // nothing left to record.
        runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
    }
    runList.Append(Clone());
}

void GOVSelectOverlappingObjects::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kSelectionMethodTag, mSelectionMethod);
}

bool GOVSelectOverlappingObjects::ReadSettings(const GOTaggedRecord& record) {
    // A record without the tag means method 0, kAboveAny, whatever was set before.
    if (!record.ReadLong(kSelectionMethodTag, mSelectionMethod))
        mSelectionMethod = 0;
    PublishValues();
    return true;
}

void GOVSelectOverlappingObjects::PublishDefaults() {
    DeclareSetting(soo::kSelectionMethodKey, soo::LongValue(mSelectionMethod));
}

void GOVSelectOverlappingObjects::PublishValues() {
    SetSetting(soo::kSelectionMethodKey, soo::LongValue(mSelectionMethod));
}

void GOVSelectOverlappingObjects::LoadSettings() {
    const int32_t* method = GetValueAs<int32_t>(GetSetting(soo::kSelectionMethodKey).Get());
    mSelectionMethod = method ? *method : 0;
}

bool GOVSelectOverlappingObjects::SelectPage(GOPage* page) {
    GTable<GOObject*>& shared = *mSelectedObjects;
    const bool usesSelection = soo::UsesSelection(mSelectionMethod);
    // With no element in the recorded selection no comparison could succeed, so the costly map is
    // not built. The list is emptied even then, since it is shared and its entries would otherwise
    // still be there for the next page.
    if (usesSelection) {
        bool anyElement = false;
        for (int32_t i = shared.GetCount() - 1; i >= 0 && !anyElement; --i)
            anyElement = soo::IsElement(shared[i]);
        if (!anyElement) {
            shared.RemoveAll();
            return false;
        }
    }
    bool mappable = true;
    // Kept in a member because AddObjectToMap applies the same matrix to each outline and clip.
    mMapMatrix = GetOverlapMapMatrix(*page, &mappable);
    // A page whose extent is not finite has no map: nothing on it overlaps.
    if (!mappable) {
        if (usesSelection)
            shared.RemoveAll();
        return false;
    }

    GTable<ObjectOutline> records;
    {
        // Everything on the page is selected for the outline visitor, on a temporary level that is
        // removed again when the block ends. The operator removeTop is declared before the guard
        // that refers to it, because locals are destroyed in reverse order.
        GOVSelectOperator all(GOVSelectOperator::kSelectAll);
        GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
        page->Process(all);
        DeferredProcess removeAll(*page, removeTop);
        GOVGetObjectOutlines outlines(true, true, true, false, &records);
        page->Process(outlines);
    }

    // Declared before the stack and the map, so it is destroyed after them: their elements refer
    // by plain pointer to attributes that mAttributes owns. It also runs when an exception leaves
    // the method.
    struct AttributesScope {
        std::vector<std::unique_ptr<GOElementAttribute>>& attributes;
        ~AttributesScope() { attributes.clear(); }
    } attributesScope{mAttributes};
    GeoMapper::Input::TStack stack;
    // The record's position serves as painting index. Records that AddObjectToMap skips leave
    // gaps, which do no harm because only the order of the indices is compared.
    for (int32_t i = 0; i < records.GetCount(); ++i)
        AddObjectToMap(stack, records[i], i);

    GeoMapper::TMap map;
    struct MapScope {
        GeoMapper::TMap& map;
        ~MapScope() { GeoMapper::ReleaseMap(map); }
    } mapScope{map};
    GeoMapper::ComputeMap(map, stack, nullptr);
    const GMatrix inverse = GOVSelectConcealedObjects::InvertMapMatrix(mMapMatrix);
    GeoMapper::TRegionIterator faces(map, false, nullptr);
    GeoMapper::TCellRef face = nullptr;
    while (faces.Next(face)) {
        // Faces that nothing fills and faces of negligible area are passed over, so objects that
        // merely touch along an edge do not count as overlapping.
        if (GeoMapper::FillSize(face) == 0 ||
            GOVSelectConcealedObjects::IsNegligibleFaceByArea(face, inverse))
            continue;
        std::vector<int32_t> group;
        GeoMapper::TFillIterator listed(face, true);
        while (const GeoMapper::TElementAttribute* attribute = listed.NextAttribute())
            if (const auto* own = dynamic_cast<const GOElementAttribute*>(attribute))
                group.push_back(own->GetPaintingIndex());
        // An object whose fill and stroke both cover the face is listed twice. Sorting first is
        // needed because unique removes only neighbouring duplicates: 5, 2, 5 becomes 2, 5, 5 and
        // then 2, 5. IsSelectedByGroups also relies on this order for its searches and for front
        // and back.
        std::sort(group.begin(), group.end());
        group.erase(std::unique(group.begin(), group.end()), group.end());
        if (!group.empty())
            mGroups.push_back(std::move(group));
    }

    // Must wait until AddObjectToMap has filled mIndexMap. Selected objects that did not enter the
    // map have no index and are dropped.
    if (usesSelection) {
        for (int32_t i = 0; i < shared.GetCount(); ++i) {
            if (!soo::IsElement(shared[i]))
                continue;
            const auto found = mIndexMap.find(shared[i]);
            if (found != mIndexMap.end())
                mSelectedIndices.push_back(found->second);
        }
        // Sorted for the set_intersection in IsSelectedByGroups. Duplicates may stay, since the
        // groups have none and the intersection then holds each index once.
        std::sort(mSelectedIndices.begin(), mSelectedIndices.end());
        shared.RemoveAll();
    }
    return false;
}

void GOVSelectOverlappingObjects::AddObjectToMap(GeoMapper::Input::TStack& stack,
                                                 const ObjectOutline& record,
                                                 int32_t paintingIndex) {
    // The form's own bounds would overlap everything inside it.
    if (record.element == nullptr ||
        record.element->GetKindSet().Intersects(GOObjectKindSet(soo::kFormKind)))
        return;
    // Fill and stroke become two map elements with this one attribute, so both report the same
    // painting index and an object never overlaps itself. Each gets the record's clip outline as
    // mask, so parts that are clipped away do not count.
    auto attribute = std::make_unique<GOElementAttribute>(record.element, paintingIndex);
    mIndexMap[record.element] = paintingIndex;
    if (const GOPathSegments* fill = record.GetFillOutline()) {
        GeoMapper::Input::TPath* path = stack.NewPath();
        // Fill rule 2 becomes code 11, even-odd; any other value becomes code 10, nonzero.
        path->FillRule = record.fillRule == 2 ? soo::kEvenOddCode : soo::kNonzeroCode;
        AddOutlineToMapPath(*fill, mMapMatrix, *path);
        GeoMapper::Input::TElement* element = stack.RootGroup()->AddElement(path, attribute.get());
        GOVSelectConcealedObjects::AttachClipMasks(stack, *element, record.GetClipOutline(),
                                                   mMapMatrix);
    }
    if (const GOPathSegments* strokeOutline = record.GetStrokeOutline()) {
        GeoMapper::Input::TPath* path = stack.NewPath();
        // The stroke outline is filled even-odd whatever fill rule the record has.
        path->FillRule = soo::kEvenOddCode;
        AddOutlineToMapPath(*strokeOutline, mMapMatrix, *path);
        GeoMapper::Input::TElement* element = stack.RootGroup()->AddElement(path, attribute.get());
        GOVSelectConcealedObjects::AttachClipMasks(stack, *element, record.GetClipOutline(),
                                                   mMapMatrix);
    }
    // Moving the pointer does not move the attribute, so the addresses already given to the map
    // elements stay valid. Ownership lasts until SelectPage ends.
    mAttributes.push_back(std::move(attribute));
}

bool GOVSelectOverlappingObjects::IsSelectedByGroups(int32_t k) const {
    // One matching group is enough. Because groups are sorted, the ends decide: in the group 2, 5,
    // 9 the index 5 is above another object since 2 < 5, and below one since 9 > 5, while 2 is
    // only below and 9 only above. A group with a single index never matches.
    for (const std::vector<int32_t>& group : mGroups) {
        if (!std::binary_search(group.begin(), group.end(), k))
            continue;
        switch (mSelectionMethod) {
        case kAboveAny:
            if (group.front() < k)
                return true;
            break;
        case kBelowAny:
            if (group.back() > k)
                return true;
            break;
        case kAboveSelected:
        case kBelowSelected: {
            // Only the selected members of the group count. With the group 2, 5, 9 and 5 selected,
            // kAboveSelected accepts 9 and kBelowSelected accepts 2; 5 itself fails both strict
            // comparisons.
            std::vector<int32_t> common;
            std::set_intersection(group.begin(), group.end(), mSelectedIndices.begin(),
                                  mSelectedIndices.end(), std::back_inserter(common));
            // The group holds no selected object; front and back must not be called on an empty
            // vector.
            if (common.empty())
                break;
            if (mSelectionMethod == kAboveSelected ? common.front() < k : common.back() > k)
                return true;
            break;
        }
        default:
            return false;
        }
    }
    return false;
}

bool GOVSelectOverlappingObjects::SelectElement(GOElement* element) {
    // An element without an index never entered the map, such as a form or anything on a page that
    // SelectPage gave up early.
    const auto found = mIndexMap.find(element);
    if (found == mIndexMap.end())
        return false;
    return IsSelectedByGroups(found->second);
}

bool GOVSelectOverlappingObjects::SelectOnLeavePage(GOPage*) {
    mMapMatrix = GMatrix();
    // SelectPage appends to the groups and selected indices without clearing them, so they must be
    // emptied here before the next page. The attributes were already released when SelectPage
    // ended.
    mGroups.clear();
    mIndexMap.clear();
    mSelectedIndices.clear();
    return false;
}

void CreateSelectOverlappingObjects(GOVisitorRegistration&) {
    Register(new GOVSelectOverlappingObjects(GOVSelectOverlappingObjects::kAboveAny));
}
