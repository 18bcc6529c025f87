/*
 * Holds a list of CMYK colours, some of them named, with switches for black, images and the fix,
 * and compares, stores and describes them. The switches live in the base item's settings, the
 * colours in mColors, where each colour belongs to one item. Components are fractions in memory
 * but percentages in records, comparisons and summaries. The visitors come from a single maker
 * shared by all items, which SetVisitorMaker must install before checks, or fixes that are
 * switched on, are created.
 */
#include "profiles/items/GpetColorWrongTint.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GComparisonTolerance.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "profiles/items/GpetItemSummary.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVColorSpaceSetting.h"

namespace {

constexpr int32_t kGpetColorWrongTintNameID = 204667;
constexpr int32_t kGpetColorWrongTintDescriptionID = 203890;

// The tags of a colour's group after its switch.
enum : int32_t {
    // Added to the first key of a group, which is the switch itself at offset 0. A group thus
    // takes seven keys, and kColorKeyStep must be at least 7 to keep neighbouring groups apart.
    kCyanOffset = 1,
    kMagentaOffset = 2,
    kYellowOffset = 3,
    kBlackOffset = 4,
    kNamedOffset = 5,
    kNameOffset = 6,
};

// Texts of the summary.
enum : int32_t {
    kTextIntro = 201810,
    kTextBlack = 201811,
    kTextImagesAreNot = 201890,
    kTextCMYK = 201892,
    kGpetColorWrongTintTextColor = 200127,
    kGpetColorWrongTintTextC = 201893,
    kGpetColorWrongTintTextM = 201814,
    kGpetColorWrongTintTextY = 201816,
    kGpetColorWrongTintTextK = 201818,
    kGpetColorWrongTintTextAsSpot = 201820,
    kTextSnap = 201880,
};

// A static inside a function is created on first use, so a maker can be installed during start-up
// whatever the order in which other statics are set up. The slot is empty until then.
std::unique_ptr<GpetWrongTintVisitorMaker>& GpetColorWrongTintMakerSlot() {
    static std::unique_ptr<GpetWrongTintVisitorMaker> maker;
    return maker;
}

// A fraction of 0.25 becomes 25; ReadSettings goes the other way by dividing by 100.
double Percent(double fraction) {
    return fraction * 100.0;
}

GString PercentText(double fraction) {
    GBuffer text;
    GOTaggedRecord::FormatDoubleText(Percent(fraction), text);
    return GString(text, GUtf8EncodingGet(), false);
}

// Compares on the percentage scale, so the tolerance applies to values such as 25 and not 0.25. A
// named colour never matches a plain one, even with the same components.
bool Matches(const GOVColorSpaceSetting& a, const GOVColorSpaceSetting& b) {
    const bool componentsMatch =
        GComparisonTolerance::IsNearlyEqual(Percent(a.mCyan), Percent(b.mCyan)) &&
        GComparisonTolerance::IsNearlyEqual(Percent(a.mMagenta), Percent(b.mMagenta)) &&
        GComparisonTolerance::IsNearlyEqual(Percent(a.mYellow), Percent(b.mYellow)) &&
        GComparisonTolerance::IsNearlyEqual(Percent(a.mBlack), Percent(b.mBlack));
    if (!componentsMatch || a.IsNamed() != b.IsNamed())
        return false;
    // Both are named or both are plain at this point; plain colours match on their components
    // alone, named ones need equal names as well.
    return !a.IsNamed() || a.GetName() == b.GetName();
}

} // namespace

GpetWrongTintVisitorMaker::~GpetWrongTintVisitorMaker() = default;

GpetColorWrongTint::GpetColorWrongTint()
    : GpetProfileItem(kTypeID, kGpetColorWrongTintNameID, kGpetColorWrongTintDescriptionID, true, true) {}

// Copies every colour instead of sharing it, so later edits to one item leave the other's list
// alone.
GpetColorWrongTint::GpetColorWrongTint(const GpetColorWrongTint& other) : GpetProfileItem(other) {
    for (const std::unique_ptr<GOVColorSpaceSetting>& color : other.mColors)
        mColors.push_back(std::make_unique<GOVColorSpaceSetting>(*color));
}

GpetColorWrongTint::~GpetColorWrongTint() {
    while (!mColors.empty())
        mColors.pop_back();
}

// Takes ownership and destroys the maker set before. The slot is shared, so the new maker also
// serves items that already exist; a null pointer leaves them all without one.
void GpetColorWrongTint::SetVisitorMaker(std::unique_ptr<GpetWrongTintVisitorMaker> maker) {
    GpetColorWrongTintMakerSlot() = std::move(maker);
}

int32_t GpetColorWrongTint::GetClassCode() const {
    return -1;
}

int32_t GpetColorWrongTint::GetClassFlag() const {
    return -1;
}

void GpetColorWrongTint::CreateCheckVisitors(const GmProfile& profile, GOVisitorList& out) const {
    const GpetWrongTintVisitorMaker* maker = GpetColorWrongTintMakerSlot().get();
    // A missing maker is treated as an error and not as a check that finds nothing.
    if (!maker)
        ThrowVisitorsNotAvailable();
    maker->CreateCheckVisitors(*this, profile, out);
}

void GpetColorWrongTint::CreateFixVisitors(const GmProfile& profile, bool report,
                                           GOVisitorList& out) const {
    // Tested before the maker, so an item with its fix off adds nothing and needs no maker.
    if (!GetBoolSetting(kFixKey))
        return;
    const GpetWrongTintVisitorMaker* maker = GpetColorWrongTintMakerSlot().get();
    if (!maker)
        ThrowVisitorsNotAvailable();
    maker->CreateFixVisitors(*this, profile, report, out);
}

void GpetColorWrongTint::SetDefaults() {
    SetSetting(kAllowBlackKey, MakeSettingValue<bool>(false));
    // The first colour's keys hold settings of their kinds so that they may be bound to
    // variables; the colours themselves live in the table.
    SetSetting(kFirstColorKey, MakeSettingValue<bool>(false));
    // Covers cyan to black, offsets 1 to 4, and relies on these four being consecutive.
    for (int32_t offset = kCyanOffset; offset <= kBlackOffset; ++offset)
        SetSetting(kFirstColorKey + offset, MakeSettingValue<double>(0.0));
    SetSetting(kFirstColorKey + kNamedOffset, MakeSettingValue<bool>(false));
    SetSetting(kFirstColorKey + kNameOffset, MakeSettingValue<GString>(GString()));
    SetSetting(kImagesCheckedKey, MakeSettingValue<bool>(false));
    SetSetting(kImageColorKey, MakeSettingValue<int32_t>(kImagesBlack));
    SetSetting(kFixKey, MakeSettingValue<bool>(false));
    // The settings above do not touch the list, so it has to be emptied on its own.
    mColors.clear();
}

// A key without a value, or with a value of another kind, reads as false, so callers need no test
// of their own.
bool GpetColorWrongTint::GetBoolSetting(int32_t key) const {
    const ValueHandle* stored = GetSetting(key);
    const bool* value = stored ? GetValueAs<bool>(stored->Get()) : nullptr;
    return value && *value;
}

// Follows the same rule as GetBoolSetting, with 0 as the fallback.
int32_t GpetColorWrongTint::GetLongSetting(int32_t key) const {
    const ValueHandle* stored = GetSetting(key);
    const int32_t* value = stored ? GetValueAs<int32_t>(stored->Get()) : nullptr;
    return value ? *value : 0;
}

// The stored choice counts once images are checked or the list holds a colour. With neither, the
// result is kImagesBlack whatever is stored.
int32_t GpetColorWrongTint::GetFixImageColor() const {
    if (GetBoolSetting(kImagesCheckedKey) || !mColors.empty())
        return GetLongSetting(kImageColorKey);
    return kImagesBlack;
}

// The list keeps ownership of the result, which is null for an index outside 0 to count - 1. The
// pointer becomes invalid when the colour is removed, when SetColorNamed takes its name away, or
// when SetDefaults clears the list.
GOVColorSpaceSetting* GpetColorWrongTint::ColorAt(int32_t index) const {
    if (index < 0 || index >= GetColorCount())
        return nullptr;
    return mColors[static_cast<size_t>(index)].get();
}

// Growing the list may move the owning pointers but not the colours themselves, so results of
// ColorAt stay valid.
void GpetColorWrongTint::AddColor() {
    mColors.push_back(std::make_unique<GOVColorSpaceSetting>());
}

// Colours behind the removed one move down by one: after removing index 1 of three, the former
// index 2 is found at 1. An index out of range changes nothing.
void GpetColorWrongTint::RemoveColorAt(int32_t index) {
    if (index < 0 || index >= GetColorCount())
        return;
    mColors.erase(mColors.begin() + index);
}

// Does nothing for an index out of range or when the colour is already as asked, so asking for a
// named colour twice does not wipe the name it has.
void GpetColorWrongTint::SetColorNamed(int32_t index, bool named) {
    GOVColorSpaceSetting* color = ColorAt(index);
    if (!color || color->IsNamed() == named)
        return;
    if (named) {
        color->SetProfileName(GBuffer());
        return;
    }
    // A name is taken away by building a fresh setting and copying the four components into it.
    // The assignment at the end destroys the old object, so color must not be used after it.
    auto plain = std::make_unique<GOVColorSpaceSetting>();
    plain->mCyan = color->mCyan;
    plain->mMagenta = color->mMagenta;
    plain->mYellow = color->mYellow;
    plain->mBlack = color->mBlack;
    mColors[static_cast<size_t>(index)] = std::move(plain);
}

bool GpetColorWrongTint::ListContains(const GOVColorSpaceSetting& color) const {
    for (const std::unique_ptr<GOVColorSpaceSetting>& own : mColors) {
        if (Matches(*own, color))
            return true;
    }
    return false;
}

// Compares the lists as sets: each must contain the colours of the other, so order and repeats do
// not count. A list of A, B equals one of B, A, A. The fix switch is not compared.
bool GpetColorWrongTint::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                        const GmProfile&) const {
    const auto* tint = dynamic_cast<const GpetColorWrongTint*>(&other);
    if (!tint || GetBoolSetting(kAllowBlackKey) != tint->GetBoolSetting(kAllowBlackKey))
        return false;
    const bool imagesChecked = GetBoolSetting(kImagesCheckedKey);
    if (imagesChecked != tint->GetBoolSetting(kImagesCheckedKey))
        return false;
    // The image colour has a meaning only while images are checked, so a difference in it is
    // ignored otherwise.
    if (imagesChecked && GetLongSetting(kImageColorKey) != tint->GetLongSetting(kImageColorKey))
        return false;
    for (const std::unique_ptr<GOVColorSpaceSetting>& color : tint->mColors) {
        if (!ListContains(*color))
            return false;
    }
    // The loop above alone would accept an own list with extra colours; this one rules that out.
    for (const std::unique_ptr<GOVColorSpaceSetting>& color : mColors) {
        if (!tint->ListContains(*color))
            return false;
    }
    return true;
}

// The list test runs one way: every own colour must be in the other's list, which may hold more.
// An item with A covers one with A and B but not the reverse, and an empty own list passes this
// test against any other.
bool GpetColorWrongTint::Covers(const GpetProfileItem& other, const GmProfile&,
                                const GmProfile&) const {
    const auto* tint = dynamic_cast<const GpetColorWrongTint*>(&other);
    if (!tint || GetBoolSetting(kAllowBlackKey) != tint->GetBoolSetting(kAllowBlackKey))
        return false;
    // Checking images when the other item does not is no obstacle. The reverse fails, and so does
    // a different image colour when both check them.
    if (tint->GetBoolSetting(kImagesCheckedKey) &&
        (!GetBoolSetting(kImagesCheckedKey) ||
         GetLongSetting(kImageColorKey) != tint->GetLongSetting(kImageColorKey)))
        return false;
    for (const std::unique_ptr<GOVColorSpaceSetting>& color : mColors) {
        if (!tint->ListContains(*color))
            return false;
    }
    return true;
}

// The colours come from mColors and not from the first-colour settings that SetDefaults creates.
// An empty list writes no switch at all, which ReadSettings takes as the end of the list.
void GpetColorWrongTint::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kAllowBlackKey, GetBoolSetting(kAllowBlackKey));
    int32_t key = kFirstColorKey;
    for (const std::unique_ptr<GOVColorSpaceSetting>& color : mColors) {
        record.WriteBool(key, true);
        record.WriteDouble(key + kCyanOffset, Percent(color->mCyan));
        record.WriteDouble(key + kMagentaOffset, Percent(color->mMagenta));
        record.WriteDouble(key + kYellowOffset, Percent(color->mYellow));
        record.WriteDouble(key + kBlackOffset, Percent(color->mBlack));
        record.WriteBool(key + kNamedOffset, color->IsNamed());
        // Stays empty for a plain colour, so that every group is written with the same seven tags.
        GString name;
        if (color->IsNamed())
            DecodeUTF8OrPlatform(color->GetName(), name);
        record.WriteText(key + kNameOffset, name);
        key += kColorKeyStep;
    }
    record.WriteBool(kImagesCheckedKey, GetBoolSetting(kImagesCheckedKey));
    record.WriteLong(kImageColorKey, GetLongSetting(kImageColorKey));
    record.WriteBool(kFixKey, GetBoolSetting(kFixKey));
}

void GpetColorWrongTint::ReadSettings(const GOTaggedRecord& record) {
    bool flag = false;
    record.ReadBool(kAllowBlackKey, flag);
    SetSetting(kAllowBlackKey, MakeSettingValue<bool>(flag));
    // The groups follow each other without an end mark; the first absent or false switch ends
    // the list. Tags are 32-bit, which bounds the walk.
    constexpr int32_t kLastColorKey = INT32_MAX - kColorKeyStep;
    // The largest key admitted is INT32_MAX - kColorKeyStep, whose increment gives exactly
    // INT32_MAX, so the addition cannot overflow.
    for (int32_t key = kFirstColorKey; key <= kLastColorKey; key += kColorKeyStep) {
        bool present = false;
        if (!record.ReadBool(key, present) || !present)
            break;
        auto color = std::make_unique<GOVColorSpaceSetting>();
        double value = 0;
        record.ReadDouble(key + kCyanOffset, value);
        // Records hold percentages and the colour holds fractions: 25 is read back as 0.25.
        color->mCyan = value / 100.0;
        record.ReadDouble(key + kMagentaOffset, value);
        color->mMagenta = value / 100.0;
        record.ReadDouble(key + kYellowOffset, value);
        color->mYellow = value / 100.0;
        record.ReadDouble(key + kBlackOffset, value);
        color->mBlack = value / 100.0;
        bool named = false;
        // The name is read only behind a true switch; otherwise the colour stays plain, even if
        // the record has a name for it.
        if (record.ReadBool(key + kNamedOffset, named) && named) {
            GString name;
            record.ReadText(key + kNameOffset, name);
            // The colour keeps its name as encoded bytes and not as a GString, so the text is
            // turned into UTF-8 here and decoded again for writing and for the summary.
            color->SetProfileName(name.Encode(GUtf8EncodingGet()));
        }
        mColors.push_back(std::move(color));
    }
    record.ReadBool(kImagesCheckedKey, flag);
    SetSetting(kImagesCheckedKey, MakeSettingValue<bool>(flag));
    int32_t imageColor = 0;
    record.ReadLong(kImageColorKey, imageColor);
    SetSetting(kImageColorKey, MakeSettingValue<int32_t>(imageColor));
    record.ReadBool(kFixKey, flag);
    SetSetting(kFixKey, MakeSettingValue<bool>(flag));
}

void GpetColorWrongTint::AppendSummary(GpetItemSummary& summary) const {
    GpetMessageList& lines = summary.mCheckPieces;
    lines.Add(GLocalizedMessage(kTextIntro));
    if (GetBoolSetting(kAllowBlackKey))
        lines.Add(GLocalizedMessage(kTextBlack));
    if (GetBoolSetting(kImagesCheckedKey)) {
        lines.Add(GLocalizedMessage(kTextImagesAreNot));
        const int32_t choice = GetLongSetting(kImageColorKey);
        // The two special choices are tested before the general case, so that neither is taken for
        // a position in the list.
        if (choice == kImagesCMYK) {
            lines.Add(GLocalizedMessage(kTextCMYK));
        } else if (choice == kImagesBlack) {
            lines.Add(GLocalizedMessage(kTextBlack));
        } else if (choice >= 0) {
            // From 0 up, the choice counts named colours only. In a list of plain, A, plain, B the
            // choice 1 means B, as plain colours do not advance the count. A choice beyond the
            // last named colour adds no text.
            int32_t seen = 0;
            for (const std::unique_ptr<GOVColorSpaceSetting>& color : mColors) {
                if (!color->IsNamed())
                    continue;
                if (seen++ == choice) {
                    GString name;
                    DecodeUTF8OrPlatform(color->GetName(), name);
                    lines.Add(GLocalizedMessage(name));
                    break;
                }
            }
        }
    }
    // Each colour gives nine pieces, the opening text and four pairs of label and value; a named
    // one adds two more, the as-spot text and its name.
    for (const std::unique_ptr<GOVColorSpaceSetting>& color : mColors) {
        lines.Add(GLocalizedMessage(kGpetColorWrongTintTextColor));
        lines.Add(GLocalizedMessage(kGpetColorWrongTintTextC));
        lines.Add(GLocalizedMessage(PercentText(color->mCyan)));
        lines.Add(GLocalizedMessage(kGpetColorWrongTintTextM));
        lines.Add(GLocalizedMessage(PercentText(color->mMagenta)));
        lines.Add(GLocalizedMessage(kGpetColorWrongTintTextY));
        lines.Add(GLocalizedMessage(PercentText(color->mYellow)));
        lines.Add(GLocalizedMessage(kGpetColorWrongTintTextK));
        lines.Add(GLocalizedMessage(PercentText(color->mBlack)));
        if (color->IsNamed()) {
            lines.Add(GLocalizedMessage(kGpetColorWrongTintTextAsSpot));
            GString name;
            DecodeUTF8OrPlatform(color->GetName(), name);
            lines.Add(GLocalizedMessage(name));
        }
    }
    // The fix pieces stay empty while the fix is off and otherwise get this one text.
    if (GetBoolSetting(kFixKey))
        summary.mFixPieces.Add(GLocalizedMessage(kTextSnap));
}
