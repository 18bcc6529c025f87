/*
 * Sets one rendering intent on page elements, or strips it when the intent held is empty. That one
 * buffer steers the name, description, report message and stored form, while the id is chosen from
 * it once, in the constructor. The value lives both in the member and in the published setting:
 * PublishDefaults and PublishValues copy it out, LoadSettings copies it back. Saved records hold a
 * number instead of the name, converted by the intent index functions.
 */
#include "visitors/output/GOVChangeRenderingIntent.h"

#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOElement.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVRenderingIntentNames.h"

namespace {
namespace changerenderingintent {

const int32_t kChangeNameMessage = 410060;
const int32_t kGOVChangeRenderingIntentDescriptionMessage = 410061;
const int32_t kRemoveNameMessage = 492760;
const int32_t kChangedMessage = 4301093;
const int32_t kRemovedMessage = 4308499;
const uint32_t kGOVChangeRenderingIntentWorkflowFlags = 0x1000;
const GBuffer kIntentKey("NewRenderingIntent");
const GName kGOVChangeRenderingIntentRequiredKey("RequiredRenderingIntent");
const GName kRemovedKey("RemovedRenderingIntent");
enum : int32_t { kGOVChangeRenderingIntentUnchanged = 0, kGOVChangeRenderingIntentChanged = 3 };

GSharedObject<GValueImp> BytesValue(const GBuffer& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(value));
}

} // namespace changerenderingintent
} // namespace

GOVChangeRenderingIntent::GOVChangeRenderingIntent(const GBuffer& newIntent)
    : mNewRenderingIntent(newIntent) {
    mStrategy.AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(newIntent.IsEmpty() ? kRemoveID : kChangeID);
    // The initializer list has already stored the intent, which this call needs. During
    // construction the virtual call reaches this class's own version.
    PublishDefaults();
    SetFlags(changerenderingintent::kGOVChangeRenderingIntentWorkflowFlags);
}

GOVChangeRenderingIntent::GOVChangeRenderingIntent(const GOVChangeRenderingIntent& other) = default;

GOVChangeRenderingIntent::~GOVChangeRenderingIntent() = default;

GOVisitorBase* GOVChangeRenderingIntent::Clone() const {
    return new GOVChangeRenderingIntent(*this);
}

void GOVChangeRenderingIntent::GetName(GString& out) const {
    LookupLocalizedString(mNewRenderingIntent.IsEmpty() ? changerenderingintent::kRemoveNameMessage
                                                        : changerenderingintent::kChangeNameMessage,
                          out);
}

void GOVChangeRenderingIntent::GetDescription(GString& out) const {
    if (mNewRenderingIntent.IsEmpty()) {
        GetName(out);
        return;
    }
    LookupLocalizedString(changerenderingintent::kGOVChangeRenderingIntentDescriptionMessage, out);
    GString intent;
    // An intent with an index has a translated text. A name without one is shown as its own
    // characters, read as WinAnsi.
    if (GOVRenderingIntentIndex(mNewRenderingIntent) >= 0)
        LookupLocalizedString(GOVRenderingIntentMessage(mNewRenderingIntent), intent);
    else
        intent = GString(mNewRenderingIntent, GWinAnsiEncodingGet(), false);
    out.ReplaceArgs(intent);
}

void GOVChangeRenderingIntent::PublishDefaults() {
    DeclareSetting(changerenderingintent::kIntentKey,
                   changerenderingintent::BytesValue(mNewRenderingIntent));
}

void GOVChangeRenderingIntent::PublishValues() {
    SetSetting(changerenderingintent::kIntentKey,
               changerenderingintent::BytesValue(mNewRenderingIntent));
}

void GOVChangeRenderingIntent::LoadSettings() {
    // A null result, when the setting yields no buffer, keeps the intent held so far.
    if (const GBuffer* intent =
            GetValueAs<GBuffer>(GetSetting(changerenderingintent::kIntentKey).Get()))
        mNewRenderingIntent = *intent;
}

void GOVChangeRenderingIntent::WriteSettings(const GOTaggedRecord& record) const {
    // Removal needs no stored code, because its id already tells ReadSettings that there is no
    // intent to read.
    if (mNewRenderingIntent.IsEmpty())
        return;
    const int32_t index = GOVRenderingIntentIndex(mNewRenderingIntent);
    // Codes start at 1 and indexes at 0: index 2 is written as 3, and the index of an unlisted
    // name, being negative, becomes 20.
    record.WriteLong(kIntentTag, index < 0 ? kOtherIntentCode : kFirstIntentCode + index);
}

bool GOVChangeRenderingIntent::ReadSettings(const GOTaggedRecord& record) {
    // Only the id of the naming variant has a code to read; with the removal id the tag is not
    // looked at.
    if (GetID() == kChangeID) {
        int32_t code = 0;
        record.ReadLong(kIntentTag, code);
        // The start value 0 and the code 20 both fall outside the range, so in either case the
        // current intent stays. Code 1 gives index 0, the first standard name.
        if (code >= kFirstIntentCode && code < kFirstIntentCode + kGOVRenderingIntentCount)
            mNewRenderingIntent = GBuffer(GOVRenderingIntentName(code - kFirstIntentCode));
    }
    // Brings the setting in line with the member; otherwise a later LoadSettings would put the
    // earlier value back.
    PublishValues();
    return true;
}

void GOVChangeRenderingIntent::ConfigurationCreated() {
    using namespace changerenderingintent;
    if (mNewRenderingIntent.IsEmpty()) {
        SetMessage(kRemovedMessage);
        return;
    }
    SetMessage(kChangedMessage);
    LogOwnStringIDNoInstance(kGOVChangeRenderingIntentRequiredKey, GOVRenderingIntentMessage(mNewRenderingIntent));
}

int32_t GOVChangeRenderingIntent::ChangeElement(GOElement* element) {
    // Copied before the element is changed, since the log entry below names the intent that was
    // replaced.
    const GBuffer old = element->GetRenderingIntent();
    // This one comparison serves both modes: when removing, an element without an intent compares
    // equal and is left alone.
    if (old == mNewRenderingIntent)
        return changerenderingintent::kGOVChangeRenderingIntentUnchanged;
    element->SetRenderingIntent(mNewRenderingIntent);
    GrRecordConfiguration* configuration = GetRecordConfiguration();
    // Only the logging depends on the record; the element has been changed by now and is reported
    // as such in any case.
    if (configuration && IsRecordEnabled(configuration))
        LogOwnStringID(changerenderingintent::kRemovedKey, GOVRenderingIntentMessage(old));
    return changerenderingintent::kGOVChangeRenderingIntentChanged;
}

void CreateChangeRenderingIntent(GOVisitorRegistration&) {
    Register(new GOVChangeRenderingIntent(GBuffer("AbsoluteColorimetric")));
    Register(new GOVChangeRenderingIntent(GBuffer()));
}
