/*
 * Repairs or removes malformed metadata in two phases that report through the same two
 * configurations. During the visit, the callbacks each find the PDF dictionary of their object and
 * hand it to ChangeDictionary, which tries repair before removal. EndOfDocument then runs a
 * separate walker from the catalog and turns its counts into report instances. The flag
 * mRemoveIfUnfixable steers both phases; it can come from the constructor, a tagged record or a
 * named setting, and the publish and load methods keep member and setting in step.
 */
#include "visitors/output/GOVChangeRemoveNonWellFormedMetadata.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/GOPage.h"
#include "model/elements/GOAnnotation.h"
#include "model/elements/GOForm.h"
#include "model/resources/GOImage.h"
#include "model/resources/GOResource.h"
#include "model/resources/GOXMPPacketChecks.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "visitors/document/GAVRunDeepWalk.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/structure/GAVRemoveNonWellFormedMetadata.h"

namespace {
namespace changeremovenonwellformedmetadata {

// ReadSettings looks for the flag only when the record's version is above 1, so this number must
// stay above 1 for a stored false to be found again.
const int32_t kVersion = 2;
const uint32_t kGOVChangeRemoveNonWellFormedMetadataWorkflowFlags = 0xE3FE0000;
const int32_t kAnnotationKind = 50;
const int32_t kGOVChangeRemoveNonWellFormedMetadataNameMessage = 474150;
const int32_t kFixedMessage = 4311165;
const int32_t kRemovedMessage = 4311162;
const GBuffer kRemoveIfUnfixableKey("RemoveIfUnfixable");

} // namespace changeremovenonwellformedmetadata
} // namespace

GOVChangeRemoveNonWellFormedMetadata::GOVChangeRemoveNonWellFormedMetadata(bool removeIfUnfixable)
    : mRemoveIfUnfixable(removeIfUnfixable), mFixed(nullptr), mRemoved(nullptr) {
    mStrategy.AddKinds(GOObjectKindSet(changeremovenonwellformedmetadata::kAnnotationKind));
    SetID(kVisitorID);
    SetFlags(changeremovenonwellformedmetadata::kGOVChangeRemoveNonWellFormedMetadataWorkflowFlags);
    // During construction this call resolves to this class's own PublishDefaults, even for an
    // object of a derived class. It reads mRemoveIfUnfixable, which the initializer list has
    // already set.
    PublishDefaults();
}

// The configuration pointers are copied as they are, so a clone refers to the same configurations
// as its source until its own ConfigurationCreated replaces them.
GOVChangeRemoveNonWellFormedMetadata::GOVChangeRemoveNonWellFormedMetadata(
    const GOVChangeRemoveNonWellFormedMetadata& other) = default;

GOVChangeRemoveNonWellFormedMetadata::~GOVChangeRemoveNonWellFormedMetadata() = default;

GOVisitorBase* GOVChangeRemoveNonWellFormedMetadata::Clone() const {
    return new GOVChangeRemoveNonWellFormedMetadata(*this);
}

int32_t GOVChangeRemoveNonWellFormedMetadata::GetVersion() const {
    return changeremovenonwellformedmetadata::kVersion;
}

void GOVChangeRemoveNonWellFormedMetadata::GetName(GString& out) const {
    LookupLocalizedString(changeremovenonwellformedmetadata::kGOVChangeRemoveNonWellFormedMetadataNameMessage, out);
}

void GOVChangeRemoveNonWellFormedMetadata::WriteSettings(const GOTaggedRecord& record) const {
    // True is what ReadSettings assumes for a version 1 record, so listing version 1 is enough and
    // no flag is written. Only false needs the tag.
    if (mRemoveIfUnfixable) {
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        return;
    }
    record.WriteBool(kRemoveIfUnfixableTag, false);
}

bool GOVChangeRemoveNonWellFormedMetadata::ReadSettings(const GOTaggedRecord& record) {
    // Set first, so that an object holding false does not keep it when the record has no flag. A
    // version 1 record gives true, a version 2 record with tag 1 set to false gives false, and a
    // version 2 record without the tag gives true.
    mRemoveIfUnfixable = true;
    bool flag = true;
    if (ReadVersions(record) > 1 && record.ReadBool(kRemoveIfUnfixableTag, flag))
        mRemoveIfUnfixable = flag;
    // Without this the named setting would still hold the earlier value, and a later LoadSettings
    // would copy it back over the one just read.
    PublishValues();
    return true;
}

void GOVChangeRemoveNonWellFormedMetadata::PublishDefaults() {
    DeclareSetting(changeremovenonwellformedmetadata::kRemoveIfUnfixableKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mRemoveIfUnfixable)));
}

void GOVChangeRemoveNonWellFormedMetadata::PublishValues() {
    SetSetting(changeremovenonwellformedmetadata::kRemoveIfUnfixableKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<bool>(mRemoveIfUnfixable)));
}

// Works in the opposite direction to PublishValues, from the named setting to the member. If no
// bool comes back, the member keeps its value.
void GOVChangeRemoveNonWellFormedMetadata::LoadSettings() {
    if (const bool* flag = GetValueAs<bool>(
            GetSetting(changeremovenonwellformedmetadata::kRemoveIfUnfixableKey).Get()))
        mRemoveIfUnfixable = *flag;
}

void GOVChangeRemoveNonWellFormedMetadata::ConfigurationCreated() {
    using namespace changeremovenonwellformedmetadata;
    // Repairs and removals get a configuration each, so that they appear under different messages,
    // both with this visitor's severity. Either may come back null and is then left without a
    // message.
    mFixed = CreateDefaultRecordConfiguration(GetSeverity());
    if (mFixed)
        SetRecordMessage(mFixed, kFixedMessage);
    mRemoved = CreateDefaultRecordConfiguration(GetSeverity());
    if (mRemoved)
        SetRecordMessage(mRemoved, kRemovedMessage);
}

int32_t GOVChangeRemoveNonWellFormedMetadata::ChangeDictionary(const GADict& dict) {
    // Repair runs whatever the flag says, and before removal, so that only what is still malformed
    // afterwards is removed. If both happen to one dictionary, only the removal is reported. With
    // the flag false, a repaired dictionary adds one instance to mFixed and gives 3.
    const bool repaired = RewriteUnparsableMetadata(dict);
    if (mRemoveIfUnfixable && RemoveMalformedMetadata(dict)) {
        if (IsRecordEnabled(mRemoved))
            AddInstance(mRemoved);
        return 3;
    }
    if (!repaired)
        return 0;
    if (IsRecordEnabled(mFixed))
        AddInstance(mFixed);
    return 3;
}

int32_t GOVChangeRemoveNonWellFormedMetadata::ChangeResourceOf(GOObject* object) {
    // A dynamic_cast of a null pointer gives null, so a null image or form ends here with 0, as
    // does an object that is not a GOXObject.
    auto* xobject = dynamic_cast<GOXObject*>(object);
    GOResource* resource = xobject ? xobject->GetResource() : nullptr;
    if (!resource)
        return 0;
    // The type is tested before the object is wrapped as a stream, because the dictionary is taken
    // from that stream.
    const GAObject& stream = resource->GetPDFObject();
    if (!stream.IsValid() || stream.GetType() != GAObjectImp::kStream)
        return 0;
    return ChangeDictionary(GAStream(stream).GetDict());
}

int32_t GOVChangeRemoveNonWellFormedMetadata::ChangeAnnotation(GOAnnotation* annotation) {
    return annotation ? ChangeDictionary(annotation->GetDict()) : 0;
}

int32_t GOVChangeRemoveNonWellFormedMetadata::ChangeImage(GOImage* image) {
    return ChangeResourceOf(image);
}

int32_t GOVChangeRemoveNonWellFormedMetadata::ChangePage(GOPage* page) {
    return page ? ChangeDictionary(page->GetPageDict()) : 0;
}

int32_t GOVChangeRemoveNonWellFormedMetadata::ChangeDocument(GODocument* document) {
    return document ? ChangeDictionary(document->GetPDFDoc().GetRoot()) : 0;
}

int32_t GOVChangeRemoveNonWellFormedMetadata::ChangeForm(GOForm* form) {
    return ChangeResourceOf(form);
}

int32_t GOVChangeRemoveNonWellFormedMetadata::EndOfDocument(GODocument* document) {
    if (!document)
        return 0;
    // The walker gets the same flag as the visit, so both phases follow one removal policy.
    GAVRemoveNonWellFormedMetadata walker(mRemoveIfUnfixable);
    RunDeepWalk(walker, document->GetPDFDoc().GetRoot());
    // The walker hands back counts, not objects, so the instances are added here one by one. The
    // id is taken before the enabled test, so a finding uses one even when its report is switched
    // off: 2 removed and 3 rewritten take 5 ids, and the method returns 3 either way.
    for (int32_t i = 0; i < walker.GetRemovedCount(); ++i) {
        UseUniqueObjectID();
        if (IsRecordEnabled(mRemoved))
            AddInstance(mRemoved);
    }
    for (int32_t i = 0; i < walker.GetRewrittenCount(); ++i) {
        UseUniqueObjectID();
        if (IsRecordEnabled(mFixed))
            AddInstance(mFixed);
    }
    return walker.GetRemovedCount() + walker.GetRewrittenCount() > 0 ? 3 : 0;
}

void CreateChangeRemoveNonWellFormedMetadata(GOVisitorRegistration&) {
    Register(new GOVChangeRemoveNonWellFormedMetadata(true));
}
