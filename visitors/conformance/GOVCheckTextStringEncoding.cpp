/*
 * Checks the form of a document's text strings against one setting and reports a total instead of
 * single strings. CheckDocument passes the document and mEncoding to CountIncompatibleStrings; a
 * count above zero marks the check violated and is logged if the record is enabled. The setting
 * lives both in mEncoding and under the key StringEncoding: the Publish methods copy it from field
 * to key, and LoadSettings copies it back. ConfigurationCreated has to run before CheckDocument,
 * or the number has no record to go into.
 */
#include "visitors/conformance/GOVCheckTextStringEncoding.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "pdf/objects/GADeepProcessingStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStringEncodingValue.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GAVCheckTextStringEncoding.h"

namespace {
namespace checktextstringencoding {

const int32_t kNameMessage = 476430;
const int32_t kRecordMessage = 4312700;
// The check's texts of the settings 0, 1 and 2.
const int32_t kFirstSettingText = 4312701;
const uint32_t kWorkflowFlags = 2;
const GBuffer kStringEncodingKey("StringEncoding");

// LoadSettings asks for this same enum type through GetValueAs, so the two must change together.
GSharedObject<GValueImp> EncodingValue(GADocParams::StringEncoding encoding) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GADocParams::StringEncoding>(encoding));
}

} // namespace checktextstringencoding
} // namespace

GOVCheckTextStringEncoding::GOVCheckTextStringEncoding(GADocParams::StringEncoding encoding)
    : mEncoding(encoding), mStrings(nullptr) {
    SetID(kVisitorID);
    SetFlags(checktextstringencoding::kWorkflowFlags);
    PublishDefaults();
}

GOVCheckTextStringEncoding::GOVCheckTextStringEncoding(const GOVCheckTextStringEncoding& other) =
    default;

GOVCheckTextStringEncoding::~GOVCheckTextStringEncoding() = default;

GOVisitorBase* GOVCheckTextStringEncoding::Clone() const {
    return new GOVCheckTextStringEncoding(*this);
}

void GOVCheckTextStringEncoding::GetName(GString& out) const {
    LookupLocalizedString(checktextstringencoding::kNameMessage, out);
}

void GOVCheckTextStringEncoding::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kStringEncodingTag, mEncoding);
}

bool GOVCheckTextStringEncoding::ReadSettings(const GOTaggedRecord& record) {
    // Preset with the current encoding; mEncoding is replaced only when ReadLong reports success.
    // The published value is refreshed in either case.
    int32_t encoding = mEncoding;
    if (record.ReadLong(kStringEncodingTag, encoding))
        mEncoding = GADocParams::StringEncoding(encoding);
    PublishValues();
    return true;
}

void GOVCheckTextStringEncoding::PublishDefaults() {
    DeclareSetting(checktextstringencoding::kStringEncodingKey,
                   checktextstringencoding::EncodingValue(mEncoding));
}

void GOVCheckTextStringEncoding::PublishValues() {
    SetSetting(checktextstringencoding::kStringEncodingKey,
               checktextstringencoding::EncodingValue(mEncoding));
}

void GOVCheckTextStringEncoding::LoadSettings() {
    // When GetValueAs gives null, mEncoding stays as it was.
    if (const GADocParams::StringEncoding* encoding = GetValueAs<GADocParams::StringEncoding>(
            GetSetting(checktextstringencoding::kStringEncodingKey).Get()))
        mEncoding = *encoding;
}

void GOVCheckTextStringEncoding::ConfigurationCreated() {
    using namespace checktextstringencoding;
    mStrings = CreateDefaultRecordConfiguration(GetSeverity());
    // With no configuration mStrings is null, and CheckDocument then still marks the violation but
    // logs no number.
    if (!mStrings)
        return;
    SetRecordMessage(mStrings, kRecordMessage);
    // The three texts have consecutive numbers, so setting 2 gives 4312701 + 2 = 4312703. Outside
    // 0 to 2 the sum would name an unrelated text, so the entry is left out.
    if (mEncoding >= 0 && mEncoding <= 2)
        LogStringIDInRecord(mStrings, GName("CompatibilitySetting"),
                            kFirstSettingText + int32_t(mEncoding));
}

int32_t GOVCheckTextStringEncoding::CountIncompatibleStrings(const GADoc& doc, int32_t mode) {
    GADeepProcessingStrategy strategy;
    GAVCheckTextStringEncoding catalog(doc, false, mode);
    doc.GetRoot().Process(catalog, strategy);
    int32_t count = catalog.GetCount();
    const GAObject info = doc.GetInfo();
    // Both walks share one strategy, which knows the objects already visited. An Info dictionary
    // the catalog walk has reached is skipped, so its strings are not counted twice. With 3
    // strings from the catalog and 2 from a separate Info dictionary the result is 5.
    if (info.GetType() == GAObjectImp::kDict && !strategy.IsVisited(info)) {
        GAVCheckTextStringEncoding infoWalk(doc, true, mode);
        info.Process(infoWalk, strategy);
        count += infoWalk.GetCount();
    }
    return count;
}

void GOVCheckTextStringEncoding::CheckDocument(GODocument* document) {
    if (!document)
        return;
    const int32_t count = CountIncompatibleStrings(document->GetPDFDoc(), mEncoding);
    if (count <= 0)
        return;
    if (mStrings && IsRecordEnabled(mStrings))
        LogNumberInRecord(mStrings, GName("NumOfIncompatibleStrings"), count);
    SetViolated();
}

void CreateCheckTextStringEncoding(GOVisitorRegistration&) {
    Register(new GOVCheckTextStringEncoding(GADocParams::kStringEncodingPDF17));
}
