/*
 * Reports spot colorants whose names end in a suffix other than the target. Paths, text, shadings
 * and images only supply their colour spaces; each space goes to CheckSpace, which lets the select
 * held in mSelect pick the wrong colorants and then logs their names as text. The select gets its
 * target when it is built, so mSuffix and mSelect must change together, as they do in LoadSettings
 * and ReadSettings. The target is also published as a setting and stored in tagged records, under
 * a version that the select class chooses.
 */
#include "visitors/colour/GOVCheckSpotSuffix.h"

#include "core/containers/GTable.h"
#include "core/encodings/GEncoding.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOPath.h"
#include "model/elements/GOShading.h"
#include "model/elements/GOText.h"
#include "visitors/colour/GOVSelectSpotSuffix.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/output/GOVDeviceNSpaces.h"

namespace {
namespace checkspotsuffix {

const int32_t kVersion = 4;
const int32_t kNameMessage = 492540;
const int32_t kWrongSuffixMessage = 4308451;
const int32_t kAnySuffixMessage = 4310615;
const uint32_t kWorkflowFlags = 0x1000;
const int32_t kSubID = 0;
const GBuffer kSuffixKey("Suffix");
const GName kSpotColorNameKey("SpotColorName");
const GName kReferenceKey("ReferenceSpotColorSuffix");

// The name as text: UTF-8 when it reads as UTF-8, else the first of the usual encodings that
// reads it, else byte for byte.
GString NameText(const GBuffer& name) {
    GString text;
    if (!GBuffer::DetectAndDecode(name, text, GTable<GEncoding*>{GUtf8EncodingGet()}) &&
        !GBuffer::DetectAndDecode(name, text, GTable<GEncoding*>()))
        text = GString(name, GWinAnsiEncodingGet(), false);
    return text;
}

} // namespace checkspotsuffix
} // namespace

// PublishDefaults copies mSuffix into the declared setting, so it relies on the initializer list
// having set the target already. Called from a constructor, it runs this class's version even for
// a derived object.
GOVCheckSpotSuffix::GOVCheckSpotSuffix(int32_t suffix)
    : mSuffix(suffix), mSelect(std::make_unique<GOVSelectSpotSuffix>(suffix)) {
    GetDefaultStrategy().AddKinds(GOObjectKindSet(GOObjectKindSet::kAllContents));
    SetID(kVisitorID);
    SetSubID(checkspotsuffix::kSubID);
    SetFlags(checkspotsuffix::kWorkflowFlags);
    PublishDefaults();
}

// Written out because a unique_ptr member cannot be copied; the select is built afresh from the
// other's target.
GOVCheckSpotSuffix::GOVCheckSpotSuffix(const GOVCheckSpotSuffix& other)
    : GOVDefaultCheck(other), mSuffix(other.mSuffix),
      mSelect(std::make_unique<GOVSelectSpotSuffix>(other.mSuffix)) {}

GOVCheckSpotSuffix::~GOVCheckSpotSuffix() = default;

GOVisitorBase* GOVCheckSpotSuffix::Clone() const {
    return new GOVCheckSpotSuffix(*this);
}

int32_t GOVCheckSpotSuffix::GetVersion() const {
    return checkspotsuffix::kVersion;
}

void GOVCheckSpotSuffix::GetName(GString& out) const {
    LookupLocalizedString(checkspotsuffix::kNameMessage, out);
}

void GOVCheckSpotSuffix::GetDescription(GString& out) const {
    LookupLocalizedString(checkspotsuffix::kNameMessage, out);
}

void GOVCheckSpotSuffix::PublishDefaults() {
    DeclareSetting(checkspotsuffix::kSuffixKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mSuffix)));
}

void GOVCheckSpotSuffix::PublishValues() {
    SetSetting(checkspotsuffix::kSuffixKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mSuffix)));
}

// A setting that is absent or does not hold an int32_t gives target 0. The select is replaced as
// well, since the old one would go on testing for the previous target.
void GOVCheckSpotSuffix::LoadSettings() {
    const int32_t* suffix = GetValueAs<int32_t>(GetSetting(checkspotsuffix::kSuffixKey).Get());
    mSuffix = suffix ? *suffix : 0;
    mSelect = std::make_unique<GOVSelectSpotSuffix>(mSuffix);
}

void GOVCheckSpotSuffix::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kSuffixTag, mSuffix);
    // The version depends on the target, and ReadSettings needs it to turn the stored number back
    // into a target.
    record.WriteLongTable(GOTaggedRecord::kTagVersions,
                          GTable<int32_t>{GOVSelectSpotSuffix::StoredVersion(mSuffix, false)});
}

bool GOVCheckSpotSuffix::ReadSettings(const GOTaggedRecord& record) {
    int32_t stored = 0;
    record.ReadLong(kSuffixTag, stored);
    mSuffix = GOVSelectSpotSuffix::ReadTarget(ReadVersions(record), stored, false);
    mSelect = std::make_unique<GOVSelectSpotSuffix>(mSuffix);
    // Brings the published setting in line with the target just read; otherwise a later
    // LoadSettings would restore the earlier one.
    PublishValues();
    return true;
}

void GOVCheckSpotSuffix::ConfigurationCreated() {
    using namespace checkspotsuffix;
    GrRecordConfiguration* record = GetRecordConfiguration();
    if (!record)
        return;
    // With kNoSuffix there is no reference suffix to show, so this case sets its own message and
    // leaves before the reference value is added.
    if (mSuffix == GOVSelectSpotSuffix::kNoSuffix) {
        SetRecordMessage(record, kAnySuffixMessage);
        return;
    }
    SetRecordMessage(record, kWrongSuffixMessage);
    if (IsRecordEnabled(record) && IsKeyEnabled(record, kReferenceKey))
        AddReportStringValue(record, kReferenceKey,
                             GString(GOVSelectSpotSuffix::GetSuffixText(mSuffix)));
}

// Logs at most once per call, with all wrong colorants of the space in one string table.
void GOVCheckSpotSuffix::CheckSpace(GOColorSpaceResource* space) {
    GTable<GBuffer> wrong;
    if (!mSelect->GetWrongColorants(space, wrong))
        return;
    GTable<GString> names;
    // Duplicates are dropped after decoding, because names that differ in their bytes can still
    // read as the same text. The first occurrence keeps its place: A, B, A is logged as A, B.
    for (int32_t i = 0; i < wrong.GetCount(); ++i) {
        const GString text = checkspotsuffix::NameText(wrong[i]);
        bool seen = false;
        for (int32_t j = 0; j < names.GetCount() && !seen; ++j)
            seen = names[j] == text;
        if (!seen)
            names.Append(text);
    }
    UseUniqueObjectID();
    LogStringTable(GetRecordConfiguration(), checkspotsuffix::kSpotColorNameKey, names);
}

void GOVCheckSpotSuffix::CheckShading(GOShading* shading) {
    CheckSpace(shading->GetColorSpace());
}

void GOVCheckSpotSuffix::CheckImageInterface(GOImageInterface* image) {
    CheckSpace(ImageColorSpaceOf(*image));
}

void GOVCheckSpotSuffix::CheckText(GOText* text) {
    // Only paints that are really used are tested, and each on its own, so text that is both
    // stroked and filled can give two findings.
    if (text->IsTextStroked())
        CheckSpace(text->GetStrokeColor().GetColorSpace());
    if (text->IsTextFilled())
        CheckSpace(text->GetFillColor().GetColorSpace());
}

void GOVCheckSpotSuffix::CheckPath(GOPath* path) {
    if (path->IsStroked())
        CheckSpace(path->GetStrokeColor().GetColorSpace());
    if (path->IsFilled())
        CheckSpace(path->GetFillColor().GetColorSpace());
}

// The registered instance starts with target 0; another target comes in through LoadSettings or
// ReadSettings.
void CreateCheckSpotSuffix(GOVisitorRegistration&) {
    Register(new GOVCheckSpotSuffix(0));
}
