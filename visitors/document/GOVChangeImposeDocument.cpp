/*
 * Gathers page indices while the pages are visited and does the whole imposition when the document
 * is left. The list is padded to a multiple of four, each group of four entries gives one sheet
 * with two sides, and each side becomes a new page at the end of the document with up to two
 * source pages placed as forms. Entries are page indices throughout, so sheets are appended and
 * sources removed last; otherwise the indices still to be used would point at other pages. The
 * settings live both in members and as published values, and the imposition reads the members.
 */
#include "visitors/document/GOVChangeImposeDocument.h"

#include "core/localization/GLengthUnits.h"
#include "core/localization/GProgressSection.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "model/elements/GOForm.h"
#include "visitors/document/GOVAddImpositionSpecificMarks.h"
#include "visitors/document/GOVAddPageAsForm.h"
#include "visitors/document/GOVAddPageBoxMarks.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVChangeLoggerNull.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/library/GOVDefaultRemovePages.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {
namespace changeimposedocument {

const int32_t kNameMessage = 476340;
const int32_t kLeftPagesMessage = 4312450;
const int32_t kLeftEmptyMessage = 4312451;
const int32_t kRightPagesMessage = 4312452;
const int32_t kRightEmptyMessage = 4312453;
const uint32_t kWorkflowFlags = 0x1F000;
// Every content kind: page, form, glyph, tiling-pattern, soft-mask and appearance contents.
const int32_t kAllContentKinds = 83;
// The length unit of millimetres.
const int32_t kMillimetres = 4;
// Anchors of the placed pages: the middle of the left edge for the right half, of the right
// edge for the left half, so that each page sits against the gutter.
const int32_t kMiddleOfLeftEdge = 5;
const int32_t kMiddleOfRightEdge = 7;

const GBuffer kSpreadTypeKey("SpreadType");
const GBuffer kGutterWidthKey("GutterWidth");
const GBuffer kSourcePageBoxKey("SourcePageBox");
const GBuffer kBindingEdgeKey("BindingEdge");
const GBuffer kEnforceBleedMarginKey("EnforceBleedMargin");
const GBuffer kBleedMarginKey("BleedMargin");
const GBuffer kInsertPrinterMarksKey("InsertPrinterMarks");
const GBuffer kSizeSignatureManuallyKey("SizeSignatureManually");
const GBuffer kSignatureWidthKey("SignatureWidth");
const GBuffer kSignatureHeightKey("SignatureHeight");

// The number logged under these keys is the page number counted from 1, not a count of pages.
const GName kLeftCountKey("LeftImposedPageCount");
const GName kRightCountKey("RightImposedPageCount");

template <class T>
GSharedObject<GValueImp> Value(T value) {
    // The type of the argument becomes the type of the stored setting, and LoadInto has to ask for
    // that same type to get it back.
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

template <class T>
void LoadInto(const GOVisitorBase& visitor, const GBuffer& key, T& member) {
    // A null result, for a setting that is not there in this type, leaves the member unchanged.
    if (const T* value = GetValueAs<T>(visitor.GetSetting(key).Get()))
        member = *value;
}

// A record without the tag keeps the member as it is instead of reading it as 0.
void ReadLongInto(const GOTaggedRecord& record, int32_t tag, int32_t& member) {
    int32_t value = 0;
    if (record.ReadLong(tag, value))
        member = value;
}

void ReadDoubleInto(const GOTaggedRecord& record, int32_t tag, double& member) {
    double value = 0;
    if (record.ReadDouble(tag, value))
        member = value;
}

void ReadBoolInto(const GOTaggedRecord& record, int32_t tag, bool& member) {
    bool value = false;
    if (record.ReadBool(tag, value))
        member = value;
}

double Width(const GRectBase<double>& r) {
    return r.mX1 - r.mX0;
}

double Height(const GRectBase<double>& r) {
    return r.mY1 - r.mY0;
}

// A rectangle of the size centred on the centre of the other.
GRectBase<double> CentredOn(const GRectBase<double>& on, double width, double height) {
    const double x = (on.mX0 + on.mX1) / 2;
    const double y = (on.mY0 + on.mY1) / 2;
    // Nothing is clamped: a size larger than the other rectangle runs past it equally on both
    // sides. A width of 400 centred on 0 to 300 gives -50 to 350.
    return GRectBase<double>(x - width / 2, y - height / 2, x + width / 2, y + height / 2);
}

bool IsFinite(const GRectBase<double>& r) {
    return std::isfinite(r.mX0) && std::isfinite(r.mY0) && std::isfinite(r.mX1) &&
           std::isfinite(r.mY1);
}

// Boxes a sheet may carry: every edge a number (an unbounded page box has infinite edges, which
// a file cannot hold) and the media box not empty.
bool IsUsableSheet(const GRectBase<double>& media, const GRectBase<double>& trim,
                   const GRectBase<double>& bleed) {
    // The trim and bleed boxes need finite edges but may be empty, while the media box needs a
    // positive width and height. NaN edges fail as infinite ones do.
    return IsFinite(media) && IsFinite(trim) && IsFinite(bleed) && Width(media) > 0 &&
           Height(media) > 0;
}

// Pops the context on every way out.
struct ContextScope {
    explicit ContextScope(GOContextStack::Token token) : mToken(token) {}
    ~ContextScope() { GOContextStack::Pop(mToken); }
    // A copy would pop the same token a second time.
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;
    GOContextStack::Token mToken;
};

} // namespace changeimposedocument
} // namespace

// The signature size starts as 297 by 210 millimetres, converted by the unit factor, and is used
// when the size is set manually. The settings are declared last because they take their values
// from the members.
GOVChangeImposeDocument::GOVChangeImposeDocument()
    : mSpreadType(kPrinterSpreads), mGutterWidth(0), mSourcePageBox(GOPage::kBleedBox),
      mBindingEdge(kBindingFromDocument), mEnforceBleedMargin(false), mBleedMargin(0),
      mInsertPrinterMarks(false), mSizeSignatureManually(false),
      mSignatureWidth(297 * GetUnitFactor(changeimposedocument::kMillimetres)),
      mSignatureHeight(210 * GetUnitFactor(changeimposedocument::kMillimetres)),
      mLeftPages(nullptr), mLeftEmpty(nullptr), mRightPages(nullptr), mRightEmpty(nullptr) {
    mStrategy.AddKinds(GOObjectKindSet(changeimposedocument::kAllContentKinds));
    SetID(kVisitorID);
    SetFlags(changeimposedocument::kWorkflowFlags);
    PublishDefaults();
}

// The record configurations are copied as pointers, so a clone reports into the same records until
// ConfigurationCreated gives it its own.
GOVChangeImposeDocument::GOVChangeImposeDocument(const GOVChangeImposeDocument& other)
    : GOVDefaultChange(other), mSpreadType(other.mSpreadType), mGutterWidth(other.mGutterWidth),
      mSourcePageBox(other.mSourcePageBox), mBindingEdge(other.mBindingEdge),
      mEnforceBleedMargin(other.mEnforceBleedMargin), mBleedMargin(other.mBleedMargin),
      mInsertPrinterMarks(other.mInsertPrinterMarks),
      mSizeSignatureManually(other.mSizeSignatureManually), mSignatureWidth(other.mSignatureWidth),
      mSignatureHeight(other.mSignatureHeight), mLeftPages(other.mLeftPages),
      mLeftEmpty(other.mLeftEmpty), mRightPages(other.mRightPages), mRightEmpty(other.mRightEmpty) {
}

// The record configurations are not deleted here, since clones may hold the same pointers.
GOVChangeImposeDocument::~GOVChangeImposeDocument() = default;

GOVisitorBase* GOVChangeImposeDocument::Clone() const {
    return new GOVChangeImposeDocument(*this);
}

void GOVChangeImposeDocument::GetName(GString& out) const {
    LookupLocalizedString(changeimposedocument::kNameMessage, out);
}

void GOVChangeImposeDocument::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeImposeDocument::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kSpreadTypeTag, mSpreadType);
    record.WriteDouble(kGutterWidthTag, mGutterWidth);
    record.WriteLong(kSourcePageBoxTag, mSourcePageBox);
    record.WriteLong(kBindingEdgeTag, mBindingEdge);
    record.WriteBool(kEnforceBleedMarginTag, mEnforceBleedMargin);
    record.WriteDouble(kBleedMarginTag, mBleedMargin);
    record.WriteBool(kInsertPrinterMarksTag, mInsertPrinterMarks);
    record.WriteBool(kSizeSignatureManuallyTag, mSizeSignatureManually);
    record.WriteDouble(kSignatureWidthTag, mSignatureWidth);
    record.WriteDouble(kSignatureHeightTag, mSignatureHeight);
}

// Tags that are missing leave their members alone, so a record with fewer tags still reads
// successfully. Publishing afterwards brings the settings in line with the members.
bool GOVChangeImposeDocument::ReadSettings(const GOTaggedRecord& record) {
    using namespace changeimposedocument;
    ReadLongInto(record, kSpreadTypeTag, mSpreadType);
    ReadDoubleInto(record, kGutterWidthTag, mGutterWidth);
    ReadLongInto(record, kSourcePageBoxTag, mSourcePageBox);
    ReadLongInto(record, kBindingEdgeTag, mBindingEdge);
    ReadBoolInto(record, kEnforceBleedMarginTag, mEnforceBleedMargin);
    ReadDoubleInto(record, kBleedMarginTag, mBleedMargin);
    ReadBoolInto(record, kInsertPrinterMarksTag, mInsertPrinterMarks);
    ReadBoolInto(record, kSizeSignatureManuallyTag, mSizeSignatureManually);
    ReadDoubleInto(record, kSignatureWidthTag, mSignatureWidth);
    ReadDoubleInto(record, kSignatureHeightTag, mSignatureHeight);
    PublishValues();
    return true;
}

void GOVChangeImposeDocument::PublishDefaults() {
    using namespace changeimposedocument;
    DeclareSetting(kSpreadTypeKey, Value(mSpreadType));
    DeclareSetting(kGutterWidthKey, Value(mGutterWidth));
    DeclareSetting(kSourcePageBoxKey, Value(GOPage::PageBoxType(mSourcePageBox)));
    DeclareSetting(kBindingEdgeKey, Value(mBindingEdge));
    DeclareSetting(kEnforceBleedMarginKey, Value(mEnforceBleedMargin));
    DeclareSetting(kBleedMarginKey, Value(mBleedMargin));
    DeclareSetting(kInsertPrinterMarksKey, Value(mInsertPrinterMarks));
    DeclareSetting(kSizeSignatureManuallyKey, Value(mSizeSignatureManually));
    DeclareSetting(kSignatureWidthKey, Value(mSignatureWidth));
    DeclareSetting(kSignatureHeightKey, Value(mSignatureHeight));
}

void GOVChangeImposeDocument::PublishValues() {
    using namespace changeimposedocument;
    SetSetting(kSpreadTypeKey, Value(mSpreadType));
    SetSetting(kGutterWidthKey, Value(mGutterWidth));
    SetSetting(kSourcePageBoxKey, Value(GOPage::PageBoxType(mSourcePageBox)));
    SetSetting(kBindingEdgeKey, Value(mBindingEdge));
    SetSetting(kEnforceBleedMarginKey, Value(mEnforceBleedMargin));
    SetSetting(kBleedMarginKey, Value(mBleedMargin));
    SetSetting(kInsertPrinterMarksKey, Value(mInsertPrinterMarks));
    SetSetting(kSizeSignatureManuallyKey, Value(mSizeSignatureManually));
    SetSetting(kSignatureWidthKey, Value(mSignatureWidth));
    SetSetting(kSignatureHeightKey, Value(mSignatureHeight));
}

void GOVChangeImposeDocument::LoadSettings() {
    using namespace changeimposedocument;
    LoadInto(*this, kSpreadTypeKey, mSpreadType);
    LoadInto(*this, kGutterWidthKey, mGutterWidth);
    // The setting is published as a PageBoxType while the member is an int32_t, so it is loaded
    // through a local of the published type. The local starts from the member, which keeps its
    // value when the setting is missing.
    GOPage::PageBoxType box = GOPage::PageBoxType(mSourcePageBox);
    LoadInto(*this, kSourcePageBoxKey, box);
    mSourcePageBox = box;
    LoadInto(*this, kBindingEdgeKey, mBindingEdge);
    LoadInto(*this, kEnforceBleedMarginKey, mEnforceBleedMargin);
    LoadInto(*this, kBleedMarginKey, mBleedMargin);
    LoadInto(*this, kInsertPrinterMarksKey, mInsertPrinterMarks);
    LoadInto(*this, kSizeSignatureManuallyKey, mSizeSignatureManually);
    LoadInto(*this, kSignatureWidthKey, mSignatureWidth);
    LoadInto(*this, kSignatureHeightKey, mSignatureHeight);
}

void GOVChangeImposeDocument::ConfigurationCreated() {
    using namespace changeimposedocument;
    // The table holds the addresses of the members, so the loop can store each new configuration
    // in its member. One that comes back null stays null and gets no message.
    const struct {
        GrRecordConfiguration** record;
        int32_t message;
    } records[] = {
        {&mLeftPages, kLeftPagesMessage},
        {&mLeftEmpty, kLeftEmptyMessage},
        {&mRightPages, kRightPagesMessage},
        {&mRightEmpty, kRightEmptyMessage},
    };
    for (const auto& r : records) {
        *r.record = CreateDefaultRecordConfiguration(GetSeverity());
        if (*r.record)
            SetRecordMessage(*r.record, r.message);
    }
}

void GOVChangeImposeDocument::PrepareRun() {
    GOVDefaultChange::PrepareRun();
    // Pages gathered in a run that never reached LeaveDocument must not turn up in the next one.
    mPages.clear();
}

int32_t GOVChangeImposeDocument::ChangePage(GOPage* page) {
    if (page != nullptr)
        mPages.push_back(page->GetPageIndex());
    return 0;
}

// Five pages make eight entries with either spread type: printer spreads add three blanks at the
// end, reader spreads one in front and two at the end. An empty list stays empty, so no sheet of
// four blanks arises from it.
std::vector<int32_t> GOVChangeImposeDocument::PaddedPageList(const std::vector<int32_t>& pages,
                                                             int32_t spreadType) {
    std::vector<int32_t> padded;
    if (pages.empty())
        return padded;
    if (spreadType == kReaderSpreads)
        padded.push_back(kBlank);
    padded.insert(padded.end(), pages.begin(), pages.end());
    while (padded.size() % 4 != 0)
        padded.push_back(kBlank);
    return padded;
}

// Printer spreads take entries from both ends of the list inward, so that the folded sheets nest
// into a booklet. With eight entries, sheet 0 has 7 and 0 on its first side and 1 and 6 on its
// second, and sheet 1 has 5 and 2, then 3 and 4. Reader spreads take four entries in a row.
GOVChangeImposeDocument::SheetSides
GOVChangeImposeDocument::SidesOfSheet(const std::vector<int32_t>& padded, int32_t sheet,
                                      int32_t spreadType, int32_t binding) {
    const size_t n = padded.size();
    const size_t k = size_t(sheet);
    int32_t a = kBlank;
    int32_t b = kBlank;
    int32_t c = kBlank;
    int32_t d = kBlank;
    // A sheet number past the end of the list gives four blanks instead of reading outside it:
    // with eight entries, sheet 2 would need entry 11.
    if (4 * k + 3 < n) {
        if (spreadType == kReaderSpreads) {
            a = padded[4 * k];
            b = padded[4 * k + 1];
            c = padded[4 * k + 2];
            d = padded[4 * k + 3];
        } else {
            a = padded[n - 1 - 2 * k];
            b = padded[2 * k];
            c = padded[2 * k + 1];
            d = padded[n - 2 - 2 * k];
        }
    }
    // Right binding swaps left and right within each side. The first side of sheet 0 above becomes
    // 0 and 7, and no entry moves to another side.
    if (binding == kBindingRight)
        return SheetSides{b, a, d, c};
    return SheetSides{a, b, c, d};
}

bool GOVChangeImposeDocument::IsPage(GODocument& document, int32_t entry, int32_t pageCount) const {
    // The page count is the one taken before any sheet was added, so an entry can never name a
    // sheet. A blank is -1 and fails the first test, before the document is asked.
    return entry >= 0 && entry < pageCount && document.MapPageIndex(entry) >= 0;
}

// Both sides of a sheet get the same boxes, sized by the largest page among the four halves.
// Blanks add nothing, so without a manual size a sheet with no real page has height 0 and is
// refused. The boxes are filled in even when the result is false.
bool GOVChangeImposeDocument::ComputeSheetBoxes(GODocument& document, const SheetSides& sides,
                                                int32_t pageCount, SheetBoxes& boxes) const {
    double mediaWidth = 0;
    double mediaHeight = 0;
    double trimWidth = 0;
    double trimHeight = 0;
    double bleedWidth = 0;
    double bleedHeight = 0;
    const struct {
        int32_t entry;
        bool right;
    } halves[] = {
        {sides.left1, false}, {sides.right1, true}, {sides.left2, false}, {sides.right2, true}};
    const int32_t display = GOPage::kPageMatrixSpace;
    for (const auto& half : halves) {
        if (!IsPage(document, half.entry, pageCount))
            continue;
        const GSharedObject<GOPage> page = document.GetPage(half.entry);
        const GRectBase<double> media = page->GetBox(GOPage::kMediaBox, true, display);
        const GRectBase<double> trim = page->GetBox(GOPage::kTrimBox, true, display);
        const GRectBase<double> bleed = page->GetBox(GOPage::kBleedBox, true, display);
        mediaWidth = std::max(mediaWidth, changeimposedocument::Width(media));
        mediaHeight = std::max(mediaHeight, changeimposedocument::Height(media));
        trimWidth = std::max(trimWidth, changeimposedocument::Width(trim));
        trimHeight = std::max(trimHeight, changeimposedocument::Height(trim));
        // From the outer bleed edge to the trim edge at the spine.
        bleedWidth = std::max(bleedWidth, half.right ? bleed.mX1 - trim.mX0 : trim.mX1 - bleed.mX0);
        bleedHeight = std::max(bleedHeight, changeimposedocument::Height(bleed));
    }
    // A manual size replaces the media box alone. The trim and bleed boxes still come from the
    // pages and may reach beyond a sheet that is smaller than they are.
    if (mSizeSignatureManually)
        boxes.media = GRectBase<double>(0, 0, mSignatureWidth, mSignatureHeight);
    else
        boxes.media = GRectBase<double>(0, 0, 2 * mediaWidth + mGutterWidth, mediaHeight);
    // Two pages with a trim width of 400 and a gutter of 20 give a trim box 820 wide, centred on
    // the sheet.
    boxes.trim =
        changeimposedocument::CentredOn(boxes.media, 2 * trimWidth + mGutterWidth, trimHeight);
    // The bleed counts at the outer edges and not at the spine. With a trim box from 10 to 410 and
    // a bleed box from 0 to 420, each half gives 410, so a gutter of 20 makes 840: 10 more than
    // the trim box on either side.
    boxes.bleed =
        changeimposedocument::CentredOn(boxes.media, 2 * bleedWidth + mGutterWidth, bleedHeight);
    return changeimposedocument::IsUsableSheet(boxes.media, boxes.trim, boxes.bleed);
}

GOForm* GOVChangeImposeDocument::PlaceHalf(GODocument& document, GOPage& sheet,
                                           const GRectBase<double>& half, int32_t entry,
                                           bool rightHalf, int32_t pageCount,
                                           GOCloneStrategy& strategy,
                                           std::vector<int32_t>& placed) {
    using namespace changeimposedocument;
    // No form is made for a blank half, and ReportHalf takes the null as the sign of an empty one.
    if (!IsPage(document, entry, pageCount))
        return nullptr;
    GOVAddPageAsForm place(&document, entry, half, 0, GOPage::kTrimBox,
                           rightHalf ? kMiddleOfLeftEdge : kMiddleOfRightEdge, 1.0, false,
                           &strategy);
    sheet.Process(place);
    GOForm* form = place.GetLastForm();
    if (form == nullptr)
        return nullptr;
    // An entry is noted once its form exists. RemoveSourcePages works from this list, so a page
    // that could not be placed stays in the document.
    placed.push_back(entry);
    const ContextScope scope(GOContextStack::PushObject(form, 0));
    // The clip around the placed page, the form's box on the sheet, reaches out to the chosen
    // box beyond the trim box: fully away from the spine, toward it by half the gutter or the
    // bleed margin at most.
    const GSharedObject<GOPage> source = document.GetPage(entry);
    const int32_t display = GOPage::kPageMatrixSpace;
    const GRectBase<double> s = source->GetBox(mSourcePageBox, true, display);
    const GRectBase<double> t = source->GetBox(GOPage::kTrimBox, true, display);
    const double g = mGutterWidth / 2;
    // Each page may reach over at most its own half of the gutter, so the clips of two neighbours
    // can meet in the middle but not overlap. With a gutter of 20, an enforced bleed margin of 6
    // gives 6, while a margin of 15, or none enforced, gives 10.
    const double e = mEnforceBleedMargin ? std::min(g, mBleedMargin) : g;
    GRectBase<double> clip;
    form->GetBBox(clip, 0);
    // Each edge moves by the distance between the chosen box and the trim box on that side. A
    // chosen box that lies inside the trim box makes the distance negative, and the clip shrinks.
    clip.mY1 += s.mY1 - t.mY1;
    clip.mY0 -= t.mY0 - s.mY0;
    if (rightHalf) {
        clip.mX1 += s.mX1 - t.mX1;
        // The left edge of a right-hand page is at the spine, hence the limit here and none on the
        // outer edge. If the chosen box reaches 10 beyond the trim box and the limit is 6, this
        // edge moves by 6 and the outer one by 10.
        clip.mX0 -= std::min(t.mX0 - s.mX0, e);
    } else {
        clip.mX1 += std::min(s.mX1 - t.mX1, e);
        clip.mX0 -= t.mX0 - s.mX0;
    }
    form->SetBBoxInSpace(clip, 0);
    return form;
}

void GOVChangeImposeDocument::ReportHalf(GOForm* form, int32_t entry, bool rightHalf) {
    using namespace changeimposedocument;
    // The entry is not used for an empty half, which may stand for a blank or for a page that gave
    // no form.
    if (form == nullptr) {
        GrRecordConfiguration* empty = rightHalf ? mRightEmpty : mLeftEmpty;
        if (empty && IsRecordEnabled(empty))
            AddInstance(empty);
        return;
    }
    const ContextScope scope(GOContextStack::PushObject(form, 0));
    // Entries count from 0 and the logged page number from 1, so entry 0 is reported as page 1.
    LogNumberInRecord(rightHalf ? mRightPages : mLeftPages,
                      rightHalf ? kRightCountKey : kLeftCountKey, entry + 1);
}

void GOVChangeImposeDocument::AddSheetSide(GODocument& document, const SheetBoxes& boxes,
                                           int32_t left, int32_t right, int32_t pageCount,
                                           GOCloneStrategy& strategy,
                                           std::vector<int32_t>& placed) {
    // Appending keeps the indices of the source pages valid for the sides still to be made.
    const int32_t index = document.GetPageCount();
    document.InsertNewPage(index, boxes.media);
    const GSharedObject<GOPage> sheet = document.GetPage(index);
    sheet->SetBox(GOPage::kTrimBox, boxes.trim, false);
    sheet->SetBox(GOPage::kBleedBox, boxes.bleed, false);

    const changeimposedocument::ContextScope scope(GOContextStack::PushPage(sheet.Get()));
    // This selection is put on the sheet before anything is placed, and the operator at the end of
    // the method takes it off again. An early return added in between would leave it there.
    GOVSelectOperator all(GOVSelectOperator::kSelectAll);
    sheet->Process(all);
    const GRectBase<double>& m = boxes.media;
    // The gutter is split evenly about the middle of the sheet. A sheet 860 wide with a gutter of
    // 20 has its left half from 0 to 420 and its right half from 440 to 860.
    const double middle = (m.mX0 + m.mX1) / 2;
    const double g = mGutterWidth / 2;
    GOForm* const rightForm =
        PlaceHalf(document, *sheet, GRectBase<double>(middle + g, m.mY0, m.mX1, m.mY1), right, true,
                  pageCount, strategy, placed);
    GOForm* const leftForm =
        PlaceHalf(document, *sheet, GRectBase<double>(m.mX0, m.mY0, middle - g, m.mY1), left, false,
                  pageCount, strategy, placed);
    // The marks come after both halves, so they are added to a sheet that already holds its pages.
    if (mInsertPrinterMarks) {
        GOVAddPageBoxMarks boxMarks(true, false, GOVAddPageBoxMarks::kInDesign);
        sheet->Process(boxMarks);
        GOVAddImpositionSpecificMarks sheetMarks(mGutterWidth);
        sheet->Process(sheetMarks);
    }
    // Reported once the sheet holds everything: the page's report slice knows the objects the
    // page held at its first finding, and a placed page reported before the other half was
    // placed would lose the finding of that other half.
    ReportHalf(rightForm, right, true);
    ReportHalf(leftForm, left, false);
    sheet->CommitContent(true);
    GOVSelectOperator removeTop(GOVSelectOperator::kRemoveTop);
    sheet->Process(removeTop);
}

bool GOVChangeImposeDocument::Impose(GODocument& document, const std::vector<int32_t>& pages,
                                     std::vector<int32_t>& placed) {
    const int32_t count = int32_t(pages.size());
    const std::vector<int32_t> padded = PaddedPageList(pages, mSpreadType);
    if (padded.empty())
        return false;
    // Reader spreads count the blank before the first page.
    const int32_t r = mSpreadType == kReaderSpreads ? count + 1 : count;
    // The document's page direction decides when the setting leaves the binding open. After this
    // the binding is left or right for all sheets.
    int32_t binding = mBindingEdge;
    if (binding == kBindingFromDocument)
        binding =
            document.GetPageDirection() == GODocument::kRightToLeft ? kBindingRight : kBindingLeft;
    // Taken before the first sheet is appended and kept for the whole run, because IsPage uses it
    // to tell source pages from sheets.
    const int32_t pageCount = document.GetPageCount();
    // One strategy serves all pages placed in this run.
    GOCloneStrategyDeepRes strategy(document.GetPDFDoc(), false);
    bool added = false;
    const int32_t sheets = int32_t(padded.size() / 4);
    for (int32_t k = 0; k < sheets; ++k) {
        const SheetSides sides = SidesOfSheet(padded, k, mSpreadType, binding);
        SheetBoxes boxes;
        // The pages of a sheet without usable boxes are not placed and therefore not removed
        // either. The following sheets are still made.
        if (!ComputeSheetBoxes(document, sides, pageCount, boxes))
            continue;
        AddSheetSide(document, boxes, sides.left1, sides.right1, pageCount, strategy, placed);
        added = true;
        // The last reader sheet gets no second side when at most two entries are left for it. Five
        // pages count as six with the leading blank, so sheet 1 has 6 - 4 = 2 left and one side is
        // enough; six pages leave 3 and need both. Printer spreads get both sides even if one is
        // blank, since the sheet is folded as a whole.
        if (mSpreadType == kReaderSpreads && r - 4 * k <= 2)
            continue;
        AddSheetSide(document, boxes, sides.left2, sides.right2, pageCount, strategy, placed);
    }
    return added;
}

void GOVChangeImposeDocument::RemoveSourcePages(GODocument& document, std::vector<int32_t> placed) {
    // From the back, each page once, so that the indices of those still to go stay.
    std::sort(placed.begin(), placed.end(), std::greater<int32_t>());
    // The same page can be listed more than once. Dropping repeats this way works because sorting
    // has put equal indices next to each other.
    placed.erase(std::unique(placed.begin(), placed.end()), placed.end());
    GOVDefaultRemovePages removal;
    // For placed pages 0, 2 and 3 the order is 3, 2, 0, and removing page 3 does not renumber page
    // 2. The sheets lie behind the source pages and simply move forward.
    for (const int32_t index : placed) {
        const GSharedObject<GOPage> page = document.GetPage(index);
        page->PushSelection(true);
        page->Process(removal);
    }
}

void GOVChangeImposeDocument::LeaveDocument(GODocument* document) {
    // The list belongs to this document: a later document starts from its own pages.
    const std::vector<int32_t> pages = std::move(mPages);
    // Done before the checks below, so the list is empty however the method ends.
    mPages.clear();
    if (document == nullptr || pages.empty())
        return;
    try {
        GProgressSection section(0.0);
        std::vector<int32_t> placed;
        const bool added = Impose(*document, pages, placed);
        // Has to follow the whole imposition, which still looks up source pages by index for the
        // last sheet. A GException thrown by Impose skips this step, so the source pages stay in
        // the document.
        RemoveSourcePages(*document, placed);
        // One change is logged for the document, however many sheets were added, and none when no
        // sheet had usable boxes.
        if (added)
            GOVChangeLoggerNull::Instance()->LogChange(*this);
    } catch (const GException&) {
        GetExceptionHandler().HandleException();
    }
}

void CreateChangeImposeDocument(GOVisitorRegistration&) {
    Register(new GOVChangeImposeDocument());
}
