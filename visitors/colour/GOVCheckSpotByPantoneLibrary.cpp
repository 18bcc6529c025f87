/*
 * Compares the spot colorants of painted objects with the colours of one configured library.
 * PrepareRun loads the library colours and seeds a name cache; the object callbacks then pass
 * their colour spaces to CheckSpace, which looks up the colorant names and, in must-be mode, has
 * CheckAlternate examine the alternate space. Both only collect names per finding, and
 * ReportFindings turns them into instances and empties the lists before the next object. The cache
 * stores positions in the colour list, so the two are filled and cleared together.
 */
#include "visitors/colour/GOVCheckSpotByPantoneLibrary.h"

#include "core/encodings/GEncoding.h"
#include "core/geometry/GComparisonTolerance.h"
#include "core/geometry/GNumericFunctions.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorLibraries.h"
#include "graphics/colour/GCLibraryValues.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueTable.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVDeviceNSpaces.h"

namespace {
namespace checkspotbypantone {

const int32_t kVersion = 1;
const int32_t kNameMessage = 492525;
const int32_t kDescriptionMessage = 492526;
const int32_t kNoLibraryMessage = 410143;
const int32_t kUnavailableMessage = 410144;
const int32_t kCMYKText = 1130554;
const int32_t kLabText = 1130557;
const int32_t kAnticipatedFailure = 15;
const uint32_t kWorkflowFlags = 0x1000;
const int32_t kSubID = 0;
// Per finding, the messages for one colorant and for several; finding 0 with must-be off takes
// the second pair.
const int32_t kMessages[GOVCheckSpotByPantoneLibrary::kFindingCount][2] = {
    {4309599, 4309602}, {4309605, 4309606}, {4309607, 4309608}, {4309609, 4309610}};
// Indexed like the second dimension of kMessages: 0 for one colorant, 1 for several.
const int32_t kPresentMessages[2] = {4309603, 4309604};
// Absolute tolerance for Lab components, which are compared in their own units. CMYK components
// are compared as fractions with the general tolerance instead.
const double kLabTolerance = 0.005;
const GBuffer kDefinitionKey("PantoneLibraryDefinition");
const GBuffer kIgnoreNonPantoneKey("IgnoreNonPantoneColorNames");
const GBuffer kCheckAlternateKey("CheckAlternateColors");
const GBuffer kMustBeKey("CheckMustBe");
const GName kSpotColorNameKey("SpotColorName");
const GName kLibraryNameKey("PantoneLibraryName");
// Colorant names that must never lead to a finding, whichever way the check is set. PrepareRun
// puts them in the cache so that they are not searched for in the library.
const char* const kNeverLibraryNames[] = {"None", "Cyan", "Magenta", "Yellow", "Black", "All"};

GBuffer Utf8(const GString& text) {
    return text.Encode(GUtf8EncodingGet());
}

// The fallback is used when the lookup leaves the text empty, so callers get readable text even
// without a translation.
GString Localized(int32_t id, const char* fallback) {
    GString text;
    LookupLocalizedString(id, text);
    return text.IsEmpty() ? GString(fallback) : text;
}

// The tint transform's outputs at full tint; false when there are fewer than wanted.
bool FullTint(GOFunction& transform, int32_t wanted, GTable<double>& outputs) {
    // One input of 1.0 is enough because the transform belongs to a single colorant. Surplus
    // outputs are accepted; too few make the caller treat the values as different, and its && then
    // keeps it from indexing past the end.
    GTable<double> tint;
    tint.Append(1.0);
    transform.Evaluate(tint, outputs);
    return outputs.GetCount() >= wanted;
}

} // namespace checkspotbypantone
} // namespace

// The flags chosen here, with must-be on and the other two off, are the same ones ReadSettings
// starts from.
GOVCheckSpotByPantoneLibrary::GOVCheckSpotByPantoneLibrary()
    : GOVCheckSpotByPantoneLibrary(GCLibraryColorName(), false, false, true) {}

GOVCheckSpotByPantoneLibrary::GOVCheckSpotByPantoneLibrary(const GCLibraryColorName& definition,
                                                           bool ignoreNonPantone,
                                                           bool checkAlternateColors, bool mustBe)
    : mDefinition(definition), mIgnoreNonPantone(ignoreNonPantone),
      mCheckAlternate(checkAlternateColors), mMustBe(mustBe) {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    // Declares the settings from the members, which the initialiser list has set by now.
    PublishDefaults();
    SetFlags(checkspotbypantone::kWorkflowFlags);
    SetSubID(checkspotbypantone::kSubID);
}

// Copies the configuration and the record pointers, so a clone reports to the same records as its
// source. The colour list, name cache and collected findings are not copied; PrepareRun sets them
// up, and a clone needs that call before it can check anything.
GOVCheckSpotByPantoneLibrary::GOVCheckSpotByPantoneLibrary(
    const GOVCheckSpotByPantoneLibrary& other)
    : GOVDefaultCheck(other), mDefinition(other.mDefinition),
      mIgnoreNonPantone(other.mIgnoreNonPantone), mCheckAlternate(other.mCheckAlternate),
      mMustBe(other.mMustBe), mUnavailableRecord(other.mUnavailableRecord) {
    for (int32_t f = 0; f < kFindingCount; ++f)
        for (int32_t n = 0; n < 2; ++n)
            mFindingRecords[f][n] = other.mFindingRecords[f][n];
}

GOVCheckSpotByPantoneLibrary::~GOVCheckSpotByPantoneLibrary() = default;

GrRecordConfiguration* GOVCheckSpotByPantoneLibrary::GetFindingConfiguration(int32_t finding,
                                                                             bool several) const {
    // An index outside the table gives null, not an out-of-range read.
    if (finding < 0 || finding >= kFindingCount)
        return nullptr;
    return mFindingRecords[finding][several ? 1 : 0];
}

GOVisitorBase* GOVCheckSpotByPantoneLibrary::Clone() const {
    return new GOVCheckSpotByPantoneLibrary(*this);
}

int32_t GOVCheckSpotByPantoneLibrary::GetVersion() const {
    return checkspotbypantone::kVersion;
}

void GOVCheckSpotByPantoneLibrary::GetName(GString& out) const {
    LookupLocalizedString(checkspotbypantone::kNameMessage, out);
}

GString GOVCheckSpotByPantoneLibrary::GetDisplayName() const {
    using namespace checkspotbypantone;
    GString out;
    GCLibraryColorName::GetDisplayName(out, mDefinition, Localized(kCMYKText, "CMYK"),
                                       Localized(kLabText, "Lab"));
    return out;
}

void GOVCheckSpotByPantoneLibrary::GetDescription(GString& out) const {
    LookupLocalizedString(checkspotbypantone::kDescriptionMessage, out);
    out.ReplaceArgs(GetDisplayName());
}

// Passes as soon as one library is loaded, whichever it is, and sets the reason only on failure. A
// run that ends up with no colours for its own library reports that through mUnavailableRecord.
bool GOVCheckSpotByPantoneLibrary::Validate(GString& why) const {
    GCColorLibraries libraries;
    libraries.EnsureLoaded();
    if (libraries.GetCount() > 0)
        return true;
    why = checkspotbypantone::Localized(checkspotbypantone::kNoLibraryMessage,
                                        "Line %1: The requested PANTONE color libraries are not "
                                        "available in this application");
    return false;
}

// With declare set the settings are created, otherwise their values are replaced. The value types
// have to match those that LoadSettings asks for.
void GOVCheckSpotByPantoneLibrary::Publish(bool declare) {
    using namespace checkspotbypantone;
    auto put = [this, declare](const GBuffer& key, GValueImp* value) {
        const GSharedObject<GValueImp> held(value);
        if (declare)
            DeclareSetting(key, held);
        else
            SetSetting(key, held);
    };
    put(kDefinitionKey, new GConcreteValueImp<GCLibraryColorName>(mDefinition));
    put(kIgnoreNonPantoneKey, new GConcreteValueImp<bool>(mIgnoreNonPantone));
    put(kCheckAlternateKey, new GConcreteValueImp<bool>(mCheckAlternate));
    put(kMustBeKey, new GConcreteValueImp<bool>(mMustBe));
}

void GOVCheckSpotByPantoneLibrary::PublishDefaults() {
    Publish(true);
}

void GOVCheckSpotByPantoneLibrary::PublishValues() {
    Publish(false);
}

void GOVCheckSpotByPantoneLibrary::LoadSettings() {
    using namespace checkspotbypantone;
    if (const GCLibraryColorName* definition =
            GetValueAs<GCLibraryColorName>(GetSetting(kDefinitionKey).Get()))
        mDefinition = *definition;
    const std::pair<const GBuffer*, bool*> flags[] = {{&kIgnoreNonPantoneKey, &mIgnoreNonPantone},
                                                      {&kCheckAlternateKey, &mCheckAlternate},
                                                      {&kMustBeKey, &mMustBe}};
    // A setting that is missing or holds another type leaves its member unchanged.
    for (const auto& flag : flags)
        if (const bool* on = GetValueAs<bool>(GetSetting(*flag.first).Get()))
            *flag.second = *on;
}

void GOVCheckSpotByPantoneLibrary::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteString(kLibraryNameTag, checkspotbypantone::Utf8(mDefinition.GetLibraryName()),
                       false);
    // The model is stored as the plain number of the definition's kind, so those numbers must keep
    // their meaning for existing records to stay readable.
    record.WriteLong(kModelTag, mDefinition.GetKind());
    record.WriteBool(kIgnoreNonPantoneTag, mIgnoreNonPantone);
    record.WriteBool(kMustBeTag, mMustBe);
    record.WriteBool(kCheckAlternateTag, mCheckAlternate);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
}

bool GOVCheckSpotByPantoneLibrary::ReadSettings(const GOTaggedRecord& record) {
    // Defaults come first, so that a flag the record lacks, or a record of another version, does
    // not inherit the flag of an earlier configuration.
    mIgnoreNonPantone = false;
    mCheckAlternate = false;
    mMustBe = true;
    if (ReadVersions(record) == 1) {
        GBuffer name;
        int32_t model = GCLibraryColorName::kAsDefined;
        record.ReadString(kLibraryNameTag, name);
        record.ReadLong(kModelTag, model);
        // A tag that is absent or of another kind keeps the value.
        const std::pair<int32_t, bool*> flags[] = {{kIgnoreNonPantoneTag, &mIgnoreNonPantone},
                                                   {kMustBeTag, &mMustBe},
                                                   {kCheckAlternateTag, &mCheckAlternate}};
        for (const auto& flag : flags) {
            bool value = false;
            if (record.ReadBool(flag.first, value))
                *flag.second = value;
        }
        mDefinition = GCLibraryColorName(GString(name, GUtf8EncodingGet(), false), model);
    }
    // Brings the settings in line with the members just read, also when the version was not 1.
    PublishValues();
    return true;
}

void GOVCheckSpotByPantoneLibrary::ConfigurationCreated() {
    using namespace checkspotbypantone;
    const GString library = GetDisplayName();
    for (int32_t f = 0; f < kFindingCount; ++f) {
        for (int32_t n = 0; n < 2; ++n) {
            // A reference to the table cell, so the assignment below stores the record for
            // ReportFindings to use.
            GrRecordConfiguration*& record = mFindingRecords[f][n];
            // The first cell reuses the check's own record; the others need new ones, made with
            // the same severity and category.
            record = f == 0 && n == 0 ? GetRecordConfiguration()
                                      : CreateRecordConfiguration(GetSeverity(), GetCategory());
            if (!record)
                continue;
            SetRecordMessage(record,
                             f == kPresence && !mMustBe ? kPresentMessages[n] : kMessages[f][n]);
            // The library name is attached to all findings but kNoAlternate, which is about the
            // colour space and not about the library.
            if (f != kNoAlternate && IsRecordEnabled(record))
                AddReportStringValue(record, kLibraryNameKey, library);
        }
    }
    // Kept apart from the findings: it tells that the check had no library colours to work with,
    // not that the document is at fault.
    mUnavailableRecord = CreateRecordConfiguration(GetReportMode(), kAnticipatedFailure);
    if (mUnavailableRecord)
        SetRecordMessage(mUnavailableRecord, kUnavailableMessage);
}

void GOVCheckSpotByPantoneLibrary::PrepareRun() {
    GOVDefaultCheck::PrepareRun();
    GCColorLibraries libraries;
    libraries.EnsureLoaded();
    const int32_t model = mDefinition.GetKind();
    // The model decides the two flags: kAsDefined passes true and true, kAsCMYK true and false,
    // kAsLab false and true.
    libraries.GetLibraryColors(mDefinition.GetLibraryName(), model != GCLibraryColorName::kAsLab,
                               model != GCLibraryColorName::kAsCMYK, mColors);
    // Answers depend on the library and on must-be, so those of an earlier run cannot be kept.
    mNameCache.clear();
    for (const char* name : checkspotbypantone::kNeverLibraryNames)
        mNameCache[GBuffer(name)] = {!mMustBe, -1};
    for (GTable<GBuffer>& finding : mFindings)
        finding.RemoveAll();
}

void GOVCheckSpotByPantoneLibrary::FinishRun() {
    // Goes together with the colour list, since cached indexes mean nothing without it.
    mNameCache.clear();
    mColors.RemoveAll();
    for (GTable<GBuffer>& finding : mFindings)
        finding.RemoveAll();
    GOVDefaultCheck::FinishRun();
}

// Keeps a name once per finding. A path filled and stroked with the same spot thus counts as one
// colorant and gets the message for one, not for several.
void GOVCheckSpotByPantoneLibrary::AddFinding(int32_t finding, const GBuffer& name) {
    if (mFindings[finding].IndexOf(name) < 0)
        mFindings[finding].Append(name);
}

void GOVCheckSpotByPantoneLibrary::CheckAlternate(GOColorSpaceResource& base, const GBuffer& name,
                                                  const GCColorLibInfo& color) {
    using namespace checkspotbypantone;
    const int32_t model = mDefinition.GetKind();
    // With no value comparison asked for and no particular model required, there is nothing about
    // the alternate to check.
    if (!mCheckAlternate && model == GCLibraryColorName::kAsDefined)
        return;
    auto* special = dynamic_cast<GOSpecialColorSpace*>(&base);
    GOSpecialColorSpace* own = nullptr;
    // A Separation space describes its one colorant itself. In a DeviceN space the colorant's own
    // space is looked up by name, and own stays null if there is none.
    if (special && base.GetType() == GOColorSpaceResource::kSeparation)
        own = special;
    else if (special)
        own = dynamic_cast<GOSpecialColorSpace*>(special->GetColorantSpace(name));
    const GSharedObject<GOColorSpaceResource> alternate =
        own ? own->GetAlternateSpace() : GSharedObject<GOColorSpaceResource>();
    const GSharedObject<GOFunction> transform =
        own ? own->GetTintTransform() : GSharedObject<GOFunction>();
    // Without both an alternate space and a tint transform neither the type nor the values can be
    // judged, so this is reported as a finding of its own and the rest is skipped.
    if (alternate.IsNull() || transform.IsNull()) {
        AddFinding(kNoAlternate, name);
        return;
    }
    const int32_t type = alternate->GetType();
    GTable<double> out;
    // The space type fits if the model allows CMYK and the library colour defines it. A fitting
    // type ends the method even when the values differ, so a name gets either a value or a space
    // finding here, never both.
    if (type == GOColorSpaceResource::kDeviceCMYK && model != GCLibraryColorName::kAsLab &&
        color.IsCMYKDefined()) {
        // The library holds percentages while the transform gives fractions: a cyan of 60 is
        // compared as 0.6. If value checking is off, the matching space type is enough.
        if (mCheckAlternate &&
            !(FullTint(*transform, 4, out) &&
              IsNearlyEqualQuad(out[0], out[1], out[2], out[3], color.GetCyan() / 100.0,
                                color.GetMagenta() / 100.0, color.GetYellow() / 100.0,
                                color.GetBlack() / 100.0, GComparisonTolerance::GetTolerance(),
                                GComparisonTolerance::GetRelative())))
            AddFinding(kAlternateValue, name);
        return;
    }
    if (type == GOColorSpaceResource::kLab && model != GCLibraryColorName::kAsCMYK &&
        color.IsLabDefined()) {
        // Lab values are compared unscaled, unlike the CMYK ones, and with the tolerance kept for
        // them.
        if (mCheckAlternate &&
            !(FullTint(*transform, 3, out) &&
              IsNearlyEqualTriple(out[0], out[1], out[2], color.GetLabL(), color.GetLabA(),
                                  color.GetLabB(), kLabTolerance,
                                  GComparisonTolerance::GetRelative())))
            AddFinding(kAlternateValue, name);
        return;
    }
    // Reached when the alternate is neither space or is one that the model or the library colour
    // rules out, such as a Lab alternate when the model is kAsCMYK.
    AddFinding(kAlternateSpace, name);
}

void GOVCheckSpotByPantoneLibrary::CheckSpace(GOColorSpaceResource* space) {
    GOColorSpaceResource* base = GOColorSpaceResource::ResolveBaseSpace(space);
    auto* special = dynamic_cast<GOSpecialColorSpace*>(base);
    // The null test must stay first: special is also null when base is, and base is dereferenced
    // right after it.
    if (!special || (base->GetType() != GOColorSpaceResource::kSeparation &&
                     base->GetType() != GOColorSpaceResource::kDeviceN))
        return;
    GTable<GBuffer> names;
    special->GetColorantNames(names);
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        const GBuffer& name = names[i];
        // Starting values for a name that is neither cached nor found.
        bool notInLibrary = true;
        int32_t index = -1;
        const auto cached = mNameCache.find(name);
        if (cached != mNameCache.end()) {
            notInLibrary = cached->second.first;
            index = cached->second.second;
        } else if (mColors.GetCount() > 0) {
            // Walks the library until the first match. This is the costly step, done once per
            // distinct name in a run because hits and misses are both cached.
            for (int32_t c = 0; c < mColors.GetCount() && index < 0; ++c)
                if (GBuffer::MatchInAnyEncoding(checkspotbypantone::Utf8(mColors[c].GetName()),
                                                name, false, false))
                    index = c;
            notInLibrary = index < 0;
            mNameCache[name] = {notInLibrary, index};
        } else {
            // No colours were loaded, so there is no answer to cache, and the record gets an
            // instance again whenever such a name turns up.
            AddInstance(mUnavailableRecord);
        }
        if (mMustBe) {
            // With non-PANTONE names ignored, an unknown name counts only if it begins with
            // "PANTONE": "PANTONE 999 X" is reported, "Gold" is not.
            if (notInLibrary && (!mIgnoreNonPantone || name.Find(GBuffer("PANTONE")) == 0))
                AddFinding(kPresence, name);
            // The index test keeps out the seeded names, which pass as "in library" but have no
            // colour to compare with.
            if (!notInLibrary && index >= 0)
                CheckAlternate(*base, name, mColors[index]);
        } else if (!notInLibrary) {
            // With must-be off, being in the library is itself the finding, and alternates are not
            // examined.
            AddFinding(kPresence, name);
        }
    }
}

void GOVCheckSpotByPantoneLibrary::ReportFindings() {
    for (int32_t f = 0; f < kFindingCount; ++f) {
        GTable<GBuffer>& names = mFindings[f];
        if (names.GetCount() == 0)
            continue;
        // The number of names selects the message: column 0 for one colorant, column 1 for two or
        // more.
        GrRecordConfiguration* record = mFindingRecords[f][names.GetCount() > 1 ? 1 : 0];
        if (IsRecordEnabled(record)) {
            AddInstance(record);
            if (IsKeyEnabled(record, checkspotbypantone::kSpotColorNameKey)) {
                // The names go into the report as one table value, so a single instance carries
                // all colorants of the object.
                const GSharedObject<GrValueTable> table(new GrValueTable);
                for (int32_t i = 0; i < names.GetCount(); ++i)
                    table->Append(new GrValueBuffer(names[i]));
                AddValue(record, checkspotbypantone::kSpotColorNameKey, GrValueRef(table.Get()));
            }
        }
        // Emptied even when the record is disabled, otherwise the names would be reported with a
        // later object.
        names.RemoveAll();
    }
}

void GOVCheckSpotByPantoneLibrary::CheckShading(GOShading* shading) {
    CheckSpace(shading->GetColorSpace());
    ReportFindings();
}

void GOVCheckSpotByPantoneLibrary::CheckImageInterface(GOImageInterface* image) {
    CheckSpace(ImageColorSpaceOf(*image));
    ReportFindings();
}

// Fill and stroke are both collected before the single report, so an object with two different
// offending spots gives one instance for several colorants. A colour that is not painted is
// ignored.
void GOVCheckSpotByPantoneLibrary::CheckText(GOText* text) {
    if (text->IsTextFilled())
        CheckSpace(text->GetFillColor().GetColorSpace());
    if (text->IsTextStroked())
        CheckSpace(text->GetStrokeColor().GetColorSpace());
    ReportFindings();
}

void GOVCheckSpotByPantoneLibrary::CheckPath(GOPath* path) {
    if (path->IsFilled())
        CheckSpace(path->GetFillColor().GetColorSpace());
    if (path->IsStroked())
        CheckSpace(path->GetStrokeColor().GetColorSpace());
    // Each object callback has to end with this call, as the collected names belong to the current
    // object.
    ReportFindings();
}

void CreateCheckSpotByPantoneLibrary(GOVisitorRegistration&) {
    Register(new GOVCheckSpotByPantoneLibrary());
}
