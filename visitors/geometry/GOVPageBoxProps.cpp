/*
 * Selects pages by the state of their page boxes and reports them as check results. The selector
 * compares boxes in its Test method, and the check builds such a selector as its candidate,
 * handing over its own options by constructor. Both classes hold their options three ways: as
 * members that the logic reads, as named settings, and as fields of a tagged record. Reading a
 * record fills the members first and then publishes them as settings, while LoadSettings goes the
 * other way. The page result is remembered so that objects asked about afterwards get the answer
 * of their page.
 */
#include "visitors/geometry/GOVPageBoxProps.h"

#include "core/containers/GTable.h"
#include "core/geometry/GRectBase.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueComparator.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrValueWithUnit.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVComparator.h"
#include "visitors/framework/GOVariableBindings.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <utility>

namespace pageboxprops {

const int32_t kSelectName = 405150;
const uint32_t kFlags = 0x20;
// Handed to each comparator that Test builds, so box edges and bleed distances share one
// tolerance.
const double kTolerance = 0.5;
// Runs parallel to kCheckMessages: both are indexed by the check option's offset from
// kDefinedCheck. An added option needs an entry in both, and the bound of 3 in GetName and
// ConfigurationCreated has to move with them.
const int32_t kCheckNames[] = {405170, 405174, 405175, 405176};
const int32_t kCheckMessages[] = {4308412, 4308413, 4308414, 4309589};
const int32_t kSidesMessage = 405181;
const int32_t kBoxNames = 4309550;
const int32_t kLowerBoxNames = 4308604;
const int32_t kTrimBoxName = 4309554;
const int32_t kPageKind = 3;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;

// The selector's single box number is published under one of the first three keys, chosen by its
// option. BoxKeyOf returns references to these objects and callers compare their addresses, so a
// copy of a key would not be recognised.
const GBuffer kDefinedBoxKey("DefinedStatusPageBox");
const GBuffer kDifferentBoxKey("DefinedAndDifferentPageBox");
const GBuffer kTooLargeBoxKey("TooLargePageBox");
const GBuffer kNotDefinedKey("SelectIfBoxNotDefined");
const GBuffer kSelectOptionKey("SelectOption");
const GBuffer kPageBox2Key("PageBox2");
const GBuffer kCompareOperationKey("CompareOperation");
const GBuffer kPointsKey("Points");
const GBuffer kCheckOptionKey("CheckOption");
const GBuffer kPageBoxKey("PageBox");
const GBuffer kLeftKey("BleedLeft");
const GBuffer kRightKey("BleedRight");
const GBuffer kTopKey("BleedTop");
const GBuffer kBottomKey("BleedBottom");
const GBuffer kMirrorKey("MirrorMargins");

// The stored type has to match the one asked for when loading: LoadLong looks for an int32_t,
// LoadDouble for a double and LoadBool for a bool.
GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> DoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

GSharedObject<GValueImp> BoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

// Options other than kDifferent and kTooLarge share the defined-box key. This includes
// kBleedAround, whose test doesn't read the box stored there.
const GBuffer& BoxKeyOf(int32_t option) {
    if (option == GOVSelectByPageBoxProps::kDifferent)
        return kDifferentBoxKey;
    if (option == GOVSelectByPageBoxProps::kTooLarge)
        return kTooLargeBoxKey;
    return kDefinedBoxKey;
}

// Gives the value for a box key that the current option does not use. The comparison is by
// address, so pass the constant itself; an equal key held in another object would get 2.
int32_t DefaultBoxOf(const GBuffer& key) {
    return &key == &kDifferentBoxKey ? GOVSelectByPageBoxProps::kTrimAndCrop : 2;
}

// Leaves out untouched when GetValueAs yields null, so the member keeps its earlier value.
// LoadBool and LoadDouble work the same way.
void LoadLong(const GOVisitorBase& visitor, const GBuffer& key, int32_t& out) {
    if (const int32_t* value = GetValueAs<int32_t>(visitor.GetSetting(key).Get()))
        out = *value;
}

void LoadBool(const GOVisitorBase& visitor, const GBuffer& key, bool& out) {
    if (const bool* value = GetValueAs<bool>(visitor.GetSetting(key).Get()))
        out = *value;
}

void LoadDouble(const GOVisitorBase& visitor, const GBuffer& key, double& out) {
    if (const double* value = GetValueAs<double>(visitor.GetSetting(key).Get()))
        out = *value;
}

} // namespace pageboxprops

namespace pbp = pageboxprops;

// The members have to be set before PublishDefaults runs, because it declares the settings from
// them. The last result starts as false, so objects asked about before a first page are not
// selected.
GOVSelectByPageBoxProps::GOVSelectByPageBoxProps(int32_t option, int32_t box, int32_t box2,
                                                 double points, int32_t compareOperation,
                                                 bool selectIfNotDefined, bool left, bool right,
                                                 bool top, bool bottom, bool mirror)
    : mOption(option), mBox(box), mBox2(box2), mPoints(points), mCompareOperation(compareOperation),
      mSelectIfNotDefined(selectIfNotDefined), mLeft(left), mRight(right), mTop(top),
      mBottom(bottom), mMirror(mirror), mLastResult(false) {
    SetID(kVisitorID);
    SetFlags(pbp::kFlags);
    PublishDefaults();
}

GOVSelectByPageBoxProps::GOVSelectByPageBoxProps(const GOVSelectByPageBoxProps& other) = default;

GOVSelectByPageBoxProps::~GOVSelectByPageBoxProps() = default;

GOVisitorBase* GOVSelectByPageBoxProps::Clone() const {
    return new GOVSelectByPageBoxProps(*this);
}

int32_t GOVSelectByPageBoxProps::GetVersion() const {
    return 1;
}

void GOVSelectByPageBoxProps::GetName(GString& out) const {
    LookupLocalizedString(pbp::kSelectName, out);
}

void GOVSelectByPageBoxProps::GetDescription(GString& out) const {
    GetName(out);
}

// The side and mirror flags are not part of this record. They keep the values given to the
// constructor, and the check stores its own set.
void GOVSelectByPageBoxProps::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kBoxTag, mBox);
    record.WriteBool(kSelectIfNotDefinedTag, mSelectIfNotDefined);
    record.WriteLong(kSelectOptionTag, mOption);
    record.WriteLong(kPageBox2Tag, mBox2);
    record.WriteLong(kCompareOperationTag, mCompareOperation);
    record.WriteDouble(kPointsTag, mPoints);
}

bool GOVSelectByPageBoxProps::ReadSettings(const GOTaggedRecord& record) {
    record.ReadLong(kBoxTag, mBox);
    record.ReadBool(kSelectIfNotDefinedTag, mSelectIfNotDefined);
    record.ReadLong(kSelectOptionTag, mOption);
    record.ReadLong(kPageBox2Tag, mBox2);
    record.ReadLong(kCompareOperationTag, mCompareOperation);
    if (!record.ReadDouble(kPointsTag, mPoints))
        mPoints = 0;
    // Brings the settings in line with the members just read; otherwise a later LoadSettings would
    // put the older values back.
    PublishValues();
    return true;
}

// Declares all three box keys whatever the option is, but only the active one carries mBox. With
// option kTooLarge and box 5, the too-large key gets 5, the defined key gets 2 and the different
// key gets kTrimAndCrop.
void GOVSelectByPageBoxProps::PublishDefaults() {
    for (const GBuffer* key : {&pbp::kDefinedBoxKey, &pbp::kDifferentBoxKey, &pbp::kTooLargeBoxKey})
        DeclareSetting(
            *key, pbp::LongValue(key == &pbp::BoxKeyOf(mOption) ? mBox : pbp::DefaultBoxOf(*key)));
    DeclareSetting(pbp::kNotDefinedKey, pbp::BoolValue(mSelectIfNotDefined));
    DeclareSetting(pbp::kSelectOptionKey, pbp::LongValue(mOption));
    DeclareSetting(pbp::kPageBox2Key, pbp::LongValue(mBox2));
    DeclareSetting(pbp::kCompareOperationKey, pbp::LongValue(mCompareOperation));
    DeclareSetting(pbp::kPointsKey, pbp::DoubleValue(mPoints));
}

// Has to cover the same keys as PublishDefaults. The two box keys that the option does not use go
// back to their defaults, so a box chosen earlier under another option is not kept there.
void GOVSelectByPageBoxProps::PublishValues() {
    for (const GBuffer* key : {&pbp::kDefinedBoxKey, &pbp::kDifferentBoxKey, &pbp::kTooLargeBoxKey})
        SetSetting(*key,
                   pbp::LongValue(key == &pbp::BoxKeyOf(mOption) ? mBox : pbp::DefaultBoxOf(*key)));
    SetSetting(pbp::kNotDefinedKey, pbp::BoolValue(mSelectIfNotDefined));
    SetSetting(pbp::kSelectOptionKey, pbp::LongValue(mOption));
    SetSetting(pbp::kPageBox2Key, pbp::LongValue(mBox2));
    SetSetting(pbp::kCompareOperationKey, pbp::LongValue(mCompareOperation));
    SetSetting(pbp::kPointsKey, pbp::DoubleValue(mPoints));
}

void GOVSelectByPageBoxProps::LoadSettings() {
    // The option has to be loaded before the box, because BoxKeyOf picks the key from it. In the
    // reverse order, a change from kDefined to kDifferent would still take the box from the
    // defined-box key.
    pbp::LoadLong(*this, pbp::kSelectOptionKey, mOption);
    pbp::LoadLong(*this, pbp::BoxKeyOf(mOption), mBox);
    pbp::LoadBool(*this, pbp::kNotDefinedKey, mSelectIfNotDefined);
    pbp::LoadLong(*this, pbp::kPageBox2Key, mBox2);
    pbp::LoadLong(*this, pbp::kCompareOperationKey, mCompareOperation);
    pbp::LoadDouble(*this, pbp::kPointsKey, mPoints);
}

// Answers for one page without changing the selector; SelectPage stores the result. An option
// outside the four cases selects nothing.
bool GOVSelectByPageBoxProps::Test(GOPage* page) const {
    const int32_t unit = GOVComparator::kCoordinatesUnit;
    switch (mOption) {
    case kDefined: {
        const bool has = page->HasBox(mBox);
        return mSelectIfNotDefined ? !has : has;
    }
    case kDifferent: {
        // For this option mBox names a pair of boxes rather than a single one. The trim box is the
        // fixed half and this finds the other; 0 marks a value that is no known pair, which ends
        // in false.
        const int32_t other = mBox == kTrimAndCrop  ? GOPage::kCropBox
                              : mBox == kTrimAndArt ? GOPage::kArtBox
                                                    : 0;
        // Both boxes have to be present before their edges are compared, so a page lacking one of
        // them is not reported as different.
        if (other == 0 || !page->HasBox(GOPage::kTrimBox) || !page->HasBox(other))
            return false;
        const GRectBase<double> a = page->GetBox(other, true, 0);
        const GRectBase<double> t = page->GetBox(GOPage::kTrimBox, true, 0);
        const GOVComparator differs(GComparatorBase::kNotEqual, unit, GOVComparator::kTolerance,
                                    pbp::kTolerance);
        // One differing edge is enough. With trim edges 10, 10, 500, 700 and crop edges 10, 10,
        // 520, 700, the right edges are 20 apart and the page is selected.
        return differs.Compare(t.mX0, a.mX0) || differs.Compare(t.mY0, a.mY0) ||
               differs.Compare(t.mX1, a.mX1) || differs.Compare(t.mY1, a.mY1);
    }
    case kTooLarge: {
        const GRectBase<double> a = page->GetBox(mBox, false, 0);
        const GRectBase<double> m = page->GetBox(GOPage::kMediaBox, true, 0);
        const GOVComparator more(GComparatorBase::kGreaterThan, unit, GOVComparator::kTolerance,
                                 pbp::kTolerance);
        // The operands swap sides for the lower edges, so that sticking out of the media box is a
        // greater-than in all four directions. A right edge of 610 against 600 is tested as 610 >
        // 600, and a left edge of -10 against 0 as 0 > -10.
        return more.Compare(a.mX1, m.mX1) || more.Compare(a.mY1, m.mY1) ||
               more.Compare(m.mX0, a.mX0) || more.Compare(m.mY0, a.mY0);
    }
    case kBleedAround: {
        const GRectBase<double> b = page->GetBox(GOPage::kBleedBox, true, 2);
        const GRectBase<double> r = page->GetBox(mBox2, true, 2);
        // An operation outside 1 to 6 falls back to 1, so 0 and 7 both compare as 1 does.
        const int32_t op = mCompareOperation >= 1 && mCompareOperation <= 6 ? mCompareOperation : 1;
        const GOVComparator compare(op, unit, GOVComparator::kTolerance, pbp::kTolerance);
        bool left = mLeft;
        bool right = mRight;
        const GODocument* document = page->GetDocument();
        const bool odd = page->GetPageIndex() % 2 != 0;
        const bool leftToRight =
            document && document->GetPageDirection() == GODocument::kLeftToRight;
        // Left and right trade places on every second page when mirroring is on. In a
        // left-to-right document that happens at odd page indexes such as 1 and 3; with another
        // direction, or no document, at even ones such as 0 and 2. Only the local copies are
        // swapped, so the next page starts from the configured sides again.
        if (mMirror && odd == leftToRight)
            std::swap(left, right);
        // Each distance is positive where the bleed box reaches beyond the reference box: a bleed
        // right edge of 605 against 595 gives 10, which is then compared with mPoints. One enabled
        // side that meets the comparison selects the page, and with no side enabled the result is
        // false.
        return (mTop && compare.Compare(b.mY1 - r.mY1, mPoints)) ||
               (right && compare.Compare(b.mX1 - r.mX1, mPoints)) ||
               (left && compare.Compare(r.mX0 - b.mX0, mPoints)) ||
               (mBottom && compare.Compare(r.mY0 - b.mY0, mPoints));
    }
    default:
        return false;
    }
}

// Has to run before SelectObject for the same page, since that method tests nothing itself and
// returns the result kept here.
bool GOVSelectByPageBoxProps::SelectPage(GOPage* page) {
    mLastResult = Test(page);
    return mLastResult;
}

bool GOVSelectByPageBoxProps::SelectObject(GOObject*) {
    return mLastResult;
}

// Starts with all sides on and mirroring off; SetSides changes that afterwards. The candidate is
// built from the members, so they have to be in place before BuildCandidate.
GOVCheckPageBoxProps::GOVCheckPageBoxProps(int32_t checkOption, int32_t pageBox, int32_t pageBox2,
                                           double points, int32_t compareOperation)
    : mCheckOption(checkOption), mPageBox(pageBox), mPageBox2(pageBox2), mPoints(points),
      mCompareOperation(compareOperation), mLeft(true), mRight(true), mTop(true), mBottom(true),
      mMirror(false) {
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(pbp::kPageContentKind) |
                                     GOObjectKindSet(pbp::kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(pbp::kPageKind));
    // Each check option gets its own ID, counted from 3119: the option one past kDefinedCheck gets
    // 3120. An option outside the range gets no ID here.
    if (checkOption >= kDefinedCheck && checkOption <= kBleedCheck)
        SetID(3119 + (checkOption - kDefinedCheck));
    BuildCandidate();
    SetFlags(pbp::kFlags);
    PublishDefaults();
}

GOVCheckPageBoxProps::GOVCheckPageBoxProps(const GOVCheckPageBoxProps& other) = default;

GOVCheckPageBoxProps::~GOVCheckPageBoxProps() = default;

// Replaces the selector with one made from the current members. The selector copies its options at
// construction, so this has to run again whenever a member it takes has changed, as SetSides and
// ReadSettings do.
void GOVCheckPageBoxProps::BuildCandidate() {
    if (mCheckOption < kDefinedCheck || mCheckOption > kBleedCheck) {
        SetSelectVisitor(nullptr);
        return;
    }
    // Carries the offset over from one set of options to the other, so the two sets have to stay
    // in the same order.
    const int32_t option = GOVSelectByPageBoxProps::kDefined + (mCheckOption - kDefinedCheck);
    // Only the bleed candidate receives the configured sides; the others get fixed values, as
    // their tests don't read them. The true after the operation is the select-if-not-defined flag,
    // so the defined check picks pages where the box is absent.
    if (mCheckOption == kBleedCheck)
        SetSelectVisitor(new GOVSelectByPageBoxProps(option, mPageBox, mPageBox2, mPoints,
                                                     mCompareOperation, true, mLeft, mRight, mTop,
                                                     mBottom, mMirror));
    else
        SetSelectVisitor(new GOVSelectByPageBoxProps(option, mPageBox, mPageBox2, mPoints,
                                                     mCompareOperation, true, true, true, true,
                                                     true, false));
}

void GOVCheckPageBoxProps::SetSides(bool left, bool right, bool top, bool bottom, bool mirror) {
    mLeft = left;
    mRight = right;
    mTop = top;
    mBottom = bottom;
    mMirror = mirror;
    BuildCandidate();
    PublishValues();
}

// Picks the lowest record version that can hold the current state. Version 1 has no side fields
// and suffices while all sides are on and mirroring is off; switching off just the top side gives
// 2.
int32_t GOVCheckPageBoxProps::StoredVersion() const {
    return mLeft && mRight && mTop && mBottom && !mMirror ? 1 : 2;
}

// Null when no selector is set, as for an unknown check option, or when the one set is of another
// type.
const GOVSelectByPageBoxProps* GOVCheckPageBoxProps::GetCandidate() const {
    return dynamic_cast<const GOVSelectByPageBoxProps*>(GetSelectVisitor());
}

GOVisitorBase* GOVCheckPageBoxProps::Clone() const {
    return new GOVCheckPageBoxProps(*this);
}

int32_t GOVCheckPageBoxProps::GetVersion() const {
    return 2;
}

void GOVCheckPageBoxProps::GetName(GString& out) const {
    const int32_t index = mCheckOption - kDefinedCheck;
    if (index < 0 || index > 3) {
        GOVDefaultCheck::GetName(out);
        return;
    }
    LookupLocalizedString(pbp::kCheckNames[index], out);
}

void GOVCheckPageBoxProps::GetDescription(GString& out) const {
    GetName(out);
}

// Only a bleed check with all four sides off can be refused, since its test could never select a
// page. The mirror flag doesn't count as a side.
bool GOVCheckPageBoxProps::Validate(GString& why) const {
    if (mCheckOption != kBleedCheck || mLeft || mRight || mTop || mBottom)
        return true;
    // A variable bound to one of the side keys is enough to accept the check even though the flags
    // are off. The names have to match the side keys declared at the top.
    for (const char* key : {"BleedLeft", "BleedRight", "BleedTop", "BleedBottom"})
        if (GetVariableBindings().Find(GName(key)))
            return true;
    LookupLocalizedString(pbp::kSidesMessage, why);
    return false;
}

void GOVCheckPageBoxProps::WriteSettings(const GOTaggedRecord& record) const {
    const int32_t version = StoredVersion();
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
    record.WriteLong(kCheckOptionTag, mCheckOption);
    record.WriteLong(kPageBoxTag, mPageBox);
    record.WriteLong(kPageBox2Tag, mPageBox2);
    record.WriteDouble(kPointsTag, mPoints);
    record.WriteLong(kCompareOperationTag, mCompareOperation);
    if (version == 2) {
        record.WriteBool(kBleedLeftTag, mLeft);
        record.WriteBool(kBleedRightTag, mRight);
        record.WriteBool(kBleedTopTag, mTop);
        record.WriteBool(kBleedBottomTag, mBottom);
        record.WriteBool(kMirrorMarginsTag, mMirror);
    }
}

bool GOVCheckPageBoxProps::ReadSettings(const GOTaggedRecord& record) {
    // Set before reading because a version 1 record carries no side fields; without this, sides
    // from an earlier state would survive.
    mLeft = mRight = mTop = mBottom = true;
    mMirror = false;
    const int32_t version = ReadVersions(record);
    if (version == 2) {
        record.ReadBool(kBleedLeftTag, mLeft);
        record.ReadBool(kBleedRightTag, mRight);
        record.ReadBool(kBleedTopTag, mTop);
        record.ReadBool(kBleedBottomTag, mBottom);
        record.ReadBool(kMirrorMarginsTag, mMirror);
    }
    // The fields shared by both versions. With any other version number these members stay as they
    // were, yet the candidate is still rebuilt and the method returns true.
    if (version == 1 || version == 2) {
        record.ReadLong(kCheckOptionTag, mCheckOption);
        record.ReadLong(kPageBoxTag, mPageBox);
        record.ReadLong(kPageBox2Tag, mPageBox2);
        if (!record.ReadDouble(kPointsTag, mPoints))
            mPoints = 0;
        record.ReadLong(kCompareOperationTag, mCompareOperation);
    }
    BuildCandidate();
    PublishValues();
    return true;
}

void GOVCheckPageBoxProps::PublishDefaults() {
    DeclareSetting(pbp::kCheckOptionKey, pbp::LongValue(mCheckOption));
    DeclareSetting(pbp::kPageBoxKey, pbp::LongValue(mPageBox));
    DeclareSetting(pbp::kPageBox2Key, pbp::LongValue(mPageBox2));
    DeclareSetting(pbp::kPointsKey, pbp::DoubleValue(mPoints));
    DeclareSetting(pbp::kCompareOperationKey, pbp::LongValue(mCompareOperation));
    DeclareSetting(pbp::kLeftKey, pbp::BoolValue(mLeft));
    DeclareSetting(pbp::kRightKey, pbp::BoolValue(mRight));
    DeclareSetting(pbp::kTopKey, pbp::BoolValue(mTop));
    DeclareSetting(pbp::kBottomKey, pbp::BoolValue(mBottom));
    DeclareSetting(pbp::kMirrorKey, pbp::BoolValue(mMirror));
}

void GOVCheckPageBoxProps::PublishValues() {
    SetSetting(pbp::kCheckOptionKey, pbp::LongValue(mCheckOption));
    SetSetting(pbp::kPageBoxKey, pbp::LongValue(mPageBox));
    SetSetting(pbp::kPageBox2Key, pbp::LongValue(mPageBox2));
    SetSetting(pbp::kPointsKey, pbp::DoubleValue(mPoints));
    SetSetting(pbp::kCompareOperationKey, pbp::LongValue(mCompareOperation));
    SetSetting(pbp::kLeftKey, pbp::BoolValue(mLeft));
    SetSetting(pbp::kRightKey, pbp::BoolValue(mRight));
    SetSetting(pbp::kTopKey, pbp::BoolValue(mTop));
    SetSetting(pbp::kBottomKey, pbp::BoolValue(mBottom));
    SetSetting(pbp::kMirrorKey, pbp::BoolValue(mMirror));
}

// The order is free here, unlike in the selector, because no key depends on another value.
void GOVCheckPageBoxProps::LoadSettings() {
    pbp::LoadLong(*this, pbp::kCheckOptionKey, mCheckOption);
    pbp::LoadLong(*this, pbp::kPageBoxKey, mPageBox);
    pbp::LoadLong(*this, pbp::kPageBox2Key, mPageBox2);
    pbp::LoadDouble(*this, pbp::kPointsKey, mPoints);
    pbp::LoadLong(*this, pbp::kCompareOperationKey, mCompareOperation);
    pbp::LoadBool(*this, pbp::kLeftKey, mLeft);
    pbp::LoadBool(*this, pbp::kRightKey, mRight);
    pbp::LoadBool(*this, pbp::kTopKey, mTop);
    pbp::LoadBool(*this, pbp::kBottomKey, mBottom);
    pbp::LoadBool(*this, pbp::kMirrorKey, mMirror);
}

void GOVCheckPageBoxProps::ConfigurationCreated() {
    const int32_t index = mCheckOption - kDefinedCheck;
    // Leaves before the table lookup, so an unknown option sets no message and never indexes past
    // the four entries.
    if (index < 0 || index > 3)
        return;
    SetMessage(pbp::kCheckMessages[index]);
    if (mCheckOption == kBleedCheck && HasRecordConfiguration())
        SetRecordConstant(GetRecordConfiguration(), GName("Comparator"),
                          new GrValueComparator(mCompareOperation));
}

void GOVCheckPageBoxProps::CheckPage(GOPage*) {
    // The instance is added before the record is looked at, so a page is counted even when no
    // record is configured or enabled.
    AddOwnInstance();
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    if (!HasRecordConfiguration() || !IsRecordEnabled(configuration))
        return;
    const auto add = [&](const char* key, GrValue* value) {
        const GName name(key);
        // Wrapped before the key is tested, so that a value made for a disabled key still has an
        // owner.
        const GrValueRef held(value);
        if (IsKeyEnabled(configuration, name))
            AddValue(configuration, name, held);
    };
    switch (mCheckOption) {
    case kDefinedCheck:
    case kTooLargeCheck:
        // The string ID is the base plus the box number: box 2 gives 4309552.
        add("BoxType", new GrValueStringID(pbp::kBoxNames + mPageBox));
        break;
    case kDifferentCheck:
        // The first box is fixed because the different-box test always measures against the trim
        // box; only the second depends on the chosen pair.
        add("FirstBoxType", new GrValueStringID(pbp::kTrimBoxName));
        add("SecondBoxType", new GrValueStringID(pbp::kLowerBoxNames +
                                                 (mPageBox == GOVSelectByPageBoxProps::kTrimAndArt
                                                      ? GOPage::kArtBox
                                                      : GOPage::kCropBox)));
        break;
    case kBleedCheck:
        // Reports the reference box, not mPageBox, since the bleed distances are measured from it.
        // Box 2 gives 4308606.
        add("BoxType", new GrValueStringID(pbp::kLowerBoxNames + mPageBox2));
        add("NumberOfPoints", new GrValueWithUnit(new GrValueNumber(mPoints)));
        break;
    default:
        break;
    }
}

void CreateSelectByPageBoxProps(GOVisitorRegistration&) {
    Register(new GOVSelectByPageBoxProps(GOVSelectByPageBoxProps::kDefined, 2, 2, 0, 1, true, true,
                                         true, true, true, false));
}

// Registers one check per option. The points and operation matter only for the bleed check, as the
// other three tests don't read them; its reference box is the third argument, 2.
void CreateCheckPageBoxProps(GOVisitorRegistration&) {
    Register(new GOVCheckPageBoxProps(GOVCheckPageBoxProps::kDefinedCheck, 2, 1, 0, 3));
    Register(new GOVCheckPageBoxProps(GOVCheckPageBoxProps::kDifferentCheck, 101, 1, 0, 3));
    Register(new GOVCheckPageBoxProps(GOVCheckPageBoxProps::kTooLargeCheck, 2, 1, 0, 3));
    Register(new GOVCheckPageBoxProps(GOVCheckPageBoxProps::kBleedCheck, 5, 2, 0, 1));
}
