/*
 * Reports page elements by rendering intent, with the comparison itself left to a select visitor
 * that is built from the operator, intent and purpose held here. The constructor, LoadSettings and
 * ReadSettings each rebuild that select after they set the members, since it is given their values
 * at construction. ConfigurationCreated picks the message for the operator and purpose.
 * CheckElement then records the element it is handed without comparing intents again, so what it
 * reports depends on the select being up to date.
 */
#include "visitors/conformance/GOVCheckRenderingIntent.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOElement.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVRenderingIntentNames.h"
#include "visitors/output/GOVSelectByRenderingIntent.h"

namespace {
namespace checkrenderingintent {

const int32_t kNameMessage = 410510;
const int32_t kUnknownText = 4302044;
// Indexed by intent code minus 696, the same index GOVRenderingIntentIndex returns, so the order
// here has to follow the order of the intent names.
const int32_t kIntentTexts[kGOVRenderingIntentCount] = {4300503, 4300504, 4300505, 4300506};
const uint32_t kWorkflowFlags = 0x1000;
const int32_t kVersion = 3;
const int32_t kOlderVersion = 2;
// What a record without an intent code holds.
const int32_t kAbsentIntentCode = 697;

const GBuffer kOperatorKey("Operator");
const GBuffer kRenderingIntentKey("RenderingIntent");
const GBuffer kPurposeKey("Purpose");
const GName kRequiredKey("RequiredRenderingIntent");
const GName kActualKey("ActualRenderingIntent");

GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

GSharedObject<GValueImp> BufferValue(const GBuffer& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(value));
}

// The messages of one operator group by purpose: line art, text, text or line art, images and
// any other purpose.
struct PurposeMessages {
    int32_t lineArt;
    int32_t text;
    int32_t textOrLineArt;
    int32_t images;
    int32_t other;
};

// The values follow the field order of PurposeMessages, line art before text, and so do not
// ascend: in this group line art has 4309761 and text 4309760.
const PurposeMessages kNotUsed = {4309761, 4309760, 4309763, 4309762, 4308453};
const PurposeMessages kNoneUsed = {4309769, 4309768, 4309771, 4309770, 4308455};
const PurposeMessages kUsed = {4309765, 4309764, 4309767, 4309766, 4308454};

// Compares the purpose as a whole value, not bit by bit. 0x4800 has a case of its own although it
// is 0x800 and 0x4000 combined, while another combination such as 0x8800 falls to the message for
// any other purpose.
int32_t MessageFor(const PurposeMessages& messages, int32_t purpose) {
    switch (purpose) {
    case GOVCheckRenderingIntent::kLineArt:
        return messages.lineArt;
    case GOVCheckRenderingIntent::kText:
        return messages.text;
    case GOVCheckRenderingIntent::kTextOrLineArt:
        return messages.textOrLineArt;
    case GOVCheckRenderingIntent::kImages:
        return messages.images;
    default:
        return messages.other;
    }
}

} // namespace checkrenderingintent
} // namespace

GOVCheckRenderingIntent::GOVCheckRenderingIntent(int32_t purpose, const GBuffer& renderingIntent,
                                                 int32_t checkOperator)
    : mOperator(checkOperator), mRenderingIntent(renderingIntent), mPurpose(purpose) {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    // Reads the members, as does InstallSelectVisitor below, so both calls rely on the initializer
    // list having run.
    PublishDefaults();
    SetFlags(checkrenderingintent::kWorkflowFlags);
    SetSubID(0);
    InstallSelectVisitor();
}

GOVCheckRenderingIntent::GOVCheckRenderingIntent(const GOVCheckRenderingIntent& other) = default;

GOVCheckRenderingIntent::~GOVCheckRenderingIntent() = default;

int32_t GOVCheckRenderingIntent::IntentCode(const GBuffer& name) {
    // An empty name shares code 696 with the first standard intent. For other names the table
    // index is added: index 2 gives 698.
    if (name.IsEmpty())
        return kFirstIntentCode;
    const int32_t index = GOVRenderingIntentIndex(name);
    return index < 0 ? kUnknownIntent : kFirstIntentCode + index;
}

int32_t GOVCheckRenderingIntent::IntentTextMessage(int32_t code) {
    // Code 698 gives index 2 and the third text. The unknown code -1 gives -697, which the range
    // test below turns into the unknown text.
    const int32_t index = code - kFirstIntentCode;
    if (index < 0 || index >= kGOVRenderingIntentCount)
        return checkrenderingintent::kUnknownText;
    return checkrenderingintent::kIntentTexts[index];
}

int32_t GOVCheckRenderingIntent::PartnerOf(int32_t checkOperator) {
    if (checkOperator < kDiffers || checkOperator > kStandardOrNone)
        return checkOperator;
    // An even distance from 6969 moves up and an odd one down: 6971 is 2 away and becomes 6972,
    // 6972 is 3 away and becomes 6971. Applying the function twice gives the operator back.
    return (checkOperator - kDiffers) % 2 == 0 ? checkOperator + 1 : checkOperator - 1;
}

GOVisitorBase* GOVCheckRenderingIntent::Clone() const {
    return new GOVCheckRenderingIntent(*this);
}

int32_t GOVCheckRenderingIntent::GetVersion() const {
    return checkrenderingintent::kVersion;
}

void GOVCheckRenderingIntent::GetName(GString& out) const {
    LookupLocalizedString(checkrenderingintent::kNameMessage, out);
}

void GOVCheckRenderingIntent::GetDescription(GString& out) const {
    GetName(out);
}

void GOVCheckRenderingIntent::PublishDefaults() {
    using namespace checkrenderingintent;
    DeclareSetting(kOperatorKey, LongValue(mOperator));
    DeclareSetting(kRenderingIntentKey, BufferValue(mRenderingIntent));
    DeclareSetting(kPurposeKey, LongValue(mPurpose));
}

void GOVCheckRenderingIntent::PublishValues() {
    using namespace checkrenderingintent;
    SetSetting(kOperatorKey, LongValue(mOperator));
    SetSetting(kRenderingIntentKey, BufferValue(mRenderingIntent));
    SetSetting(kPurposeKey, LongValue(mPurpose));
}

void GOVCheckRenderingIntent::LoadSettings() {
    using namespace checkrenderingintent;
    if (const int32_t* code = GetValueAs<int32_t>(GetSetting(kOperatorKey).Get()))
        mOperator = *code;
    if (const GBuffer* intent = GetValueAs<GBuffer>(GetSetting(kRenderingIntentKey).Get()))
        mRenderingIntent = *intent;
    if (const int32_t* purpose = GetValueAs<int32_t>(GetSetting(kPurposeKey).Get()))
        mPurpose = *purpose;
    // A check set up through its settings and run without a stored record selects by them.
    InstallSelectVisitor();
}

void GOVCheckRenderingIntent::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kOperatorTag, mOperator);
    if (mOperator < kNonStandard) {
        GTable<int32_t> versions;
        versions.Append(checkrenderingintent::kOlderVersion);
        record.WriteLongTable(GOTaggedRecord::kTagVersions, versions);
    }
    record.WriteLong(kIntentTag, IntentCode(mRenderingIntent));
    record.WriteLong(kPurposeTag, mPurpose);
}

bool GOVCheckRenderingIntent::ReadSettings(const GOTaggedRecord& record) {
    int32_t code = 0;
    bool hasCode = false;
    // In versions 0 and 1 the operator's tag holds the intent code, so the operator and purpose
    // keep the values they had. From version 2 on, each of the three has its own tag. With any
    // other version nothing more is read and the absent code stands in.
    switch (ReadVersions(record)) {
    case 0:
    case 1:
        hasCode = record.ReadLong(kOperatorTag, code);
        break;
    case 2:
    case 3:
        record.ReadLong(kOperatorTag, mOperator);
        hasCode = record.ReadLong(kIntentTag, code);
        record.ReadLong(kPurposeTag, mPurpose);
        break;
    default:
        code = checkrenderingintent::kAbsentIntentCode;
        hasCode = true;
        break;
    }
    if (!hasCode)
        code = checkrenderingintent::kAbsentIntentCode;
    // The absent code 697 gives index 1, so a record without an intent selects the second name and
    // not the first.
    const int32_t index = code - kFirstIntentCode;
    mRenderingIntent = GBuffer(GOVRenderingIntentName(index));
    InstallSelectVisitor();
    // Brings the published settings in line with the members just read; otherwise a later
    // LoadSettings would put the earlier values back.
    PublishValues();
    return true;
}

void GOVCheckRenderingIntent::ConfigurationCreated() {
    using namespace checkrenderingintent;
    switch (mOperator) {
    case kDiffers:
        SetMessage(MessageFor(kNotUsed, mPurpose));
        // The wanted intent is the same for all elements, so it is logged once with the
        // configuration, and CheckElement adds a plain instance for this operator.
        LogOwnStringIDNoInstance(kRequiredKey, IntentTextMessage(IntentCode(mRenderingIntent)));
        return;
    case kNoIntent:
        SetMessage(MessageFor(kNoneUsed, mPurpose));
        return;
    case kEquals:
    case kAnyIntent:
    case kNonStandard:
    case kStandardOrNone:
        SetMessage(MessageFor(kUsed, mPurpose));
        return;
    default:
        return;
    }
}

void GOVCheckRenderingIntent::CheckElement(GOElement* element) {
    const int32_t code = IntentCode(element->GetRenderingIntent());
    switch (mOperator) {
    case kDiffers:
    case kNoIntent:
        // These two operators log no actual intent with the element; the four below do, because
        // there the intent found is what the record tells.
        AddOwnInstance();
        break;
    case kEquals:
    case kAnyIntent:
    case kNonStandard:
    case kStandardOrNone:
        LogOwnStringID(checkrenderingintent::kActualKey, IntentTextMessage(code));
        break;
    default:
        // An operator outside the six known ones leaves before SetViolated, so it neither records
        // nor marks anything.
        return;
    }
    SetViolated();
}

void GOVCheckRenderingIntent::InstallSelectVisitor() {
    // Has to run again after any change to the three members. The comparator is the partner of the
    // operator: a check for kDiffers builds its select with kEquals.
    SetSelectVisitor(
        new GOVSelectByRenderingIntent(mRenderingIntent, mPurpose, PartnerOf(mOperator)));
}

void CreateCheckRenderingIntent(GOVisitorRegistration&) {
    Register(new GOVCheckRenderingIntent(GOVCheckRenderingIntent::kImages,
                                         GBuffer("AbsoluteColorimetric"),
                                         GOVCheckRenderingIntent::kDiffers));
}
