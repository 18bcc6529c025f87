/*
 * Tests one box of each page against a required size or a required rectangle. The select built by
 * InstallSelectVisitor decides which pages reach CheckPage, which measures the box again to fill
 * the report and, in size mode, to tell a wrong width from a wrong height. Members, published
 * settings and the tagged record carry the same values: ReadSettings goes from record to members
 * to settings, LoadSettings from settings to members. ConfigurationCreated must run before pages
 * are checked, because it makes the three record configurations that size mode logs into.
 */
#include "visitors/document/GOVCheckPageBox.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueRect.h"
#include "report/values/GrValueWithUnit.h"
#include "visitors/document/GOVSelectByPageBox.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <algorithm>

#include <cstdint>

namespace {

const int32_t kGOVCheckPageBoxNameMessage = 410540;
const int32_t kInvalidRectMessage = 410542;
const int32_t kWidthMessage = 4309711;
const int32_t kHeightMessage = 4309710;
const int32_t kBothMessage = 4309712;
const int32_t kRectMessage = 4301030;
// "Media box" is this plus 1.
const int32_t kBoxNameBase = 4309550;
const int32_t kGOVCheckPageBoxVersion = 5;
const uint32_t kGOVCheckPageBoxFlags = 0x20;
// Also the tolerance a version 1 record stands for. StoredVersion leaves the precision out when it
// equals this and nothing else asks for a higher version, and ReadSettings then puts it back, so
// another number here would change what stored records mean.
const double kDefaultPrecision = 5;
const int32_t kGOVCheckPageBoxCheckCategory = 3;
const int32_t kPageKind = 3;
const int32_t kGOVCheckPageBoxPageContentKind = 6;
const int32_t kGOVCheckPageBoxSoftMaskContentKind = 10;

const GBuffer kPageBoxTypeKey("PageBoxType");
const GBuffer kCheckSizeKey("CheckSize");
// Validate looks up variable bindings under the four rectangle names as literals of its own, so a
// renamed edge key has to be changed there too.
const GBuffer kRectTopKey("PageBoxRectTop");
const GBuffer kRectBottomKey("PageBoxRectBottom");
const GBuffer kRectLeftKey("PageBoxRectLeft");
const GBuffer kRectRightKey("PageBoxRectRight");
const GBuffer kSizeWidthKey("PageBoxSizeWidth");
const GBuffer kSizeHeightKey("PageBoxSizeHeight");
const GBuffer kPrecisionKey("Precision");
const GBuffer kSelectTypeWidthKey("SelectTypeWidth");
const GBuffer kSelectTypeHeightKey("SelectTypeHeight");
const GBuffer kIgnoreOrientationKey("IgnorePageOrientation");

GSharedObject<GValueImp> CheckBoxLongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> CheckBoxDoubleValue(double value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<double>(value));
}

GSharedObject<GValueImp> CheckBoxBoolValue(bool value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<bool>(value));
}

GSharedObject<GValueImp> CheckBoxTypeValue(int32_t boxType) {
    return GSharedObject<GValueImp>(
        new GConcreteValueImp<GOPage::PageBoxType>(static_cast<GOPage::PageBoxType>(boxType)));
}

// The message id of a text numbered from base by a stored value; false when a hostile value
// would take it out of the id range, and the text is then left out.
bool PageBoxTextOf(int32_t base, int32_t offset, int32_t& out) {
    // The sum is formed in 64 bits because the offset can be any stored number. With base 4309550,
    // an offset of 1 gives 4309551, while 2147483647 gives 2151793197, which is above INT32_MAX
    // and is refused; in 32 bits that sum would overflow.
    const int64_t id = int64_t(base) + int64_t(offset);
    if (id < 0 || id > INT32_MAX)
        return false;
    out = int32_t(id);
    return true;
}

} // namespace

// The order matters: the defaults are declared from the members, and the select is built from them
// too, so both steps follow the initialiser list. The required size is taken from the rectangle
// once; later changes to the rectangle do not carry over to the width and height.
GOVCheckPageBox::GOVCheckPageBox(int32_t boxType, const GRectBase<double>& rect, bool checkSize,
                                 double precision, bool ignoreOrientation)
    : mBoxType(boxType), mCheckSize(checkSize), mRect(rect), mWidth(rect.Width()),
      mHeight(rect.Height()), mPrecision(precision), mWidthType(1), mHeightType(1),
      mIgnoreOrientation(ignoreOrientation), mWidthConfiguration(nullptr),
      mHeightConfiguration(nullptr), mBothConfiguration(nullptr) {
    // The check handles pages as a whole, so the page content and soft mask content kinds leave
    // the default strategy and the page kind joins it.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kGOVCheckPageBoxPageContentKind) |
                                     GOObjectKindSet(kGOVCheckPageBoxSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kPageKind));
    const int32_t id = VisitorIDOf(boxType, checkSize);
    // A box type without an id of its own yields -1, and SetID is then not called.
    if (id > 0)
        SetID(id);
    PublishDefaults();
    SetFlags(kGOVCheckPageBoxFlags);
    InstallSelectVisitor();
}

// Settings are not declared and no select is installed here, so for those the copy relies on the
// base class copy. The three configuration pointers start null, which keeps the copy from logging
// into the records of the original; ConfigurationCreated fills them.
GOVCheckPageBox::GOVCheckPageBox(const GOVCheckPageBox& other)
    : GOVDefaultCheck(other), mBoxType(other.mBoxType), mCheckSize(other.mCheckSize),
      mRect(other.mRect), mWidth(other.mWidth), mHeight(other.mHeight),
      mPrecision(other.mPrecision), mWidthType(other.mWidthType), mHeightType(other.mHeightType),
      mIgnoreOrientation(other.mIgnoreOrientation), mWidthConfiguration(nullptr),
      mHeightConfiguration(nullptr), mBothConfiguration(nullptr) {}

GOVCheckPageBox::~GOVCheckPageBox() = default;

int32_t GOVCheckPageBox::VisitorIDOf(int32_t boxType, bool checkSize) {
    if (boxType < GOPage::kMediaBox || boxType > GOPage::kBleedBox)
        return -1;
    // Each box takes two consecutive ids, size mode first. Box type 3 gives 1192 + 2 * 2 = 1196 in
    // size mode and 1197 in rectangle mode; the last id is 1201, for box type 5 in rectangle mode.
    return kFirstVisitorID + 2 * (boxType - GOPage::kMediaBox) + (checkSize ? 0 : 1);
}

// Sorts each pair of edges and leaves mRect untouched, so the order the user gave survives for
// Validate and for version 4 records.
GRectBase<double> GOVCheckPageBox::NormalisedRect() const {
    return GRectBase<double>(std::min(mRect.mX0, mRect.mX1), std::min(mRect.mY0, mRect.mY1),
                             std::max(mRect.mX0, mRect.mX1), std::max(mRect.mY0, mRect.mY1));
}

GOVisitorBase* GOVCheckPageBox::Clone() const {
    return new GOVCheckPageBox(*this);
}

int32_t GOVCheckPageBox::GetVersion() const {
    return kGOVCheckPageBoxVersion;
}

void GOVCheckPageBox::GetName(GString& out) const {
    LookupLocalizedString(kGOVCheckPageBoxNameMessage, out);
}

void GOVCheckPageBox::GetDescription(GString& out) const {
    GetName(out);
}

// Only rectangle mode can fail. A direction is judged on its stored numbers only if neither of its
// edges is bound to a variable: a bottom of 50 with a top of 10 is refused, but accepted once
// either of the two is bound. Equal edges pass, so the empty rectangle of the prototypes is valid.
bool GOVCheckPageBox::Validate(GString& why) const {
    if (mCheckSize)
        return true;
    const GOVariableBindings& bindings = GetVariableBindings();
    const bool verticalBound = bindings.Find(GName("PageBoxRectTop")) != nullptr ||
                               bindings.Find(GName("PageBoxRectBottom")) != nullptr;
    const bool horizontalBound = bindings.Find(GName("PageBoxRectLeft")) != nullptr ||
                                 bindings.Find(GName("PageBoxRectRight")) != nullptr;
    if ((!verticalBound && mRect.mY0 > mRect.mY1) || (!horizontalBound && mRect.mX0 > mRect.mX1)) {
        LookupLocalizedString(kInvalidRectMessage, why);
        return false;
    }
    return true;
}

// Tests run from the newest feature to the oldest and the first hit decides, because each version
// also holds the fields of the ones below it. A precision of 2 alone gives version 2; together
// with swapped edges it gives 4, and the precision is still written. Ignoring the orientation is
// what records below version 5 mean, so only the value false needs version 5.
int32_t GOVCheckPageBox::StoredVersion() const {
    if (!mIgnoreOrientation)
        return 5;
    if (mRect.mY0 > mRect.mY1 || mRect.mX0 > mRect.mX1)
        return 4;
    // The comparison types come with version 3: a rectangle check whose width type inverts it
    // (0) must not lose that type to an older version.
    if (mCheckSize || mWidthType != 1 || mHeightType != 1)
        return 3;
    return mPrecision != kDefaultPrecision ? 2 : 1;
}

void GOVCheckPageBox::WriteSettings(const GOTaggedRecord& record) const {
    const int32_t version = StoredVersion();
    record.WriteLong(kBoxTypeTag, mBoxType);
    record.WriteBool(kCheckSizeTag, mCheckSize);
    // This field holds sorted edges in every version. The order as given goes into the four single
    // edges from version 4 on, so a swapped rectangle is not lost.
    record.WriteRect(kRectTag, NormalisedRect());
    record.WriteDoublePair(kSizeTag, mWidth, mHeight);
    if (version > 1)
        record.WriteDouble(kPrecisionTag, mPrecision);
    if (version > 2) {
        record.WriteLong(kWidthTypeTag, mWidthType);
        record.WriteLong(kHeightTypeTag, mHeightType);
    }
    if (version > 3) {
        record.WriteDouble(kTopTag, mRect.mY1);
        record.WriteDouble(kBottomTag, mRect.mY0);
        record.WriteDouble(kLeftTag, mRect.mX0);
        record.WriteDouble(kRightTag, mRect.mX1);
    }
    if (version > 4)
        record.WriteBool(kIgnoreOrientationTag, mIgnoreOrientation);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
}

bool GOVCheckPageBox::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    record.ReadLong(kBoxTypeTag, mBoxType);
    record.ReadBool(kCheckSizeTag, mCheckSize);
    // The old number stands for a box and a mode at once, so it is split into both members. This
    // must come before InstallSelectVisitor, which depends on the two.
    if (mBoxType == kOldMediaBoxSize) {
        mBoxType = GOPage::kMediaBox;
        mCheckSize = true;
    }
    record.ReadRect(kRectTag, mRect);
    record.ReadDoublePair(kSizeTag, mWidth, mHeight);
    // What older records leave out is set first, so a check that already held other values does
    // not keep them. A version 1 record ends up with a precision of 5, both comparisons at 1 and
    // the orientation ignored.
    mPrecision = kDefaultPrecision;
    mWidthType = 1;
    mHeightType = 1;
    mIgnoreOrientation = true;
    if (version >= 5)
        record.ReadBool(kIgnoreOrientationTag, mIgnoreOrientation);
    if (version >= 4) {
        // The single edges replace the sorted rectangle read above. With a top of 10 and a bottom
        // of 50 that rectangle ran from 10 to 50; after these reads mY1 is 10 and mY0 is 50 again.
        record.ReadDouble(kTopTag, mRect.mY1);
        record.ReadDouble(kBottomTag, mRect.mY0);
        record.ReadDouble(kLeftTag, mRect.mX0);
        record.ReadDouble(kRightTag, mRect.mX1);
    }
    if (version >= 3) {
        record.ReadLong(kWidthTypeTag, mWidthType);
        record.ReadLong(kHeightTypeTag, mHeightType);
    }
    if (version >= 2)
        record.ReadDouble(kPrecisionTag, mPrecision);
    // Both calls need the final members: the select is built from them and the settings are
    // published from them. Any field read after this point would reach neither.
    InstallSelectVisitor();
    PublishValues();
    return true;
}

// Declares the settings with the constructor's values; PublishValues later sets the same keys. A
// new setting has to be added to both, and to LoadSettings with the same value type.
void GOVCheckPageBox::PublishDefaults() {
    DeclareSetting(kPageBoxTypeKey, CheckBoxTypeValue(mBoxType));
    DeclareSetting(kCheckSizeKey, CheckBoxBoolValue(mCheckSize));
    DeclareSetting(kRectTopKey, CheckBoxDoubleValue(mRect.mY1));
    DeclareSetting(kRectBottomKey, CheckBoxDoubleValue(mRect.mY0));
    DeclareSetting(kRectLeftKey, CheckBoxDoubleValue(mRect.mX0));
    DeclareSetting(kRectRightKey, CheckBoxDoubleValue(mRect.mX1));
    DeclareSetting(kSizeWidthKey, CheckBoxDoubleValue(mWidth));
    DeclareSetting(kSizeHeightKey, CheckBoxDoubleValue(mHeight));
    DeclareSetting(kPrecisionKey, CheckBoxDoubleValue(mPrecision));
    DeclareSetting(kSelectTypeWidthKey, CheckBoxLongValue(mWidthType));
    DeclareSetting(kSelectTypeHeightKey, CheckBoxLongValue(mHeightType));
    DeclareSetting(kIgnoreOrientationKey, CheckBoxBoolValue(mIgnoreOrientation));
}

void GOVCheckPageBox::PublishValues() {
    SetSetting(kPageBoxTypeKey, CheckBoxTypeValue(mBoxType));
    SetSetting(kCheckSizeKey, CheckBoxBoolValue(mCheckSize));
    SetSetting(kRectTopKey, CheckBoxDoubleValue(mRect.mY1));
    SetSetting(kRectBottomKey, CheckBoxDoubleValue(mRect.mY0));
    SetSetting(kRectLeftKey, CheckBoxDoubleValue(mRect.mX0));
    SetSetting(kRectRightKey, CheckBoxDoubleValue(mRect.mX1));
    SetSetting(kSizeWidthKey, CheckBoxDoubleValue(mWidth));
    SetSetting(kSizeHeightKey, CheckBoxDoubleValue(mHeight));
    SetSetting(kPrecisionKey, CheckBoxDoubleValue(mPrecision));
    SetSetting(kSelectTypeWidthKey, CheckBoxLongValue(mWidthType));
    SetSetting(kSelectTypeHeightKey, CheckBoxLongValue(mHeightType));
    SetSetting(kIgnoreOrientationKey, CheckBoxBoolValue(mIgnoreOrientation));
}

// Two policies apply when a setting yields no value of the expected type. The box type, the mode,
// the edges, the precision and the orientation flag keep what the member held, while the required
// size and the comparison types fall back to 0.
void GOVCheckPageBox::LoadSettings() {
    if (const GOPage::PageBoxType* boxType =
            GetValueAs<GOPage::PageBoxType>(GetSetting(kPageBoxTypeKey).Get()))
        mBoxType = *boxType;
    if (const bool* checkSize = GetValueAs<bool>(GetSetting(kCheckSizeKey).Get()))
        mCheckSize = *checkSize;
    const struct {
        const GBuffer& key;
        // A reference, so the loop below writes straight into mRect.
        double& edge;
    } edges[] = {{kRectTopKey, mRect.mY1},
                 {kRectBottomKey, mRect.mY0},
                 {kRectLeftKey, mRect.mX0},
                 {kRectRightKey, mRect.mX1}};
    for (const auto& e : edges)
        if (const double* value = GetValueAs<double>(GetSetting(e.key).Get()))
            e.edge = *value;
    const double* width = GetValueAs<double>(GetSetting(kSizeWidthKey).Get());
    mWidth = width ? *width : 0;
    const double* height = GetValueAs<double>(GetSetting(kSizeHeightKey).Get());
    mHeight = height ? *height : 0;
    if (const double* precision = GetValueAs<double>(GetSetting(kPrecisionKey).Get()))
        mPrecision = *precision;
    const int32_t* widthType = GetValueAs<int32_t>(GetSetting(kSelectTypeWidthKey).Get());
    mWidthType = widthType ? *widthType : 0;
    const int32_t* heightType = GetValueAs<int32_t>(GetSetting(kSelectTypeHeightKey).Get());
    mHeightType = heightType ? *heightType : 0;
    if (const bool* ignore = GetValueAs<bool>(GetSetting(kIgnoreOrientationKey).Get()))
        mIgnoreOrientation = *ignore;
}

// Rectangle mode uses the check's own record configuration and leaves the other three pointers
// alone. Size mode makes one configuration per kind of failure, because each has its own message.
void GOVCheckPageBox::ConfigurationCreated() {
    static const GName kBoxTypeKey("BoxType");
    GrRecordConfiguration* own = GetRecordConfiguration();
    int32_t boxText = 0;
    if (!mCheckSize) {
        SetMessage(kRectMessage);
        if (PageBoxTextOf(kBoxNameBase, mBoxType, boxText))
            LogStringIDInRecord(own, kBoxTypeKey, boxText);
        SetRectConstant(own, GName("ReferenceDimensions"), NormalisedRect());
        return;
    }
    const struct {
        // A reference to the member pointer: the assignment in the loop stores the new
        // configuration in the check, where CheckPage finds it.
        GrRecordConfiguration*& configuration;
        int32_t message;
    } configurations[] = {{mWidthConfiguration, kWidthMessage},
                          {mHeightConfiguration, kHeightMessage},
                          {mBothConfiguration, kBothMessage}};
    for (const auto& c : configurations) {
        c.configuration = CreateRecordConfiguration(GetSeverity(), kGOVCheckPageBoxCheckCategory);
        if (!c.configuration)
            continue;
        SetRecordMessage(c.configuration, c.message);
        if (PageBoxTextOf(kBoxNameBase, mBoxType, boxText))
            LogStringIDInRecord(c.configuration, kBoxTypeKey, boxText);
        const struct {
            const char* key;
            int32_t type;
        } comparators[] = {{"WidthComparator", mWidthType}, {"HeightComparator", mHeightType}};
        for (const auto& comparator : comparators) {
            int32_t text = 0;
            // Turns the comparison type into a readable text; a type whose id would leave the
            // valid range is simply not logged.
            if (PageBoxTextOf(GOVSelectByPageBox::kComparisonTextBase, comparator.type, text))
                LogStringIDInRecord(c.configuration, GName(comparator.key), text);
        }
        const struct {
            const char* key;
            double value;
        } required[] = {{"RequiredWidth", mWidth}, {"RequiredHeight", mHeight}};
        for (const auto& r : required)
            if (IsKeyEnabled(c.configuration, GName(r.key)))
                SetRecordConstant(c.configuration, GName(r.key),
                                  new GrValueWithUnit(new GrValueNumber(r.value)));
    }
}

// Runs for pages the select has let through. Rectangle mode therefore compares nothing again and
// only records the measured box.
void GOVCheckPageBox::CheckPage(GOPage* page) {
    GRectBase<double> box;
    try {
        // Measures with the select's own function, so the reported numbers come from the same
        // measurement. If measuring throws, the exception goes to the handler and the page gets no
        // instance.
        box = GOVSelectByPageBox::MeasuredBox(*page, mBoxType);
    } catch (const GException&) {
        GetExceptionHandler().HandleException();
        return;
    }
    static const GName kWidthKey("Width");
    static const GName kHeightKey("Height");
    if (!mCheckSize) {
        GrRecordConfiguration* own = GetRecordConfiguration();
        if (!HasRecordConfiguration() || !IsRecordEnabled(own))
            return;
        AddInstance(own);
        static const GName kActualKey("ActualDimensions");
        if (IsKeyEnabled(own, kActualKey))
            AddValue(own, kActualKey, GrValueRef(new GrValueWithUnit(new GrValueRect(box))));
        return;
    }
    const double width = box.Width();
    const double height = box.Height();
    // Each side is tested against its own requirement, and mIgnoreOrientation plays no part here.
    // With 595 by 842 required, both comparisons "equal" and a tolerance of 5, a page of 612 by
    // 842 fails on width only, so 612 goes to the width configuration. If both sides pass, nothing
    // is logged.
    const bool widthPasses =
        GOVSelectByPageBox::ComparesAsTyped(mWidthType, width, mWidth, mPrecision);
    const bool heightPasses =
        GOVSelectByPageBox::ComparesAsTyped(mHeightType, height, mHeight, mPrecision);
    if (!widthPasses && heightPasses) {
        LogInstanceNumberWithUnit(mWidthConfiguration, kWidthKey, width);
    } else if (widthPasses && !heightPasses) {
        LogInstanceNumberWithUnit(mHeightConfiguration, kHeightKey, height);
    } else if (!widthPasses && !heightPasses) {
        LogInstanceNumberWithUnit(mBothConfiguration, kWidthKey, width);
        LogInstanceNumberWithUnit(mBothConfiguration, kHeightKey, height);
    }
}

// Called by the constructor and by ReadSettings, each time with the current members. Size mode
// hands over both comparison types and the orientation flag; rectangle mode has a single
// comparison, for which the width type is used, and takes the sorted rectangle.
void GOVCheckPageBox::InstallSelectVisitor() {
    if (mCheckSize)
        SetSelectVisitor(new GOVSelectByPageBox(mWidthType, mHeightType, mBoxType, mWidth, mHeight,
                                                mPrecision, true, mIgnoreOrientation));
    else
        SetSelectVisitor(
            new GOVSelectByPageBox(mWidthType, mBoxType, NormalisedRect(), mPrecision, true));
}

void CreateCheckPageBox(GOVisitorRegistration&) {
    // Inclusive at both ends and in step with the range VisitorIDOf accepts, so each prototype
    // gets an id. They are registered in the order 1193, 1192, 1195, 1194 and so on.
    for (int32_t box = GOPage::kMediaBox; box <= GOPage::kBleedBox; ++box)
        for (bool checkSize : {false, true})
            Register(
                new GOVCheckPageBox(box, GRectBase<double>(), checkSize, kDefaultPrecision, true));
}
