#include "visitors/fontsimages/GOVChangeRemoveAlternates.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GOObjectFactory.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOImage.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAStream.h"
#include "report/values/GrValueStringID.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace removealternates {

const int32_t kPageContentKind = 6;
const int32_t kFormContentKind = 7;
const uint32_t kWorkflowFlags = 0x1F000;
const int32_t kNameMessage = 492330;
const int32_t kRecordMessage = 4308427;
const int32_t kFirstKeptMessage = 4308545;
const GBuffer kKeepKey("Keep");

GSharedObject<GValueImp> KeepValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

// Keep values without a meaning of their own act as 2.
int32_t EffectiveKeep(int32_t keep) {
    return keep >= 0 && keep <= 2 ? keep : GOVChangeRemoveAlternates::kKeepHighest;
}

} // namespace removealternates
} // namespace

GOVChangeRemoveAlternates::GOVChangeRemoveAlternates(int32_t keep) : mKeep(keep) {
    using namespace removealternates;
    mStrategy.AddKinds(GOObjectKindSet(kPageContentKind) | GOObjectKindSet(kFormContentKind));
    SetID(kVisitorID);
    PublishDefaults();
    SetFlags(kWorkflowFlags);
}

GOVChangeRemoveAlternates::GOVChangeRemoveAlternates(const GOVChangeRemoveAlternates& other) =
    default;

GOVChangeRemoveAlternates::~GOVChangeRemoveAlternates() = default;

GOVisitorBase* GOVChangeRemoveAlternates::Clone() const {
    return new GOVChangeRemoveAlternates(*this);
}

void GOVChangeRemoveAlternates::GetName(GString& out) const {
    LookupLocalizedString(removealternates::kNameMessage, out);
}

void GOVChangeRemoveAlternates::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangeRemoveAlternates::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kKeepTag, mKeep);
}

bool GOVChangeRemoveAlternates::ReadSettings(const GOTaggedRecord& record) {
    mKeep = 0;
    record.ReadLong(kKeepTag, mKeep);
    PublishValues();
    return true;
}

void GOVChangeRemoveAlternates::PublishDefaults() {
    DeclareSetting(removealternates::kKeepKey, removealternates::KeepValue(mKeep));
}

void GOVChangeRemoveAlternates::PublishValues() {
    SetSetting(removealternates::kKeepKey, removealternates::KeepValue(mKeep));
}

void GOVChangeRemoveAlternates::LoadSettings() {
    if (const int32_t* value = GetValueAs<int32_t>(GetSetting(removealternates::kKeepKey).Get()))
        mKeep = *value;
}

int32_t GOVChangeRemoveAlternates::ChangeImage(GOImage* image) {
    if (!image || !image->HasAlternates(false))
        return 0;
    const int32_t keep = removealternates::EffectiveKeep(mKeep);
    GAStream kept;
    bool found = false;
    if (keep == kKeepDefaultForPrinting) {
        GTable<GAStream> defaults;
        image->GetAlternates(true, defaults);
        if (defaults.GetCount() > 0) {
            kept = defaults[0];
            found = true;
        }
    } else {
        const std::pair<int32_t, int32_t> size = image->GetSize();
        double best = double(size.first) * double(size.second);
        GTable<GAStream> alternates;
        image->GetAlternates(false, alternates);
        for (int32_t i = 0; i < alternates.GetCount(); ++i) {
            const GADict dict = alternates[i].GetDict();
            const int64_t width = dict.GetNumber(GName("Width")).GetInt();
            const int64_t height = dict.GetNumber(GName("Height")).GetInt();
            // Files hold any sizes: the product is taken in 64 bits.
            const double pixels = double(width * height);
            if (keep == kKeepLowest ? pixels < best : pixels > best) {
                best = pixels;
                kept = alternates[i];
                found = true;
            }
        }
    }
    if (found)
        image->SetResource(GOObjectFactory::Instance()->GetXObjectResource(kept));
    image->RemoveAlternates();
    AddOwnInstance();
    return kChangedMask;
}

void GOVChangeRemoveAlternates::ConfigurationCreated() {
    using namespace removealternates;
    SetMessage(kRecordMessage);
    if (!HasRecordConfiguration())
        return;
    GrRecordConfiguration* record = GetRecordConfiguration();
    const GName key("RequiredAlternate");
    if (IsRecordEnabled(record) && IsKeyEnabled(record, key))
        SetRecordConstant(record, key, new GrValueStringID(kFirstKeptMessage + EffectiveKeep(mKeep)));
}

void CreateChangeRemoveAlternates(GOVisitorRegistration&) {
    Register(new GOVChangeRemoveAlternates(GOVChangeRemoveAlternates::kKeepDefaultForPrinting));
}
