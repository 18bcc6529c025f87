/*
 * Reports a document by its page count and, when the fix is on, adds pages to it. One stored
 * operator and count drive both: CheckCode turns the operator into the requirement handed to the
 * check visitor, while SelectCode gives the fix the condition itself. The fix's page visitors come
 * from a maker that must be installed with SetFixMaker before CreateFixVisitors runs with the fix
 * on. Covers and IsEquivalentTo compare two items by the page counts they report, using ranges for
 * comparisons and arithmetic on the modulus for "not a multiple".
 */
#include "profiles/items/GpetNumberOfPages.h"

#include "core/localization/GRange.h"
#include "core/text/GComparatorBase.h"
#include "profiles/GmProfile.h"
#include "profiles/items/GOVisitorList.h"
#include "profiles/items/GpetItemMessages.h"
#include "profiles/items/GpetItemSummary.h"
#include "profiles/items/GpetSettingTable.h"
#include "profiles/items/GpetSettingValues.h"
#include "profiles/items/GpetValueMessages.h"
#include "visitors/document/GOVCheckNumPages.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <algorithm>

namespace {

constexpr int32_t kGpetNumberOfPagesNameID = 204644;
constexpr int32_t kGpetNumberOfPagesDescriptionID = 203481;

enum : int32_t {
    kTextPageCount = 200519,
    kTextOdd = 200524,
    kTextEven = 200525,
    kTextNotMultiple = 200527,
    kTextAddPages = 200571,
    kTextUntil = 200581,
    kTextMultipleOf = 200582,
    kTextAtLeast = 200583,
};

// The check visitor's requirement for each operator: the negation of what is reported.
constexpr int32_t kCheckCodes[] = {5, 6, 4, 3, 2, 1, 8, 7, 9};

std::unique_ptr<GpetPageCountFixMaker>& GpetNumberOfPagesMakerSlot() {
    static std::unique_ptr<GpetPageCountFixMaker> maker;
    return maker;
}

// Relies on the six comparison operators being numbered without gaps from kLess to
// kGreaterOrEqual.
bool IsComparison(int32_t op) {
    return op >= GpetNumberOfPages::kLess && op <= GpetNumberOfPages::kGreaterOrEqual;
}

bool IsParity(int32_t op) {
    return op == GpetNumberOfPages::kOdd || op == GpetNumberOfPages::kEven;
}

// Bounds computed from a stored count may pass the open ends, or cross each other: they are
// kept inside the ends, and an interval left empty is not added.
void GpetNumberOfPagesAddClamped(GRange& range, int64_t first, int64_t last) {
    first = std::max<int64_t>(first, GRange::kOpenStart);
    last = std::min<int64_t>(last, GRange::kOpenEnd);
    // For example, "less than kOpenStart" asks for an interval that ends one before it starts, so
    // nothing is added.
    if (first <= last)
        range.AddFirstLast(static_cast<int32_t>(first), static_cast<int32_t>(last));
}

// The page counts a comparison operator reports for the count n.
GRange ReportedCounts(int32_t op, int32_t n) {
    // Widened before the arithmetic, because count - 1 or count + 1 would overflow at the limits
    // of int32_t.
    const int64_t count = n;
    GRange range;
    switch (op) {
    case GpetNumberOfPages::kLess:
        GpetNumberOfPagesAddClamped(range, GRange::kOpenStart, count - 1);
        break;
    case GpetNumberOfPages::kLessOrEqual:
        GpetNumberOfPagesAddClamped(range, GRange::kOpenStart, count);
        break;
    case GpetNumberOfPages::kEqual:
        GpetNumberOfPagesAddClamped(range, count, count);
        break;
    case GpetNumberOfPages::kNotEqual:
        // Two intervals with a hole at the count: for 5, everything up to 4 and everything from 6.
        GpetNumberOfPagesAddClamped(range, GRange::kOpenStart, count - 1);
        GpetNumberOfPagesAddClamped(range, count + 1, GRange::kOpenEnd);
        break;
    case GpetNumberOfPages::kGreater:
        GpetNumberOfPagesAddClamped(range, count + 1, GRange::kOpenEnd);
        break;
    // Callers test IsComparison first, so the value that lands here is kGreaterOrEqual.
    default:
        GpetNumberOfPagesAddClamped(range, count, GRange::kOpenEnd);
        break;
    }
    return range;
}

// "Not a multiple of n" depends only on the size of n; 0 and 1 leave nothing to report (the
// check visitor never reports for 0, and every count is a multiple of 1).
int64_t Modulus(int32_t n) {
    // The cast comes before the minus because the lowest int32_t has no positive counterpart in 32
    // bits.
    return n < 0 ? -int64_t(n) : int64_t(n);
}

bool ReportsNothing(int64_t modulus) {
    return modulus <= 1;
}

} // namespace

GpetPageCountFixMaker::~GpetPageCountFixMaker() = default;

GpetNumberOfPages::GpetNumberOfPages()
    : GpetProfileItem(kTypeID, kGpetNumberOfPagesNameID, kGpetNumberOfPagesDescriptionID, true,
                      true) {}

void GpetNumberOfPages::SetFixMaker(std::unique_ptr<GpetPageCountFixMaker> maker) {
    GpetNumberOfPagesMakerSlot() = std::move(maker);
}

int32_t GpetNumberOfPages::GetClassCode() const {
    return 0;
}

int32_t GpetNumberOfPages::GetClassFlag() const {
    return -1;
}

int32_t GpetNumberOfPages::CheckCode(int32_t op) {
    // The range test also guards the table lookup, since the operator comes from a stored setting
    // and may hold any number. The default operator kNotEqual gives 3, so the document is required
    // to have exactly the stored count.
    if (op < kLess || op > kNotMultiple)
        return GComparatorBase::kEqual;
    return kCheckCodes[op];
}

int32_t GpetNumberOfPages::SelectCode(int32_t op) {
    if (op < kLess || op > kNotMultiple)
        return GComparatorBase::kEqual;
    // The operators stand in the order of the codes, one lower: kLess 0 becomes 1, kOdd 6 becomes
    // 7 and kNotMultiple 8 becomes 9. Renumbering either side breaks this.
    return op + 1;
}

void GpetNumberOfPages::CreateCheckVisitors(const GmProfile&, GOVisitorList& out) const {
    auto* check = new GOVCheckNumPages(CheckCode(ReadLongSetting(*this, kOperatorKey)),
                                       ReadLongSetting(*this, kCountKey));
    AddCheckVisitor(check, out);
}

void GpetNumberOfPages::CreateFixVisitors(const GmProfile&, bool report, GOVisitorList& out) const {
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    const GpetPageCountFixMaker* maker = GpetNumberOfPagesMakerSlot().get();
    if (!maker)
        ThrowVisitorsNotAvailable();
    std::unique_ptr<GOVisitorBase> select = maker->CreateSelectPages(
        SelectCode(ReadLongSetting(*this, kOperatorKey)), ReadLongSetting(*this, kCountKey));
    // The stored mode and the maker's mode differ: stored 1, a multiple, becomes 2, and any other
    // value becomes 1, up to the count.
    const int32_t padMode = ReadLongSetting(*this, kPadModeKey) == 1 ? 2 : 1;
    std::unique_ptr<GOVisitorBase> add =
        maker->CreateAddPages(padMode, ReadLongSetting(*this, kPadCountKey));
    // Both visitors are made and tested before anything is added, so a throw here leaves the list
    // as it was and the unique_ptrs free what was made.
    if (!select || !add)
        ThrowVisitorsNotAvailable();
    add->SetSeverityFlags(report);
    // The pages stay selected only in a document the item reports.
    out.Add(new GOVSelectOperator(GOVSelectOperator::kSelectAll));
    out.Add(select.release());
    // The And joins the two selections before it, and the add visitor works on the result, so the
    // order of these four additions matters.
    out.Add(new GOVSelectOperator(GOVSelectOperator::kAnd));
    out.Add(add.release());
}

void GpetNumberOfPages::SetDefaults() {
    SetSetting(kFixKey, MakeSettingValue<bool>(false));
    SetSetting(kOperatorKey, MakeSettingValue<int32_t>(kNotEqual));
    SetSetting(kCountKey, MakeSettingValue<int32_t>(1));
    SetSetting(kPadCountKey, MakeSettingValue<int32_t>(0));
    SetSetting(kPadModeKey, MakeSettingValue<int32_t>(0));
}

// Two items are equal when they report the same page counts, even under different operators; the
// fix settings are not looked at.
bool GpetNumberOfPages::IsEquivalentTo(const GpetProfileItem& other, const GmProfile&,
                                       const GmProfile&) const {
    const int32_t op = ReadLongSetting(*this, kOperatorKey);
    const int32_t otherOp = ReadLongSetting(other, kOperatorKey);
    const int32_t n = ReadLongSetting(*this, kCountKey);
    const int32_t otherN = ReadLongSetting(other, kCountKey);
    if (IsComparison(otherOp)) {
        if (!IsComparison(op))
            return false;
        const GRange own = ReportedCounts(op, n);
        const GRange others = ReportedCounts(otherOp, otherN);
        // Testing both directions makes this equality: "less than 5" and "less than or equal to 4"
        // both give the counts up to 4.
        return own.Compare(others) == 1 && others.Compare(own) == 1;
    }
    if (IsParity(otherOp)) {
        if (IsParity(op))
            return op == otherOp;
        // Not a multiple of 2, or of -2, is the same as odd; no modulus matches even.
        return op == kNotMultiple && otherOp == kOdd && Modulus(n) == 2;
    }
    if (otherOp != kNotMultiple)
        return false;
    if (IsParity(op))
        return op == kOdd && Modulus(otherN) == 2;
    if (op != kNotMultiple)
        return false;
    const int64_t modulus = Modulus(n);
    const int64_t otherModulus = Modulus(otherN);
    // Moduli 0 and 1 both report nothing and so count as equal, as do 4 and -4 through Modulus.
    return modulus == otherModulus || (ReportsNothing(modulus) && ReportsNothing(otherModulus));
}

// Answers whether whatever the other item reports is reported here too. Pairs the code has no rule
// for, such as a comparison against odd or even, give false.
bool GpetNumberOfPages::Covers(const GpetProfileItem& other, const GmProfile&,
                               const GmProfile&) const {
    const int32_t op = ReadLongSetting(*this, kOperatorKey);
    const int32_t otherOp = ReadLongSetting(other, kOperatorKey);
    const int32_t n = ReadLongSetting(*this, kCountKey);
    const int32_t otherN = ReadLongSetting(other, kCountKey);
    if (IsComparison(otherOp)) {
        if (!IsComparison(op))
            return false;
        // The other item's counts are held against this one's: "greater than 10" starts at 11,
        // inside the 6 and up of "greater than 5".
        return ReportedCounts(otherOp, otherN).Compare(ReportedCounts(op, n)) != 2;
    }
    if (IsParity(otherOp)) {
        if (IsParity(op))
            return op == otherOp;
        // Every odd count is no multiple of an even count.
        return op == kNotMultiple && otherOp == kOdd && Modulus(n) % 2 == 0 &&
               !ReportsNothing(Modulus(n));
    }
    if (otherOp != kNotMultiple)
        return false;
    const int64_t otherModulus = Modulus(otherN);
    // An item that never reports is covered by any.
    if (ReportsNothing(otherModulus))
        return true;
    // Only the counts that are no multiple of 2 are all odd.
    if (IsParity(op))
        return op == kOdd && otherModulus == 2;
    if (op != kNotMultiple)
        return false;
    const int64_t modulus = Modulus(n);
    // A modulus divisible by the other one covers it: a count that is no multiple of 4 is no
    // multiple of 12 either, so 12 covers 4 but 4 does not cover 12. A modulus of 0 has to be
    // excluded first, as 0 % 4 is 0 as well.
    return !ReportsNothing(modulus) && modulus % otherModulus == 0;
}

void GpetNumberOfPages::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kFixKey, ReadBoolSetting(*this, kFixKey));
    record.WriteLong(kOperatorKey, ReadLongSetting(*this, kOperatorKey));
    record.WriteLong(kCountKey, ReadLongSetting(*this, kCountKey));
    record.WriteLong(kPadCountKey, ReadLongSetting(*this, kPadCountKey));
    record.WriteLong(kPadModeKey, ReadLongSetting(*this, kPadModeKey));
}

void GpetNumberOfPages::ReadSettings(const GOTaggedRecord& record) {
    bool fix = false;
    if (!record.ReadBool(kFixKey, fix))
        fix = false;
    SetSetting(kFixKey, MakeSettingValue<bool>(fix));
    // A missing value becomes 0 rather than the default, so a record without an operator reads as
    // kLess.
    for (int32_t key : {kOperatorKey, kCountKey, kPadCountKey, kPadModeKey}) {
        int32_t value = 0;
        if (!record.ReadLong(key, value))
            value = 0;
        SetSetting(key, MakeSettingValue<int32_t>(value));
    }
}

void GpetNumberOfPages::AppendSummary(GpetItemSummary& summary) const {
    const int32_t op = ReadLongSetting(*this, kOperatorKey);
    GpetMessageList& check = summary.mCheckPieces;
    check.Add(GLocalizedMessage(kTextPageCount));
    if (IsComparison(op))
        check.Add(ComparisonMessage(op));
    else if (op == kOdd)
        check.Add(GLocalizedMessage(kTextOdd));
    else if (op == kEven)
        check.Add(GLocalizedMessage(kTextEven));
    else if (op == kNotMultiple)
        check.Add(GLocalizedMessage(kTextNotMultiple));
    else
        check.Add(GLocalizedMessage());
    if (IsComparison(op) || op == kNotMultiple)
        check.Add(LongTextMessage(ReadLongSetting(*this, kCountKey)));
    if (!ReadBoolSetting(*this, kFixKey))
        return;
    GpetMessageList& fix = summary.mFixPieces;
    fix.Add(GLocalizedMessage(kTextAddPages));
    fix.Add(GLocalizedMessage(kTextUntil));
    const int32_t padMode = ReadLongSetting(*this, kPadModeKey);
    // The stored mode is described here, 0 or 1, not the maker's mode; other values get an empty
    // piece.
    if (padMode == 0)
        fix.Add(GLocalizedMessage(kTextAtLeast));
    else if (padMode == 1)
        fix.Add(GLocalizedMessage(kTextMultipleOf));
    else
        fix.Add(GLocalizedMessage());
    fix.Add(LongTextMessage(ReadLongSetting(*this, kPadCountKey)));
}

// Legacy values are read first and removed last, whether or not the check was present; the result
// is 1 only when it was.
int32_t GpetNumberOfPages::ImportLegacy(GmProfile& legacy) {
    static const GpetLegacySetting first[] = {
        {kFixKey, GpetSettingSpec::kBool, 8201},
        {kCountKey, GpetSettingSpec::kLong, 8006},
    };
    static const GpetLegacySetting multiple[] = {{kCountKey, GpetSettingSpec::kLong, 8008}};
    static const GpetLegacySetting padMode[] = {{kPadModeKey, GpetSettingSpec::kLong, 8202}};
    static const GpetLegacySetting padTo[] = {{kPadCountKey, GpetSettingSpec::kLong, 8203}};
    static const GpetLegacySetting padMultiple[] = {{kPadCountKey, GpetSettingSpec::kLong, 8204}};
    const bool present = IsLegacyCheckPresent(legacy, 1005, 8003);
    if (present) {
        SetSetting(kSeverityKey,
                   MakeSettingValue<int32_t>(ImportLegacySeverity(legacy, 8003, true)));
        // The count read here is the one for comparisons; case 2 below overwrites it from 8008, so
        // this call must come first.
        ImportLegacySettings(*this, legacy, first, 2);
        // The legacy condition: a comparison, odd or even, or not a multiple; a choice out of
        // range leaves the operator as it was.
        GString text;
        switch (legacy.GetSettingString(text, 8004).ToInt()) {
        case 0: {
            const int32_t comparison = legacy.GetSettingString(text, 8005).ToInt();
            if (comparison >= kLess && comparison <= kGreaterOrEqual)
                SetSetting(kOperatorKey, MakeSettingValue<int32_t>(comparison));
            break;
        }
        case 1: {
            // Legacy 0 means odd and 1 even, while the operators are 6 and 7.
            const int32_t parity = legacy.GetSettingString(text, 8007).ToInt();
            if (parity == 0 || parity == 1)
                SetSetting(kOperatorKey, MakeSettingValue<int32_t>(parity == 0 ? kOdd : kEven));
            break;
        }
        case 2:
            SetSetting(kOperatorKey, MakeSettingValue<int32_t>(kNotMultiple));
            ImportLegacySettings(*this, legacy, multiple, 1);
            break;
        default:
            break;
        }
        ImportLegacySettings(*this, legacy, padMode, 1);
        // The mode picks which legacy number holds the pad count: 8203 for 0, 8204 for 1. Any
        // other mode leaves the count unchanged.
        const int32_t mode = legacy.GetSettingString(text, 8202).ToInt();
        if (mode == 0)
            ImportLegacySettings(*this, legacy, padTo, 1);
        else if (mode == 1)
            ImportLegacySettings(*this, legacy, padMultiple, 1);
    }
    for (const int32_t key : {8003, 8201, 8006, 8004, 8005, 8007, 8008, 8202, 8203, 8204})
        legacy.RemoveSetting(key);
    return present ? 1 : 0;
}
