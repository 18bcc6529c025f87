/*
 * Completes the XMP metadata of embedded font programs in two steps. ChangeFontResource reads the
 * metadata, adds what is missing, writes it back and remembers the font in mChanged; LeaveDocument
 * goes through the remembered fonts and writes metadata again where the entry has gone. A font of
 * another document is first cloned into the current one, and the clone is then the font that is
 * changed and remembered. The references in mChanged keep these fonts alive until LeaveDocument
 * empties it.
 */
#include "visitors/conformance/GOVChangeFontMetadata.h"

#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOCloneStrategyDeepRes.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOProcessingStrategy.h"
#include "model/elements/GOFontResource.h"
#include "model/resources/GOXMPMetadata.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObject.h"
#include "pdf/objects/GAStream.h"
#include "report/values/GrValueString.h"
#include "visitors/conformance/FontMetadataRepair.h"
#include "visitors/framework/GOVisitorRegistration.h"

namespace {
namespace changefontmetadata {

const int32_t kAllContentKinds = 83;
const int32_t kClippingObjectKind = 47;
const uint32_t kWorkflowFlags = 0x6000;
const int32_t kNameMessage = 473740;
const int32_t kRecordMessage = 4310840;

} // namespace changefontmetadata
} // namespace

GOVChangeFontMetadata::GOVChangeFontMetadata() : mChanged(5), mNesting(0) {
    using namespace changefontmetadata;
    mStrategy.AddKinds(GOObjectKindSet(kAllContentKinds) | GOObjectKindSet(kClippingObjectKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
}

// The changed set belongs to one run.
GOVChangeFontMetadata::GOVChangeFontMetadata(const GOVChangeFontMetadata& other)
    : GOVDefaultChange(other), mChanged(5), mNesting(0) {}

GOVChangeFontMetadata::~GOVChangeFontMetadata() = default;

GOVisitorBase* GOVChangeFontMetadata::Clone() const {
    return new GOVChangeFontMetadata(*this);
}

int32_t GOVChangeFontMetadata::GetVersion() const {
    return 1;
}

void GOVChangeFontMetadata::GetName(GString& out) const {
    LookupLocalizedString(changefontmetadata::kNameMessage, out);
}

void GOVChangeFontMetadata::WriteSettings(const GOTaggedRecord&) const {}

bool GOVChangeFontMetadata::ReadSettings(const GOTaggedRecord&) {
    return true;
}

int32_t GOVChangeFontMetadata::ChangeFontResource(GOFontResource* fontResource) {
    using namespace fontmetadatarepair;
    if (!fontResource)
        return 0;
    GAStream fontFile;
    // Without an embedded program there is no stream to hang the metadata on.
    if (!fontResource->GetFontFile(fontFile))
        return 0;
    // Metadata that does not parse is replaced as a whole, not repaired.
    GOXMPMetadata metadata;
    // The answer is not needed: missing and unreadable metadata both leave an empty tree, to which
    // the next step adds the properties.
    ReadFontMetadata(fontFile.GetDict().Get("Metadata"), metadata);
    const GString title = FontTitle(*fontResource);
    // Decided before anything is cloned or written, so a font that lacks nothing costs no copy and
    // is not reported.
    if (!AddMissingFontProperties(metadata, title, FontCopyright(*fontResource)))
        return 0;

    GODocument* document = GOContextStack::CurrentDocument();
    // With no current document the font's own is used; the comparison below then finds the same
    // document and no clone is made.
    const GADoc doc = document ? document->GetPDFDoc() : fontResource->GetPDFObject().GetDoc();
    GOFontResource* target = fontResource;
    GSharedObject<GOFontResource> copy;
    // A font of another document is not changed in place: its copy in this one is.
    if (fontResource->GetPDFObject().GetDoc().GetDocImp() != doc.GetDocImp()) {
        GOCloneStrategyDeepRes strategy(doc, true);
        copy = GSharedObject<GOFontResource>(
            dynamic_cast<GOFontResource*>(strategy.CloneResource(fontResource)));
        // Asking the clone for its program also points fontFile at the clone's stream. Without
        // that, the write below would go to the other document's font program.
        if (!copy.Get() || !copy->GetFontFile(fontFile))
            return 0;
        target = copy.Get();
    }
    WriteFontMetadata(doc, fontFile, metadata);
    // The key is the font that was really written to, the clone if there is one, so a font changed
    // twice has one entry.
    mChanged[target] = GSharedObject<GOFontResource>(target);
    // A font changed in place is still the same object; only a clone has to be made known as the
    // original's replacement.
    if (copy.Get())
        GetProcessingStrategy().TranslateObject(fontResource, target, false);

    GrRecordConfiguration* own = GetRecordConfiguration();
    if (IsRecordEnabled(own)) {
        AddInstance(own);
        const GName fontKey("FontName");
        // The value is the title worked out above, so the report shows the name without its subset
        // tag.
        if (IsKeyEnabled(own, fontKey))
            AddValue(own, fontKey, GrValueRef(new GrValueString(title)));
    }
    return 3;
}

void GOVChangeFontMetadata::LeaveDocument(GODocument* document) {
    using namespace fontmetadatarepair;
    ++mNesting;
    try {
        for (auto& [resource, held] : mChanged) {
            GAStream fontFile;
            // Fonts that still have the entry are passed over; only a lost one is written anew.
            if (!held->GetFontFile(fontFile) || fontFile.GetDict().HasKey("Metadata"))
                continue;
            // Starts from an empty tree, so the new stream holds just the title and rights
            // properties.
            GOXMPMetadata metadata;
            AddMissingFontProperties(metadata, FontTitle(*held), FontCopyright(*held));
            WriteFontMetadata(held->GetPDFObject().GetDoc(), fontFile, metadata);
        }
    } catch (...) {
        // Emptied on failure too, so that fonts of this document are not carried into the next
        // one.
        mChanged.clear();
        --mNesting;
        throw;
    }
    mChanged.clear();
    --mNesting;
    GOVDefaultChange::LeaveDocument(document);
}

void GOVChangeFontMetadata::ConfigurationCreated() {
    SetMessage(changefontmetadata::kRecordMessage);
}

void CreateChangeFontMetadata(GOVisitorRegistration&) {
    Register(new GOVChangeFontMetadata);
}
