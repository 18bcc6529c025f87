/*
 * Re-encodes a document's text strings into one chosen form and keeps that choice in step between
 * a member, the stored record and the published settings. ReadSettings fills the member from a
 * record and publishes it, while LoadSettings goes the other way and takes the member from the
 * settings. ChangeDocument hands the member to ReencodeStrings, which sets the document's
 * parameter and then runs ReencodeBelow from the catalog and, if still needed, from the Info
 * dictionary. Both runs share one pair of strategies, so the second can tell what the first has
 * visited.
 */
#include "visitors/conformance/GOVChangeTextStringEncoding.h"

#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAPartialProcessingStrategy.h"
#include "pdf/objects/GAStringEncodingValue.h"
#include "visitors/document/GAVReplaceObjects.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GAVGenerateReencodedTextStrings.h"

namespace {
namespace changetextstringencoding {

const int32_t kNameMessage = 475990;
const int32_t kRecordMessage = 4312176;
// The change's texts of the settings 0, 1 and 2.
const int32_t kFirstSettingText = 4312167;
const uint32_t kWorkflowFlags = 2;
const GBuffer kStringEncodingKey("StringEncoding");

// The value carries the enum type itself, not an integer, because LoadSettings asks for that same
// type through GetValueAs.
GSharedObject<GValueImp> EncodingValue(GADocParams::StringEncoding encoding) {
    return GSharedObject<GValueImp>(new GConcreteValueImp<GADocParams::StringEncoding>(encoding));
}

// One walk that collects the replacements of the strings below start, then one that puts them
// in place, each with its own strategy.
int32_t ReencodeBelow(const GADoc& doc, const GAObject& start, bool startAtInfo,
                      GAPartialProcessingStrategy& collect, GAPartialProcessingStrategy& replace) {
    GAVGenerateReencodedTextStrings generate(doc, startAtInfo);
    start.Process(generate, collect);
    const GAVReplacementMap& replacements = generate.GetReplacements();
    if (replacements.IsEmpty())
        return 0;
    // Replacing is a walk of its own, so the tree is not altered while strings are still being
    // collected from it.
    GAVReplaceObjects put(replacements);
    start.Process(put, replace);
    return replacements.GetCount();
}

} // namespace changetextstringencoding
} // namespace

GOVChangeTextStringEncoding::GOVChangeTextStringEncoding(GADocParams::StringEncoding encoding)
    : mEncoding(encoding) {
    SetID(kVisitorID);
    SetFlags(changetextstringencoding::kWorkflowFlags);
    // Inside a constructor the virtual call reaches this class's own version, which reads
    // mEncoding, already set by the initializer list.
    PublishDefaults();
}

GOVChangeTextStringEncoding::GOVChangeTextStringEncoding(const GOVChangeTextStringEncoding& other) =
    default;

GOVChangeTextStringEncoding::~GOVChangeTextStringEncoding() = default;

GOVisitorBase* GOVChangeTextStringEncoding::Clone() const {
    return new GOVChangeTextStringEncoding(*this);
}

void GOVChangeTextStringEncoding::GetName(GString& out) const {
    LookupLocalizedString(changetextstringencoding::kNameMessage, out);
}

void GOVChangeTextStringEncoding::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteLong(kStringEncodingTag, mEncoding);
}

bool GOVChangeTextStringEncoding::ReadSettings(const GOTaggedRecord& record) {
    int32_t encoding = mEncoding;
    if (record.ReadLong(kStringEncodingTag, encoding))
        mEncoding = GADocParams::StringEncoding(encoding);
    PublishValues();
    return true;
}

void GOVChangeTextStringEncoding::PublishDefaults() {
    DeclareSetting(changetextstringencoding::kStringEncodingKey,
                   changetextstringencoding::EncodingValue(mEncoding));
}

void GOVChangeTextStringEncoding::PublishValues() {
    SetSetting(changetextstringencoding::kStringEncodingKey,
               changetextstringencoding::EncodingValue(mEncoding));
}

void GOVChangeTextStringEncoding::LoadSettings() {
    // When GetValueAs finds no value of the enum type, the encoding stays as it was.
    if (const GADocParams::StringEncoding* encoding = GetValueAs<GADocParams::StringEncoding>(
            GetSetting(changetextstringencoding::kStringEncodingKey).Get()))
        mEncoding = *encoding;
}

void GOVChangeTextStringEncoding::ConfigurationCreated() {
    using namespace changetextstringencoding;
    SetMessage(kRecordMessage);
    // ReadSettings casts whatever number is stored, so only 0 to 2 are turned into a text id: 0
    // gives 4312167 and 2 gives 4312169, while another value logs no text.
    if (mEncoding >= 0 && mEncoding <= 2)
        LogOwnStringIDNoInstance(GName("NewEncoding"), kFirstSettingText + int32_t(mEncoding));
}

int32_t GOVChangeTextStringEncoding::ReencodeStrings(const GADoc& doc,
                                                     GADocParams::StringEncoding encoding) {
    using namespace changetextstringencoding;
    // This has to come before the walks, since the generator is given the document but no
    // encoding. The parameter stays set even when no string is replaced.
    doc.GetParams().mStringEncoding = encoding;
    GAPartialProcessingStrategy collect(false, false);
    GAPartialProcessingStrategy replace(false, false);
    int32_t count = ReencodeBelow(doc, doc.GetRoot(), false, collect, replace);
    const GAObject info = doc.GetInfo();
    // An Info dictionary that the catalog's walk has already reached was handled and counted
    // there, so it is not walked again.
    if (info.GetType() == GAObjectImp::kDict && !collect.IsVisited(info))
        count += ReencodeBelow(doc, info, true, collect, replace);
    return count;
}

int32_t GOVChangeTextStringEncoding::ChangeDocument(GODocument* document) {
    if (!document)
        return 0;
    const int32_t count = ReencodeStrings(document->GetPDFDoc(), mEncoding);
    // The answer depends on the count alone: 0 when nothing was replaced, else 3, whether or not
    // the record below is enabled.
    if (count <= 0)
        return 0;
    if (HasRecordConfiguration() && IsRecordEnabled(GetRecordConfiguration()))
        LogOwnNumber(GName("StringCount"), count);
    return 3;
}

void CreateChangeTextStringEncoding(GOVisitorRegistration&) {
    Register(new GOVChangeTextStringEncoding(GADocParams::kStringEncodingPDF17));
}
