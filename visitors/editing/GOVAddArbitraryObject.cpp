/*
 * Places sample objects on each visited page, optionally turned, scaled, repeated and kept out of
 * an ignored region. PrepareRun builds mRunObjects once per run, from the stored sample or the
 * first page of a source file. AddOnVisitPage clones them for the page, transforms the clones,
 * works out the allowed region and leaves the placing to GOVPlaceGraphicElements; FinishRun drops
 * the table. The settings exist both as members and as named values, so code that changes one side
 * has to publish or load to bring the other in line. Saved records use numbered tags instead, with
 * a version list describing the features in use.
 */
#include "visitors/editing/GOVAddArbitraryObject.h"

#include "actiontool/GOVOpenDocumentChecker.h"
#include "core/geometry/GMatrix.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOCloneStrategyMergeRes.h"
#include "model/GOCloneStrategyShallow.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOException.h"
#include "model/GOObjectRepository.h"
#include "model/GOPageBoxTypeValue.h"
#include "model/content/GOCloneStrategyDeepClipping.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "model/content/GOPageGeometry.h"
#include "model/elements/GOForm.h"
#include "model/resources/GOImage.h"
#include "visitors/document/GOVGetClippedBoundingBox.h"
#include "visitors/document/GOVPlaceGraphicElements.h"
#include "visitors/document/GOVSelectContentsFromForm.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVChangeMatrix.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace {
namespace addarbitraryobject {

const int32_t kNameMessage = 410270;
const int32_t kDescriptionMessage = 410271;
const int32_t kNoSampleMessage = 471830;
const int32_t kNoSourceFileMessage = 471834;
const int32_t kAddedRecord = 4308104;
const int32_t kOverlapRecord = 4311465;
const int32_t kMarginsRecord = 4311466;
const int32_t kRegionRecord = 4311467;
const int32_t kSourceOpenMessage = 4311468;
const int32_t kFailureCategory = 15;
const uint32_t kWorkflowFlags = 0x0C01F080;
const int32_t kVersion = 8;
const int32_t kMatrixMode = 1002;
const int32_t kFormContents = 1;

// These texts are the public names of the settings. Declaring, publishing and loading all go
// through the same constants, but Validate repeats "SourceFilePath" as a literal, so that name has
// to change in both places.
#define AAO_KEY(name, text) const GBuffer name(text)
AAO_KEY(kForegroundKey, "Foreground");
AAO_KEY(kRelativeToObjectKey, "RelativeToObject");
AAO_KEY(kRelativeToPageKey, "RelativeToPage");
AAO_KEY(kLeftMarginKey, "LeftMargin");
AAO_KEY(kRightMarginKey, "RightMargin");
AAO_KEY(kBottomMarginKey, "BottomMargin");
AAO_KEY(kTopMarginKey, "TopMargin");
AAO_KEY(kDegreesKey, "Degrees");
AAO_KEY(kScaleKey, "Scale");
AAO_KEY(kObjectsKey, "Objects");
AAO_KEY(kPageBoxKey, "RelativeToPageBox");
AAO_KEY(kUsePageRotationKey, "UsePageRotation");
AAO_KEY(kUsePageScalingKey, "UsePageScaling");
AAO_KEY(kEnsureFormKey, "EnsurePasteAsXObject");
AAO_KEY(kHorizontalTypeKey, "HorizontalRepeatType");
AAO_KEY(kHorizontalNumberKey, "HorizontalFixedNumber");
AAO_KEY(kHorizontalDistanceKey, "HorizontalDistance");
AAO_KEY(kHorizontalDistanceTypeKey, "HorizontalDistanceType");
AAO_KEY(kHorizontalBetweenKey, "HorizontalDistanceBetweenType");
AAO_KEY(kVerticalTypeKey, "VerticalRepeatType");
AAO_KEY(kVerticalNumberKey, "VerticalFixedNumber");
AAO_KEY(kVerticalDistanceKey, "VerticalDistance");
AAO_KEY(kVerticalDistanceTypeKey, "VerticalDistanceType");
AAO_KEY(kVerticalBetweenKey, "VerticalDistanceBetweenType");
AAO_KEY(kUseIgnoreRegionKey, "UseIgnoreRegion");
AAO_KEY(kIgnorePageBoxKey, "IgnorePageBox");
AAO_KEY(kIgnoreLeftMarginKey, "IgnoreLeftMargin");
AAO_KEY(kIgnoreRightMarginKey, "IgnoreRightMargin");
AAO_KEY(kIgnoreBottomMarginKey, "IgnoreBottomMargin");
AAO_KEY(kIgnoreTopMarginKey, "IgnoreTopMargin");
AAO_KEY(kCenterHorizontalKey, "UseCenterForMarginHorizontal");
AAO_KEY(kCenterVerticalKey, "UseCenterForMarginVertical");
AAO_KEY(kGraphicsSourceKey, "GraphicsSource");
AAO_KEY(kSourceFileKey, "SourceFilePath");
#undef AAO_KEY

using Support = GOVAddGraphicElementsAndRepeatSupport;

// T is deduced from the member, so the stored value has exactly the member's type. Take asks for
// that same type, which is why changing a member's type changes both ends together.
template <class T>
GSharedObject<GValueImp> Value(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

template <class T>
void Take(const GOVisitorBase& visitor, const GBuffer& key, T& member) {
    // When GetValueAs yields null the member keeps its present value, so a setting that cannot be
    // read as T does not reset anything.
    if (const T* value = GetValueAs<T>(visitor.GetSetting(key).Get()))
        member = *value;
}

// The inverse, or the identity for a matrix too close to singular.
GMatrix InverseOrIdentity(const GMatrix& m) {
    // Without shear the determinant is just mA * mD, so the two factors are tested one by one: a
    // scale of 1e-20 both ways still gets inverted, although its determinant of 1e-40 is below the
    // limit. The comparisons are written as !(x >= limit) so that NaN, which fails every
    // comparison, also ends in the identity.
    if (m.mB == 0 && m.mC == 0) {
        if (!(std::fabs(m.mA) >= 1e-30) || !(std::fabs(m.mD) >= 1e-30))
            return GMatrix();
    } else if (!(std::fabs(m.mA * m.mD - m.mB * m.mC) >= 1e-30)) {
        return GMatrix();
    }
    GMatrix inverse;
    m.Inverted(inverse);
    return inverse;
}

bool IsInfinite(const GRectBase<double>& box) {
    return std::isinf(box.mX0) || std::isinf(box.mY0) || std::isinf(box.mX1) || std::isinf(box.mY1);
}

// Sizes of a box with an endless coordinate are endless.
double WidthOf(const GRectBase<double>& box) {
    // Plain subtraction could give infinity minus infinity, which is NaN, and a NaN width would
    // slip through the margin checks in AddOnVisitPage. One endless coordinate makes both the
    // width and the height endless.
    return IsInfinite(box) ? std::numeric_limits<double>::infinity() : box.mX1 - box.mX0;
}

double HeightOf(const GRectBase<double>& box) {
    return IsInfinite(box) ? std::numeric_limits<double>::infinity() : box.mY1 - box.mY0;
}

// The all-zero rectangle is the mark for "nothing measured" in Unite. An empty box elsewhere, such
// as (5, 5, 5, 5), is not zero and still counts.
bool IsZero(const GRectBase<double>& box) {
    return box.mX0 == 0 && box.mY0 == 0 && box.mX1 == 0 && box.mY1 == 0;
}

void Unite(GRectBase<double>& into, const GRectBase<double>& box) {
    if (IsZero(box))
        return;
    // The first real box replaces the zero one instead of being merged with it, otherwise the
    // origin would be pulled into the result. Starting from zero, (10, 20, 30, 40) gives (10, 20,
    // 30, 40), and adding (5, 25, 15, 60) then gives (5, 20, 30, 60).
    if (IsZero(into)) {
        into = box;
        return;
    }
    into.mX0 = std::fmin(into.mX0, box.mX0);
    into.mY0 = std::fmin(into.mY0, box.mY0);
    into.mX1 = std::fmax(into.mX1, box.mX1);
    into.mY1 = std::fmax(into.mY1, box.mY1);
}

// The content objects of the table, in order.
GTable<GOContentObject*> ContentObjects(const GOObjectTable& table) {
    // The result borrows its pointers from the table, so the table must stay alive while they are
    // in use. Entries of other object types are left out, which can make the result shorter.
    GTable<GOContentObject*> objects;
    for (int32_t i = 0; i < table.GetCount(); ++i)
        if (auto* object = dynamic_cast<GOContentObject*>(table.GetAt(i)))
            objects.Append(object);
    return objects;
}

// A table of clones of the content objects, made with the strategy.
GSmartPtr<GOObjectTable> CloneTable(const GTable<GOContentObject*>& objects,
                                    GOCloneStrategy& strategy) {
    GSmartPtr<GOObjectTable> table(new GOObjectTable);
    for (int32_t i = 0; i < objects.GetCount(); ++i) {
        // Clone may give null, in which case the object is skipped; positions in the new table
        // therefore need not match those in the input. Release hands each copy over to the table.
        std::unique_ptr<GOObject> copy = objects[i]->Clone(strategy);
        if (copy)
            table->Append(copy.release());
    }
    return table;
}

// Select all, the contents of selected forms, AND, the matrix change, remove the top: over the
// object alone.
void RunMatrixChange(const GTable<GOContentObject*>& objects, const GMatrix& matrix) {
    // ExpandInto fills the list with the visitors that carry out the change. They are made once
    // and run over every object, while the selection operators below are built afresh for each
    // object.
    GTable<GOVisitorBase*> list;
    GOVChangeMatrix change(matrix, false, kMatrixMode);
    change.ExpandInto(list);
    // Deletes the expanded visitors when the function ends, including when one of the Process
    // calls throws.
    struct Owned {
        GTable<GOVisitorBase*>& list;
        ~Owned() {
            for (int32_t i = 0; i < list.GetCount(); ++i)
                delete list[i];
        }
    } owned{list};
    for (int32_t i = 0; i < objects.GetCount(); ++i) {
        GOVSelectOperator all(GOVSelectOperator::kSelectAll);
        GOVSelectContentsFromForm fromForm(kFormContents);
        GOVSelectOperator both(GOVSelectOperator::kAnd);
        GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
        objects[i]->Process(all);
        objects[i]->Process(fromForm);
        objects[i]->Process(both);
        // The change visitors must run between the selection steps and the removal: they work on
        // the selection prepared above, and the last step takes it away again before the next
        // object.
        for (int32_t k = 0; k < list.GetCount(); ++k)
            objects[i]->Process(*list[k]);
        objects[i]->Process(removeTop);
    }
}

// The tags of the two directions are neighbours: offset 0 reads the horizontal group and offset 1
// the vertical one, so kDistanceTag + 1 is the vertical distance. WriteSettings uses the same
// offsets. The enum fields change only when their number could be read, so the caller sets
// defaults first.
void ReadRepeat(const GOTaggedRecord& record, int32_t offset, Support::RepeatRecord& r) {
    int32_t number = 0;
    if (record.ReadLong(GOVAddArbitraryObject::kRepeatTypeTag + offset, number))
        r.repeatType = static_cast<Support::RepeatType>(number);
    record.ReadBool(GOVAddArbitraryObject::kRepeatFlagTag + offset, r.distribute);
    record.ReadLong(GOVAddArbitraryObject::kFixedNumberTag + offset, r.fixedNumber);
    record.ReadDouble(GOVAddArbitraryObject::kDistanceTag + offset, r.distance);
    if (record.ReadLong(GOVAddArbitraryObject::kDistanceTypeTag + offset, number))
        r.distanceType = static_cast<Support::DistanceType>(number);
    if (record.ReadLong(GOVAddArbitraryObject::kBetweenTypeTag + offset, number))
        r.betweenType = static_cast<Support::DistanceBetweenType>(number);
}

// Only the distance differs from what RepeatRecord sets up itself. The constructor and
// ReadSettings both start from here, so a record without repeat tags gives the same groups as a
// new action.
Support::RepeatRecord DefaultRepeat() {
    Support::RepeatRecord record;
    record.distance = 20;
    return record;
}

} // namespace addarbitraryobject
} // namespace

namespace aao = addarbitraryobject;

GOVAddArbitraryObject::GOVAddArbitraryObject()
    : mHorizontal(aao::DefaultRepeat()), mVertical(aao::DefaultRepeat()) {
    SetID(kVisitorID);
    // Declares the settings with the values the members hold now, so it has to come after the
    // member initialisers.
    PublishDefaults();
    SetFlags(aao::kWorkflowFlags);
}

// Members are listed by hand: a new setting that is forgotten here is lost in every clone,
// including the one ExpandInto puts into the run list. mRunObjects and the three record
// configurations are left out on purpose of being run state, which PrepareRun and
// ConfigurationCreated set for each instance.
GOVAddArbitraryObject::GOVAddArbitraryObject(const GOVAddArbitraryObject& other)
    : GOVDefaultAdd(other), mForeground(other.mForeground),
      mRelativeToObject(other.mRelativeToObject), mRelativeToPage(other.mRelativeToPage),
      mLeftMargin(other.mLeftMargin), mRightMargin(other.mRightMargin),
      mBottomMargin(other.mBottomMargin), mTopMargin(other.mTopMargin), mDegrees(other.mDegrees),
      mScale(other.mScale), mObjects(other.mObjects), mPageBox(other.mPageBox),
      mUsePageRotation(other.mUsePageRotation), mUsePageScaling(other.mUsePageScaling),
      mEnsurePasteAsXObject(other.mEnsurePasteAsXObject), mHorizontal(other.mHorizontal),
      mVertical(other.mVertical), mUseIgnoreRegion(other.mUseIgnoreRegion),
      mIgnorePageBox(other.mIgnorePageBox), mIgnoreLeftMargin(other.mIgnoreLeftMargin),
      mIgnoreRightMargin(other.mIgnoreRightMargin), mIgnoreBottomMargin(other.mIgnoreBottomMargin),
      mIgnoreTopMargin(other.mIgnoreTopMargin),
      mUseCenterForMarginHorizontal(other.mUseCenterForMarginHorizontal),
      mUseCenterForMarginVertical(other.mUseCenterForMarginVertical),
      mGraphicsSource(other.mGraphicsSource), mSourceFilePath(other.mSourceFilePath) {}

GOVAddArbitraryObject::~GOVAddArbitraryObject() = default;

GOVisitorBase* GOVAddArbitraryObject::Clone() const {
    return new GOVAddArbitraryObject(*this);
}

int32_t GOVAddArbitraryObject::GetVersion() const {
    return aao::kVersion;
}

void GOVAddArbitraryObject::GetName(GString& out) const {
    LookupLocalizedString(aao::kNameMessage, out);
}

void GOVAddArbitraryObject::GetDescription(GString& out) const {
    LookupLocalizedString(aao::kDescriptionMessage, out);
}

bool GOVAddArbitraryObject::IsBound(const char* key) const {
    // Tells whether a variable is bound to the setting, which means its value may be supplied
    // later even though the member is still empty.
    return GetVariableBindings().Find(GName(key)) != nullptr;
}

// Checks the graphics source before the repeat rules, so a missing sample or file is the reason
// reported when several things are wrong. Only the chosen source is examined: a missing sample
// does not matter when a source file is used.
bool GOVAddArbitraryObject::Validate(GString& why) const {
    if (mGraphicsSource == kGrabbedSample && mObjects.IsNull()) {
        LookupLocalizedString(aao::kNoSampleMessage, why);
        return false;
    }
    // An empty path is accepted when a variable is bound to it, because the path can then still
    // arrive before the run.
    if (mGraphicsSource == kSourceFile && mSourceFilePath.IsEmpty() && !IsBound("SourceFilePath")) {
        LookupLocalizedString(aao::kNoSourceFileMessage, why);
        return false;
    }
    return aao::Support::ValidateRepeat(mHorizontal, mVertical, true, mRelativeToObject,
                                        mRelativeToPage, why);
}

int32_t GOVAddArbitraryObject::OperandCount() const {
    return 1;
}

// Expands to a sweep over all objects with GOVSetLastAdded(0), then the action itself. The sweep
// comes first so that marks left by earlier additions are gone before this action adds its own
// objects. The list gets a clone, so the run does not alter this instance.
void GOVAddArbitraryObject::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    runList.Append(new GOVSetLastAdded(0));
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
    runList.Append(Clone());
}

// Clones the content of the file's first page for use in the target document. An empty path, a
// path that is no file, a document without pages or a page without content gives an empty table,
// never null, and the run then adds nothing.
GSmartPtr<GOObjectTable> GOVAddArbitraryObject::LoadSourceObjects(const GPathName& path,
                                                                  GODocument& document) {
    GSmartPtr<GOObjectTable> table(new GOObjectTable);
    if (path.IsEmpty() || !path.IsFileNoThrow())
        return table;
    // A source that is already open ends the load with an exception instead of an empty table.
    // Without a checker instance this test is skipped.
    if (GOVOpenDocumentChecker* checker = GOVOpenDocumentChecker::Instance())
        if (checker->IsOpen(path))
            throw GOSimpleException(aao::kSourceOpenMessage);
    GODocument source(path);
    if (source.GetPageCount() < 1)
        return table;
    const GSharedObject<GOPage> first = source.GetPage(0);
    GOContent* content = first.IsNull() ? nullptr : first->GetContent();
    if (content == nullptr)
        return table;
    // The strategy is built on the target document, not on the source: source is a local object
    // that is gone when this function returns, while the clones are used for the rest of the run.
    GOCloneStrategyMergeRes strategy(document.GetPDFDoc());
    for (int32_t i = 0; i < content->GetCount(); ++i) {
        std::unique_ptr<GOObject> copy = content->GetAt(i)->Clone(strategy);
        if (copy)
            table->Append(copy.release());
    }
    return table;
}

void GOVAddArbitraryObject::PrepareRun() {
    GOVDefaultAdd::PrepareRun();
    // Cleared before the document is looked up, so a run without a current document cannot go on
    // with the objects of an earlier run.
    mRunObjects = GSmartPtr<GOObjectTable>();
    GODocument* document = GOContextStack::CurrentDocument();
    if (document == nullptr)
        return;
    // With a source file chosen, a stored sample is ignored even if there is one. Otherwise the
    // sample is cloned for the current document, which leaves mObjects itself untouched for later
    // runs.
    if (mGraphicsSource == kSourceFile) {
        mRunObjects = LoadSourceObjects(mSourceFilePath, *document);
    } else if (!mObjects.IsNull()) {
        GOCloneStrategyMergeRes strategy(document->GetPDFDoc());
        mRunObjects = aao::CloneTable(aao::ContentObjects(*mObjects), strategy);
    }
    if (!mEnsurePasteAsXObject || mRunObjects.IsNull() || mRunObjects->GetCount() == 0)
        return;
    // A lone form or image is already an XObject in PDF terms and needs no wrapping. A single text
    // or path object is wrapped, and so are two images, since together they are not one XObject.
    if (mRunObjects->GetCount() == 1) {
        GOObject* only = mRunObjects->GetAt(0);
        if (dynamic_cast<GOForm*>(only) || dynamic_cast<GOImage*>(only))
            return;
    }
    // Both lists below only borrow objects from mRunObjects. The old table must therefore stay in
    // place until the form has been built from them.
    const GTable<GOContentObject*> objects = aao::ContentObjects(*mRunObjects);
    std::vector<GOContentObject*> list;
    for (int32_t i = 0; i < objects.GetCount(); ++i)
        list.push_back(objects[i]);
    GOCloneStrategyShallow strategy(document->GetPDFDoc());
    auto form = std::make_unique<GOForm>(*document, list, strategy);
    form->MakeUnique(true, false);
    GSmartPtr<GOObjectTable> wrapped(new GOObjectTable);
    wrapped->Append(form.release());
    // From here on the run has exactly one object, so each page clones and places the form as a
    // unit.
    mRunObjects = wrapped;
}

// Undoes PrepareRun in reverse order: the run's own objects go first, then the base class
// finishes.
void GOVAddArbitraryObject::FinishRun() {
    mRunObjects = GSmartPtr<GOObjectTable>();
    GOVDefaultAdd::FinishRun();
}

void GOVAddArbitraryObject::ConfigurationCreated() {
    SetMessage(aao::kAddedRecord);
    // The two arrays are matched by position, so record and message have to stay in the same
    // order. Each record stands for one reason why a page gets nothing: copies that overlap,
    // margins that do not fit, or a region that cannot take the objects.
    GrRecordConfiguration** records[] = {&mOverlapRecord, &mMarginsRecord, &mRegionRecord};
    const int32_t messages[] = {aao::kOverlapRecord, aao::kMarginsRecord, aao::kRegionRecord};
    for (int32_t i = 0; i < 3; ++i) {
        *records[i] = CreateRecordConfiguration(GetReportMode(), aao::kFailureCategory);
        if (*records[i])
            SetRecordMessage(*records[i], messages[i]);
    }
}

// Applies up to three separate changes, in the order page view, rotation, scale. An option at its
// neutral value is skipped altogether, which spares the objects a pointless matrix change.
void GOVAddArbitraryObject::TransformObjects(GOPage& page, const GTable<GOContentObject*>& objects,
                                             bool usePageRotation, bool usePageScaling,
                                             double degrees, double scale) {
    if (usePageRotation || usePageScaling) {
        // The view matrix leads from page space to the page as displayed. Applying its inverse to
        // the objects cancels that step, so they look upright and in their own size on a rotated
        // or scaled page.
        const GMatrix view = GetPageViewMatrix(page, usePageRotation ? page.GetRotate() : 0,
                                               usePageScaling ? page.GetUserUnit() : 1);
        if (view.IsNotNearlyEqual(GMatrix()))
            aao::RunMatrixChange(objects, aao::InverseOrIdentity(view));
    }
    if (degrees != 0) {
        // Example: 90 degrees gives c near 0 and s = 1, so the matrix (0, 1, -1, 0) takes the
        // point (1, 0) to (0, 1), a counterclockwise quarter turn. There is no translation, so the
        // turn is about the origin.
        const double radians = degrees * M_PI / 180;
        const double c = std::cos(radians);
        const double s = std::sin(radians);
        aao::RunMatrixChange(objects, GMatrix(c, s, -s, c, 0, 0));
    }
    // The scale is a percentage: 250 gives a factor of 2.5 in both directions, and 100 means no
    // change.
    if (scale != 100) {
        const double factor = scale / 100;
        aao::RunMatrixChange(objects, GMatrix(factor, 0, 0, factor, 0, 0));
    }
}

// Returns kAdded when the objects were placed and 0 when the page gets nothing. Apart from a
// missing page or an empty sample, each refusal is recorded with its reason first.
int32_t GOVAddArbitraryObject::AddOnVisitPage(GOPage* page, AddedObjects& added) {
    if (page == nullptr || mRunObjects.IsNull() || mRunObjects->GetCount() == 0)
        return 0;
    // An option that is switched off passes the neutral value, 1 for the unit or 0 for the
    // rotation, so the matrix, the boxes and TransformObjects all ignore the same page properties.
    const double unit = mUsePageScaling ? page->GetUserUnit() : 1;
    const int32_t rotation = mUsePageRotation ? page->GetRotate() : 0;
    const GMatrix view = GetPageViewMatrix(*page, rotation, unit);
    const bool oriented = view.IsNotNearlyEqual(GMatrix());
    GRectBase<double> box = page->GetBox(mPageBox, true, 0);
    GRectBase<double> ignoreBox = page->GetBox(mIgnorePageBox, true, 0);
    // Moves both boxes into the displayed orientation, so that the left margin is on the left as
    // the reader sees the page. A 600 by 800 box turned by 90 degrees is then 800 wide and 600
    // high.
    if (oriented) {
        box.Transform(view);
        ignoreBox.Transform(view);
    }
    // A box 100 wide with margins of 60 and 50 is refused, because 110 does not fit. A sum equal
    // to the width passes and leaves a region of no width. Negative margins are allowed and extend
    // the region past the box.
    if (aao::WidthOf(box) < mLeftMargin + mRightMargin ||
        aao::HeightOf(box) < mBottomMargin + mTopMargin) {
        AddInstance(mMarginsRecord);
        return 0;
    }
    // The ignored box has to hold its own margins too, but only when it is in use; leftover values
    // of a disabled region must not block the page.
    if (mUseIgnoreRegion && (aao::WidthOf(ignoreBox) < mIgnoreLeftMargin + mIgnoreRightMargin ||
                             aao::HeightOf(ignoreBox) < mIgnoreBottomMargin + mIgnoreTopMargin)) {
        AddInstance(mMarginsRecord);
        return 0;
    }
    // For a box from 0 to 600 across with margins of 50 left and 30 right, the region runs from 50
    // to 570.
    GRectBase<double> region(box.mX0 + mLeftMargin, box.mY0 + mBottomMargin, box.mX1 - mRightMargin,
                             box.mY1 - mTopMargin);
    // Stays all zero when no region is ignored; mUseIgnoreRegion is passed along with it, so the
    // placing does not have to interpret the zeros.
    GRectBase<double> ignoreRegion(0, 0, 0, 0);
    if (mUseIgnoreRegion)
        ignoreRegion = GRectBase<double>(
            ignoreBox.mX0 + mIgnoreLeftMargin, ignoreBox.mY0 + mIgnoreBottomMargin,
            ignoreBox.mX1 - mIgnoreRightMargin, ignoreBox.mY1 - mIgnoreTopMargin);

    // The run's objects serve every page, so the rotation and scaling below must work on clones
    // made for this page alone.
    const GTable<GOContentObject*> own = aao::ContentObjects(*mRunObjects);
    GTable<GOContentObject*> clones;
    // Owns the clones and frees them on every way out of this method, exceptions included. The
    // clones table beside it holds the same objects only as borrowed pointers for the calls that
    // follow.
    std::vector<std::unique_ptr<GOContentObject>> owned;
    {
        GOCloneStrategyDeepClipping strategy(page->GetDocument()->GetPDFDoc());
        for (int32_t i = 0; i < own.GetCount(); ++i) {
            std::unique_ptr<GOObject> copy = own[i]->Clone(strategy);
            auto* clone = dynamic_cast<GOContentObject*>(copy.get());
            // A null copy or one of another type is skipped; copy still owns it at this point and
            // deletes it. Ownership moves to the vector only once the cast has succeeded.
            if (clone == nullptr)
                continue;
            copy.release();
            owned.emplace_back(clone);
            clones.Append(clone);
        }
    }
    // Has to run before the placing, which receives the clones already turned and scaled.
    TransformObjects(*page, clones, mUsePageRotation, mUsePageScaling, mDegrees, mScale);

    // Measures the margins to the centre of the objects instead of their edge, by widening the
    // region by half the objects' size on each side.
    if (mUseCenterForMarginHorizontal || mUseCenterForMarginVertical) {
        GRectBase<double> objectsBox(0, 0, 0, 0);
        // Unites the clipped boxes of the single objects; those that report an all-zero box do not
        // count.
        for (int32_t i = 0; i < own.GetCount(); ++i) {
            GRectBase<double> one(0, 0, 0, 0);
            GOVGetClippedBoundingBox measure(false, false, &one);
            own[i]->Process(measure);
            aao::Unite(objectsBox, one);
        }
        if (oriented)
            objectsBox.Transform(view);
        if (mUseCenterForMarginHorizontal) {
            const double w = aao::WidthOf(objectsBox);
            // Example: margins that leave 50 to 570 and objects 100 wide give a region of 0 to
            // 620. An object at its left end covers 0 to 100, so its centre is at 50, right on the
            // margin.
            region.mX0 = box.mX0 + mLeftMargin - w / 2;
            region.mX1 = box.mX1 - mRightMargin + w / 2;
        }
        if (mUseCenterForMarginVertical) {
            // Works like the horizontal case but on its own, so centring may be on in one
            // direction while the other still measures to the edge.
            const double h = aao::HeightOf(objectsBox);
            region.mY0 = box.mY0 + mBottomMargin - h / 2;
            region.mY1 = box.mY1 - mTopMargin + h / 2;
        }
    }

    GTable<GOContentObject*> placed;
    int32_t status = aao::Support::kPlaced;
    // Puts its results into placed and status. The clones, the region and the ignored region are
    // all prepared above, so this call has to come after both the transformation and the centring.
    GOVPlaceGraphicElements::PlaceGraphicElements(
        *page, clones, view, region, mUseIgnoreRegion, ignoreRegion, mForeground, mHorizontal,
        mVertical, true, mRelativeToObject, mRelativeToPage, placed, status);
    // Only kPlaced goes on to hand objects over. An overlap has a record of its own, and every
    // other status is reported as a region failure, so a new status value lands there too.
    switch (status) {
    case aao::Support::kPlaced:
        break;
    case aao::Support::kCopiesOverlap:
        AddInstance(mOverlapRecord);
        return 0;
    default:
        AddInstance(mRegionRecord);
        return 0;
    }
    for (int32_t i = 0; i < placed.GetCount(); ++i) {
        added.Append(placed[i]);
        // Puts the object on the context stack while its instance is recorded, so the entry is
        // made in the context of that object and not just of the page.
        const GOContextStack::Token scope = GOContextStack::PushObject(placed[i], 0);
        try {
            AddOwnInstance();
        } catch (...) {
            // The stack must be back in balance before the exception travels on; otherwise the
            // placed object would remain the current context for whoever handles it.
            GOContextStack::Pop(scope);
            throw;
        }
        GOContextStack::Pop(scope);
    }
    return kAdded;
}

// Starts from version 1 and adds a number for each later feature that is in use. A scale of 50
// with everything else at its default gives {1, 3}. The numbers mirror the version tests in
// ReadSettings, so a new feature needs an entry in both.
GTable<int32_t> GOVAddArbitraryObject::StoredVersions() const {
    GTable<int32_t> versions{1};
    if (mPageBox != GOPage::kCropBox)
        versions.Append(2);
    // The tolerance keeps a scale that is 100 but for rounding from being listed as a version 3
    // feature.
    if (std::fabs(mScale - 100) > 1.6e-05)
        versions.Append(3);
    if (!mUsePageRotation || !mUsePageScaling)
        versions.Append(4);
    // Before version 5 one offset per direction stood for both margins, with the right margin the
    // negative of the left. Left 10 with right -10 can still be expressed that way; left 10 with
    // right 0 cannot and needs version 5.
    if (mHorizontal.repeatType != aao::Support::kNoRepeat ||
        mVertical.repeatType != aao::Support::kNoRepeat || mLeftMargin != -mRightMargin ||
        mBottomMargin != -mTopMargin || mUseIgnoreRegion)
        versions.Append(5);
    if (mEnsurePasteAsXObject)
        versions.Append(6);
    if (mUseCenterForMarginHorizontal || mUseCenterForMarginVertical)
        versions.Append(7);
    if (mGraphicsSource != kGrabbedSample)
        versions.Append(8);
    return versions;
}

// Writes the values for all versions whatever the settings are; the version list at the end tells
// which of them matter.
void GOVAddArbitraryObject::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kForegroundTag, mForeground);
    record.WriteLong(kRelativeToObjectTag, mRelativeToObject);
    record.WriteLong(kRelativeToPageTag, mRelativeToPage);
    record.WriteDouble(kLeftMarginTag, mLeftMargin);
    record.WriteDouble(kBottomMarginTag, mBottomMargin);
    record.WriteDouble(kDegreesTag, mDegrees);
    // Always the identity: rotation and scale have tags of their own, and ReadSettings does not
    // read this one.
    record.WriteMatrix(kMatrixTag, GMatrix());
    GOObjectRepository* repository = record.GetRepository();
    // Without a sample the tag is removed, so that a record written before does not keep pointing
    // to old objects.
    if (mObjects.IsNull()) {
        record.Remove(kObjectsTag);
    } else if (repository) {
        GBuffer key;
        // A key already in the record is used again, so saving repeatedly stores under the same
        // name. Only a missing, unreadable or empty key leads to a new one, which starts from
        // kVisitorID and is made unique by the repository.
        if (!record.Has(kObjectsTag) || !record.ReadString(kObjectsTag, key) || key.Length() == 0) {
            key = GBuffer{int(kVisitorID)};
            repository->MakeUniqueName(key);
            record.WriteString(kObjectsTag, key, true);
        }
        repository->StoreObjects(key, aao::ContentObjects(*mObjects));
    }
    record.WriteLong(kPageBoxTag, mPageBox);
    record.WriteDouble(kScaleTag, mScale);
    record.WriteBool(kUsePageRotationTag, mUsePageRotation);
    record.WriteBool(kUsePageScalingTag, mUsePageScaling);
    record.WriteDouble(kRightMarginTag, mRightMargin);
    record.WriteDouble(kTopMarginTag, mTopMargin);
    // The position in this array is the tag offset, horizontal 0 and vertical 1, and must agree
    // with the calls to ReadRepeat.
    const RepeatRecord* groups[] = {&mHorizontal, &mVertical};
    for (int32_t i = 0; i < 2; ++i) {
        record.WriteLong(kRepeatTypeTag + i, groups[i]->repeatType);
        record.WriteBool(kRepeatFlagTag + i, groups[i]->distribute);
        record.WriteLong(kFixedNumberTag + i, groups[i]->fixedNumber);
        record.WriteDouble(kDistanceTag + i, groups[i]->distance);
        record.WriteLong(kDistanceTypeTag + i, groups[i]->distanceType);
        record.WriteLong(kBetweenTypeTag + i, groups[i]->betweenType);
    }
    record.WriteBool(kUseIgnoreRegionTag, mUseIgnoreRegion);
    record.WriteDouble(kIgnoreLeftMarginTag, mIgnoreLeftMargin);
    record.WriteDouble(kIgnoreRightMarginTag, mIgnoreRightMargin);
    record.WriteDouble(kIgnoreBottomMarginTag, mIgnoreBottomMargin);
    record.WriteDouble(kIgnoreTopMarginTag, mIgnoreTopMargin);
    record.WriteLong(kIgnorePageBoxTag, mIgnorePageBox);
    record.WriteBool(kEnsureFormTag, mEnsurePasteAsXObject);
    record.WriteBool(kCenterHorizontalTag, mUseCenterForMarginHorizontal);
    record.WriteBool(kCenterVerticalTag, mUseCenterForMarginVertical);
    record.WriteLong(kGraphicsSourceTag, mGraphicsSource);
    record.WriteText(kSourceFileTag, mSourceFilePath.GetPathString());
    record.WriteLongTable(GOTaggedRecord::kTagVersions, StoredVersions());
}

bool GOVAddArbitraryObject::ReadSettings(const GOTaggedRecord& record) {
    // Everything is reset first, because older records lack the later tags and the reads below are
    // conditional. Without this, a value from an earlier load would survive into the new settings.
    mForeground = true;
    mRelativeToObject = 0;
    mRelativeToPage = 0;
    mLeftMargin = mRightMargin = mBottomMargin = mTopMargin = 0;
    mDegrees = 0;
    mScale = 100;
    mObjects = GSmartPtr<GOObjectTable>();
    mPageBox = GOPage::kCropBox;
    mUsePageRotation = mUsePageScaling = true;
    mEnsurePasteAsXObject = false;
    mHorizontal = mVertical = aao::DefaultRepeat();
    mUseIgnoreRegion = false;
    mIgnorePageBox = GOPage::kCropBox;
    mIgnoreLeftMargin = mIgnoreRightMargin = mIgnoreBottomMargin = mIgnoreTopMargin = 0;
    mUseCenterForMarginHorizontal = mUseCenterForMarginVertical = false;
    mGraphicsSource = kGrabbedSample;
    mSourceFilePath = GPathName();

    const int32_t version = ReadVersions(record);
    // A version outside the known range leaves the defaults in force. They are still published, so
    // the named settings match the members, and the read counts as successful.
    if (version < 1 || version > aao::kVersion) {
        PublishValues();
        return true;
    }
    int32_t number = 0;
    GString text;
    // With kVersion at 8 and higher versions turned away above, this equals a test for 8 or later.
    if (version == 8) {
        if (record.ReadText(kSourceFileTag, text))
            mSourceFilePath = GPathName(text);
        if (record.ReadLong(kGraphicsSourceTag, number))
            mGraphicsSource = static_cast<GraphicsSource>(number);
    }
    // Each block from here down reads what its version introduced, so a record of version 6 takes
    // the form option and the blocks for 5, 4, 3 and 2, but not the centring.
    if (version >= 6)
        record.ReadBool(kEnsureFormTag, mEnsurePasteAsXObject);
    if (version >= 7) {
        record.ReadBool(kCenterHorizontalTag, mUseCenterForMarginHorizontal);
        record.ReadBool(kCenterVerticalTag, mUseCenterForMarginVertical);
    }
    if (version >= 5) {
        if (record.ReadLong(kIgnorePageBoxTag, number))
            mIgnorePageBox = static_cast<GOPage::PageBoxType>(number);
        record.ReadDouble(kIgnoreTopMarginTag, mIgnoreTopMargin);
        record.ReadDouble(kIgnoreBottomMarginTag, mIgnoreBottomMargin);
        record.ReadDouble(kIgnoreRightMarginTag, mIgnoreRightMargin);
        record.ReadDouble(kIgnoreLeftMarginTag, mIgnoreLeftMargin);
        record.ReadBool(kUseIgnoreRegionTag, mUseIgnoreRegion);
        // The offsets select the group: 1 is vertical and 0 is horizontal.
        aao::ReadRepeat(record, 1, mVertical);
        aao::ReadRepeat(record, 0, mHorizontal);
        record.ReadDouble(kTopMarginTag, mTopMargin);
        record.ReadDouble(kRightMarginTag, mRightMargin);
    }
    if (version >= 4) {
        record.ReadBool(kUsePageScalingTag, mUsePageScaling);
        record.ReadBool(kUsePageRotationTag, mUsePageRotation);
    }
    if (version >= 3)
        record.ReadDouble(kScaleTag, mScale);
    if (version >= 2 && record.ReadLong(kPageBoxTag, number))
        mPageBox = static_cast<GOPage::PageBoxType>(number);
    // These belong to version 1 and are read from every accepted record.
    record.ReadBool(kForegroundTag, mForeground);
    record.ReadLong(kRelativeToObjectTag, mRelativeToObject);
    record.ReadLong(kRelativeToPageTag, mRelativeToPage);
    record.ReadDouble(kLeftMarginTag, mLeftMargin);
    record.ReadDouble(kBottomMarginTag, mBottomMargin);
    record.ReadDouble(kDegreesTag, mDegrees);
    // Example: a stored left offset of 15 sets the right margin to -15, so a box from 0 to 600
    // gives a region from 15 to 615. The region is shifted and keeps its width.
    if (version < 5) {
        // The margins were one offset then.
        mRightMargin = -mLeftMargin;
        mTopMargin = -mBottomMargin;
    }
    GOObjectRepository* repository = record.GetRepository();
    GBuffer key;
    // Without a repository or a key, mObjects stays null from the reset above, and Validate then
    // reports the missing sample.
    if (repository && record.Has(kObjectsTag) && record.ReadString(kObjectsTag, key)) {
        std::vector<std::unique_ptr<GOContentObject>> objects;
        repository->LoadObjects(key, objects);
        GSmartPtr<GOObjectTable> table(new GOObjectTable);
        // The vector owns the loaded objects until each is released to the table.
        for (std::unique_ptr<GOContentObject>& object : objects)
            table->Append(object.release());
        mObjects = table;
    }
    // Comes last so that the named settings pick up the loaded values; a later LoadSettings would
    // otherwise bring back the old ones.
    PublishValues();
    return true;
}

// Declares each setting under its name with the member's current value. A new setting needs a line
// here, in PublishValues and in LoadSettings, as well as in the copy constructor and the two
// record methods.
void GOVAddArbitraryObject::PublishDefaults() {
    DeclareSetting(aao::kForegroundKey, aao::Value(mForeground));
    DeclareSetting(aao::kRelativeToObjectKey, aao::Value(mRelativeToObject));
    DeclareSetting(aao::kRelativeToPageKey, aao::Value(mRelativeToPage));
    DeclareSetting(aao::kLeftMarginKey, aao::Value(mLeftMargin));
    DeclareSetting(aao::kRightMarginKey, aao::Value(mRightMargin));
    DeclareSetting(aao::kBottomMarginKey, aao::Value(mBottomMargin));
    DeclareSetting(aao::kTopMarginKey, aao::Value(mTopMargin));
    DeclareSetting(aao::kDegreesKey, aao::Value(mDegrees));
    DeclareSetting(aao::kScaleKey, aao::Value(mScale));
    DeclareSetting(aao::kObjectsKey, aao::Value(mObjects));
    DeclareSetting(aao::kPageBoxKey, aao::Value(mPageBox));
    DeclareSetting(aao::kUsePageRotationKey, aao::Value(mUsePageRotation));
    DeclareSetting(aao::kUsePageScalingKey, aao::Value(mUsePageScaling));
    DeclareSetting(aao::kEnsureFormKey, aao::Value(mEnsurePasteAsXObject));
    // Each direction hands over five keys. The distribute flag is not among them, so in this class
    // it is carried by the record tags and the copy constructor only.
    aao::Support::DeclareRepeatSettings(
        *this, aao::kHorizontalTypeKey, aao::kHorizontalNumberKey, aao::kHorizontalDistanceKey,
        aao::kHorizontalDistanceTypeKey, aao::kHorizontalBetweenKey, mHorizontal);
    aao::Support::DeclareRepeatSettings(*this, aao::kVerticalTypeKey, aao::kVerticalNumberKey,
                                        aao::kVerticalDistanceKey, aao::kVerticalDistanceTypeKey,
                                        aao::kVerticalBetweenKey, mVertical);
    DeclareSetting(aao::kUseIgnoreRegionKey, aao::Value(mUseIgnoreRegion));
    DeclareSetting(aao::kIgnorePageBoxKey, aao::Value(mIgnorePageBox));
    DeclareSetting(aao::kIgnoreLeftMarginKey, aao::Value(mIgnoreLeftMargin));
    DeclareSetting(aao::kIgnoreRightMarginKey, aao::Value(mIgnoreRightMargin));
    DeclareSetting(aao::kIgnoreBottomMarginKey, aao::Value(mIgnoreBottomMargin));
    DeclareSetting(aao::kIgnoreTopMarginKey, aao::Value(mIgnoreTopMargin));
    DeclareSetting(aao::kCenterHorizontalKey, aao::Value(mUseCenterForMarginHorizontal));
    DeclareSetting(aao::kCenterVerticalKey, aao::Value(mUseCenterForMarginVertical));
    DeclareSetting(aao::kGraphicsSourceKey, aao::Value(mGraphicsSource));
    DeclareSetting(aao::kSourceFileKey, aao::Value(mSourceFilePath));
}

// Sets the same keys that PublishDefaults declares, for use after the members have been changed
// directly, as ReadSettings does.
void GOVAddArbitraryObject::PublishValues() {
    SetSetting(aao::kForegroundKey, aao::Value(mForeground));
    SetSetting(aao::kRelativeToObjectKey, aao::Value(mRelativeToObject));
    SetSetting(aao::kRelativeToPageKey, aao::Value(mRelativeToPage));
    SetSetting(aao::kLeftMarginKey, aao::Value(mLeftMargin));
    SetSetting(aao::kRightMarginKey, aao::Value(mRightMargin));
    SetSetting(aao::kBottomMarginKey, aao::Value(mBottomMargin));
    SetSetting(aao::kTopMarginKey, aao::Value(mTopMargin));
    SetSetting(aao::kDegreesKey, aao::Value(mDegrees));
    SetSetting(aao::kScaleKey, aao::Value(mScale));
    SetSetting(aao::kObjectsKey, aao::Value(mObjects));
    SetSetting(aao::kPageBoxKey, aao::Value(mPageBox));
    SetSetting(aao::kUsePageRotationKey, aao::Value(mUsePageRotation));
    SetSetting(aao::kUsePageScalingKey, aao::Value(mUsePageScaling));
    SetSetting(aao::kEnsureFormKey, aao::Value(mEnsurePasteAsXObject));
    aao::Support::PublishRepeatSettings(
        *this, aao::kHorizontalTypeKey, aao::kHorizontalNumberKey, aao::kHorizontalDistanceKey,
        aao::kHorizontalDistanceTypeKey, aao::kHorizontalBetweenKey, mHorizontal);
    aao::Support::PublishRepeatSettings(*this, aao::kVerticalTypeKey, aao::kVerticalNumberKey,
                                        aao::kVerticalDistanceKey, aao::kVerticalDistanceTypeKey,
                                        aao::kVerticalBetweenKey, mVertical);
    SetSetting(aao::kUseIgnoreRegionKey, aao::Value(mUseIgnoreRegion));
    SetSetting(aao::kIgnorePageBoxKey, aao::Value(mIgnorePageBox));
    SetSetting(aao::kIgnoreLeftMarginKey, aao::Value(mIgnoreLeftMargin));
    SetSetting(aao::kIgnoreRightMarginKey, aao::Value(mIgnoreRightMargin));
    SetSetting(aao::kIgnoreBottomMarginKey, aao::Value(mIgnoreBottomMargin));
    SetSetting(aao::kIgnoreTopMarginKey, aao::Value(mIgnoreTopMargin));
    SetSetting(aao::kCenterHorizontalKey, aao::Value(mUseCenterForMarginHorizontal));
    SetSetting(aao::kCenterVerticalKey, aao::Value(mUseCenterForMarginVertical));
    SetSetting(aao::kGraphicsSourceKey, aao::Value(mGraphicsSource));
    SetSetting(aao::kSourceFileKey, aao::Value(mSourceFilePath));
}

// The opposite direction to PublishValues: named settings are taken back into the members, and a
// setting that gives no value of the right type leaves its member alone.
void GOVAddArbitraryObject::LoadSettings() {
    aao::Take(*this, aao::kForegroundKey, mForeground);
    aao::Take(*this, aao::kRelativeToObjectKey, mRelativeToObject);
    aao::Take(*this, aao::kRelativeToPageKey, mRelativeToPage);
    aao::Take(*this, aao::kLeftMarginKey, mLeftMargin);
    aao::Take(*this, aao::kRightMarginKey, mRightMargin);
    aao::Take(*this, aao::kBottomMarginKey, mBottomMargin);
    aao::Take(*this, aao::kTopMarginKey, mTopMargin);
    aao::Take(*this, aao::kDegreesKey, mDegrees);
    aao::Take(*this, aao::kScaleKey, mScale);
    // The type asked for is the smart pointer to the table, the same as PublishValues stores, so
    // this takes over the table and does not clone the objects in it.
    aao::Take(*this, aao::kObjectsKey, mObjects);
    aao::Take(*this, aao::kPageBoxKey, mPageBox);
    aao::Take(*this, aao::kUsePageRotationKey, mUsePageRotation);
    aao::Take(*this, aao::kUsePageScalingKey, mUsePageScaling);
    aao::Take(*this, aao::kEnsureFormKey, mEnsurePasteAsXObject);
    aao::Support::LoadRepeatSettings(*this, aao::kHorizontalTypeKey, aao::kHorizontalNumberKey,
                                     aao::kHorizontalDistanceKey, aao::kHorizontalDistanceTypeKey,
                                     aao::kHorizontalBetweenKey, mHorizontal);
    aao::Support::LoadRepeatSettings(*this, aao::kVerticalTypeKey, aao::kVerticalNumberKey,
                                     aao::kVerticalDistanceKey, aao::kVerticalDistanceTypeKey,
                                     aao::kVerticalBetweenKey, mVertical);
    aao::Take(*this, aao::kUseIgnoreRegionKey, mUseIgnoreRegion);
    aao::Take(*this, aao::kIgnorePageBoxKey, mIgnorePageBox);
    aao::Take(*this, aao::kIgnoreLeftMarginKey, mIgnoreLeftMargin);
    aao::Take(*this, aao::kIgnoreRightMarginKey, mIgnoreRightMargin);
    aao::Take(*this, aao::kIgnoreBottomMarginKey, mIgnoreBottomMargin);
    aao::Take(*this, aao::kIgnoreTopMarginKey, mIgnoreTopMargin);
    aao::Take(*this, aao::kCenterHorizontalKey, mUseCenterForMarginHorizontal);
    aao::Take(*this, aao::kCenterVerticalKey, mUseCenterForMarginVertical);
    aao::Take(*this, aao::kGraphicsSourceKey, mGraphicsSource);
    aao::Take(*this, aao::kSourceFileKey, mSourceFilePath);
}

void CreateAddArbitraryObject(GOVisitorRegistration&) {
    // Registers a prototype with default settings. As it stands it would not pass Validate, since
    // the default source is a grabbed sample and none has been set.
    Register(new GOVAddArbitraryObject());
}
