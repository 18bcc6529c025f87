/*
 * Selects elements in two steps: the element's kind must be among those of the purpose mask, and
 * its rendering intent must then satisfy the comparator against the wanted name. The comparison is
 * a static function without state, so other code can apply the same rule without building a
 * selector. In records the wanted name is stored as a numeric code, and reading also accepts older
 * layouts that carry no comparator.
 */
#include "visitors/output/GOVSelectByRenderingIntent.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOElement.h"
#include "model/elements/GOImageInterface.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOText.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVRenderingIntentNames.h"

namespace {
namespace selectbyrenderingintent {

const int32_t kGOVSelectByRenderingIntentNameMessage = 405270;
const uint32_t kGOVSelectByRenderingIntentWorkflowFlags = 0x1000;
const GBuffer kPurposeKey("Purpose");
const GBuffer kWantedIntentKey("WantedIntent");

GSharedObject<GValueImp> GOVSelectByRenderingIntentLongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> BytesValue(const GBuffer& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(value));
}

} // namespace selectbyrenderingintent
} // namespace

// The members are set before PublishDefaults runs, because the settings are declared with their
// current values as defaults.
GOVSelectByRenderingIntent::GOVSelectByRenderingIntent(const GBuffer& wantedIntent, int32_t purpose,
                                                       int32_t comparator)
    : mPurpose(purpose), mComparator(comparator), mWantedIntent(wantedIntent) {
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(selectbyrenderingintent::kGOVSelectByRenderingIntentWorkflowFlags);
    SetSubID(0);
}

GOVSelectByRenderingIntent::GOVSelectByRenderingIntent(const GOVSelectByRenderingIntent& other) =
    default;

GOVSelectByRenderingIntent::~GOVSelectByRenderingIntent() = default;

GOVisitorBase* GOVSelectByRenderingIntent::Clone() const {
    return new GOVSelectByRenderingIntent(*this);
}

int32_t GOVSelectByRenderingIntent::GetVersion() const {
    return 3;
}

void GOVSelectByRenderingIntent::GetName(GString& out) const {
    LookupLocalizedString(selectbyrenderingintent::kGOVSelectByRenderingIntentNameMessage, out);
}

void GOVSelectByRenderingIntent::GetDescription(GString& out) const {
    GetName(out);
}

void GOVSelectByRenderingIntent::PublishDefaults() {
    using namespace selectbyrenderingintent;
    DeclareSetting(kPurposeKey, GOVSelectByRenderingIntentLongValue(mPurpose));
    DeclareSetting(kWantedIntentKey, BytesValue(mWantedIntent));
}

void GOVSelectByRenderingIntent::PublishValues() {
    using namespace selectbyrenderingintent;
    SetSetting(kPurposeKey, GOVSelectByRenderingIntentLongValue(mPurpose));
    SetSetting(kWantedIntentKey, BytesValue(mWantedIntent));
}

void GOVSelectByRenderingIntent::LoadSettings() {
    using namespace selectbyrenderingintent;
    // Each member changes only if its setting holds a value of the expected type; otherwise the
    // present one stays.
    if (const int32_t* purpose = GetValueAs<int32_t>(GetSetting(kPurposeKey).Get()))
        mPurpose = *purpose;
    if (const GBuffer* wanted = GetValueAs<GBuffer>(GetSetting(kWantedIntentKey).Get()))
        mWantedIntent = *wanted;
}

void GOVSelectByRenderingIntent::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kPurposeTag, mPurpose);
    // The index is negative for a name outside the standard list, and such a name is stored as 0.
    // The first standard name has index 0 and is stored as 666, so the two cases cannot be
    // confused.
    const int32_t index = GOVRenderingIntentIndex(mWantedIntent);
    record.WriteLong(kWantedIntentTag, index < 0 ? 0 : kFirstIntentCode + index);
    record.WriteLong(kComparatorTag, mComparator);
    // Readers of version 2 know every comparator but the last pair.
    if (mComparator < kNoneOrStandard)
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
}

bool GOVSelectByRenderingIntent::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    // A record of another version leaves all members as they are, yet the method still publishes
    // them and reports success.
    if (version >= 0 && version <= 3) {
        record.ReadLong(kPurposeTag, mPurpose);
        // Starting from 0, which lies outside the range tested below, means that a code that is
        // not filled in leaves the wanted intent alone. So does a stored 0: the name held before
        // reading remains.
        int32_t code = 0;
        record.ReadLong(kWantedIntentTag, code);
        if (code >= kFirstIntentCode && code < kFirstIntentCode + kGOVRenderingIntentCount)
            mWantedIntent = GBuffer(GOVRenderingIntentName(code - kFirstIntentCode));
        // Versions 0 and 1 are read as a plain equality test, so the comparator is set outright
        // and does not keep whatever the constructor gave it.
        if (version >= 2)
            record.ReadLong(kComparatorTag, mComparator);
        else
            mComparator = kEqual;
    }
    PublishValues();
    return true;
}

// The element is dereferenced at once, so it must not be null. The kind is tested first, and the
// intent is fetched only for elements that pass.
bool GOVSelectByRenderingIntent::SelectElement(GOElement* element) {
    if (!HasChosenType(*element))
        return false;
    return Matches(mComparator, element->GetRenderingIntent(), mWantedIntent);
}

bool GOVSelectByRenderingIntent::Matches(int32_t comparator, const GBuffer& intent,
                                         const GBuffer& wanted) {
    // The two comparators of a pair are exact opposites, so for any intent exactly one of them
    // holds.
    switch (comparator) {
    case kEqual:
        return intent == wanted;
    // An element without an intent also counts as different when a name is wanted: empty against
    // "Perceptual" gives true.
    case kNotEqual:
        return intent != wanted;
    case kSet:
        return !intent.IsEmpty();
    case kNotSet:
        return intent.IsEmpty();
    // The wanted name plays no part here or in the next case; only membership in the standard list
    // counts. An empty intent passes this comparator and fails the next.
    case kNoneOrStandard:
        return intent.IsEmpty() || GOVRenderingIntentIndex(intent) >= 0;
    case kNonStandard:
        return !intent.IsEmpty() && GOVRenderingIntentIndex(intent) < 0;
    default:
        return false;
    }
}

bool GOVSelectByRenderingIntent::HasChosenType(const GOElement& element) const {
    // This value must be tested before the bits. It contains all three of them, but the bit tests
    // alone would turn away elements that are neither text, path nor image.
    if (mPurpose == kEveryElement)
        return true;
    const GOObjectKindSet& kinds = element.GetKindSet();
    // Bits combine freely: a purpose of 0xC000 (0x4000 plus 0x8000) accepts texts and images but
    // no paths. A purpose with none of the three bits accepts nothing.
    return ((mPurpose & kTexts) && kinds.Intersects(GOObjectKindSet(GOText::kKind))) ||
           ((mPurpose & kPaths) && kinds.Intersects(GOObjectKindSet(GOPath::kKind))) ||
           ((mPurpose & kImages) && kinds.Intersects(GOObjectKindSet(GOImageInterface::kKind)));
}

void CreateSelectByRenderingIntent(GOVisitorRegistration&) {
    Register(new GOVSelectByRenderingIntent(GBuffer("AbsoluteColorimetric"),
                                            GOVSelectByRenderingIntent::kImages,
                                            GOVSelectByRenderingIntent::kEqual));
}
