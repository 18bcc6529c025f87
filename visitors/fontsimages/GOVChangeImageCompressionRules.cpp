/*
 * Keeps a JPEG quality and a JPEG 2000 setting and hands them to the default document factory, a
 * shared object, so they take effect in code that has no link to this class. PrepareRun installs
 * the built-in values, VisitPage replaces them with mDefaults, and FinishRun installs the built-in
 * ones again. mDefaults is filled by a constructor, ReadSettings or LoadSettings, and the publish
 * methods copy it into the named settings. Outside mDefaults, the JPEG 2000 pair of lossless flag
 * and quality travels as one integer level.
 */
#include "visitors/fontsimages/GOVChangeImageCompressionRules.h"

#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAJPXFilterImp.h"
#include "visitors/fontsimages/GOVImageQualityLevels.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace imagecompressionrules {

const int32_t kVersion = 2;
const int32_t kNameMessage = 473960;
const GBuffer kJPEGQualityKey("JpegQuality");
const GBuffer kJPEG2000Key("JpegQuality2000");

// LoadSettings asks for these values as int32_t, so the wrapped type has to stay the same on both
// sides.
GSharedObject<GValueImp> LongValue(int32_t value) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(value));
}

void InstallBuiltInDefaults() {
    GADocFactory::GetDefault()->SetCompressionDefaults(GACompressionDefaults());
}

} // namespace imagecompressionrules
} // namespace

GOVChangeImageCompressionRules::GOVChangeImageCompressionRules() {
    SetID(kVisitorID);
    SetFlags(0);
    PublishDefaults();
}

GOVChangeImageCompressionRules::GOVChangeImageCompressionRules(int32_t jpegQuality,
                                                               int32_t jpeg2000Level) {
    mDefaults.mJPEGQuality = jpegQuality;
    SetJPEG2000Level(jpeg2000Level);
    SetID(kVisitorID);
    SetFlags(0);
    // Comes after both values are set, because the settings are declared from mDefaults.
    PublishDefaults();
}

GOVChangeImageCompressionRules::GOVChangeImageCompressionRules(
    const GOVChangeImageCompressionRules& other) = default;

GOVChangeImageCompressionRules::~GOVChangeImageCompressionRules() = default;

GOVisitorBase* GOVChangeImageCompressionRules::Clone() const {
    return new GOVChangeImageCompressionRules(*this);
}

int32_t GOVChangeImageCompressionRules::GetVersion() const {
    return imagecompressionrules::kVersion;
}

void GOVChangeImageCompressionRules::GetName(GString& out) const {
    LookupLocalizedString(imagecompressionrules::kNameMessage, out);
}

void GOVChangeImageCompressionRules::GetDescription(GString& out) const {
    GetName(out);
}

// Inverse of SetJPEG2000Level: puts the stored pair into a scratch filter and lets GetJPXLevel
// derive the level. The 0 is just a starting value, as lossless flag and quality are both
// overwritten.
int32_t GOVChangeImageCompressionRules::GetJPEG2000Level() const {
    GAFilter filter = MakeJPXFilter(0);
    auto* imp = filter.GetImp()->AsJPX();
    imp->SetLossless(mDefaults.mJPEG2000Lossless);
    imp->SetQuality(mDefaults.mJPEG2000Quality);
    return GetJPXLevel(filter);
}

void GOVChangeImageCompressionRules::SetJPEG2000Level(int32_t level) {
    mDefaults.mJPEG2000Lossless = level < 0;
    // The unsigned cast turns negative levels into huge numbers, so one comparison sends them and
    // levels above 100 to quality 1.0: -1 gives lossless at 1.0, 45 gives lossy at 0.45, 150 gives
    // lossy at 1.0.
    mDefaults.mJPEG2000Quality = uint32_t(level) > 100u ? 1.0 : level / 100.0;
}

void GOVChangeImageCompressionRules::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kJPEGQualityTag, mDefaults.mJPEGQuality);
    const int32_t level = GetJPEG2000Level();
    // Level -1 is written as version 1 without a level tag, which ReadSettings turns back into -1.
    // Other levels need version 2 and their own tag.
    if (level == -1) {
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        return;
    }
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
    record.WriteLong(kJPEG2000LevelTag, level);
}

bool GOVChangeImageCompressionRules::ReadSettings(const GOTaggedRecord& record) {
    int32_t quality = 0;
    record.ReadLong(kJPEGQualityTag, quality);
    mDefaults.mJPEGQuality = quality;
    int32_t level = -1;
    if (ReadVersions(record) >= 2) {
        level = 0;
        record.ReadLong(kJPEG2000LevelTag, level);
    }
    SetJPEG2000Level(level);
    PublishValues();
    return true;
}

void GOVChangeImageCompressionRules::PublishDefaults() {
    using namespace imagecompressionrules;
    DeclareSetting(kJPEGQualityKey, LongValue(mDefaults.mJPEGQuality));
    DeclareSetting(kJPEG2000Key, LongValue(GetJPEG2000Level()));
}

void GOVChangeImageCompressionRules::PublishValues() {
    using namespace imagecompressionrules;
    SetSetting(kJPEGQualityKey, LongValue(mDefaults.mJPEGQuality));
    SetSetting(kJPEG2000Key, LongValue(GetJPEG2000Level()));
}

void GOVChangeImageCompressionRules::LoadSettings() {
    using namespace imagecompressionrules;
    const int32_t* quality = GetValueAs<int32_t>(GetSetting(kJPEGQualityKey).Get());
    mDefaults.mJPEGQuality = quality ? *quality : 0;
    const int32_t* level = GetValueAs<int32_t>(GetSetting(kJPEG2000Key).Get());
    // A missing level counts as 0, which means lossy at quality 0.0, not lossless.
    SetJPEG2000Level(level ? *level : 0);
}

void GOVChangeImageCompressionRules::VisitPage(GOPage*) {
    // The page itself is not used; repeating the call on later pages installs the same values
    // again.
    GADocFactory::GetDefault()->SetCompressionDefaults(mDefaults);
}

void GOVChangeImageCompressionRules::PrepareRun() {
    GOVSettings::PrepareRun();
    imagecompressionrules::InstallBuiltInDefaults();
}

void GOVChangeImageCompressionRules::FinishRun() {
    imagecompressionrules::InstallBuiltInDefaults();
    GOVSettings::FinishRun();
}

void CreateChangeImageCompressionRules(GOVisitorRegistration&) {
    // The registered instance starts at JPEG quality 100 and lossless JPEG 2000, unlike the
    // default constructor, which keeps the built-in values.
    Register(new GOVChangeImageCompressionRules(100, -1));
}
