/*
 * Checks that XMP properties have the value type that the chosen edition of the type table
 * requires. CheckDocument makes two passes that share one report function: the first walks the
 * properties as the toolkit reads them, the second compares the array containers as written in the
 * packet. A property found wrong in both passes is reported once. The edition is the only setting,
 * and the two record configurations created by ConfigurationCreated tell wrong types from a
 * /Metadata entry that is no stream.
 */
#include "visitors/conformance/GOVCheckMetadataType.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/streams/GMemoryInStream.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOXMPMetadata.h"
#include "model/resources/GOXMPPacketChecks.h"
#include "model/resources/GOXMPPropertyIterator.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "report/values/GrValueBuffer.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"
#include "visitors/framework/GotXMPTypeCheck.h"
#include "visitors/framework/GotXMPTypeCheckTable.h"

#include <set>
#include <string>

namespace {
namespace checkmetadatatype {

const int32_t kVersion = 2;
const uint32_t kWorkflowFlags = 0x20000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 473660;
const int32_t kWrongTypeMessage = 4310760;
const int32_t kNotXMPMessage = 4310761;
const int32_t kDefaultEdition = 2004;
const GBuffer kVersionKey("Version");

// The local name of a path's first step: between the prefix's colon and any "[" or "/".
GBuffer FirstStepName(const GBuffer& path) {
    int32_t start = path.FindByte(':');
    // Without a colon the name starts at 0. For "dc:title[1]" the colon is at 2, so start is 3,
    // the loop stops at the bracket at 8 and the result is "title".
    start = start < 0 ? 0 : start + 1;
    int32_t end = start;
    while (end < path.Length() && path.Data()[end] != '[' && path.Data()[end] != '/')
        ++end;
    return path.Mid(start, end - start);
}

// Whether the container as written is the one of the value type: "seq ...", "bag ..." and
// "alt ..." their rdf:Seq, rdf:Bag and rdf:Alt, "Lang Alt" an rdf:Alt whose items all carry
// xml:lang. Other types (and unknown properties) are left to the toolkit's reading.
bool WrittenContainerFits(const GBuffer& type, const GOXMPPropertyContainer& written) {
    const std::string text = GBuffer::ToStdString(type);
    // Needs its own test: it does not begin with "alt ", so the table below would let it through
    // without looking at the container or the languages.
    if (text == "Lang Alt")
        return written.mContainer == GBuffer("Alt") && written.mLanguages;
    const struct {
        const char* word;
        const char* container;
    } kinds[] = {{"seq ", "Seq"}, {"bag ", "Bag"}, {"alt ", "Alt"}};
    // A prefix test, with the blank as part of the word, so only a whole first word matches. A
    // type starting with "bag " accepts a written Bag and rejects a Seq.
    for (const auto& kind : kinds)
        if (text.rfind(kind.word, 0) == 0)
            return written.mContainer == GBuffer(kind.container);
    return true;
}

} // namespace checkmetadatatype
} // namespace

GOVCheckMetadataType::GOVCheckMetadataType(int32_t version)
    : mVersion(version), mWrongType(nullptr), mNotXMP(nullptr) {
    using namespace checkmetadatatype;
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kWorkflowFlags);
    PublishDefaults();
}

// The clone shares the record configurations of its source, because only the pointers are copied.
GOVCheckMetadataType::GOVCheckMetadataType(const GOVCheckMetadataType& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other), mVersion(other.mVersion),
      mWrongType(other.mWrongType), mNotXMP(other.mNotXMP) {}

GOVCheckMetadataType::~GOVCheckMetadataType() = default;

GOVisitorBase* GOVCheckMetadataType::Clone() const {
    return new GOVCheckMetadataType(*this);
}

int32_t GOVCheckMetadataType::GetVersion() const {
    return checkmetadatatype::kVersion;
}

void GOVCheckMetadataType::GetName(GString& out) const {
    LookupLocalizedString(checkmetadatatype::kNameMessage, out);
}

// Edition 2004 is stored as version 1 with no edition tag; any other edition is stored with its
// tag as version 2. ReadSettings relies on this pairing.
void GOVCheckMetadataType::WriteSettings(const GOTaggedRecord& record) const {
    if (mVersion == checkmetadatatype::kDefaultEdition) {
        record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{1});
        return;
    }
    record.WriteLong(kVersionTag, mVersion);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{2});
}

bool GOVCheckMetadataType::ReadSettings(const GOTaggedRecord& record) {
    // Reset first, so that a record without an edition yields 2004 and not the value this object
    // held before.
    mVersion = checkmetadatatype::kDefaultEdition;
    int32_t version = 0;
    // The reader answers 0 for an absent tag: only a stored edition replaces the default.
    if (ReadVersions(record) == 2 && record.ReadLong(kVersionTag, version))
        mVersion = version;
    PublishValues();
    return true;
}

void GOVCheckMetadataType::PublishDefaults() {
    DeclareSetting(checkmetadatatype::kVersionKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mVersion)));
}

void GOVCheckMetadataType::PublishValues() {
    SetSetting(checkmetadatatype::kVersionKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mVersion)));
}

// Keeps the current edition when the setting is missing or of another type.
void GOVCheckMetadataType::LoadSettings() {
    if (const int32_t* version =
            GetValueAs<int32_t>(GetSetting(checkmetadatatype::kVersionKey).Get()))
        mVersion = *version;
}

void GOVCheckMetadataType::ConfigurationCreated() {
    using namespace checkmetadatatype;
    // Two configurations, because each kind of finding has its own message. Either may be null,
    // and then no message is set.
    mWrongType = CreateDefaultRecordConfiguration(GetSeverity());
    if (mWrongType)
        SetRecordMessage(mWrongType, kWrongTypeMessage);
    mNotXMP = CreateDefaultRecordConfiguration(GetSeverity());
    if (mNotXMP)
        SetRecordMessage(mNotXMP, kNotXMPMessage);
}

void GOVCheckMetadataType::CheckDocument(GODocument* document) {
    using namespace checkmetadatatype;
    if (!document)
        return;
    const GADict catalog = document->GetPDFDoc().GetRoot();
    // A /Metadata entry that is no stream is no XMP metadata at all.
    if (catalog.HasKey(GName("Metadata")) &&
        catalog.Get("Metadata").GetType() != GAObjectImp::kStream) {
        if (IsRecordEnabled(mNotXMP))
            AddInstance(mNotXMP);
        return;
    }
    const GOXMPMetadata* metadata = document->LoadXMPMetadata();
    if (!metadata)
        return;
    // A true answer ends the check here, before either pass judges any property type.
    if (UsesDeprecatedXMPProperties(catalog))
        return;
    // The table of the edition holds "Rational" and "GPSCoordinate" besides its schemas.
    const GotXMPTypeCheckTable checker(true, mVersion);
    const GName propertyKey("MetadataProperty");
    const GName typeKey("RequiredType");
    std::set<std::string> reported;
    const auto report = [&](const GBuffer& ns, const GBuffer& name) {
        // The set spans both passes. Its key joins namespace and name, so equal names in different
        // namespaces are still reported separately.
        if (!reported.insert(GBuffer::ToStdString(ns) + " " + GBuffer::ToStdString(name)).second)
            return;
        GBuffer prefix;
        metadata->GetNamespacePrefix(ns, prefix);
        // The toolkit's prefixes carry their colon.
        if (prefix.IsEmpty() || prefix.Data()[prefix.Length() - 1] != ':')
            prefix += ":";
        UseUniqueObjectID();
        if (IsRecordEnabled(mWrongType)) {
            AddInstance(mWrongType);
            if (IsKeyEnabled(mWrongType, propertyKey))
                AddValue(mWrongType, propertyKey, GrValueRef(new GrValueBuffer(prefix + name)));
            if (IsKeyEnabled(mWrongType, typeKey))
                AddValue(mWrongType, typeKey,
                         GrValueRef(new GrValueBuffer(checker.GetPropertyType(ns, name))));
        }
        // Reached even when the record is disabled: that suppresses the instance and its values,
        // not the violation.
        SetViolated();
    };
    GBuffer lastNamespace;
    GBuffer lastName;
    try {
        // The iteration may throw at any step. Properties reported before that stay reported, and
        // the second pass still runs.
        for (GOXMPPropertyIterator it = metadata->BeginAll(false);
             it != GOXMPPropertyIterator::End(); it.Next()) {
            const GBuffer name = FirstStepName(it.GetPath());
            // Several paths can lead to one property: "dc:title" and "dc:title[1]" both give
            // "title". Successive repeats are dropped here so the property is checked once; paths
            // without a name are skipped.
            if (name.IsEmpty() || (it.GetNamespace() == lastNamespace && name == lastName))
                continue;
            lastNamespace = it.GetNamespace();
            lastName = name;
            if (checker.CheckProperty(*metadata, it.GetNamespace(), name) ==
                GotXMPTypeCheck::kWrongForm)
                report(it.GetNamespace(), name);
        }
    } catch (const GException&) {
        // A tree the toolkit cannot walk further has no more properties to judge.
    }
    // The toolkit reads some arrays in the form their schema gives them (dc:subject a Bag,
    // dc:title a language alternative) whatever the packet holds: the containers as written
    // are compared with the types too.
    const GAObject stream = catalog.Get("Metadata");
    // The test at the top stops only an entry that exists and is no stream. A catalog without the
    // key gets past it, so the type is tested again before the object is used as a stream.
    if (stream.GetType() != GAObjectImp::kStream)
        return;
    GBuffer packet;
    GAStream(stream).GetData(packet);
    GMemoryInStream data(packet);
    GTable<GOXMPPropertyContainer> containers;
    CollectPropertyContainers(data, containers);
    for (int32_t i = 0; i < containers.GetCount(); ++i) {
        const GOXMPPropertyContainer& written = containers[i];
        // Unlike the first pass this needs no toolkit reading: a property whose type asks for a
        // sequence but which is written as a Bag is reported here, unless the first pass already
        // did so.
        if (!WrittenContainerFits(checker.GetPropertyType(written.mURI, written.mName), written))
            report(written.mURI, written.mName);
    }
}

// The prototype uses edition 2004, the one that WriteSettings stores without a tag.
void CreateCheckMetadataType(GOVisitorRegistration&) {
    Register(new GOVCheckMetadataType(2004));
}
