/*
 * Replaces an output intent's reference to an external ICC profile with the embedded profile
 * itself. The document's only PDF/X intent is found first, then the profiles of the colour kind
 * its reference names are collected, and the one whose digest equals the reference's checksum is
 * embedded. A run ends in one of four ways: nothing to do, converted, no matching profile, or a
 * match that could not be turned into a profile stream. The last two have report records of their
 * own, made in ConfigurationCreated.
 */
#include "visitors/output/GOVChangePDFX4pOutpIntToX4.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GOICC2GCICCSpaceMap.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOOutputIntent.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADeepCloneStrategy.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "pdf/objects/GAString.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changepdfx4poutpinttox4 {

const int32_t kClassVersion = 1;
const uint32_t kGOVChangePDFX4pOutpIntToX4WorkflowFlags = 0xE3FE1000;
const int32_t kGOVChangePDFX4pOutpIntToX4NameMessage = 433315;
const int32_t kConvertedMessage = 4310380;
const int32_t kNotFoundMessage = 4310381;
const int32_t kNotSetMessage = 4310382;
const int32_t kCategory = 15;
const int32_t kGOVChangePDFX4pOutpIntToX4PageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kDocumentKind = 2;

// The colour kind a profile reference's ProfileCS names; 0 for another or none.
int32_t ReferencedColorKind(const GADict& reference) {
    const GAObject space = reference.Get("ProfileCS");
    if (space.GetType() != GAObjectImp::kString)
        return 0;
    GBuffer bytes;
    GAString(space).GetBytes(bytes);
    if (bytes == GBuffer("CMYK"))
        return GCICCProfile::kKindCMYK;
    // ICC colour space signatures are four bytes long, so "RGB" is padded with a space; the
    // comparison fails without it.
    if (bytes == GBuffer("RGB "))
        return GCICCProfile::kKindRGB;
    if (bytes == GBuffer("GRAY"))
        return GCICCProfile::kKindGray;
    return 0;
}

// The reference dictionary of the intent; an empty handle when it has none.
GADict ProfileReferenceOf(const GOOutputIntent& intent) {
    // An entry that is not a dictionary counts as no reference, so callers only need to test the
    // handle.
    const GAObject reference = intent.GetDict().Get("DestOutputProfileRef");
    return reference.GetType() == GAObjectImp::kDict ? GADict(reference) : GADict();
}

} // namespace changepdfx4poutpinttox4
} // namespace

GOVChangePDFX4pOutpIntToX4::GOVChangePDFX4pOutpIntToX4() : mNotFound(nullptr), mNotSet(nullptr) {
    using namespace changepdfx4poutpinttox4;
    // Output intents hang on the document, so page and soft mask contents are left out of the
    // walk.
    mStrategy.RemoveKinds(GOObjectKindSet(kGOVChangePDFX4pOutpIntToX4PageContentKind) |
                          GOObjectKindSet(kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetFlags(kGOVChangePDFX4pOutpIntToX4WorkflowFlags);
}

// The two extra records are not shared with a clone; they stay null in it until its own
// ConfigurationCreated runs.
GOVChangePDFX4pOutpIntToX4::GOVChangePDFX4pOutpIntToX4(const GOVChangePDFX4pOutpIntToX4& other)
    : GOVDefaultChange(other), mNotFound(nullptr), mNotSet(nullptr) {}

GOVChangePDFX4pOutpIntToX4::~GOVChangePDFX4pOutpIntToX4() = default;

GOVisitorBase* GOVChangePDFX4pOutpIntToX4::Clone() const {
    return new GOVChangePDFX4pOutpIntToX4(*this);
}

int32_t GOVChangePDFX4pOutpIntToX4::GetVersion() const {
    return changepdfx4poutpinttox4::kClassVersion;
}

void GOVChangePDFX4pOutpIntToX4::GetName(GString& out) const {
    LookupLocalizedString(changepdfx4poutpinttox4::kGOVChangePDFX4pOutpIntToX4NameMessage, out);
}

void GOVChangePDFX4pOutpIntToX4::GetDescription(GString& out) const {
    GetName(out);
}

void GOVChangePDFX4pOutpIntToX4::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangePDFX4pOutpIntToX4::ReadSettings(const GOTaggedRecord&) {
    return true;
}

// Gives null for no PDF/X intent and also for two or more, as it would then be unclear which one
// is meant. Intents of other subtypes do not count: one GTS_PDFX beside one GTS_PDFA1 is still a
// single match.
GOOutputIntent* GOVChangePDFX4pOutpIntToX4::FindSinglePDFXIntent(GODocument& document) {
    GTable<GOOutputIntent*> intents;
    document.GetOutputIntents(intents);
    GOOutputIntent* found = nullptr;
    int32_t count = 0;
    for (int32_t i = 0; i < intents.GetCount(); ++i) {
        GBuffer subtype;
        if (intents[i] == nullptr || !intents[i]->GetSubtype(subtype) ||
            !(subtype == GBuffer("GTS_PDFX")))
            continue;
        // Keeps the first match but goes on counting, because a second one must turn the answer
        // into null.
        if (count++ == 0)
            found = intents[i];
    }
    return count == 1 ? found : nullptr;
}

// Leaves the table as it is when the intent has no reference, or when its ProfileCS is missing or
// not one of the three known kinds. ChangeDocument then finds no candidate and reports the profile
// as not found.
void GOVChangePDFX4pOutpIntToX4::CandidateProfiles(const GOOutputIntent& intent,
                                                   GTable<GSharedObject<GCICCProfile>>& out) {
    const GADict reference = changepdfx4poutpinttox4::ProfileReferenceOf(intent);
    GCColorManipulation* manipulation = GCColorManipulation::Instance();
    if (!reference.IsValid() || reference.IsNull() || manipulation == nullptr)
        return;
    const int32_t kind = changepdfx4poutpinttox4::ReferencedColorKind(reference);
    if (kind != 0)
        manipulation->CollectAllColorProfiles(kind, out);
}

int32_t GOVChangePDFX4pOutpIntToX4::ChangeDocument(GODocument* document) {
    if (document == nullptr)
        return 0;
    GOOutputIntent* intent = FindSinglePDFXIntent(*document);
    if (intent == nullptr)
        return 0;
    const GADict reference = changepdfx4poutpinttox4::ProfileReferenceOf(*intent);
    if (!reference.IsValid() || reference.IsNull())
        return 0;
    // Without a checksum string no profile can be identified, so the document is left alone before
    // profiles are collected, and nothing is reported.
    const GAObject checksum = reference.Get("CheckSum");
    if (checksum.GetType() != GAObjectImp::kString)
        return 0;
    GBuffer wanted;
    GAString(checksum).GetBytes(wanted);
    GTable<GSharedObject<GCICCProfile>> candidates;
    CandidateProfiles(*intent, candidates);
    for (int32_t i = 0; i < candidates.GetCount(); ++i) {
        GSharedObject<GCICCProfile> profile = candidates[i];
        // The digest must equal the checksum byte for byte; the colour kind only narrows the
        // search.
        if (profile.IsNull() || !(profile->GetDigest() == wanted))
            continue;
        GAArray space;
        MakeICCSpaceFromProfile(space, profile, 0);
        // An ICCBased space is an array of two entries, the name and the profile stream. The
        // intent needs only the stream, at index 1.
        if (space.IsValid() && !space.IsNull() && space.GetCount() == 2 &&
            space.Get(1).GetType() == GAObjectImp::kStream) {
            GAObject copy = space.Get(1);
            GADeepCloneStrategy deep;
            // The stream is cloned into this document's PDF before the intent refers to it, so
            // that the intent points to an object of its own file.
            copy.Clone(deep, document->GetPDFDoc());
            intent->SetDestOutputProfile(copy);
            // The reference goes only once the embedded profile is set, so a failure further up
            // leaves the intent as it was.
            intent->RemoveDestOutputProfileRef();
            AddOwnInstance();
            return 3;
        }
        // The first digest match settles the run: if no stream comes of it, later candidates are
        // not tried and the outcome is "not set", not "not found".
        AddInstance(mNotSet);
        return 0;
    }
    AddInstance(mNotFound);
    return 0;
}

// The main message covers a successful conversion. The two failure records take the same severity,
// and each gets its message only if it could be created.
void GOVChangePDFX4pOutpIntToX4::ConfigurationCreated() {
    using namespace changepdfx4poutpinttox4;
    SetMessage(kConvertedMessage);
    mNotFound = CreateRecordConfiguration(GetSeverity(), kCategory);
    if (mNotFound != nullptr)
        SetRecordMessage(mNotFound, kNotFoundMessage);
    mNotSet = CreateRecordConfiguration(GetSeverity(), kCategory);
    if (mNotSet != nullptr)
        SetRecordMessage(mNotSet, kNotSetMessage);
}

void CreateChangePDFX4pOutpIntToX4(GOVisitorRegistration&) {
    Register(new GOVChangePDFX4pOutpIntToX4);
}
