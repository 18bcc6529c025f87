/*
 * Works on the external streams of a document in two passes, at the end of the document. The first
 * pass collects replacements while walking from the catalog, and the second walks the same objects
 * to put them in place. The Info dictionary gets the same treatment if the first walk did not
 * reach it. The number of replacements decides the result and is logged as one value.
 */
#include "visitors/conformance/GOVChangeRemoveExternalStreams.h"

#include "core/localization/GStringTable.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAPartialProcessingStrategy.h"
#include "report/values/GrValueNumber.h"
#include "visitors/document/GAVReplaceObjects.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GAVChangeExternalStreams.h"

namespace {
namespace changeremoveexternalstreams {

const int32_t kVersion = 1;
const uint32_t kWorkflowFlags = 0xE3FE0002;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 433140;
const int32_t kRecordMessage = 4309990;

} // namespace changeremoveexternalstreams
} // namespace

GOVChangeRemoveExternalStreams::GOVChangeRemoveExternalStreams() {
    using namespace changeremoveexternalstreams;
    // Content is not needed here, since EndOfDocument walks the PDF objects directly from the
    // catalog and Info.
    mStrategy.RemoveKinds(GOObjectKindSet(kPageContentKind) |
                          GOObjectKindSet(kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
}

GOVChangeRemoveExternalStreams::GOVChangeRemoveExternalStreams(
    const GOVChangeRemoveExternalStreams& other) = default;

GOVChangeRemoveExternalStreams::~GOVChangeRemoveExternalStreams() = default;

GOVisitorBase* GOVChangeRemoveExternalStreams::Clone() const {
    return new GOVChangeRemoveExternalStreams(*this);
}

int32_t GOVChangeRemoveExternalStreams::GetVersion() const {
    return changeremoveexternalstreams::kVersion;
}

void GOVChangeRemoveExternalStreams::GetName(GString& out) const {
    LookupLocalizedString(changeremoveexternalstreams::kNameMessage, out);
}

void GOVChangeRemoveExternalStreams::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeRemoveExternalStreams::ReadSettings(const GOTaggedRecord&) {
    return true;
}

int32_t GOVChangeRemoveExternalStreams::EndOfDocument(GODocument* document) {
    if (!document)
        return 0;
    static const GName kMetadata("Metadata");
    const GADoc& doc = document->GetPDFDoc();
    GAVChangeExternalStreams change;
    GAPartialProcessingStrategy embedding(false, false);
    embedding.AddKey(kMetadata);
    // The second pass needs a strategy of its own: the first one remembers what it visited, and
    // sharing it would make the objects of the first walk count as done. Both get the same
    // arguments and key so that the two walks cover the same ground.
    GAPartialProcessingStrategy replacing(false, false);
    replacing.AddKey(kMetadata);
    GAVReplaceObjects replace(change.GetReplacements());

    const GADict root = doc.GetRoot();
    root.Process(change, embedding);
    // Without replacements the second walk over the whole document would have nothing to do and is
    // left out.
    if (!change.GetReplacements().IsEmpty())
        root.Process(replace, replacing);
    if (doc.HasInfo()) {
        const GAObject info = doc.GetInfo();
        // Info hangs off the trailer, not the catalog, so the walk from the root normally misses
        // it. If something in the catalog refers to it, it has been visited and is not processed
        // twice.
        if (!embedding.IsVisited(info)) {
            // The replacement table also holds what the catalog walk found, so only growth shows
            // that Info added something. With 2 from the catalog and 1 from Info, before is 2, the
            // count becomes 3 and the replacing walk runs.
            const int32_t before = change.GetReplacements().GetCount();
            info.Process(change, embedding);
            if (change.GetReplacements().GetCount() > before)
                info.Process(replace, replacing);
        }
    }

    const int32_t count = change.GetReplacements().GetCount();
    if (count == 0)
        return 0;
    GrRecordConfiguration* own = GetRecordConfiguration();
    if (HasRecordConfiguration() && IsRecordEnabled(own)) {
        // One instance stands for the whole document and carries the total, 3 in that case,
        // instead of one instance per stream.
        AddInstance(own);
        const GName key("Occurences");
        if (IsKeyEnabled(own, key))
            AddValue(own, key, GrValueRef(new GrValueNumber(count)));
    }
    // Reached whenever something was replaced, even if the record or its key is switched off.
    return 3;
}

void GOVChangeRemoveExternalStreams::ConfigurationCreated() {
    SetMessage(changeremoveexternalstreams::kRecordMessage);
}

void CreateChangeRemoveExternalStreams(GOVisitorRegistration&) {
    Register(new GOVChangeRemoveExternalStreams);
}
