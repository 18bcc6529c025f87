/*
 * Compares the name-space prefixes declared in the catalog's XMP packet with a fixed table and
 * reports the declarations that differ. CheckDocument drives the work: FindWrongPrefixes reads the
 * packet and filters its declarations through FindRequiredPrefix, then each remaining pair becomes
 * one record instance and marks the state violated. The lookup functions are static and use no
 * visitor state, so they can be called without an instance. The check has no settings: nothing is
 * written, and reading succeeds whatever the record holds.
 */
#include "visitors/output/GOVCheckPDFX4XMPPrefixes.h"

#include "core/containers/GTable.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOXMPMetadata.h"
#include "model/resources/GOXMPPacketChecks.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "report/values/GrValueBuffer.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <utility>

namespace {
namespace checkpdfx4xmpprefixes {

const uint32_t kGOVCheckPDFX4XMPPrefixesWorkflowFlags = 0x20000;
const int32_t kDocumentKind = 2;
const int32_t kGOVCheckPDFX4XMPPrefixesPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const char* const kName = "Check if document XMP name spaces use correct prefix";
// The message has no id in the library's tables: it is the record's English text.
const char* const kMessage = "Document XMP name space <%NamespaceURI%> uses prefix "
                             "%UsedNamespacePrefix%, should be %RequiredNamespacePrefix%";

// Lookups compare the whole URI, so the ending counts: the entries for xmp and xmpMM differ only
// in the latter's final "mm/" and never match each other.
GTable<GOXMPNamespacePair> MakeRequiredPrefixes() {
    GTable<GOXMPNamespacePair> table;
    table.Append(GOXMPNamespacePair{GBuffer("http://purl.org/dc/elements/1.1/"), GBuffer("dc")});
    table.Append(GOXMPNamespacePair{GBuffer("http://ns.adobe.com/pdf/1.3/"), GBuffer("pdf")});
    table.Append(GOXMPNamespacePair{GBuffer("http://ns.adobe.com/xap/1.0/"), GBuffer("xmp")});
    table.Append(GOXMPNamespacePair{GBuffer("http://ns.adobe.com/xap/1.0/mm/"), GBuffer("xmpMM")});
    table.Append(GOXMPNamespacePair{GBuffer("http://www.npes.org/pdfx/ns/id/"), GBuffer("pdfxid")});
    return table;
}

} // namespace checkpdfx4xmpprefixes
} // namespace

GOVCheckPDFX4XMPPrefixes::GOVCheckPDFX4XMPPrefixes() {
    using namespace checkpdfx4xmpprefixes;
    // The rule concerns the document object alone, so page content and soft masks are taken out of
    // the strategy and the document kind is put in.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kGOVCheckPDFX4XMPPrefixesPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kGOVCheckPDFX4XMPPrefixesWorkflowFlags);
}

GOVCheckPDFX4XMPPrefixes::GOVCheckPDFX4XMPPrefixes(const GOVCheckPDFX4XMPPrefixes& other) = default;

GOVCheckPDFX4XMPPrefixes::~GOVCheckPDFX4XMPPrefixes() = default;

GOVisitorBase* GOVCheckPDFX4XMPPrefixes::Clone() const {
    return new GOVCheckPDFX4XMPPrefixes(*this);
}

int32_t GOVCheckPDFX4XMPPrefixes::GetVersion() const {
    return 1;
}

void GOVCheckPDFX4XMPPrefixes::GetName(GString& out) const {
    out = GString(checkpdfx4xmpprefixes::kName);
}

void GOVCheckPDFX4XMPPrefixes::WriteSettings(const GOTaggedRecord&) const {}

bool GOVCheckPDFX4XMPPrefixes::ReadSettings(const GOTaggedRecord&) {
    return true;
}

const GTable<GOXMPNamespacePair>& GOVCheckPDFX4XMPPrefixes::GetRequiredPrefixes() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const GTable<GOXMPNamespacePair> kTable = checkpdfx4xmpprefixes::MakeRequiredPrefixes();
    return kTable;
}

// Writes prefix only on a match; after false it still holds what the caller put there.
bool GOVCheckPDFX4XMPPrefixes::FindRequiredPrefix(const GBuffer& uri, GBuffer& prefix) {
    const GTable<GOXMPNamespacePair>& table = GetRequiredPrefixes();
    for (int32_t i = 0; i < table.GetCount(); ++i)
        if (table[i].mURI == uri) {
            prefix = table[i].mPrefix;
            return true;
        }
    return false;
}

void GOVCheckPDFX4XMPPrefixes::FindWrongPrefixes(GODocument& document,
                                                 GTable<GOXMPNamespacePair>& wrong) {
    // A Metadata entry that is not a stream counts as no packet: wrong stays as it was and the
    // document passes.
    const GAObject metadata = document.GetPDFDoc().GetRoot().Get("Metadata");
    if (metadata.GetType() != GAObjectImp::kStream)
        return;
    GBuffer bytes;
    GAStream(metadata).GetData(bytes);
    // bytes is declared before the stream over it and therefore outlives it.
    GMemoryInStream data(bytes);
    GTable<GOXMPNamespacePair> declarations;
    CollectDescriptionNamespaces(data, declarations);
    for (int32_t i = 0; i < declarations.GetCount(); ++i) {
        GBuffer required;
        // A URI outside the table is accepted with whatever prefix it has. For the Dublin Core
        // URI, "dc" passes, while "dcx" is appended with "dcx" as its used prefix. Equal
        // declarations are not merged, so each one is reported.
        if (FindRequiredPrefix(declarations[i].mURI, required) &&
            !(declarations[i].mPrefix == required))
            wrong.Append(declarations[i]);
    }
}

void GOVCheckPDFX4XMPPrefixes::CheckDocument(GODocument* document) {
    if (!document)
        return;
    GTable<GOXMPNamespacePair> wrong;
    FindWrongPrefixes(*document, wrong);
    GrRecordConfiguration* own = GetRecordConfiguration();
    for (int32_t i = 0; i < wrong.GetCount(); ++i) {
        UseUniqueObjectID();
        // One instance per declaration, holding all three values.
        if (IsRecordEnabled(own)) {
            AddInstance(own);
            GBuffer required;
            // The pairs in wrong carry only the used prefix, so the required one is looked up
            // again. The result needs no test, because each pair got there through a successful
            // lookup in the same table.
            FindRequiredPrefix(wrong[i].mURI, required);
            // The keys must be spelled like the placeholders in kMessage.
            const std::pair<const char*, GBuffer> values[] = {
                {"NamespaceURI", wrong[i].mURI},
                {"UsedNamespacePrefix", wrong[i].mPrefix},
                {"RequiredNamespacePrefix", required}};
            for (const auto& [key, bytes] : values)
                if (IsKeyEnabled(own, GName(key)))
                    AddValue(own, GName(key), GrValueRef(new GrValueBuffer(bytes)));
        }
        // Stands outside the record test, so a wrong prefix violates the state even when its
        // record is disabled.
        SetViolated();
    }
}

void GOVCheckPDFX4XMPPrefixes::ConfigurationCreated() {
    SetRecordCustomText(GetRecordConfiguration(), GBuffer("enUS"),
                        GString(checkpdfx4xmpprefixes::kMessage));
}

void CreateCheckPDFX4XMPPrefixes(GOVisitorRegistration&) {
    Register(new GOVCheckPDFX4XMPPrefixes);
}
