/*
 * Draws a bar of colour patches along one edge of a chosen page box, with patches for the
 * colorants that the selected objects of that page use. The Visit methods gather colorant names
 * into mNames while a page is walked, AddOnLeavePage filters and sorts a copy of them and draws
 * the bar, and LeavePage empties the list for the next page. The settings live both in members and
 * in keyed values: PublishDefaults and PublishValues carry them from members to values,
 * LoadSettings carries them back, and WriteSettings and ReadSettings move the members to and from
 * a tagged record. ExpandInto surrounds the action with helper visitors that embed the fonts of
 * what it added.
 */
#include "visitors/marks/GOVAddColorBar.h"

#include "actiontool/GOVReferenceBoxPlacement.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPageBoxTypeValue.h"
#include "model/elements/GOColorantCollection.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOShadingResource.h"
#include "model/elements/GOText.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GAObjectImp.h"
#include "report/database/GrDefaultLogging.h"
#include "visitors/fontsimages/GOVChangeEmbedFont.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSelectLastAdded.h"
#include "visitors/library/GOVSetLastAdded.h"
#include "visitors/marks/GOVSeparationMarks.h"

#include <memory>

namespace {

const uint32_t kColorBarFlags = 0x0C01F080;
const int32_t kColorBarName = 474360;
const int32_t kColorBarNoTints = 474371;
const int32_t kColorBarAddedMessage = 4311173;
const int32_t kColorBarContentKinds = 83;
const int32_t kColorBarDroppedKinds = 10;
// Fonts of what the action added are embedded as subsets.
const int32_t kInkMarksEmbedType = 3;

// PublishDefaults, PublishValues and LoadSettings each go through the same eight keys. A new
// setting needs a key here and a line in all three, besides the copy constructor and the record
// methods.
const GBuffer kColorBarSizeKey("Size");
const GBuffer kColorBarBoxKey("ReferenceBox");
const GBuffer kColorBarEdgeKey("Edge");
const GBuffer kColorBarDistanceKey("DistanceToPageBox");
const GBuffer kColorBarRepeatKey("RepeatColorPatches");
const GBuffer kColorBarExcludeProcessKey("ExcludeProcess");
const GBuffer kColorBarExcludeZeroKey("ExcludeZero");
const GBuffer kColorBarTintsKey("TintValues");

// The value is stored under the exact type T of the member, and ColorBarLoad asks for that same T.
// If a member changes type, both sides follow because T is deduced from it; only the tint table
// names its type by hand in LoadSettings.
template <class T>
GSharedObject<GValueImp> ColorBarValue(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// A null result from GetValueAs leaves the member as it was, so a setting that cannot be read as T
// keeps its current value.
template <class T>
void ColorBarLoad(const GOVisitorBase& visitor, const GBuffer& key, T& member) {
    if (const T* value = GetValueAs<T>(visitor.GetSetting(key).Get()))
        member = *value;
}

// Keeps the order of first appearance and drops repeats, so names can be built up over many
// objects of a page.
void ColorBarAppendUniquely(GOVSeparationNameList& names, const GOColorantNameList& found) {
    for (int32_t i = 0; i < found.GetCount(); ++i)
        AppendColorantUniquely(names, found[i]);
}

// Placement and rotation of a bar along the edge.
void ColorBarPlacement(GPositionSupport::Alignment edge, double d, GOPage::PageBoxType box,
                       GOVReferenceBoxPlacement& placement, int32_t& rotation) {
    // Both offsets and the rotation are reset first, as each case sets only what differs from
    // zero.
    placement.mReferenceBox = box;
    placement.mXOffset = 0;
    placement.mYOffset = 0;
    rotation = 0;
    switch (edge) {
    // The bar's top right corner is tied to the box's top left corner, then shifted away from the
    // box. With d = 10 the x offset is -10, so the bar ends 10 to the left of the box; a negative
    // d would push it inwards. The marks are laid out as a row, and the quarter turn makes that
    // row run along the vertical edge.
    case GPositionSupport::kLeft:
        placement.mReferenceBoxAnchor = GPositionSupport::kTopLeft;
        placement.mObjectsAnchor = GPositionSupport::kTopRight;
        placement.mXOffset = -d;
        rotation = 90;
        break;
    case GPositionSupport::kRight:
        placement.mReferenceBoxAnchor = GPositionSupport::kTopRight;
        placement.mObjectsAnchor = GPositionSupport::kTopLeft;
        placement.mXOffset = d;
        rotation = 90;
        break;
    // The row already runs along a horizontal edge, so no rotation is needed here or for the
    // bottom; only the sign of the y offset differs, positive moving up and away from the box.
    case GPositionSupport::kTop:
        placement.mReferenceBoxAnchor = GPositionSupport::kTopLeft;
        placement.mObjectsAnchor = GPositionSupport::kBottomLeft;
        placement.mYOffset = d;
        break;
    case GPositionSupport::kBottom:
        placement.mReferenceBoxAnchor = GPositionSupport::kBottomLeft;
        placement.mObjectsAnchor = GPositionSupport::kTopLeft;
        placement.mYOffset = -d;
        break;
    // Any other edge value centres the bar on the box and ignores the distance.
    default:
        placement.mReferenceBoxAnchor = GPositionSupport::kCentre;
        placement.mObjectsAnchor = GPositionSupport::kCentre;
    }
}

} // namespace

// Fill and stroke colours count only if the path is really painted that way; a colour that is set
// but not used for painting must not earn a patch. The names are added to those already in the
// list.
void CollectSelectedColorantNames(GOPath& path, bool includeZero, GOVSeparationNameList& names) {
    GOColorantNameList found;
    if (path.IsFilled())
        CollectColorantNames(path.GetFillColor(), found, includeZero);
    if (path.IsStroked())
        CollectColorantNames(path.GetStrokeColor(), found, includeZero);
    ColorBarAppendUniquely(names, found);
}

void CollectSelectedColorantNames(GOText& text, bool includeZero, GOVSeparationNameList& names) {
    GOColorantNameList found;
    if (text.IsTextFilled())
        CollectColorantNames(text.GetFillColor(), found, includeZero);
    if (text.IsTextStroked())
        CollectColorantNames(text.GetStrokeColor(), found, includeZero);
    ColorBarAppendUniquely(names, found);
}

// The cast picks the overload for the image interface, which image and inline image share, so both
// kinds are judged alike.
void CollectSelectedColorantNames(GOImage& image, bool includeZero, GOVSeparationNameList& names) {
    GOColorantNameList found;
    CollectColorantNames(static_cast<GOImageInterface&>(image), found, includeZero);
    ColorBarAppendUniquely(names, found);
}

void CollectSelectedColorantNames(GOInlineImage& image, bool includeZero,
                                  GOVSeparationNameList& names) {
    GOColorantNameList found;
    CollectColorantNames(static_cast<GOImageInterface&>(image), found, includeZero);
    ColorBarAppendUniquely(names, found);
}

void CollectSelectedColorantNames(GOShading& shading, bool includeZero,
                                  GOVSeparationNameList& names) {
    GOColorantNameList found;
    // A shading without a resource contributes no names.
    if (GOShadingResource* resource = shading.GetShadingResource())
        CollectColorantNames(*resource, found, false, includeZero, false);
    ColorBarAppendUniquely(names, found);
}

// The order matters. The first three steps reset the last-added state over a temporary selection
// of everything, which is removed again so that the action sees the selection that was there
// before. After the action, what it added is selected, its fonts are embedded, and that selection
// is removed as well.
void ExpandInkMarksAction(const GOVisitorBase& action, GTable<GOVisitorBase*>& runList) {
    // The helper visitor is destroyed when this lambda returns, so its ExpandInto has to put a
    // copy of itself in the run list, as a pointer to the helper would dangle.
    const auto append = [&runList](std::unique_ptr<GOVisitorBase> visitor) {
        visitor->ExpandInto(runList);
    };
    append(std::make_unique<GOVSelectOperator>(GOVSelectOperator::kSelectAll));
    append(std::make_unique<GOVSetLastAdded>(0));
    append(std::make_unique<GOVSelectOperator>(GOVSelectOperator::kRemoveTop));
    // The clone is appended directly. Calling ExpandInto on the action here would come straight
    // back to this function and never end.
    runList.Append(action.Clone());
    append(std::make_unique<GOVSelectLastAdded>());
    append(std::make_unique<GOVChangeEmbedFont>(kInkMarksEmbedType, true, 1));
    append(std::make_unique<GOVSelectOperator>(GOVSelectOperator::kRemoveTop));
}

GOVAddColorBar::GOVAddColorBar() {
    SetID(kVisitorID);
    // The removal has to follow the addition, so that a kind named by both sets ends up dropped.
    mStrategy.AddKinds(GOObjectKindSet(kColorBarContentKinds));
    mStrategy.RemoveKinds(GOObjectKindSet(kColorBarDroppedKinds));
    // The tint must be in the table before PublishDefaults, which declares the table's content as
    // the default; it also lets a new action pass Validate.
    mTints.Append(1.0);
    PublishDefaults();
    SetFlags(kColorBarFlags);
}

// Only settings are copied. The names gathered for a page and the record configuration belong to
// one running instance and are left out, so a new setting must be added to this list by hand.
GOVAddColorBar::GOVAddColorBar(const GOVAddColorBar& other)
    : GOVDefaultAdd(other), mSize(other.mSize), mReferenceBox(other.mReferenceBox),
      mEdge(other.mEdge), mDistance(other.mDistance), mRepeat(other.mRepeat),
      mExcludeProcess(other.mExcludeProcess), mExcludeZero(other.mExcludeZero),
      mTints(other.mTints) {}

GOVAddColorBar::~GOVAddColorBar() = default;

// The collecting functions ask whether to include zero amounts while the setting says to exclude
// them, hence the negation here and in the other Visit methods.
void GOVAddColorBar::VisitShading(GOShading* shading) {
    if (shading != nullptr && shading->IsSelected())
        CollectSelectedColorantNames(*shading, !mExcludeZero, mNames);
}

void GOVAddColorBar::VisitInlineImage(GOInlineImage* inlineImage) {
    if (inlineImage != nullptr && inlineImage->IsSelected())
        CollectSelectedColorantNames(*inlineImage, !mExcludeZero, mNames);
}

void GOVAddColorBar::VisitImage(GOImage* image) {
    if (image != nullptr && image->IsSelected())
        CollectSelectedColorantNames(*image, !mExcludeZero, mNames);
}

void GOVAddColorBar::VisitText(GOText* text) {
    if (text != nullptr && text->IsSelected())
        CollectSelectedColorantNames(*text, !mExcludeZero, mNames);
}

void GOVAddColorBar::VisitPath(GOPath* path) {
    if (path != nullptr && path->IsSelected())
        CollectSelectedColorantNames(*path, !mExcludeZero, mNames);
}

// The names are cleared only after the base class has done its work for leaving the page, because
// AddOnLeavePage reads them. Without the clearing, colorants of one page would show up in the bar
// of the next.
void GOVAddColorBar::LeavePage(GOPage* page) {
    GOVDefaultAdd::LeavePage(page);
    mNames.RemoveAll();
}

GOVisitorBase* GOVAddColorBar::Clone() const {
    return new GOVAddColorBar(*this);
}

void GOVAddColorBar::GetName(GString& out) const {
    LookupLocalizedString(kColorBarName, out);
}

void GOVAddColorBar::GetDescription(GString& out) const {
    GetName(out);
}

// An empty tint table is refused, since there would be no tint to draw a patch in; why is filled
// only in that case.
bool GOVAddColorBar::Validate(GString& why) const {
    if (mTints.GetCount() > 0)
        return true;
    LookupLocalizedString(kColorBarNoTints, why);
    return false;
}

void GOVAddColorBar::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    ExpandInkMarksAction(*this, runList);
}

void GOVAddColorBar::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
    record.WriteDouble(kSizeTag, mSize);
    record.WriteLong(kReferenceBoxTag, mReferenceBox);
    record.WriteLong(kEdgeTag, mEdge);
    record.WriteDouble(kDistanceTag, mDistance);
    record.WriteBool(kExcludeProcessTag, mExcludeProcess);
    record.WriteBool(kExcludeZeroTag, mExcludeZero);
    const GAArray tints(record.GetDoc(), GAObjectImp::kCreateDirect);
    for (int32_t i = 0; i < mTints.GetCount(); ++i)
        tints.Append(record.MakeDouble(mTints[i]));
    record.Set(kTintValuesTag, tints);
    record.WriteBool(kRepeatTag, mRepeat);
}

bool GOVAddColorBar::ReadSettings(const GOTaggedRecord& record) {
    ReadVersions(record);
    record.ReadDouble(kSizeTag, mSize);
    // ReadLong fills an integer, not the enum, so the value goes through a local and reaches the
    // member only if the read succeeds. The edge below is handled the same way.
    int32_t box = mReferenceBox;
    if (record.ReadLong(kReferenceBoxTag, box))
        mReferenceBox = GOPage::PageBoxType(box);
    int32_t edge = mEdge;
    if (record.ReadLong(kEdgeTag, edge))
        mEdge = GPositionSupport::Alignment(edge);
    record.ReadDouble(kDistanceTag, mDistance);
    record.ReadBool(kExcludeProcessTag, mExcludeProcess);
    record.ReadBool(kExcludeZeroTag, mExcludeZero);
    GAObject stored;
    // Without a stored array the current tints stay. With one they are replaced, and reading stops
    // at the first element that is not a number: 1.0, 0.5, a name, 0.2 gives 1.0 and 0.5. If
    // nothing usable comes first the table ends up empty, which Validate refuses.
    if (record.Get(kTintValuesTag, stored) && stored.GetType() == GAObjectImp::kArray) {
        const GAArray tints(stored);
        mTints.RemoveAll();
        for (int32_t i = 0; i < tints.GetCount(); ++i) {
            const GAObject element = tints.Get(i);
            double value = 0;
            if (element.GetType() != GAObjectImp::kNumber || !record.ToDouble(element, value))
                break;
            mTints.Append(value);
        }
    }
    record.ReadBool(kRepeatTag, mRepeat);
    // Brings the keyed values in line with the members just read; otherwise a later LoadSettings
    // would put the older values back.
    PublishValues();
    return true;
}

void GOVAddColorBar::PublishDefaults() {
    DeclareSetting(kColorBarSizeKey, ColorBarValue(mSize));
    DeclareSetting(kColorBarBoxKey, ColorBarValue(mReferenceBox));
    DeclareSetting(kColorBarEdgeKey, ColorBarValue(mEdge));
    DeclareSetting(kColorBarDistanceKey, ColorBarValue(mDistance));
    DeclareSetting(kColorBarRepeatKey, ColorBarValue(mRepeat));
    DeclareSetting(kColorBarExcludeProcessKey, ColorBarValue(mExcludeProcess));
    DeclareSetting(kColorBarExcludeZeroKey, ColorBarValue(mExcludeZero));
    DeclareSetting(kColorBarTintsKey, ColorBarValue(mTints));
}

void GOVAddColorBar::PublishValues() {
    SetSetting(kColorBarSizeKey, ColorBarValue(mSize));
    SetSetting(kColorBarBoxKey, ColorBarValue(mReferenceBox));
    SetSetting(kColorBarEdgeKey, ColorBarValue(mEdge));
    SetSetting(kColorBarDistanceKey, ColorBarValue(mDistance));
    SetSetting(kColorBarRepeatKey, ColorBarValue(mRepeat));
    SetSetting(kColorBarExcludeProcessKey, ColorBarValue(mExcludeProcess));
    SetSetting(kColorBarExcludeZeroKey, ColorBarValue(mExcludeZero));
    SetSetting(kColorBarTintsKey, ColorBarValue(mTints));
}

void GOVAddColorBar::LoadSettings() {
    ColorBarLoad(*this, kColorBarSizeKey, mSize);
    ColorBarLoad(*this, kColorBarBoxKey, mReferenceBox);
    ColorBarLoad(*this, kColorBarEdgeKey, mEdge);
    ColorBarLoad(*this, kColorBarDistanceKey, mDistance);
    ColorBarLoad(*this, kColorBarRepeatKey, mRepeat);
    ColorBarLoad(*this, kColorBarExcludeProcessKey, mExcludeProcess);
    ColorBarLoad(*this, kColorBarExcludeZeroKey, mExcludeZero);
    const GTable<double>* tints = GetValueAs<GTable<double>>(GetSetting(kColorBarTintsKey).Get());
    // The pointer comparison avoids assigning the table to itself.
    if (tints != nullptr && tints != &mTints)
        mTints = *tints;
}

void GOVAddColorBar::ConfigurationCreated() {
    mAdded = CreateDefaultRecordConfiguration(GetSeverity());
    if (mAdded != nullptr)
        SetRecordMessage(mAdded, kColorBarAddedMessage);
}

int32_t GOVAddColorBar::AddOnLeavePage(GOPage* page, AddedObjects& added) {
    if (page == nullptr)
        return 0;
    GOVReferenceBoxPlacement placement;
    int32_t rotation = 0;
    ColorBarPlacement(mEdge, mDistance, mReferenceBox, placement, rotation);
    // Filtering and sorting work on a copy, so mNames stays as collected until LeavePage clears
    // it.
    GOVSeparationNameList names = mNames;
    FilterSeparationNames(names, mExcludeProcess);
    SortSeparationNames(names);
    int32_t status = 0;
    DrawSeparationMarks(nullptr, *page, status, kGOVLayoutRow, rotation, placement, GString(), 12.0,
                        true, mSize, false, mTints, mRepeat, false, false, names, added);
    // A nonzero status or an empty list of added objects means that no bar was made, so no
    // instance is recorded and the page does not count as added to.
    if (status != 0 || added.GetCount() == 0)
        return 0;
    AddInstance(mAdded);
    return kAdded;
}

void CreateAddColorBar(GOVisitorRegistration&) {
    Register(new GOVAddColorBar());
}
