/*
 * Supplies the default behaviour of a visitor and the machinery its subclasses share: a table of
 * typed settings, conversion between a colour and its percentage settings, the stored header, and
 * values taken from variables. A setting must be declared before it can be set, since setting an
 * undeclared key does nothing. Colours pass through a fixed order of nine components, which the
 * key arrays and both conversion functions must keep alike. WriteHeader and ReadHeader handle the
 * common tags first and then hand the same record to the subclass's settings.
 */
#include "visitors/framework/GOVisitorBase.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/localization/GLanguageList.h"
#include "core/localization/GRange.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpecValue.h"
#include "model/elements/GOTintValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GORGBValue.h"
#include "pdf/objects/GAObject.h"
#include "report/values/GRDBCustomMessage.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "variables/GvResultValue.h"
#include "variables/GvValue.h"
#include "variables/GvVariableEngine.h"
#include "visitors/framework/GOTaggedRecord.h"

#include <algorithm>
#include <iterator>
#include <memory>

namespace {

constexpr int32_t kSettingSlots = 7;

// The kind stored under tag 100001: removals and additions are stored as changes, internal
// actions (and codes outside the known kinds) store none (0).
int32_t StoredKind(int32_t kind) {
    // The mapping loses detail: a kRemove visitor is stored as kChange. The 0 tells WriteHeader to
    // leave the tag out and is not itself stored.
    switch (kind) {
    case GOVisitorBase::kRemove:
    case GOVisitorBase::kAdd:
        return GOVisitorBase::kChange;
    case GOVisitorBase::kChange:
    case GOVisitorBase::kCheck:
    case GOVisitorBase::kInform:
    case GOVisitorBase::kSelect:
    case GOVisitorBase::kCosmeticGroup:
    case GOVisitorBase::kControl:
        return kind;
    default:
        return 0;
    }
}

template <typename T>
GSharedObject<GValueImp> MakeValue(const T& value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<T>(value));
}

// A text of a number followed by a unit name becomes points through the engine's unit table.
GvValue WithUnitsConverted(const GvValue& value) {
    GString number;
    GString unit;
    // Values that are not text, and texts that do not split into a number and a unit, come back
    // unchanged for the caller's own conversion.
    if (value.GetKind() != kGvText || !SplitNumberWithUnit(value.GetText(), number, unit))
        return value;
    return GvResultValue::ConvertToLength(GvResultValue(value, 0), GString()).GetValue();
}

// Puts the remembered language back however the loop that switches languages ends.
class CurrentLanguageRestorer {
public:
    CurrentLanguageRestorer() : mLanguage(GetCurrentLanguage()) {}
    ~CurrentLanguageRestorer() { SetCurrentLanguage(mLanguage); }
    CurrentLanguageRestorer(const CurrentLanguageRestorer&) = delete;
    CurrentLanguageRestorer& operator=(const CurrentLanguageRestorer&) = delete;

private:
    GString mLanguage;
};

} // namespace

GOVisitorBase::GOVisitorBase() : mSubID(3), mSettings(kSettingSlots), mExHandler(this) {}

// The exception handler is built anew around this object instead of being copied, because a copied
// one would still refer to the other visitor.
GOVisitorBase::GOVisitorBase(const GOVisitorBase& other)
    : GOVDefault(other), GOVisitorIdentity(other), GrDefaultLogging(other),
      GOVisitorVeriformate(other), mSubID(other.mSubID), mSettings(other.mSettings),
      mBindings(other.mBindings), mExHandler(this) {}

GOVisitorBase::~GOVisitorBase() = default;

// Accepts by default and leaves the reason text untouched.
bool GOVisitorBase::Validate(GString& /*why*/) const {
    return true;
}

int32_t GOVisitorBase::ModificationFlags() const {
    return 0;
}

void GOVisitorBase::ExpandInto(GTable<GOVisitorBase*>& runList) const {
    // The clone stays guarded until Append has returned, so a throwing Append does not leak it.
    // The release must follow at once, or the clone would be deleted while the run list still
    // points at it.
    std::unique_ptr<GOVisitorBase> clone(Clone());
    runList.Append(clone.get());
    clone.release();
}

// The base keeps no run context and ignores the call; the empty run steps below likewise do
// nothing unless a subclass has work for them.
void GOVisitorBase::SetRunContext(GOVRunContext* /*context*/) {}

void GOVisitorBase::PrepareRun() {}

void GOVisitorBase::ResetRunState() {}

void GOVisitorBase::BeginDocument() {}

void GOVisitorBase::BeginPage(GOPage*) {}

void GOVisitorBase::FinishPage(GOPage*) {}

void GOVisitorBase::EndDocument() {}

void GOVisitorBase::FinishRun() {}

int32_t GOVisitorBase::OperandCount() const {
    return 1;
}

// --- Settings

void GOVisitorBase::DeclareSetting(const GBuffer& key, const GSharedObject<GValueImp>& value) {
    // A null value declares nothing: a new key stays undeclared and an existing one keeps its
    // value.
    if (value.IsNull())
        return;
    mSettings.Set(key, value);
}

// Answers a null handle for an undeclared key.
GSharedObject<GValueImp> GOVisitorBase::GetSetting(const GBuffer& key) const {
    const GSharedObject<GValueImp>* found = mSettings.Find(key);
    return found ? *found : GSharedObject<GValueImp>();
}

GSharedObject<GValueImp> GOVisitorBase::SetSetting(const GBuffer& key,
                                                   const GSharedObject<GValueImp>& value) {
    // Unlike DeclareSetting, this never adds a key. An undeclared key gives a null handle and
    // leaves the table unchanged, which is how a caller can tell that nothing was set.
    GSharedObject<GValueImp>* found = mSettings.Find(key);
    if (!found)
        return GSharedObject<GValueImp>();
    *found = value;
    return *found;
}

bool GOVisitorBase::HasSetting(const GBuffer& key) const {
    return mSettings.Find(key) != nullptr;
}

void GOVisitorBase::PublishDefaults() {}

void GOVisitorBase::PublishValues() {}

void GOVisitorBase::LoadSettings() {}

// Rebuilds a colour from its settings: the colour setting supplies the colour space, and the nine
// percentages supply the new value. Answers 0 when the value was set and 100 when the colour has
// no colour space; an unusable setting throws.
int32_t GOVisitorBase::LoadColorSetting(const GBuffer& colorKey, const GBuffer& grayKey,
                                        const GBuffer& redKey, const GBuffer& greenKey,
                                        const GBuffer& blueKey, const GBuffer& cyanKey,
                                        const GBuffer& magentaKey, const GBuffer& yellowKey,
                                        const GBuffer& blackKey, const GBuffer& tintKey,
                                        GOColorSpec& colour) const {
    // The temporary handle is gone after this statement, but the value stays alive because the
    // settings table still holds it.
    const GOColorSpec* spec = GetValueAs<GOColorSpec>(GetSetting(colorKey).Get());
    if (!spec)
        throw GSimpleException(GException::kGeneral);
    // From here on the caller's colour is overwritten, even if one of the percentages below then
    // throws.
    colour = *spec;
    // Gray, red, green, blue, cyan, magenta, yellow, black, tint.
    const GBuffer* const keys[] = {&grayKey,    &redKey,    &greenKey, &blueKey, &cyanKey,
                                   &magentaKey, &yellowKey, &blackKey, &tintKey};
    double parts[9];
    for (int32_t i = 0; i < 9; ++i) {
        // All nine percentages are required, whatever the colour space, so an RGB colour also
        // needs its CMYK, gray and tint settings.
        const double* percent = GetValueAs<double>(GetSetting(*keys[i]).Get());
        if (!percent)
            throw GSimpleException(GException::kGeneral);
        // Settings hold percentages and colours hold fractions: 45 becomes 0.45, 250 becomes 2.5
        // and is cut to 1, and -5 becomes 0.
        const double part = *percent / 100.0;
        // A NaN goes to 0 like a value below the range.
        parts[i] = part >= 0.0 ? std::min(part, 1.0) : 0.0;
    }
    // Without a colour space there is no family to choose the components by, so the copied colour
    // is left as it is.
    if (!colour.HasColorSpace())
        return 100;
    SetColorFromComponents(parts[0], parts[1], parts[2], parts[3], parts[4], parts[5], parts[6],
                           parts[7], parts[8], colour);
    return 0;
}

void GOVisitorBase::DeclareColorSetting(const GBuffer& colorKey, const GBuffer& grayKey,
                                        const GBuffer& redKey, const GBuffer& greenKey,
                                        const GBuffer& blueKey, const GBuffer& cyanKey,
                                        const GBuffer& magentaKey, const GBuffer& yellowKey,
                                        const GBuffer& blackKey, const GBuffer& tintKey,
                                        const GOColorSpec& colour) {
    const GBuffer* const keys[10] = {&colorKey, &grayKey,    &redKey,    &greenKey, &blueKey,
                                     &cyanKey,  &magentaKey, &yellowKey, &blackKey, &tintKey};
    PutColorSetting(false, keys, colour);
}

// Works through SetSetting, so keys that were not declared beforehand are passed over silently.
// Call DeclareColorSetting first.
void GOVisitorBase::PublishColorSetting(const GBuffer& colorKey, const GBuffer& grayKey,
                                        const GBuffer& redKey, const GBuffer& greenKey,
                                        const GBuffer& blueKey, const GBuffer& cyanKey,
                                        const GBuffer& magentaKey, const GBuffer& yellowKey,
                                        const GBuffer& blackKey, const GBuffer& tintKey,
                                        const GOColorSpec& colour) {
    const GBuffer* const keys[10] = {&colorKey, &grayKey,    &redKey,    &greenKey, &blueKey,
                                     &cyanKey,  &magentaKey, &yellowKey, &blackKey, &tintKey};
    PutColorSetting(true, keys, colour);
}

void GOVisitorBase::UpdateColorSetting(const GBuffer& colorKey, const GBuffer& grayKey,
                                       const GBuffer& redKey, const GBuffer& greenKey,
                                       const GBuffer& blueKey, const GBuffer& cyanKey,
                                       const GBuffer& magentaKey, const GBuffer& yellowKey,
                                       const GBuffer& blackKey, const GBuffer& tintKey,
                                       const GOColorSpec& colour) {
    const GBuffer* const keys[10] = {&colorKey, &grayKey,    &redKey,    &greenKey, &blueKey,
                                     &cyanKey,  &magentaKey, &yellowKey, &blackKey, &tintKey};
    // Declaring replaces the value of a key already declared.
    PutColorSetting(false, keys, colour);
}

// Keys are in the order colour, gray, red, green, blue, cyan, magenta, yellow, black, tint. With
// publish set, only declared keys take the new values; otherwise missing keys are added.
void GOVisitorBase::PutColorSetting(bool publish, const GBuffer* const (&keys)[10],
                                    const GOColorSpec& colour) {
    const auto put = [this, publish](const GBuffer& key, const GSharedObject<GValueImp>& value) {
        if (publish)
            SetSetting(key, value);
        else
            DeclareSetting(key, value);
    };
    put(*keys[0], GSharedObject<GValueImp>(new GConcreteValueImp<GOColorSpec>(colour)));
    double components[9];
    GetColorComponents(colour, components);
    // Key 0 is the colour itself, so component i belongs to key i + 1. Fractions become
    // percentages, the reverse of the division in LoadColorSetting: a red of 0.5 is component 1
    // and goes to the red key as 50.
    for (int32_t i = 0; i < 9; ++i)
        put(*keys[i + 1],
            GSharedObject<GValueImp>(new GConcreteValueImp<double>(components[i] * 100.0)));
}

// Spreads a colour over the nine slots gray, red, green, blue, cyan, magenta, yellow, black, tint.
// Slots outside the colour's family stay 0, as do all nine when there is no colour space, no value
// or a family not listed below.
void GetColorComponents(const GOColorSpec& colour, double (&components)[9]) {
    std::fill(std::begin(components), std::end(components), 0.0);
    if (!colour.HasColorSpace() || !colour.GetValue())
        return;
    // Where the family's components go among the nine, and how many it has.
    int32_t first = 0;
    // For RGB, first is 1 and count is 3, so (1, 0.5, 0) lands in slots 1 to 3. These positions
    // must match the key order used by PutColorSetting and LoadColorSetting.
    int32_t count = 0;
    switch (colour.GetColorSpace()->GetType()) {
    case GOColorSpaceResource::kSeparation:
        first = 8;
        count = 1;
        break;
    case GOColorSpaceResource::kDeviceRGB:
    case GOColorSpaceResource::kCalRGB:
        first = 1;
        count = 3;
        break;
    case GOColorSpaceResource::kDeviceCMYK:
        first = 4;
        count = 4;
        break;
    case GOColorSpaceResource::kDeviceGray:
    case GOColorSpaceResource::kCalGray:
        first = 0;
        count = 1;
        break;
    default:
        return;
    }
    GTable<double> values;
    colour.GetValue()->GetComponents(values);
    // Bounded by both counts: missing components stay 0 and surplus ones are ignored.
    for (int32_t i = 0; i < count && i < values.GetCount(); ++i)
        components[first + i] = values[i];
}

// The counterpart of GetColorComponents: uses only the arguments of the colour's own family and
// ignores the rest. Without a colour space, or with a family not listed, the colour keeps its
// value.
void SetColorFromComponents(double gray, double red, double green, double blue, double cyan,
                            double magenta, double yellow, double black, double tint,
                            GOColorSpec& colour) {
    if (!colour.HasColorSpace())
        return;
    switch (colour.GetColorSpace()->GetType()) {
    case GOColorSpaceResource::kSeparation:
        colour.SetValue(std::make_unique<GOTintValue>(tint));
        break;
    case GOColorSpaceResource::kDeviceRGB:
    case GOColorSpaceResource::kCalRGB:
        colour.SetValue(std::make_unique<GORGBValue>(red, green, blue));
        break;
    case GOColorSpaceResource::kDeviceCMYK:
        colour.SetValue(std::make_unique<GOCMYKValue>(cyan, magenta, yellow, black));
        break;
    case GOColorSpaceResource::kDeviceGray:
    case GOColorSpaceResource::kCalGray:
        // Gray also has a single component and shares the value class with tint; the colour space
        // tells the two apart.
        colour.SetValue(std::make_unique<GOTintValue>(gray));
        break;
    default:
        break;
    }
}

// --- Identity header

bool GOVisitorBase::ReadVersionList(const GOTaggedRecord& record, GTable<int32_t>& out) const {
    // A record without the tag counts as version 1. The tag may hold either a table of numbers or
    // one plain number, and the table form is tried first.
    out.RemoveAll();
    if (!record.Has(GOTaggedRecord::kTagVersions)) {
        out.Append(1);
        return true;
    }
    GAObject stored;
    record.Get(GOTaggedRecord::kTagVersions, stored);
    if (record.ToLongTable(stored, out))
        return true;
    // Emptied again so that the single number becomes the sole entry, whatever the failed table
    // attempt put there.
    out.RemoveAll();
    int32_t single = 0;
    if (!record.ToLong(stored, single))
        return false;
    out.Append(single);
    return true;
}

// Chooses the stored version this visitor can work with, or -1 when the tag is unreadable or lists
// none that is low enough.
int32_t GOVisitorBase::ReadVersions(const GOTaggedRecord& record) {
    if (!record.Has(GOTaggedRecord::kTagVersions))
        return 1;
    GTable<int32_t> versions;
    if (!ReadVersionList(record, versions))
        return -1;
    const int32_t own = GetVersion();
    // Walks from the end and takes the first version not above its own. With own version 3 and a
    // list of 1, 2, 5, the 5 is skipped and 2 is answered. The list order decides, not the largest
    // number.
    for (int32_t i = versions.GetCount() - 1; i >= 0; --i)
        if (versions[i] <= own)
            return versions[i];
    return -1;
}

void GOVisitorBase::WriteHeader(const GOTaggedRecord& record) {
    record.WriteLong(GOTaggedRecord::kTagID, GetID());
    const int32_t kind = StoredKind(GetKind());
    if (kind != 0)
        record.WriteLong(GOTaggedRecord::kTagKind, kind);
    // A visitor that collects everything is marked as reporting even when its severity is
    // kDoNotLog.
    record.WriteBool(GOTaggedRecord::kTagReporting,
                     IsCollectingAll() || GetSeverity() != kDoNotLog);
    // Written as a table with one entry. For version 4, a visitor of version 5 picks 4 in
    // ReadVersions, while one of version 3 gets -1.
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{GetVersion()});
    record.WriteLong(GOTaggedRecord::kTagReportMode, GetReportMode());
    // A severity of -1 is left out; ReadHeader then derives one from the reporting flag.
    if (GetSeverity() != -1)
        record.WriteLong(GOTaggedRecord::kTagSeverity, GetSeverity());
    record.WriteBool(GOTaggedRecord::kTagAllowSignOff, IsSignOffAllowed());
    record.Set(GOTaggedRecord::kTagVariableBindings,
               mBindings.IsEmpty() ? GAObject() : mBindings.Write(record.GetDoc()));
    if (HasCustomMessages())
        record.Set(GOTaggedRecord::kTagCustomMessages, GetCustomMessages()->Write(record.GetDoc()));
    WriteSettings(record);
}

// Restores the common state and answers what ReadSettings says. Missing tags fall back to defaults
// instead of failing. The version tag is not looked at here; ReadVersions handles it.
bool GOVisitorBase::ReadHeader(const GOTaggedRecord& record) {
    int32_t id = -1;
    if (!record.ReadLong(GOTaggedRecord::kTagID, id))
        id = -1;
    SetID(id);

    bool reporting = false;
    if (!record.ReadBool(GOTaggedRecord::kTagReporting, reporting))
        reporting = false;
    int32_t severity = kDoNotLog;
    // A record may carry the reporting flag without a severity; reporting then means kWarning.
    if (!record.ReadLong(GOTaggedRecord::kTagSeverity, severity))
        severity = reporting ? kWarning : kDoNotLog;
    // Makes flag and severity agree, with the side that asks for logging winning. Reporting with
    // kDoNotLog becomes kWarning; not reporting with a stored kWarning turns reporting on.
    if (reporting && severity == kDoNotLog)
        severity = kWarning;
    else if (!reporting)
        reporting = severity != kDoNotLog;

    bool allowSignOff = false;
    if (!record.ReadBool(GOTaggedRecord::kTagAllowSignOff, allowSignOff))
        allowSignOff = false;
    SetSeverity(severity);
    SetAllowSignOff(allowSignOff);

    int32_t reportMode = kFailureNotLogged;
    // Uses the reconciled flag, so this default must come after the severity step.
    if (!record.ReadLong(GOTaggedRecord::kTagReportMode, reportMode))
        reportMode = reporting ? kFailureCritical : kFailureNotLogged;
    SetReportMode(reportMode);

    GAObject stored;
    if (record.Get(GOTaggedRecord::kTagVariableBindings, stored))
        mBindings.Read(stored);
    else
        mBindings.Clear();

    if (record.Get(GOTaggedRecord::kTagCustomMessages, stored)) {
        EnsureCustomMessages();
        GetCustomMessages()->Read(stored);
    } else if (GetCustomMessages()) {
        // An existing message object is kept but loses its texts, so none from before the read
        // remain.
        GetCustomMessages()->ClearTexts();
    }
    return ReadSettings(record);
}

void GOVisitorBase::CollectDescriptions(Descriptions& out) const {
    const CurrentLanguageRestorer restorer;
    const GTable<GString>& languages = GetLanguageList();
    for (int32_t i = 0; i < languages.GetCount(); ++i) {
        // GetDescription takes no language and follows the current one, so the language is
        // switched before each call. The pairs come out in the order of the language list.
        SetCurrentLanguage(languages[i]);
        GString description;
        GetDescription(description);
        out.Append(std::make_pair(languages[i], description));
    }
}

int32_t GOVisitorBase::GetActionID() const {
    return GetID();
}

// Each result is a single bit, so the flags of several visitors can be joined with OR: a select
// and a check give 1 | 4 = 5. Changing, removing and adding share bit 2, and kinds not listed give
// 0.
int32_t GOVisitorBase::KindFlag(const GOVisitorBase& visitor) {
    switch (visitor.GetKind()) {
    case kSelect:
        return 1;
    case kChange:
    case kRemove:
    case kAdd:
        return 2;
    case kCheck:
        return 4;
    case kInform:
        return 8;
    case kCosmeticGroup:
        return 16;
    case kControl:
        return 32;
    default:
        return 0;
    }
}

// --- Variables

bool GOVisitorBase::IsBindableType(int32_t typeCode) {
    // This list must match the cases in MakeSettingValueFromVariable; a type added to only one of
    // the two yields no value there.
    switch (typeCode) {
    case GValueTypeCode<bool>::kCode:
    case GValueTypeCode<GBuffer>::kCode:
    case GValueTypeCode<GRange>::kCode:
    case GValueTypeCode<GString>::kCode:
    case GValueTypeCode<int32_t>::kCode:
    case GValueTypeCode<double>::kCode:
    case GValueTypeCode<GPathName>::kCode:
        return true;
    default:
        return false;
    }
}

GSharedObject<GValueImp> GOVisitorBase::MakeSettingValueFromVariable(GvVariableEngine& engine,
                                                                     const GString& variableName,
                                                                     int32_t typeCode) {
    // Checked before the engine is asked, so an unsupported type causes no variable lookup.
    if (!IsBindableType(typeCode))
        return GSharedObject<GValueImp>();
    try {
        GvValue value;
        engine.GetEnvironmentValue(value, variableName);
        switch (typeCode) {
        case GValueTypeCode<bool>::kCode:
            return MakeValue(value.ToBool());
        case GValueTypeCode<GBuffer>::kCode:
            return MakeValue(value.ToString().Encode(GUtf8EncodingGet()));
        case GValueTypeCode<GRange>::kCode: {
            GRange range;
            range.Parse(value.ToString());
            return MakeValue(range);
        }
        case GValueTypeCode<GString>::kCode:
            return MakeValue(value.ToString());
        case GValueTypeCode<int32_t>::kCode:
            // Only the numeric types convert units; for text and path settings a unit stays part
            // of the string.
            return MakeValue(WithUnitsConverted(value).ToIntOrDefault());
        case GValueTypeCode<double>::kCode:
            return MakeValue(WithUnitsConverted(value).ToNumberOrDefault());
        case GValueTypeCode<GPathName>::kCode:
            return MakeValue(GPathName(value.ToString()));
        default:
            return GSharedObject<GValueImp>();
        }
    } catch (const GMemoryException&) {
        // Running out of memory goes on to the caller, while other GExceptions become a null
        // handle. This handler has to stand before the general one, or that one could take the
        // exception first.
        throw;
    } catch (const GException&) {
        return GSharedObject<GValueImp>();
    }
}

// The two checks are independent: an instance can be added without a value when the key is
// disabled. The instance is added first, before the value that is logged with it.
void GOVisitorBase::LogString(GrRecordConfiguration* configuration, const GName& key,
                              const GString& text) {
    if (IsRecordEnabled(configuration))
        AddInstance(configuration);
    if (IsKeyEnabled(configuration, key))
        AddValue(configuration, key, GrValueRef(new GrValueString(text)));
}

// Follows the same steps as LogString but records the message id instead of a finished text.
void GOVisitorBase::LogStringID(GrRecordConfiguration* configuration, const GName& key,
                                int32_t messageId) {
    if (IsRecordEnabled(configuration))
        AddInstance(configuration);
    if (IsKeyEnabled(configuration, key))
        AddValue(configuration, key, GrValueRef(new GrValueStringID(messageId)));
}
