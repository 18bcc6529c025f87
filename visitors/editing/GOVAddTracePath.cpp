/*
 * Traces the outlines of what is rendered on a page and adds them to that page as one stroked
 * path. ExpandInto puts a clone into the run list, and AddOnVisitPage does the work there: it
 * picks a region, renders it, has the trace engine turn the image into outlines, filters these and
 * maps them back into page space. Outlines pass through three coordinate systems: image pixels,
 * displayed page coordinates, page space. The settings live in members and are mirrored as named
 * settings and as tagged record fields, so PublishValues has to follow a read and LoadSettings
 * copies the named values back.
 */
#include "visitors/editing/GOVAddTracePath.h"

#include "core/geometry/GMatrix.h"
#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/render/GprFilteredOutputPreviewStream.h"
#include "graphics/render/GprPreviewInk.h"
#include "graphics/render/GprRenderedImage.h"
#include "graphics/render/GprRenderedImageByteStream.h"
#include "graphics/render/GprRenderedImageOutputPreviewStream.h"
#include "graphics/render/GprResolutionSettings.h"
#include "model/GOContextStack.h"
#include "model/GOObjectFactory.h"
#include "model/GOPageBoxTypeValue.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOContent.h"
#include "model/content/GOPageGeometry.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/native/GOColorantSelectionProgram.h"
#include "visitors/document/GOVGetClippedBoundingBox.h"
#include "visitors/document/GOVSelectPageIfObjSel.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVComputerVisionSupport.h"
#include "visitors/library/GOVComputerVisionTraceImageSupport.h"
#include "visitors/library/GOVSetLastAdded.h"

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <vector>

namespace {
namespace addtracepath {

const int32_t kNameMessage = 476000;
const int32_t kAddedRecord = 4312280;
const int32_t kNotAvailableRecord = 4312281;
const int32_t kFailureCategory = 15;
const uint32_t kWorkflowFlags = 0x0C01F080;
// Written by WriteSettings and compared by ReadSettings, which falls back to the defaults for any
// other number. Raising it without adding a branch there makes existing records lose their stored
// values.
const int32_t kVersion = 1;
// The index is the plate number that PlatesLeftOut reports, so the order matters: Cyan is 0 and
// Black is 3.
const char* const kProcessInks[] = {"Cyan", "Magenta", "Yellow", "Black"};

// PublishDefaults, PublishValues and LoadSettings must use the same key for the same member. A new
// setting needs a line in each of them, and in the copy constructor, WriteSettings, ResetSettings
// and ReadSettings.
#define ATP_KEY(name, text) const GBuffer name(text)
ATP_KEY(kResolutionKey, "Resolution");
ATP_KEY(kWhiteToleranceKey, "WhiteTolerance");
ATP_KEY(kCurveToleranceKey, "CurveTolerance");
ATP_KEY(kExternalOnlyKey, "ExternalOnly");
ATP_KEY(kInvertKey, "Invert");
ATP_KEY(kInvertPageBoxKey, "InvertPageBox");
ATP_KEY(kOnlyLargerThanKey, "OnlyLargerThan");
ATP_KEY(kMinSizeKey, "MinSize");
ATP_KEY(kOnlyLargestKey, "OnlyLargest");
ATP_KEY(kUseColorantSelectionKey, "UseColorantSelection");
#undef ATP_KEY

// T is deduced from the member, so the stored value has exactly the type that Take asks for later,
// including the enum type of the page box.
template <class T>
GSharedObject<GValueImp> Value(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// Leaves the member as it is when GetValueAs gives null, so a setting that cannot be read as T
// never overwrites a good value.
template <class T>
void Take(const GOVisitorBase& visitor, const GBuffer& key, T& member) {
    if (const T* value = GetValueAs<T>(visitor.GetSetting(key).Get()))
        member = *value;
}

// Folds "no hook" and "hook not available" into null, so callers have a single test to make.
// TraceHook does the same for the tracing engine.
GOVComputerVisionSupport* GeneralHook() {
    GOVComputerVisionSupport* hook = GOVComputerVisionSupport::Instance();
    return hook && hook->IsAvailable() ? hook : nullptr;
}

GOVComputerVisionTraceImageSupport* TraceHook() {
    GOVComputerVisionTraceImageSupport* hook = GOVComputerVisionTraceImageSupport::Instance();
    return hook && hook->IsAvailable() ? hook : nullptr;
}

// The inverse, or the identity for a matrix too close to singular.
GMatrix InverseOrIdentity(const GMatrix& m) {
    // Without shear the two scales are tested one by one, because their product can be tiny while
    // each is usable: scales of 1e-16 give a determinant of 1e-32, below the limit, yet the matrix
    // is still inverted. The tests are written as !(x >= limit) so that a NaN also ends in the
    // identity.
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

bool IsAllZero(const GRectBase<double>& box) {
    return box.mX0 == 0 && box.mY0 == 0 && box.mX1 == 0 && box.mY1 == 0;
}

// True for NaN as well as for infinity, since both fail std::isfinite.
bool HasInfiniteSide(const GRectBase<double>& box) {
    return !std::isfinite(box.mX0) || !std::isfinite(box.mY0) || !std::isfinite(box.mX1) ||
           !std::isfinite(box.mY1);
}

// Width and height of an outline's box; an endless side counts as endlessly large.
void SizeOf(const GOPathSegments& outline, double& width, double& height) {
    const GRectBase<double> box = GOPathSegments::GetBounds(outline, GMatrix());
    const double inf = std::numeric_limits<double>::infinity();
    width = std::isfinite(box.mX0) && std::isfinite(box.mX1) ? std::fabs(box.mX1 - box.mX0) : inf;
    height = std::isfinite(box.mY0) && std::isfinite(box.mY1) ? std::fabs(box.mY1 - box.mY0) : inf;
}

// In image pixels with a corner at the origin, so the result still needs the image matrix before
// it can stand beside traced outlines in displayed coordinates.
GOPathSegments Rectangle(double width, double height) {
    GOPathSegments segments;
    segments.AddRect(GRectBase<double>(0, 0, width, height));
    return segments;
}

// The region in the page's displayed coordinates: the page box of the invert, or the clipped box
// of the page's selected objects, the MediaBox for an endless or missing one.
GRectBase<double> TraceRegion(GOPage& page, bool invert, GOPage::PageBoxType invertBox) {
    const GMatrix view = GetPageViewMatrix(page);
    GRectBase<double> region(0, 0, 0, 0);
    if (invert) {
        region = page.GetBox(invertBox, false, 0);
        region.Transform(view);
    } else {
        // The visitor writes its result through the pointer to region. If that is still all zero,
        // the transform is skipped: a page matrix with a translation would turn the zeros into
        // other numbers, and the IsAllZero test below would no longer recognise the missing box.
        GOVGetClippedBoundingBox measure(true, &region);
        page.Process(measure);
        if (!IsAllZero(region)) {
            GMatrix pageMatrix;
            page.GetPageMatrix(pageMatrix);
            region.Transform(pageMatrix);
        }
    }
    // An all-zero box is replaced only without invert. With invert an empty page box stays empty,
    // and AddOnVisitPage then adds nothing to the page.
    if (HasInfiniteSide(region) || (!invert && IsAllZero(region))) {
        region = page.GetBox(GOPage::kMediaBox, false, 0);
        region.Transform(view);
    }
    return region;
}

// Rolls the top three entries of the page's selection stack so that the second operand, one
// below the top, is on top (its colorant program with it), and back at the end.
class SelectionRoll {
public:
    // With entries a, b, c and c on top, a roll by 1 gives c, a, b, so b is on top. The destructor
    // rolls by 2 more, three steps in all, which restores a, b, c. Nothing may push or pop entries
    // in between, or the second roll moves the wrong ones.
    explicit SelectionRoll(GOPage* page) : mPage(page) {
        if (mPage)
            mPage->Roll(3, 1);
    }
    ~SelectionRoll() {
        if (mPage)
            mPage->Roll(3, 2);
    }
    SelectionRoll(const SelectionRoll&) = delete;
    SelectionRoll& operator=(const SelectionRoll&) = delete;

private:
    GOPage* mPage;
};

// The plates the page's colorant selection leaves out: the process inks 0 to 3, then the spot
// inks of the preview from 4.
GTable<int32_t> PlatesLeftOut(GOPage& page, GprRenderedImage& image) {
    // Evaluates the program of the selection that is current at the call, so a SelectionRoll must
    // already be in place. If the program accepts only Black, the result is 0, 1, 2 and 4 onwards
    // for the spot inks; the second spot ink, i = 1, is plate 5.
    const GOColorantSelectionProgram& program = page.GetColorantProgram();
    GTable<int32_t> plates;
    for (int32_t i = 0; i < 4; ++i)
        if (!program.Evaluate(GBuffer(kProcessInks[i])))
            plates.Append(i);
    GTable<GprPreviewInk> inks;
    GetPreviewInks(image, inks);
    for (int32_t i = 0; i < inks.GetCount(); ++i)
        if (!program.Evaluate(inks[i].GetName()))
            plates.Append(4 + i);
    return plates;
}

} // namespace addtracepath
} // namespace

namespace atp = addtracepath;

GOVAddTracePath::GOVAddTracePath() {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(atp::kWorkflowFlags);
}

// Clone relies on this copy, and the clone is what runs, so a setting left out here would run with
// its default value. The record pointer is copied too, which lets the clone report into the record
// made by ConfigurationCreated.
GOVAddTracePath::GOVAddTracePath(const GOVAddTracePath& other)
    : GOVDefaultAdd(other), mResolution(other.mResolution), mWhiteTolerance(other.mWhiteTolerance),
      mCurveTolerance(other.mCurveTolerance), mExternalOnly(other.mExternalOnly),
      mInvert(other.mInvert), mInvertPageBox(other.mInvertPageBox),
      mOnlyLargerThan(other.mOnlyLargerThan), mMinSize(other.mMinSize),
      mOnlyLargest(other.mOnlyLargest), mUseColorantSelection(other.mUseColorantSelection),
      mNotAvailableRecord(other.mNotAvailableRecord) {}

GOVAddTracePath::~GOVAddTracePath() = default;

GOVisitorBase* GOVAddTracePath::Clone() const {
    return new GOVAddTracePath(*this);
}

int32_t GOVAddTracePath::GetVersion() const {
    return atp::kVersion;
}

void GOVAddTracePath::GetName(GString& out) const {
    LookupLocalizedString(atp::kNameMessage, out);
}

void GOVAddTracePath::GetDescription(GString& out) const {
    GetName(out);
}

// The second operand supplies the colorant selection, which AddOnVisitPage reaches through
// SelectionRoll.
int32_t GOVAddTracePath::OperandCount() const {
    return mUseColorantSelection ? 2 : 1;
}

// The order of the entries is the order of the run. The clone works on a duplicate of the top
// selection that the steps before it have altered, and the closing kRemoveTop takes that one away
// again. Adding or dropping a step has to keep the selection stack balanced.
void GOVAddTracePath::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    runList.Append(new GOVSetLastAdded(0));
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kDuplicateTop));
    runList.Append(new GOVSelectPageIfObjSel(true));
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kOr));
    runList.Append(Clone());
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
}

void GOVAddTracePath::ConfigurationCreated() {
    SetMessage(atp::kAddedRecord);
    mNotAvailableRecord = CreateRecordConfiguration(GetReportMode(), atp::kFailureCategory);
    if (mNotAvailableRecord)
        SetRecordMessage(mNotAvailableRecord, atp::kNotAvailableRecord);
}

// A missing trace engine is reported here, once per document visited, and not by AddOnVisitPage,
// which returns 0 on each page in that case. The base visit still runs.
void GOVAddTracePath::VisitDocument(GODocument* document) {
    if (atp::TraceHook() == nullptr)
        AddInstance(mNotAvailableRecord);
    GOVDefaultAdd::VisitDocument(document);
}

// Expects outlines in displayed coordinates, so mMinSize is compared with displayed sizes and not
// with pixels. The indices in containedIn refer to the table as it was passed in; therefore
// entries are only marked in keep, and the table is rebuilt at the end.
void GOVAddTracePath::FilterOutlines(GTable<GOPathSegments>& outlines,
                                     const std::map<int32_t, int32_t>& containedIn) const {
    const int32_t count = outlines.GetCount();
    std::vector<bool> keep(size_t(count), true);
    if (mOnlyLargerThan) {
        for (int32_t i = 0; i < count; ++i) {
            double width = 0;
            double height = 0;
            atp::SizeOf(outlines[i], width, height);
            // An outline goes only if both sides are too small. With a minimum of 72, one of 50 x
            // 50 is dropped and one of 100 x 10 stays.
            if (width < mMinSize && height < mMinSize)
                keep[size_t(i)] = false;
        }
    }
    if (mOnlyLargest) {
        // With invert the first outline is the traced box itself: it stays and takes no part.
        const int32_t first = mInvert ? 1 : 0;
        int32_t largest = -1;
        double largestArea = -1;
        for (int32_t i = first; i < count; ++i) {
            if (!keep[size_t(i)])
                continue;
            double width = 0;
            double height = 0;
            atp::SizeOf(outlines[i], width, height);
            // The strict comparison lets the first of several equally large outlines win. If no
            // candidate is left, largest stays -1 and the next loop skips every entry.
            if (width * height > largestArea) {
                largestArea = width * height;
                largest = i;
            }
        }
        for (int32_t i = first; i < count; ++i) {
            if (!keep[size_t(i)] || i == largest)
                continue;
            // Up the chain of containing outlines; a chain that loops never reaches it.
            bool inside = false;
            std::set<int32_t> seen{i};
            auto up = containedIn.find(i);
            // With 3 inside 2, 2 inside 1 and 1 the largest, outline 3 climbs over 2 to 1 and is
            // kept. The climb ignores keep, so it also passes through outlines dropped for their
            // size. The set ends the loop when an index comes up a second time.
            while (up != containedIn.end() && seen.insert(up->second).second) {
                if (up->second == largest) {
                    inside = true;
                    break;
                }
                up = containedIn.find(up->second);
            }
            keep[size_t(i)] = inside;
        }
    }
    GTable<GOPathSegments> kept;
    for (int32_t i = 0; i < count; ++i)
        if (keep[size_t(i)])
            kept.Append(outlines[i]);
    outlines = kept;
}

int32_t GOVAddTracePath::AddOnVisitPage(GOPage* page, AddedObjects& added) {
    GOVComputerVisionSupport* general = atp::GeneralHook();
    GOVComputerVisionTraceImageSupport* tracer = atp::TraceHook();
    // A stored resolution below one pixel per inch renders nothing.
    if (page == nullptr || general == nullptr || tracer == nullptr || mResolution < 1)
        return 0;
    const GProgressSection section(0);
    const GCColorSettingsScope scope;
    const GRectBase<double> region = atp::TraceRegion(*page, mInvert, mInvertPageBox);
    // A region without width or height leaves nothing to render.
    if (region.mX1 - region.mX0 == 0 || region.mY1 - region.mY0 == 0)
        return 0;

    GOObjectFactory* factory = GOObjectFactory::Instance();
    if (factory == nullptr)
        return 0;
    const GOColorSpec white(factory->GetDeviceCMYKSpace(),
                            std::make_unique<GOColorNValue>(GTable<double>{0.0, 0.0, 0.0, 0.0}));
    // Declared before the image, so it is destroyed after it.
    GprRenderedImage::GuardHolder guard;
    GprRenderedImage image(page, region, GprResolutionSettings(double(mResolution)), white, 0,
                           nullptr, guard);
    const int32_t width = image.GetWidth();
    const int32_t height = image.GetHeight();

    std::unique_ptr<GprRenderedImageByteStream> preview;
    std::unique_ptr<atp::SelectionRoll> roll;
    if (mUseColorantSelection) {
        // The roll comes first because PlatesLeftOut reads the page's current colorant program.
        // The image was created before it, with the selection stack in its usual order.
        roll = std::make_unique<atp::SelectionRoll>(page);
        preview = std::make_unique<GprFilteredOutputPreviewStream>(
            &image, factory->GetDeviceRGBSpace(), atp::PlatesLeftOut(*page, image));
    } else {
        preview = std::make_unique<GprRenderedImageOutputPreviewStream>(
            &image, factory->GetDeviceRGBSpace());
    }
    GOVComputerVisionImageHandle engineImage;
    general->CreateImageFromStream(engineImage, *preview, width, height);
    GTable<GOPathSegments> outlines;
    std::map<int32_t, int32_t> containedIn;
    tracer->TraceImage(engineImage, mWhiteTolerance, mCurveTolerance, mExternalOnly, mInvert,
                       outlines, containedIn);
    // Released in the reverse order of creation: engine image, stream, roll. The selection stack
    // is thus back in order before the page content is changed.
    engineImage = GOVComputerVisionImageHandle();
    preview.reset();
    roll.reset();

    if (!mInvert && outlines.GetCount() == 0)
        outlines.Append(atp::Rectangle(width, height));
    const GMatrix toDisplay = image.GetImageMatrix();
    for (int32_t i = 0; i < outlines.GetCount(); ++i)
        outlines[i].Transform(toDisplay);
    FilterOutlines(outlines, containedIn);
    if (!mInvert && outlines.GetCount() == 0) {
        GOPathSegments whole = atp::Rectangle(width, height);
        whole.Transform(toDisplay);
        outlines.Append(whole);
    }
    if (outlines.GetCount() == 0)
        return 0;

    GMatrix pageMatrix;
    page->GetPageMatrix(pageMatrix);
    // The outlines are in displayed coordinates, while the path is stored in page space with an
    // identity matrix, so the page matrix has to be undone in the points themselves.
    const GMatrix toPage = atp::InverseOrIdentity(pageMatrix);
    GOPathSegments segments;
    for (int32_t i = 0; i < outlines.GetCount(); ++i) {
        outlines[i].Transform(toPage);
        segments.Append(outlines[i]);
    }
    GOContent* content = page->GetContent();
    if (content == nullptr)
        return 0;
    auto path = std::make_unique<GOPath>(GOGraphicsState(), segments, GMatrix());
    path->SetPaintStroke(true);
    path->SetUserFlags(kAddedPathFlags);
    // Taken before the move, since ownership passes to the content and path can no longer be used
    // afterwards.
    GOPath* borrowed = path.get();
    content->Append(std::move(path));
    content->SetChanged();
    added.Append(borrowed);
    // Makes the new path the current object while the instance is reported. The token is popped on
    // both ways out, so an exception does not leave the path on the context stack.
    const GOContextStack::Token current = GOContextStack::PushObject(borrowed, 0);
    try {
        AddOwnInstance();
    } catch (...) {
        GOContextStack::Pop(current);
        throw;
    }
    GOContextStack::Pop(current);
    return kAdded;
}

void GOVAddTracePath::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kResolutionTag, mResolution);
    record.WriteDouble(kWhiteToleranceTag, mWhiteTolerance);
    record.WriteDouble(kCurveToleranceTag, mCurveTolerance);
    record.WriteBool(kExternalOnlyTag, mExternalOnly);
    record.WriteBool(kInvertTag, mInvert);
    record.WriteLong(kInvertPageBoxTag, mInvertPageBox);
    record.WriteBool(kOnlyLargerThanTag, mOnlyLargerThan);
    record.WriteDouble(kMinSizeTag, mMinSize);
    record.WriteBool(kOnlyLargestTag, mOnlyLargest);
    record.WriteBool(kUseColorantSelectionTag, mUseColorantSelection);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{atp::kVersion});
}

// Repeats the starting values that PublishDefaults declares from the constructor, so a changed
// default has to be changed in both places.
void GOVAddTracePath::ResetSettings() {
    mResolution = 300;
    mWhiteTolerance = 0.1;
    mCurveTolerance = 0.2;
    mExternalOnly = false;
    mInvert = false;
    mInvertPageBox = GOPage::kMediaBox;
    mOnlyLargerThan = false;
    mMinSize = 72;
    mOnlyLargest = false;
    mUseColorantSelection = false;
}

// Starts from the defaults so that nothing from earlier settings survives. A record of another
// version leaves them in place and still counts as read, with true as the result.
bool GOVAddTracePath::ReadSettings(const GOTaggedRecord& record) {
    ResetSettings();
    if (ReadVersions(record) == atp::kVersion) {
        int32_t number = 0;
        record.ReadLong(kResolutionTag, mResolution);
        record.ReadDouble(kWhiteToleranceTag, mWhiteTolerance);
        record.ReadDouble(kCurveToleranceTag, mCurveTolerance);
        record.ReadBool(kExternalOnlyTag, mExternalOnly);
        record.ReadBool(kInvertTag, mInvert);
        // Read through a plain integer because the member is an enum, and assigned only if the
        // read succeeded, so otherwise the MediaBox default stays.
        if (record.ReadLong(kInvertPageBoxTag, number))
            mInvertPageBox = static_cast<GOPage::PageBoxType>(number);
        record.ReadBool(kOnlyLargerThanTag, mOnlyLargerThan);
        record.ReadDouble(kMinSizeTag, mMinSize);
        record.ReadBool(kOnlyLargestTag, mOnlyLargest);
        record.ReadBool(kUseColorantSelectionTag, mUseColorantSelection);
    }
    // Brings the named settings in line with the members; without it a later LoadSettings would
    // bring the old values back.
    PublishValues();
    return true;
}

// Called from the constructor, when the members still hold their initial values, so these become
// the declared defaults.
void GOVAddTracePath::PublishDefaults() {
    DeclareSetting(atp::kResolutionKey, atp::Value(mResolution));
    DeclareSetting(atp::kWhiteToleranceKey, atp::Value(mWhiteTolerance));
    DeclareSetting(atp::kCurveToleranceKey, atp::Value(mCurveTolerance));
    DeclareSetting(atp::kExternalOnlyKey, atp::Value(mExternalOnly));
    DeclareSetting(atp::kInvertKey, atp::Value(mInvert));
    DeclareSetting(atp::kInvertPageBoxKey, atp::Value(mInvertPageBox));
    DeclareSetting(atp::kOnlyLargerThanKey, atp::Value(mOnlyLargerThan));
    DeclareSetting(atp::kMinSizeKey, atp::Value(mMinSize));
    DeclareSetting(atp::kOnlyLargestKey, atp::Value(mOnlyLargest));
    DeclareSetting(atp::kUseColorantSelectionKey, atp::Value(mUseColorantSelection));
}

void GOVAddTracePath::PublishValues() {
    SetSetting(atp::kResolutionKey, atp::Value(mResolution));
    SetSetting(atp::kWhiteToleranceKey, atp::Value(mWhiteTolerance));
    SetSetting(atp::kCurveToleranceKey, atp::Value(mCurveTolerance));
    SetSetting(atp::kExternalOnlyKey, atp::Value(mExternalOnly));
    SetSetting(atp::kInvertKey, atp::Value(mInvert));
    SetSetting(atp::kInvertPageBoxKey, atp::Value(mInvertPageBox));
    SetSetting(atp::kOnlyLargerThanKey, atp::Value(mOnlyLargerThan));
    SetSetting(atp::kMinSizeKey, atp::Value(mMinSize));
    SetSetting(atp::kOnlyLargestKey, atp::Value(mOnlyLargest));
    SetSetting(atp::kUseColorantSelectionKey, atp::Value(mUseColorantSelection));
}

void GOVAddTracePath::LoadSettings() {
    atp::Take(*this, atp::kResolutionKey, mResolution);
    atp::Take(*this, atp::kWhiteToleranceKey, mWhiteTolerance);
    atp::Take(*this, atp::kCurveToleranceKey, mCurveTolerance);
    atp::Take(*this, atp::kExternalOnlyKey, mExternalOnly);
    atp::Take(*this, atp::kInvertKey, mInvert);
    atp::Take(*this, atp::kInvertPageBoxKey, mInvertPageBox);
    atp::Take(*this, atp::kOnlyLargerThanKey, mOnlyLargerThan);
    atp::Take(*this, atp::kMinSizeKey, mMinSize);
    atp::Take(*this, atp::kOnlyLargestKey, mOnlyLargest);
    atp::Take(*this, atp::kUseColorantSelectionKey, mUseColorantSelection);
}

void CreateAddTracePath(GOVisitorRegistration&) {
    Register(new GOVAddTracePath());
}
