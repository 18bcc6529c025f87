/*
 * Puts one filled rectangle behind the content of a page. ExpandInto places a clone between
 * selection operators; in the run, PrepareRun moves the clone's colour into the current document,
 * and AddOnVisitPage asks Area for the rectangle and inserts the path. The box size and colour
 * exist twice, as members and as published settings: PublishDefaults copies members to settings,
 * LoadSettings copies them back. WriteSettings and ReadSettings carry the same two values through
 * a tagged record.
 */
#include "visitors/marks/GOVAddBackground.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GOPathSegments.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GOCloneStrategyMergeRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOColorNValue.h"
#include "model/content/GOContent.h"
#include "model/elements/GOColorValue.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/resources/GOColorSpaceResource.h"
#include "visitors/document/GOVSelectContentsFromForm.h"
#include "visitors/document/GOVSelectPageIfObjSel.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorIdentity.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVSetLastAdded.h"
#include "visitors/marks/GOVGetBackgroundInfo.h"
#include "visitors/structure/GOVSelectPropertyContent.h"

#include <memory>
#include <string>

namespace {
namespace addbackground {

const char* const kName = "Add background";
const char* const kRecordText = "Added background";
const char kEnglish[] = "enUS";
const uint32_t kWorkflowFlags = 20480;
const int32_t kVersion = 2;
const int32_t kEvenOddRule = 2;
const GBuffer kBoxSizeKey("BoxSize");

// Setting names built from one base: "BackgroundColor" gives "BackgroundColor_Gray" and so on.
// PublishDefaults and LoadSettings must pass them in the same order.
struct ColorKeys {
    explicit ColorKeys(const char* base)
        : color(base), gray(Suffixed(base, "_Gray")), red(Suffixed(base, "_Red")),
          green(Suffixed(base, "_Green")), blue(Suffixed(base, "_Blue")),
          cyan(Suffixed(base, "_Cyan")), magenta(Suffixed(base, "_Magenta")),
          yellow(Suffixed(base, "_Yellow")), black(Suffixed(base, "_Black")),
          tint(Suffixed(base, "_Tint")) {}
    static GBuffer Suffixed(const char* base, const char* suffix) {
        return GBuffer((std::string(base) + suffix).c_str());
    }
    GBuffer color, gray, red, green, blue, cyan, magenta, yellow, black, tint;
};

const ColorKeys& BackgroundKeys() {
    static const ColorKeys keys("BackgroundColor");
    return keys;
}

// The page box of a "BoxSize" from 1 to 5; 0 for another value.
int32_t PageBoxOf(int32_t boxSize) {
    switch (boxSize) {
    case GOVAddBackground::kMediaBoxArea:
        return GOPage::kMediaBox;
    case GOVAddBackground::kCropBoxArea:
        return GOPage::kCropBox;
    case GOVAddBackground::kTrimBoxArea:
        return GOPage::kTrimBox;
    case GOVAddBackground::kBleedBoxArea:
        return GOPage::kBleedBox;
    case GOVAddBackground::kArtBoxArea:
        return GOPage::kArtBox;
    default:
        return 0;
    }
}

// Borrows the tolerance of the matrix comparison by putting the edges in the first four entries.
// It recognises the all-zero "nothing" of Area, not every flat rectangle: (50, 50, 50, 90) does
// not count as zero.
bool IsNearlyZero(const GRectBase<double>& area) {
    return GMatrix(area.mX0, area.mY0, area.mX1, area.mY1, 0, 0)
        .IsNearlyEqual(GMatrix(0, 0, 0, 0, 0, 0));
}

} // namespace addbackground
} // namespace

namespace abg = addbackground;

GOColorSpec GOVAddBackground::White() {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    if (!factory)
        return GOColorSpec();
    return GOColorSpec(factory->GetDeviceGraySpace(),
                       std::make_unique<GOColorNValue>(GTable<double>{1.0}));
}

// An exact test for the default colour: gray 1.0 in DeviceGray. A white given as RGB 1, 1, 1 is
// not recognised, so WriteSettings stores it in full.
bool GOVAddBackground::IsWhite(const GOColorSpec& color) {
    GOColorSpaceResource* space = color.GetColorSpace();
    const GOColorValue* value = color.GetValue();
    if (space == nullptr || value == nullptr ||
        space->GetType() != GOColorSpaceResource::kDeviceGray)
        return false;
    GTable<double> components;
    value->GetComponents(components);
    return components.GetCount() == 1 && components[0] == 1.0;
}

// The colour is set in the initialiser list because PublishDefaults declares the settings from the
// members.
GOVAddBackground::GOVAddBackground() : mColor(White()) {
    SetID(kVisitorID);
    SetFlags(abg::kWorkflowFlags);
    PublishDefaults();
}

GOVAddBackground::GOVAddBackground(const GOVAddBackground& other)
    : GOVDefaultAdd(other), mBoxSize(other.mBoxSize), mColor(other.mColor) {}

GOVAddBackground::~GOVAddBackground() = default;

GOVisitorBase* GOVAddBackground::Clone() const {
    return new GOVAddBackground(*this);
}

int32_t GOVAddBackground::GetVersion() const {
    return abg::kVersion;
}

void GOVAddBackground::GetName(GString& out) const {
    out = GString(abg::kName);
}

void GOVAddBackground::GetDescription(GString& out) const {
    out = GString(abg::kName);
}

// The list works on a stack of selections, so the order counts: the duplicate keeps the incoming
// selection underneath while the upper one is narrowed by property and form content and widened by
// pages with selected objects.
void GOVAddBackground::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    runList.Append(new GOVSetLastAdded(0));
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kDuplicateTop));
    runList.Append(new GOVSelectPropertyContent());
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kNot));
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kAnd));
    runList.Append(new GOVSelectContentsFromForm(GOVSelectContentsFromForm::kDeselectContents));
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kAnd));
    runList.Append(new GOVSelectPageIfObjSel(true));
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kOr));
    // The clone is what runs, so PrepareRun replaces the clone's colour and leaves this object's
    // own alone.
    runList.Append(Clone());
    // Drops the adapted selection, which brings the duplicated original back to the top.
    runList.Append(new GOVSelectOperator(GOVSelectOperator::kRemoveTop));
}

void GOVAddBackground::PrepareRun() {
    GOVDefaultAdd::PrepareRun();
    GODocument* document = GOContextStack::CurrentDocument();
    if (document == nullptr || mColor.GetColorSpace() == nullptr)
        return;
    // The colour's space becomes a resource of the document, merged with an equal one.
    GOCloneStrategyMergeRes strategy(document->GetPDFDoc());
    GOColorSpec copy;
    copy.CloneInto(mColor, strategy);
    mColor = copy;
}

// The default settings are stored as version 1 with no values. Anything else is version 2: a white
// trim box background writes "BoxSize" 3, the colour and then the version list.
void GOVAddBackground::WriteSettings(const GOTaggedRecord& record) const {
    if (mBoxSize == kSelectionArea && IsWhite(mColor)) {
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        return;
    }
    record.WriteLong(kBoxSizeTag, mBoxSize);
    // ReadSettings starts from the same tag; change both together.
    int32_t tag = GOVisitorIdentity::kMaxID;
    record.WriteColorSetting(record.GetRepository(), tag,
                             GBuffer(std::to_string(kVisitorID).c_str()), mColor);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{abg::kVersion});
}

bool GOVAddBackground::ReadSettings(const GOTaggedRecord& record) {
    // The defaults come first because a version 1 record holds neither value, and a reused object
    // would otherwise keep its earlier ones.
    mBoxSize = kSelectionArea;
    mColor = White();
    if (ReadVersions(record) >= 2) {
        record.ReadLong(kBoxSizeTag, mBoxSize);
        int32_t tag = GOVisitorIdentity::kMaxID;
        bool found = false;
        GOColorSpec color;
        record.ReadColorSetting(record.GetRepository(), tag, color, found);
        // A colour without a colour space could not be painted or cloned, so white stays.
        if (found && color.GetColorSpace() != nullptr)
            mColor = color;
    }
    PublishValues();
    return true;
}

void GOVAddBackground::PublishDefaults() {
    DeclareSetting(abg::kBoxSizeKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mBoxSize)));
    const abg::ColorKeys& k = abg::BackgroundKeys();
    DeclareColorSetting(k.color, k.gray, k.red, k.green, k.blue, k.cyan, k.magenta, k.yellow,
                        k.black, k.tint, mColor);
}

void GOVAddBackground::PublishValues() {
    // Both operations declare, so that the colour keys follow a change of colour space.
    PublishDefaults();
}

// A "BoxSize" that is absent or not an int32_t falls back to 0, the selection area.
void GOVAddBackground::LoadSettings() {
    const int32_t* boxSize = GetValueAs<int32_t>(GetSetting(abg::kBoxSizeKey).Get());
    mBoxSize = boxSize ? *boxSize : 0;
    const abg::ColorKeys& k = abg::BackgroundKeys();
    LoadColorSetting(k.color, k.gray, k.red, k.green, k.blue, k.cyan, k.magenta, k.yellow, k.black,
                     k.tint, mColor);
}

void GOVAddBackground::ConfigurationCreated() {
    SetRecordCustomText(GetRecordConfiguration(), GBuffer(abg::kEnglish),
                        GString(abg::kRecordText));
}

// For the selection area, "before" receives the object the rectangle must precede; for a page box
// it stays null. Without selected content, or with a box size such as 7, the result is all zero
// and AddOnVisitPage adds nothing.
GRectBase<double> GOVAddBackground::Area(GOPage& page, GOContentObject*& before) const {
    before = nullptr;
    if (mBoxSize == kSelectionArea) {
        GOVGetBackgroundInfo info(&page);
        page.Process(info);
        before = info.GetFirstTopLevelObject();
        return before != nullptr ? info.GetUnion() : GRectBase<double>(0, 0, 0, 0);
    }
    const int32_t box = abg::PageBoxOf(mBoxSize);
    if (box == 0)
        return GRectBase<double>(0, 0, 0, 0);
    return page.GetBox(box, true, 0);
}

// Returns 0 for a page left as it was and kAdded after an insertion. Each check that can fail
// comes before the path is built, so no half-finished change remains.
int32_t GOVAddBackground::AddOnVisitPage(GOPage* page, AddedObjects& added) {
    if (page == nullptr)
        return 0;
    GOContentObject* before = nullptr;
    const GRectBase<double> area = Area(*page, before);
    if (abg::IsNearlyZero(area))
        return 0;
    GOContent* content = page->GetContent();
    if (content == nullptr)
        return 0;
    GOPathSegments segments;
    using P = GPointBase<double>;
    // An area of (0, 0, 200, 100) runs through (0, 0), (200, 0), (200, 100) and (0, 100);
    // ClosePath adds the last edge.
    segments.MoveTo(P(area.mX0, area.mY0));
    segments.LineTo(P(area.mX1, area.mY0));
    segments.LineTo(P(area.mX1, area.mY1));
    segments.LineTo(P(area.mX0, area.mY1));
    segments.ClosePath();
    auto path = std::make_unique<GOPath>(GOGraphicsState(), segments, GMatrix());
    path->SetPaintFill(abg::kEvenOddRule);
    path->SetFillColor(mColor);
    path->SetPaintStroke(false);
    path->SetUserFlags(GOVSetLastAdded::kLastAddedFlag);
    // The plain pointer is taken while the path is still owned here, since the move below empties
    // the unique_ptr.
    GOContentObject* borrowed = path.get();
    added.Append(borrowed);
    // Index 0 lies below all other content, as later content paints over earlier. For a selection
    // the index is that of "before"; a negative result of IndexOf is raised to 0.
    int32_t index = 0;
    if (mBoxSize == kSelectionArea && before != nullptr)
        index = std::max<int32_t>(0, content->IndexOf(before));
    content->InsertAt(index, std::move(path));
    AddOwnInstance();
    return kAdded;
}

void CreateAddBackground(GOVisitorRegistration&) {
    Register(new GOVAddBackground());
}
