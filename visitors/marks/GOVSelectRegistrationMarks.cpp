/*
 * Searches a page for registration marks in three styles and selects the paths and sub-paths that
 * lie wholly inside the rectangles found. SelectPage collects the paths once, runs SearchStyle for
 * each support and widens the collected mRects; the element calls then compare their transformed
 * boxes with that list. Settings are applied to all three supports through ForEachSupport, and
 * writing or publishing them reads mCenter on behalf of the others.
 */
#include "visitors/marks/GOVSelectRegistrationMarks.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOSubPath.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorIdentity.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/marks/GOMarkSegments.h"

#include <memory>
#include <string>

namespace {

const int32_t kSelectRegistrationName = 473425;
// Slack on each side of a rectangle. InRectangles compares without a tolerance, so a mark's own
// lines could otherwise fail by a rounding difference.
const double kCrossGrowth = 0.001;
// Added around the corner rectangles only; these get kCrossGrowth later as well, 2.001 per side in
// total.
const double kCornerGrowth = 2;
// PutSettings and LoadSettings pass these keys by index, so their order must match the parameters
// of the colour setting calls.
const char* const kRegExtraColorKeys[10] = {
    "ExtraColor",       "ExtraColor_Gray", "ExtraColor_Red",     "ExtraColor_Green",
    "ExtraColor_Blue",  "ExtraColor_Cyan", "ExtraColor_Magenta", "ExtraColor_Yellow",
    "ExtraColor_Black", "ExtraColor_Tint"};
const GBuffer kRegCMYK400Key("DetectCMYK400");
const GBuffer kRegSeparationAllKey("DetectSeparationAll");
const GBuffer kRegBlackKey("Detect100PercentBlack");
const GBuffer kRegExtraKey("DetectExtraColor");

GSharedObject<GValueImp> RegBool(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

// The colour written when no extra colour is in use; without an object factory it is an empty
// specification.
GOColorSpec RegGrayZero() {
    GOObjectFactory* factory = GOObjectFactory::Instance();
    if (!factory)
        return GOColorSpec();
    return GOColorSpec(factory->GetDeviceGraySpace(),
                       std::make_unique<GOColorNValue>(GTable<double>{0.0}));
}

} // namespace

GOVSelectRegistrationMarks::GOVSelectRegistrationMarks() {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(mCenter.GetVeriformFlags());
    SetSubID(1);
}

GOVSelectRegistrationMarks::GOVSelectRegistrationMarks(const GOVSelectRegistrationMarks& other)
    : GOVDefaultSelect(other), mCenter(other.mCenter), mIllustrator(other.mIllustrator),
      mTombo(other.mTombo), mPaths(other.mPaths), mRects(other.mRects) {}

GOVSelectRegistrationMarks::~GOVSelectRegistrationMarks() = default;

GOVisitorBase* GOVSelectRegistrationMarks::Clone() const {
    auto* copy = new GOVSelectRegistrationMarks(*this);
    copy->PublishValues();
    return copy;
}

int32_t GOVSelectRegistrationMarks::GetVersion() const {
    return 1;
}

void GOVSelectRegistrationMarks::GetName(GString& out) const {
    LookupLocalizedString(kSelectRegistrationName, out);
}

void GOVSelectRegistrationMarks::GetDescription(GString& out) const {
    GetName(out);
}

// The casts to the common base let one callable serve three different classes. A further support
// has to be added here too, or it would miss every change of the settings.
template <class Apply>
void GOVSelectRegistrationMarks::ForEachSupport(Apply apply) {
    apply(static_cast<GORegistrationMarksSupport&>(mCenter));
    apply(static_cast<GORegistrationMarksSupport&>(mIllustrator));
    apply(static_cast<GORegistrationMarksSupport&>(mTombo));
}

void GOVSelectRegistrationMarks::SetExtraColorEverywhere(bool on, const GOColorSpec& color) {
    ForEachSupport([&](GORegistrationMarksSupport& s) { s.SetExtraColor(on, color); });
}

void GOVSelectRegistrationMarks::WriteSettings(const GOTaggedRecord& record) const {
    // The extra colour counts as on only if it also has a colour space, so a flag without a usable
    // colour is stored as off.
    const bool extra = mCenter.GetDetectExtraColor() && mCenter.GetExtraColor().HasColorSpace();
    record.WriteBool(kDetectCMYK400Tag, mCenter.GetDetectCMYK400());
    record.WriteBool(kDetectSeparationAllTag, mCenter.GetDetectSeparationAll());
    record.WriteBool(kDetectExtraColorTag, extra);
    // ReadSettings starts from the same tag, so the two places have to change together.
    int32_t tag = GOVisitorIdentity::kMaxID;
    // A colour is written in either case, gray zero standing in when the extra colour is off.
    record.WriteColorSetting(record.GetRepository(), tag, GBuffer(std::to_string(GetID()).c_str()),
                             extra ? mCenter.GetExtraColor() : RegGrayZero());
    record.WriteBool(kDetect100PercentBlackTag, mCenter.GetDetect100PercentBlack());
}

bool GOVSelectRegistrationMarks::ReadSettings(const GOTaggedRecord& record) {
    bool value = false;
    // Where a flag cannot be read, the supports keep what they have.
    if (record.ReadBool(kDetectCMYK400Tag, value))
        ForEachSupport([&](GORegistrationMarksSupport& s) { s.SetDetectCMYK400(value); });
    if (record.ReadBool(kDetectSeparationAllTag, value))
        ForEachSupport([&](GORegistrationMarksSupport& s) { s.SetDetectSeparationAll(value); });
    bool extra = false;
    // Unlike the other flags, a missing one here turns the extra colour off. So does a stored flag
    // whose colour is not found or has no colour space.
    if (record.ReadBool(kDetectExtraColorTag, extra) && extra) {
        int32_t tag = GOVisitorIdentity::kMaxID;
        GOColorSpec color;
        bool found = false;
        record.ReadColorSetting(record.GetRepository(), tag, color, found);
        SetExtraColorEverywhere(found && color.HasColorSpace(), color);
    } else {
        SetExtraColorEverywhere(false, GOColorSpec());
    }
    if (record.ReadBool(kDetect100PercentBlackTag, value))
        ForEachSupport([&](GORegistrationMarksSupport& s) { s.SetDetect100PercentBlack(value); });
    PublishValues();
    return true;
}

// Declaring and publishing share one list of keys and values, so the two cannot drift apart.
void GOVSelectRegistrationMarks::PutSettings(bool publish) {
    const auto put = [&](const GBuffer& key, bool value) {
        if (publish)
            SetSetting(key, RegBool(value));
        else
            DeclareSetting(key, RegBool(value));
    };
    put(kRegCMYK400Key, mCenter.GetDetectCMYK400());
    put(kRegSeparationAllKey, mCenter.GetDetectSeparationAll());
    put(kRegBlackKey, mCenter.GetDetect100PercentBlack());
    put(kRegExtraKey, mCenter.GetDetectExtraColor());
    const char* const* k = kRegExtraColorKeys;
    if (publish)
        PublishColorSetting(GBuffer(k[0]), GBuffer(k[1]), GBuffer(k[2]), GBuffer(k[3]),
                            GBuffer(k[4]), GBuffer(k[5]), GBuffer(k[6]), GBuffer(k[7]),
                            GBuffer(k[8]), GBuffer(k[9]), mCenter.GetExtraColor());
    else
        DeclareColorSetting(GBuffer(k[0]), GBuffer(k[1]), GBuffer(k[2]), GBuffer(k[3]),
                            GBuffer(k[4]), GBuffer(k[5]), GBuffer(k[6]), GBuffer(k[7]),
                            GBuffer(k[8]), GBuffer(k[9]), mCenter.GetExtraColor());
}

void GOVSelectRegistrationMarks::PublishDefaults() {
    PutSettings(false);
}

void GOVSelectRegistrationMarks::PublishValues() {
    PutSettings(true);
}

void GOVSelectRegistrationMarks::LoadSettings() {
    const auto flag = [&](const GBuffer& key) { return GetValueAs<bool>(GetSetting(key).Get()); };
    if (const bool* v = flag(kRegCMYK400Key))
        ForEachSupport([&](GORegistrationMarksSupport& s) { s.SetDetectCMYK400(*v); });
    if (const bool* v = flag(kRegSeparationAllKey))
        ForEachSupport([&](GORegistrationMarksSupport& s) { s.SetDetectSeparationAll(*v); });
    if (const bool* v = flag(kRegBlackKey))
        ForEachSupport([&](GORegistrationMarksSupport& s) { s.SetDetect100PercentBlack(*v); });
    // Without this setting the extra colour stays as it is, whereas ReadSettings turns it off when
    // its flag is missing.
    if (const bool* v = flag(kRegExtraKey)) {
        if (*v) {
            // Loading starts from the present colour; if the outcome has no colour space,
            // detection of the extra colour is switched off.
            GOColorSpec color = mCenter.GetExtraColor();
            const char* const* k = kRegExtraColorKeys;
            LoadColorSetting(GBuffer(k[0]), GBuffer(k[1]), GBuffer(k[2]), GBuffer(k[3]),
                             GBuffer(k[4]), GBuffer(k[5]), GBuffer(k[6]), GBuffer(k[7]),
                             GBuffer(k[8]), GBuffer(k[9]), color);
            SetExtraColorEverywhere(color.HasColorSpace(), color);
        } else {
            SetExtraColorEverywhere(false, GOColorSpec());
        }
    }
}

template <class Support>
void GOVSelectRegistrationMarks::SearchStyle(Support& support, const GRectBase<double>& trim,
                                             const GRectBase<double>& media, bool illustrator) {
    // A support is used again for each page, and mTombo twice on one page, so it is reset first.
    // The areas are then set before candidates are collected, and the marks are searched last.
    support.Reset();
    support.SetSearchAreas(trim, media);
    support.CollectCandidates(mPaths);
    std::vector<GORegistrationMarkSet> sets;
    support.FindMarks(sets);
    for (const GORegistrationMarkSet& set : sets) {
        // The horizontal line gives the x range and the vertical line the y range. A line from x
        // 10 to 30 crossing one from y 12 to 28 gives the rectangle 10, 12, 30, 28.
        for (const GORegistrationCross& c : set.crosses)
            mRects.emplace_back(c.h.x0, c.v.y0, c.h.x1, c.v.y1);
        // Corner rectangles need the full set of eight crosses, because fixed indices are read
        // below; any other set contributes its crosses alone.
        if (!illustrator || set.crosses.size() != 8)
            continue;
        // The positions of the crosses of areas 0 to 7.
        const GORegistrationCross& c0 = set.crosses[3];
        const GORegistrationCross& c1 = set.crosses[7];
        const GORegistrationCross& c2 = set.crosses[2];
        const GORegistrationCross& c3 = set.crosses[6];
        const GORegistrationCross& c4 = set.crosses[0];
        const GORegistrationCross& c5 = set.crosses[4];
        const GORegistrationCross& c6 = set.crosses[1];
        const GORegistrationCross& c7 = set.crosses[5];
        // In each pair the first cross gives the x range and the second the y range. Put in
        // indices of set.crosses, the pairs are 2 and 3, 1 and 7, 5 and 4, 6 and 0, so each cross
        // is used once.
        const std::pair<const GORegistrationCross*, const GORegistrationCross*> corners[4] = {
            {&c2, &c0}, {&c6, &c1}, {&c7, &c5}, {&c3, &c4}};
        // Covers the place where the column of one cross meets the row of the other. An x range of
        // 50 to 70 and a y range of 780 to 800 give 48, 778, 72, 802.
        for (const auto& corner : corners)
            mRects.emplace_back(
                corner.first->h.x0 - kCornerGrowth, corner.second->v.y0 - kCornerGrowth,
                corner.first->h.x1 + kCornerGrowth, corner.second->v.y1 + kCornerGrowth);
    }
}

bool GOVSelectRegistrationMarks::SelectPage(GOPage* page) {
    // Both lists are emptied before the null test, so nothing of the previous page stays
    // selectable.
    mPaths.RemoveAll();
    mRects.clear();
    if (page == nullptr)
        return false;
    try {
        // One pass over the page serves all four searches below.
        GOVCollectPaths collector(&mPaths);
        page->Process(collector);
        const GRectBase<double> trim = page->GetBox(GOPage::kTrimBox, true, 0);
        const GRectBase<double> media = page->GetBox(GOPage::kMediaBox, false, 0);
        SearchStyle(mCenter, trim, media, false);
        SearchStyle(mIllustrator, trim, media, true);
        // The mode is set before each of the two searches, since the support keeps the stroked
        // mode from the page before. Rectangles of both searches add up in mRects, and a duplicate
        // does no harm because the first match decides.
        mTombo.SetPaintMode(GOTomboRegistrationMarksSupport::kFilledMarks);
        SearchStyle(mTombo, trim, media, false);
        mTombo.SetPaintMode(GOTomboRegistrationMarksSupport::kStrokedMarks);
        SearchStyle(mTombo, trim, media, false);
    } catch (const GException&) {
        // Rectangles found before the failure stay in mRects and are still used for selecting.
        GetExceptionHandler().HandleException();
    }
    // Done once after all searches, also after a failure; inside SearchStyle it would widen the
    // rectangles of earlier styles again.
    for (GRectBase<double>& r : mRects) {
        r.mX0 -= kCrossGrowth;
        r.mY0 -= kCrossGrowth;
        r.mX1 += kCrossGrowth;
        r.mY1 += kCrossGrowth;
    }
    return false;
}

// The box must fit into a single rectangle, edges included. In one from 9.999 to 30.001 a line
// from 10 to 30 fits and one from 10 to 31 does not.
bool GOVSelectRegistrationMarks::InRectangles(const GRectBase<double>& box) const {
    for (const GRectBase<double>& r : mRects)
        if (box.mX0 >= r.mX0 && box.mX1 <= r.mX1 && box.mY0 >= r.mY0 && box.mY1 <= r.mY1)
            return true;
    return false;
}

bool GOVSelectRegistrationMarks::SelectPath(GOPath* path) {
    if (path == nullptr || mRects.empty())
        return false;
    GRectBase<double> box = MarkOutlineBox(*path);
    // The outline is brought through the current content matrix before it is compared with mRects.
    // Under a matrix that shifts by 100 in x, an outline from 10 to 20 is tested as 110 to 120.
    box.Transform(GOContextStack::TopContentMatrix());
    return InRectangles(box);
}

// Each sub-path is tested by its own box, so the marks in a path that also reaches outside the
// rectangles can still be selected.
bool GOVSelectRegistrationMarks::SelectSubPath(GOSubPath* subPath) {
    if (subPath == nullptr || mRects.empty())
        return false;
    GRectBase<double> box = MarkOutlineBox(*subPath);
    box.Transform(GOContextStack::TopContentMatrix());
    return InRectangles(box);
}

void CreateSelectRegistrationMarks(GOVisitorRegistration&) {
    Register(new GOVSelectRegistrationMarks());
}
