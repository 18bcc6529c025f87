/*
 * Gathers the ink names of a page's selected objects and draws them as labels when the page is
 * left. The visit methods add to mNames, AddOnLeavePage draws from a filtered and sorted copy, and
 * LeavePage then empties the list for the next page. The text creator lives from VisitDocument to
 * LeaveDocument, and the two report records come from ConfigurationCreated. Settings exist twice,
 * as members that the drawing reads and as keyed values: the Publish methods copy members to
 * values and LoadSettings copies them back. ReadSettings and WriteSettings exchange the members
 * with a tagged record in one of two versions.
 */
#include "visitors/marks/GOVAddSeparationNames.h"

#include "actiontool/GOVReferenceBoxPlacement.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPageBoxTypeValue.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOInlineImage.h"
#include "report/database/GrDefaultLogging.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/marks/GOVAddColorBar.h"
#include "visitors/marks/GOVSeparationMarks.h"
#include "visitors/marks/GOVTextCreator.h"

namespace {

const uint32_t kSeparationNamesFlags = 0x0C01F080;
const int32_t kSeparationNamesName = 474170;
const int32_t kSeparationNamesNoFont = 474183;
const int32_t kSeparationNamesAddedMessage = 4311170;
const int32_t kSeparationNamesFailedMessage = 4311171;
const int32_t kSeparationNamesFailedCategory = 15;
const int32_t kSeparationNamesContentKinds = 83;
const int32_t kSeparationNamesDroppedKinds = 10;
// Patches are this fraction of the label size.
const double kSeparationNamesPatchScale = 0.8;

const GBuffer kSeparationNamesLayoutKey("Layout");
const GBuffer kSeparationNamesVisualKey("ColorVisualization");
// The same text names the variable binding looked up in Validate and the report key in
// ConfigurationCreated, so the three have to change together.
const GBuffer kSeparationNamesFontKey("FontName");
const GBuffer kSeparationNamesSizeKey("FontSize");
const GBuffer kSeparationNamesRotationKey("Rotation");
const GBuffer kSeparationNamesObjectsAnchorKey("ObjectsAnchor");
const GBuffer kSeparationNamesBoxAnchorKey("ReferenceBoxAnchor");
const GBuffer kSeparationNamesBoxKey("ReferenceBox");
const GBuffer kSeparationNamesXKey("XOffset");
const GBuffer kSeparationNamesYKey("YOffset");
const GBuffer kSeparationNamesProcessKey("cAttr_ExcludeProcess");
const GBuffer kSeparationNamesZeroKey("cAttr_ExcludeZero");
const GBuffer kSeparationNamesStrokeKey("AddStroke");

// T is deduced from the member passed in, so an anchor is stored under its enum type and the
// colour choice as a pair. SeparationNamesLoad deduces T from the same member, which is what makes
// the types agree on the way back.
template <class T>
GSharedObject<GValueImp> SeparationNamesValue(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// Copies the stored value when it is of the member's type; answers whether it was.
template <class T>
bool SeparationNamesLoad(const GOVisitorBase& visitor, const GBuffer& key, T& member) {
    const T* value = GetValueAs<T>(visitor.GetSetting(key).Get());
    if (value == nullptr)
        return false;
    member = *value;
    return true;
}

} // namespace

// PublishDefaults declares the values the members hold at this point, which are the initialisers
// in the class. Changing an initialiser therefore changes the declared default too.
GOVAddSeparationNames::GOVAddSeparationNames() {
    SetID(kVisitorID);
    mStrategy.AddKinds(GOObjectKindSet(kSeparationNamesContentKinds));
    mStrategy.RemoveKinds(GOObjectKindSet(kSeparationNamesDroppedKinds));
    PublishDefaults();
    SetFlags(kSeparationNamesFlags);
}

// Sets no ID, kinds or flags and declares no settings, so a clone depends on the base class copy
// for them. A new setting has to be added to this list by hand, or clones fall back to its
// initialiser.
GOVAddSeparationNames::GOVAddSeparationNames(const GOVAddSeparationNames& other)
    : GOVDefaultAdd(other), mLayout(other.mLayout), mColorVisualization(other.mColorVisualization),
      mFontName(other.mFontName), mFontSize(other.mFontSize), mRotation(other.mRotation),
      mObjectsAnchor(other.mObjectsAnchor), mReferenceBoxAnchor(other.mReferenceBoxAnchor),
      mReferenceBox(other.mReferenceBox), mXOffset(other.mXOffset), mYOffset(other.mYOffset),
      mExcludeProcess(other.mExcludeProcess), mExcludeZero(other.mExcludeZero),
      mAddStroke(other.mAddStroke) {}

// Defined here because the header only forward-declares GOVTextCreator, and unique_ptr needs the
// complete type to delete it.
GOVAddSeparationNames::~GOVAddSeparationNames() = default;

// The five content visits work alike: unselected objects add nothing, and the collector is told
// whether to include zero inks, the opposite of mExcludeZero. With the initial value true it
// receives false.
void GOVAddSeparationNames::VisitShading(GOShading* shading) {
    if (shading != nullptr && shading->IsSelected())
        CollectSelectedColorantNames(*shading, !mExcludeZero, mNames);
}

void GOVAddSeparationNames::VisitInlineImage(GOInlineImage* inlineImage) {
    if (inlineImage != nullptr && inlineImage->IsSelected())
        CollectSelectedColorantNames(*inlineImage, !mExcludeZero, mNames);
}

void GOVAddSeparationNames::VisitImage(GOImage* image) {
    if (image != nullptr && image->IsSelected())
        CollectSelectedColorantNames(*image, !mExcludeZero, mNames);
}

void GOVAddSeparationNames::VisitText(GOText* text) {
    if (text != nullptr && text->IsSelected())
        CollectSelectedColorantNames(*text, !mExcludeZero, mNames);
}

void GOVAddSeparationNames::VisitPath(GOPath* path) {
    if (path != nullptr && path->IsSelected())
        CollectSelectedColorantNames(*path, !mExcludeZero, mNames);
}

void GOVAddSeparationNames::VisitDocument(GODocument* document) {
    // Every document gets a fresh font-resource cache.
    mCreator = std::make_unique<GOVTextCreator>(document);
}

void GOVAddSeparationNames::LeavePage(GOPage* page) {
    GOVDefaultAdd::LeavePage(page);
    // Cleared after the base class has left the page, so that the names are still there while the
    // labels are drawn. Without this the next page would also list the inks of this one.
    mNames.RemoveAll();
}

// The creator belongs to the document being left. GetTextCreator returns null from here until the
// next VisitDocument.
void GOVAddSeparationNames::LeaveDocument(GODocument*) {
    mCreator.reset();
}

GOVisitorBase* GOVAddSeparationNames::Clone() const {
    return new GOVAddSeparationNames(*this);
}

int32_t GOVAddSeparationNames::GetVersion() const {
    return kVersion;
}

void GOVAddSeparationNames::GetName(GString& out) const {
    LookupLocalizedString(kSeparationNamesName, out);
}

void GOVAddSeparationNames::GetDescription(GString& out) const {
    GetName(out);
}

// An empty font name passes if a variable is bound to FontName, since the name can then come from
// the binding. With neither, the reason is put in why.
bool GOVAddSeparationNames::Validate(GString& why) const {
    if (GetVariableBindings().Find(GName("FontName")) != nullptr || !mFontName.IsEmpty())
        return true;
    LookupLocalizedString(kSeparationNamesNoFont, why);
    return false;
}

void GOVAddSeparationNames::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    ExpandInkMarksAction(*this, runList);
}

GOVReferenceBoxPlacement GOVAddSeparationNames::GetPlacement() const {
    GOVReferenceBoxPlacement placement;
    placement.mReferenceBox = mReferenceBox;
    placement.mReferenceBoxAnchor = mReferenceBoxAnchor;
    placement.mObjectsAnchor = mObjectsAnchor;
    placement.mXOffset = mXOffset;
    placement.mYOffset = mYOffset;
    return placement;
}

// The placement holds the box and anchors in a form that needs converting to the enum types;
// GetPlacement is the reverse and has to cover the same five members.
void GOVAddSeparationNames::SetPlacement(const GOVReferenceBoxPlacement& placement) {
    mReferenceBox = GOPage::PageBoxType(placement.mReferenceBox);
    mReferenceBoxAnchor = GPositionSupport::Position(placement.mReferenceBoxAnchor);
    mObjectsAnchor = GPositionSupport::Position(placement.mObjectsAnchor);
    mXOffset = placement.mXOffset;
    mYOffset = placement.mYOffset;
}

// Version 1 can tell stack from reflow but has no field for a third layout or for the stroke. The
// initial settings, reflow with coloured labels and a stroke, give 1. Turning patches on as well
// gives 2, although both colour flags are written in either version.
int32_t GOVAddSeparationNames::StoredVersion() const {
    const bool both = mColorVisualization.first && mColorVisualization.second;
    return mAddStroke && mLayout != kSameLocation && !both ? 1 : 2;
}

void GOVAddSeparationNames::WriteSettings(const GOTaggedRecord& record) const {
    const int32_t version = StoredVersion();
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
    // Written in both versions, but ReadSettings uses it for version 1 only. For kSameLocation it
    // is false, and the real layout follows under kLayoutTag.
    record.WriteBool(kStackTag, mLayout == kStack);
    GString placement;
    GetPlacement().ToText(placement);
    record.WriteText(kPlacementTag, placement);
    record.WriteText(kFontNameTag, mFontName);
    record.WriteDouble(kFontSizeTag, mFontSize);
    record.WriteBool(kExcludeProcessTag, mExcludeProcess);
    record.WriteBool(kExcludeZeroTag, mExcludeZero);
    record.WriteBool(kPatchesTag, mColorVisualization.first);
    record.WriteBool(kColouredTag, mColorVisualization.second);
    record.WriteLong(kRotationTag, mRotation);
    if (version == 2) {
        record.WriteLong(kLayoutTag, mLayout);
        record.WriteBool(kAddStrokeTag, mAddStroke);
    }
}

bool GOVAddSeparationNames::ReadSettings(const GOTaggedRecord& record) {
    // A version 1 record carries no stroke field and is written only with the stroke on, so true
    // is set before reading rather than keeping what the member held.
    mAddStroke = true;
    if (ReadVersions(record) != 1) {
        record.ReadLong(kLayoutTag, mLayout);
        record.ReadBool(kAddStrokeTag, mAddStroke);
    } else {
        bool stack = false;
        record.ReadBool(kStackTag, stack);
        mLayout = stack ? kStack : kReflow;
    }
    GString text;
    if (record.ReadText(kPlacementTag, text)) {
        // Parsing works on a copy that starts from the current placement, so a text that fails
        // halfway leaves no member partly changed.
        GOVReferenceBoxPlacement placement = GetPlacement();
        // A placement that does not parse, or a token too long for the reader, leaves it.
        try {
            if (placement.FromText(text))
                SetPlacement(placement);
        } catch (const GException&) {
        }
    }
    record.ReadText(kFontNameTag, mFontName);
    record.ReadDouble(kFontSizeTag, mFontSize);
    record.ReadBool(kExcludeProcessTag, mExcludeProcess);
    record.ReadBool(kExcludeZeroTag, mExcludeZero);
    record.ReadBool(kPatchesTag, mColorVisualization.first);
    record.ReadBool(kColouredTag, mColorVisualization.second);
    record.ReadLong(kRotationTag, mRotation);
    // Brings the keyed values in line with the members; otherwise a later LoadSettings would put
    // the old values back over what was just read.
    PublishValues();
    return true;
}

// Declares the same thirteen keys that PublishValues sets and LoadSettings reads. A new setting
// needs a line in all three.
void GOVAddSeparationNames::PublishDefaults() {
    DeclareSetting(kSeparationNamesLayoutKey, SeparationNamesValue(mLayout));
    DeclareSetting(kSeparationNamesVisualKey, SeparationNamesValue(mColorVisualization));
    DeclareSetting(kSeparationNamesFontKey, SeparationNamesValue(mFontName));
    DeclareSetting(kSeparationNamesSizeKey, SeparationNamesValue(mFontSize));
    DeclareSetting(kSeparationNamesRotationKey, SeparationNamesValue(mRotation));
    DeclareSetting(kSeparationNamesObjectsAnchorKey, SeparationNamesValue(mObjectsAnchor));
    DeclareSetting(kSeparationNamesBoxAnchorKey, SeparationNamesValue(mReferenceBoxAnchor));
    DeclareSetting(kSeparationNamesBoxKey, SeparationNamesValue(mReferenceBox));
    DeclareSetting(kSeparationNamesXKey, SeparationNamesValue(mXOffset));
    DeclareSetting(kSeparationNamesYKey, SeparationNamesValue(mYOffset));
    DeclareSetting(kSeparationNamesProcessKey, SeparationNamesValue(mExcludeProcess));
    DeclareSetting(kSeparationNamesZeroKey, SeparationNamesValue(mExcludeZero));
    DeclareSetting(kSeparationNamesStrokeKey, SeparationNamesValue(mAddStroke));
}

void GOVAddSeparationNames::PublishValues() {
    SetSetting(kSeparationNamesLayoutKey, SeparationNamesValue(mLayout));
    SetSetting(kSeparationNamesVisualKey, SeparationNamesValue(mColorVisualization));
    SetSetting(kSeparationNamesFontKey, SeparationNamesValue(mFontName));
    SetSetting(kSeparationNamesSizeKey, SeparationNamesValue(mFontSize));
    SetSetting(kSeparationNamesRotationKey, SeparationNamesValue(mRotation));
    SetSetting(kSeparationNamesObjectsAnchorKey, SeparationNamesValue(mObjectsAnchor));
    SetSetting(kSeparationNamesBoxAnchorKey, SeparationNamesValue(mReferenceBoxAnchor));
    SetSetting(kSeparationNamesBoxKey, SeparationNamesValue(mReferenceBox));
    SetSetting(kSeparationNamesXKey, SeparationNamesValue(mXOffset));
    SetSetting(kSeparationNamesYKey, SeparationNamesValue(mYOffset));
    SetSetting(kSeparationNamesProcessKey, SeparationNamesValue(mExcludeProcess));
    SetSetting(kSeparationNamesZeroKey, SeparationNamesValue(mExcludeZero));
    SetSetting(kSeparationNamesStrokeKey, SeparationNamesValue(mAddStroke));
}

// A missing or mistyped value leaves most members as they are, but the layout and colour choice
// are reset to a plain stack of black labels without patches. That differs from their
// initialisers, which are reflow and coloured labels.
void GOVAddSeparationNames::LoadSettings() {
    if (!SeparationNamesLoad(*this, kSeparationNamesLayoutKey, mLayout))
        mLayout = kStack;
    if (!SeparationNamesLoad(*this, kSeparationNamesVisualKey, mColorVisualization))
        mColorVisualization = {false, false};
    SeparationNamesLoad(*this, kSeparationNamesFontKey, mFontName);
    SeparationNamesLoad(*this, kSeparationNamesSizeKey, mFontSize);
    SeparationNamesLoad(*this, kSeparationNamesRotationKey, mRotation);
    SeparationNamesLoad(*this, kSeparationNamesObjectsAnchorKey, mObjectsAnchor);
    SeparationNamesLoad(*this, kSeparationNamesBoxAnchorKey, mReferenceBoxAnchor);
    SeparationNamesLoad(*this, kSeparationNamesBoxKey, mReferenceBox);
    SeparationNamesLoad(*this, kSeparationNamesXKey, mXOffset);
    SeparationNamesLoad(*this, kSeparationNamesYKey, mYOffset);
    SeparationNamesLoad(*this, kSeparationNamesProcessKey, mExcludeProcess);
    SeparationNamesLoad(*this, kSeparationNamesZeroKey, mExcludeZero);
    SeparationNamesLoad(*this, kSeparationNamesStrokeKey, mAddStroke);
}

void GOVAddSeparationNames::ConfigurationCreated() {
    mAdded = CreateDefaultRecordConfiguration(GetSeverity());
    if (mAdded != nullptr)
        SetRecordMessage(mAdded, kSeparationNamesAddedMessage);
    // The failure record is made from the report mode, the added record from the severity, so one
    // can exist without the other.
    mFailed = CreateRecordConfiguration(GetReportMode(), kSeparationNamesFailedCategory);
    if (mFailed == nullptr)
        return;
    SetRecordMessage(mFailed, kSeparationNamesFailedMessage);
    // AddOnLeavePage reports a failure without passing any values, so the font name has to be
    // attached to the record here.
    const GName key("FontName");
    if (IsRecordEnabled(mFailed) && IsKeyEnabled(mFailed, key))
        AddReportStringValue(mFailed, key, mFontName);
}

int32_t GOVAddSeparationNames::AddOnLeavePage(GOPage* page, AddedObjects& added) {
    if (page == nullptr)
        return 0;
    // Filtering and sorting change the list, so they work on a copy and mNames stays as collected.
    GOVSeparationNameList names = mNames;
    FilterSeparationNames(names, mExcludeProcess);
    SortSeparationNames(names);
    // Translates the stored layout into the constants of the drawing code. A number outside the
    // enum is drawn as reflow.
    const int32_t layout = mLayout == kStack          ? kGOVLayoutStack
                           : mLayout == kSameLocation ? kGOVLayoutSameLocation
                                                      : kGOVLayoutReflow;
    int32_t status = 0;
    GTable<double> tints;
    tints.Append(1.0);
    // The patch size follows the label size: at 12 points it is 0.8 * 12 = 9.6. It is passed even
    // when patches are off, and the single tint of 1.0 asks for full strength.
    DrawSeparationMarks(mCreator.get(), *page, status, layout, mRotation, GetPlacement(), mFontName,
                        mFontSize, mColorVisualization.first,
                        kSeparationNamesPatchScale * mFontSize, mAddStroke, tints, false, true,
                        mColorVisualization.second, names, added);
    // Status 1 is the one outcome reported as a failure. Another non-zero status, or a run that
    // added no objects, returns 0 without a report.
    if (status == 1) {
        AddInstance(mFailed);
        return 0;
    }
    if (status != 0 || added.GetCount() == 0)
        return 0;
    AddInstance(mAdded);
    return kAdded;
}

void CreateAddSeparationNames(GOVisitorRegistration&) {
    Register(new GOVAddSeparationNames());
}
