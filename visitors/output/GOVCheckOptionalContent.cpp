/*
 * Runs a selectable set of tests on a document's optional content when the document ends, with
 * mChecksToPerform as a bit mask that chooses them. The mask moves between the member, the
 * published setting and the tagged record, so the publish, load, read and write methods have to
 * agree. EndOfDocument dispatches: two tests read the raw /OCProperties object, while the other
 * four share configuration and layer tables fetched from the document model. The extra record
 * configurations come from ConfigurationCreated, which has to run on an instance before its tests
 * can log to them.
 */
#include "visitors/output/GOVCheckOptionalContent.h"

#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOOCGroup.h"
#include "model/resources/GOOCConfigDict.h"
#include "model/resources/GOOCProperties.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueTable.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <deque>

namespace {
namespace checkoptionalcontent {

// The highest number WriteSettings stores; a new storage format needs a new number here, there and
// in the switch of ReadSettings.
const int32_t kVersion = 4;
const uint32_t kGOVCheckOptionalContentWorkflowFlags = 0x10000000;
const int32_t kDocumentKind = 2;
const int32_t kGOVCheckOptionalContentPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kGOVCheckOptionalContentNameMessage = 492996;
const int32_t kLayersMessage = 4309114;
const int32_t kAlternateMessage = 4310866;
const int32_t kMissingNameMessage = 4310861;
const int32_t kDuplicateMessage = 4310862;
const int32_t kMissingFromOrderMessage = 4310865;
const int32_t kApplicationUsageMessage = 4310864;
const GBuffer kChecksKey("ChecksToPerform");
const GName kConfigNameKey("ConfigName");
const GName kGroupNameKey("OCGroupName");

// The catalog's /OCProperties; false when the catalog has none (a null entry is none).
bool OCPropertiesOf(GODocument& document, GAObject& out) {
    const GADict catalog = document.GetPDFDoc().GetRoot();
    if (!catalog.IsValid() || !catalog.HasKey(GName("OCProperties")))
        return false;
    // The output is assigned before the null test, so a caller may use it only when the result is
    // true.
    out = catalog.Get(GName("OCProperties"));
    return out.IsValid() && out.GetType() != GAObjectImp::kNull;
}

// Whether the layer sits anywhere in the configuration's order tree, searched breadth-first.
bool OrderHolds(const GOOCConfigDict& config, const GOOCGroup* group) {
    // The queue holds plain pointers to nodes that the configuration owns, which is enough because
    // nothing changes the tree during the search. Layers are matched by pointer, not by name, so
    // two layers with the same name stay distinct.
    std::deque<const GOOCOrderNode*> queue;
    for (const auto& child : config.mChildren)
        queue.push_back(child.get());
    while (!queue.empty()) {
        const GOOCOrderNode* node = queue.front();
        queue.pop_front();
        if (node->mGroup == group)
            return true;
        for (const auto& child : node->mChildren)
            queue.push_back(child.get());
    }
    return false;
}

GrValueRef StringTableValue(const GTable<GString>& strings) {
    // The local holder keeps the table referenced while it is filled, and until the returned
    // reference has been built from it.
    const GSharedObject<GrValueTable> table(new GrValueTable);
    for (int32_t i = 0; i < strings.GetCount(); ++i)
        table->Append(new GrValueString(strings[i]));
    return GrValueRef(table.Get());
}

// The layer's /Name, empty when it has none readable.
GString LayerNameOf(const GOOCGroup& group) {
    // An unreadable name must not cost the finding about the layer, so the exception ends here and
    // the layer is reported with an empty name.
    try {
        return group.GetName();
    } catch (const GException&) {
        return GString();
    }
}

} // namespace checkoptionalcontent
} // namespace

// The integer argument selects the mask constructor. The bool overload would take 1 as true and
// turn it into 3.
GOVCheckOptionalContent::GOVCheckOptionalContent() : GOVCheckOptionalContent(int32_t(1)) {}

GOVCheckOptionalContent::GOVCheckOptionalContent(int32_t checksToPerform)
    : mChecksToPerform(checksToPerform), mAlternate(nullptr), mMissingName(nullptr),
      mDuplicate(nullptr), mMissingFromOrder(nullptr), mApplicationUsage(nullptr) {
    Init();
}

// 3 is kLayersListed plus kPropertiesPresent, so true makes the mere presence of /OCProperties a
// finding.
GOVCheckOptionalContent::GOVCheckOptionalContent(bool propertiesPresent)
    : GOVCheckOptionalContent(int32_t(propertiesPresent ? 3 : 1)) {}

// The record pointers start as null instead of being copied: they belong to the source's
// configuration, and ConfigurationCreated sets them for the copy. Init is not run again, so what
// it sets up can reach the copy only through the base class.
GOVCheckOptionalContent::GOVCheckOptionalContent(const GOVCheckOptionalContent& other)
    : GOVDefaultCheck(other), GOPDFXSupport::GOPartialPDFXCheck(other),
      mChecksToPerform(other.mChecksToPerform), mAlternate(nullptr), mMissingName(nullptr),
      mDuplicate(nullptr), mMissingFromOrder(nullptr), mApplicationUsage(nullptr) {}

GOVCheckOptionalContent::~GOVCheckOptionalContent() = default;

// Common setup of the constructors other than the copy constructor. The mask must already be set,
// because PublishDefaults publishes it as the default value.
void GOVCheckOptionalContent::Init() {
    using namespace checkoptionalcontent;
    // The work happens in EndOfDocument, so the strategy drops page contents and soft masks and
    // asks for the document kind instead.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(kGOVCheckOptionalContentPageContentKind) |
                                     GOObjectKindSet(kSoftMaskContentKind));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetSubID(0);
    SetFlags(kGOVCheckOptionalContentWorkflowFlags);
    PublishDefaults();
}

GOVisitorBase* GOVCheckOptionalContent::Clone() const {
    return new GOVCheckOptionalContent(*this);
}

int32_t GOVCheckOptionalContent::GetVersion() const {
    return checkoptionalcontent::kVersion;
}

void GOVCheckOptionalContent::GetName(GString& out) const {
    LookupLocalizedString(checkoptionalcontent::kGOVCheckOptionalContentNameMessage, out);
}

// Picks the oldest format that can hold the mask. For example, 40 (8 + 32) is written as a long
// with version 3, and 136 (8 + 128) as a long with version 4. A mask of 2 alone also goes the long
// way, since the bool can express just 1 and 3.
void GOVCheckOptionalContent::WriteSettings(const GOTaggedRecord& record) const {
    int32_t version;
    if (mChecksToPerform == 1) {
        version = 1;
    } else if (mChecksToPerform == 3) {
        record.WriteBool(kFlagTag, true);
        version = 2;
    } else {
        record.WriteLong(kChecksTag, mChecksToPerform);
        version = (mChecksToPerform & kAlternateConfigs) ? 4 : 3;
    }
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{version});
}

// Inverse of WriteSettings. Versions 3 and 4 are read alike, as the number merely tells whether
// bit 128 was in use. An unknown version keeps the current mask and still returns true.
bool GOVCheckOptionalContent::ReadSettings(const GOTaggedRecord& record) {
    switch (ReadVersions(record)) {
    case 1:
        mChecksToPerform = 1;
        break;
    case 2: {
        // Starts as false, so the mask becomes 1 unless the record supplies a true value.
        bool flag = false;
        record.ReadBool(kFlagTag, flag);
        mChecksToPerform = flag ? 3 : 1;
        break;
    }
    case 3:
    case 4:
        record.ReadLong(kChecksTag, mChecksToPerform);
        break;
    default:
        break;
    }
    // Brings the published setting in line with the mask just read; otherwise a later LoadSettings
    // would put the old value back.
    PublishValues();
    return true;
}

void GOVCheckOptionalContent::PublishDefaults() {
    DeclareSetting(checkoptionalcontent::kChecksKey,
                   GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mChecksToPerform)));
}

void GOVCheckOptionalContent::PublishValues() {
    SetSetting(checkoptionalcontent::kChecksKey,
               GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(mChecksToPerform)));
}

void GOVCheckOptionalContent::LoadSettings() {
    // A null result leaves the mask as it is.
    if (const int32_t* value =
            GetValueAs<int32_t>(GetSetting(checkoptionalcontent::kChecksKey).Get()))
        mChecksToPerform = *value;
}

void GOVCheckOptionalContent::ConfigurationCreated() {
    using namespace checkoptionalcontent;
    SetMessage(kLayersMessage);
    // Gives the additional records the severity and category of the check itself, so they are
    // classed like its own record. Creation may yield null, in which case the message is skipped
    // and the null is stored.
    auto make = [this](int32_t message) {
        GrRecordConfiguration* configuration =
            CreateRecordConfiguration(GetSeverity(), GetCategory());
        if (configuration)
            SetRecordMessage(configuration, message);
        return configuration;
    };
    mAlternate = make(kAlternateMessage);
    mMissingName = make(kMissingNameMessage);
    mDuplicate = make(kDuplicateMessage);
    mMissingFromOrder = make(kMissingFromOrderMessage);
    mApplicationUsage = make(kApplicationUsageMessage);
}

void GOVCheckOptionalContent::EndOfDocument(GODocument* document) {
    if (!document)
        return;
    // Either bit starts the test, and CheckLayersPresent then looks at kPropertiesPresent to
    // decide how strict to be.
    if (mChecksToPerform & (kLayersListed | kPropertiesPresent))
        CheckLayersPresent(*document);
    if (mChecksToPerform & kAlternateConfigs)
        CheckAlternateConfigs(*document);
    // Masks such as 1, 3 or 128 are finished here, which spares them the fetching of the optional
    // content model.
    if (!(mChecksToPerform &
          (kMissingName | kDuplicateNames | kMissingFromOrder | kApplicationUsage)))
        return;
    GTable<GOOCConfigDict*> configs;
    GTable<GOOCGroup*> groups;
    // All fetching is done inside one try block, so the tests below see either both complete
    // tables or do not run. The two tests above have run by then and do not depend on the model.
    try {
        GOOCProperties* properties = document->GetOptionalContent();
        if (!properties)
            return;
        properties->GetConfigs(configs);
        properties->GetOCGroups(groups);
    } catch (const GException&) {
        // Optional content that cannot be read has no configurations to judge.
        return;
    }
    if (mChecksToPerform & kMissingName)
        CheckMissingName(configs);
    if (mChecksToPerform & kDuplicateNames)
        CheckDuplicateNames(configs);
    if (mChecksToPerform & kMissingFromOrder)
        CheckMissingFromOrder(configs, groups);
    if (mChecksToPerform & kApplicationUsage)
        CheckApplicationUsage(configs);
}

void GOVCheckOptionalContent::CheckLayersPresent(GODocument& document) {
    GAObject properties;
    if (!checkoptionalcontent::OCPropertiesOf(document, properties))
        return;
    // Without kPropertiesPresent there must be a real layer: /OCProperties has to be a dictionary
    // whose OCGs array has at least one entry. With an empty OCGs array, mask 1 reports nothing,
    // while mask 3 reports the document.
    if (!(mChecksToPerform & kPropertiesPresent)) {
        if (properties.GetType() != GAObjectImp::kDict)
            return;
        const GAObject groups = GADict(properties).Get(GName("OCGs"));
        if (!groups.IsValid() || groups.GetType() != GAObjectImp::kArray ||
            GAArray(groups).GetCount() < 1)
            return;
    }
    ClearUniqueObjectID();
    if (IsRecordEnabled(GetRecordConfiguration()))
        AddInstance(GetRecordConfiguration());
    SetViolated();
}

// Tests for the Configs key alone, not for its content, so an empty array there is a finding too.
void GOVCheckOptionalContent::CheckAlternateConfigs(GODocument& document) {
    GAObject properties;
    if (!checkoptionalcontent::OCPropertiesOf(document, properties) ||
        properties.GetType() != GAObjectImp::kDict || !GADict(properties).HasKey(GName("Configs")))
        return;
    ClearUniqueObjectID();
    if (IsRecordEnabled(mAlternate))
        AddInstance(mAlternate);
    SetViolated();
}

void GOVCheckOptionalContent::CheckMissingName(const GTable<GOOCConfigDict*>& configs) {
    for (int32_t i = 0; i < configs.GetCount(); ++i) {
        if (!configs[i]->GetName().IsEmpty())
            continue;
        ClearUniqueObjectID();
        if (IsRecordEnabled(mMissingName))
            AddInstance(mMissingName);
        SetViolated();
        // One finding stands for the whole document, however many configurations lack a name.
        return;
    }
}

// Collects the names that occur more than once and logs them together. For the names A, B, A, A,
// seen becomes A and B, duplicates becomes A, and a single finding is logged.
void GOVCheckOptionalContent::CheckDuplicateNames(const GTable<GOOCConfigDict*>& configs) {
    GSet<GString> seen(5);
    GTable<GString> duplicates;
    for (int32_t i = 0; i < configs.GetCount(); ++i) {
        const GString name = configs[i]->GetName();
        // An unnamed configuration is the missing-name test's finding when that runs too.
        if (name.IsEmpty() && (mChecksToPerform & kMissingName))
            continue;
        if (seen.Contains(name)) {
            // Keeps a name that occurs three or more times from being listed again.
            if (duplicates.IndexOf(name) < 0)
                duplicates.Append(name);
        } else {
            seen.Add(name);
        }
    }
    if (duplicates.GetCount() == 0)
        return;
    UseUniqueObjectID();
    LogStringTable(mDuplicate, checkoptionalcontent::kConfigNameKey, duplicates);
    SetViolated();
}

// Works layer by layer and gathers the names of the configurations whose order omits it. Say P
// orders L1, Q orders L1 and L2, and R has no order: L1 gives no names and no finding, L2 gives P.
void GOVCheckOptionalContent::CheckMissingFromOrder(const GTable<GOOCConfigDict*>& configs,
                                                    const GTable<GOOCGroup*>& groups) {
    using namespace checkoptionalcontent;
    for (int32_t g = 0; g < groups.GetCount(); ++g) {
        GOOCGroup* group = groups[g];
        GTable<GString> names;
        for (int32_t c = 0; c < configs.GetCount(); ++c)
            if (!configs[c]->mChildren.empty() && !OrderHolds(*configs[c], group))
                names.Append(configs[c]->GetName());
        if (names.GetCount() == 0)
            continue;
        UseUniqueObjectID();
        // A layer's finding is logged as two instances of the same record, this one with the
        // configuration names and the next with the layer name. A disabled key drops the value but
        // keeps its instance.
        if (IsRecordEnabled(mMissingFromOrder)) {
            AddInstance(mMissingFromOrder);
            if (IsKeyEnabled(mMissingFromOrder, kConfigNameKey))
                AddValue(mMissingFromOrder, kConfigNameKey, StringTableValue(names));
        }
        if (IsRecordEnabled(mMissingFromOrder)) {
            AddInstance(mMissingFromOrder);
            if (IsKeyEnabled(mMissingFromOrder, kGroupNameKey))
                AddValue(mMissingFromOrder, kGroupNameKey,
                         GrValueRef(new GrValueString(LayerNameOf(*group))));
        }
        SetViolated();
    }
}

// Looks for the AS key in the configuration dictionaries and names all that have it in one
// finding. A configuration without a name still counts and adds an empty string to the list.
void GOVCheckOptionalContent::CheckApplicationUsage(const GTable<GOOCConfigDict*>& configs) {
    GTable<GString> names;
    for (int32_t i = 0; i < configs.GetCount(); ++i)
        if (configs[i]->GetDict().IsValid() && configs[i]->GetDict().HasKey(GName("AS")))
            names.Append(configs[i]->GetName());
    if (names.GetCount() == 0)
        return;
    ClearUniqueObjectID();
    LogStringTable(mApplicationUsage, checkoptionalcontent::kConfigNameKey, names);
    SetViolated();
}

void CreateCheckOptionalContent(GOVisitorRegistration&) {
    // The registered prototype has mask 1, so it tests for listed layers until its settings say
    // otherwise.
    Register(new GOVCheckOptionalContent());
}
