/*
 * Tidies the optional content configurations of a document: it names them, makes the names unique,
 * and removes incomplete orders, /AS entries and, if asked, the alternate configurations. The work
 * happens in ChangeDocument, steered by five switches that also travel through records and named
 * settings. Keys, messages, report configurations and switches are matched by position in parallel
 * arrays. ConfigurationCreated has to fill mFixes before a run, since each fix logs under its own
 * entry.
 */
#include "visitors/conformance/GOVChangeOptionalContent.h"

#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/resources/GOOCConfigDict.h"
#include "model/resources/GOOCProperties.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrValueString.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <deque>
#include <string>

namespace {
namespace changeoptionalcontent {

const int32_t kVersion = 2;
const uint32_t kWorkflowFlags = 0x10000000;
const int32_t kDocumentKind = 2;
const int32_t kPageContentKind = 6;
const int32_t kSoftMaskContentKind = 10;
const int32_t kNameMessage = 473820;
// In the order of the fixes: names, unique names, order, /AS, alternate configurations.
const int32_t kFixMessages[5] = {4310930, 4310931, 4310932, 4310933, 4310934};
// The order must match kFixMessages, the enumerators below and the arrays in Publish and
// LoadSettings; a key moved on its own would control a different fix.
const char* const kKeys[5] = {"AddMissingOCCDNames", "MakeOCCDNamesUnique", "RemoveOCCDOrderArray",
                              "RemoveOCCDASEntry", "RemoveConfigsKey"};
enum : int32_t { kNames, kUnique, kOrder, kAS, kConfigs };
const GName kConfigNameKey("ConfigName");
enum : int32_t { kUnchanged = 0, kChanged = 3 };

GString Numbered(const GString& base, int32_t number) {
    GString out = base;
    out += GString(std::to_string(number).c_str());
    return out;
}

// Searches the order tree level by level, so a group nested at any depth is found. A node that
// isn't the group still has its children searched, and an empty tree gives false.
bool OrderHoldsGroup(const GOOCConfigDict& config, const GOOCGroup* group) {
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

} // namespace changeoptionalcontent
} // namespace

// Removal of the alternate configurations is left off by default, as it discards whole
// configurations.
GOVChangeOptionalContent::GOVChangeOptionalContent()
    : GOVChangeOptionalContent(
          int32_t(kAddNamesBit | kUniqueNamesBit | kRemoveOrderBit | kRemoveASBit)) {}

GOVChangeOptionalContent::GOVChangeOptionalContent(int32_t flags)
    : mAddNames((flags & kAddNamesBit) != 0), mUniqueNames((flags & kUniqueNamesBit) != 0),
      mRemoveOrder((flags & kRemoveOrderBit) != 0), mRemoveAS((flags & kRemoveASBit) != 0),
      mRemoveConfigs((flags & kRemoveConfigsBit) != 0), mFixes{} {
    Init();
}

// The switches are copied but the report configurations are not: mFixes starts empty, and the copy
// gets its own from ConfigurationCreated.
GOVChangeOptionalContent::GOVChangeOptionalContent(const GOVChangeOptionalContent& other)
    : GOVDefaultChange(other), mAddNames(other.mAddNames), mUniqueNames(other.mUniqueNames),
      mRemoveOrder(other.mRemoveOrder), mRemoveAS(other.mRemoveAS),
      mRemoveConfigs(other.mRemoveConfigs), mFixes{} {}

GOVChangeOptionalContent::~GOVChangeOptionalContent() = default;

void GOVChangeOptionalContent::Init() {
    using namespace changeoptionalcontent;
    mStrategy.RemoveKinds(GOObjectKindSet(kPageContentKind) |
                          GOObjectKindSet(kSoftMaskContentKind));
    mStrategy.AddKinds(GOObjectKindSet(kDocumentKind));
    SetID(kVisitorID);
    SetFlags(kWorkflowFlags);
    PublishDefaults();
}

GOVisitorBase* GOVChangeOptionalContent::Clone() const {
    return new GOVChangeOptionalContent(*this);
}

int32_t GOVChangeOptionalContent::GetVersion() const {
    return changeoptionalcontent::kVersion;
}

void GOVChangeOptionalContent::GetName(GString& out) const {
    LookupLocalizedString(changeoptionalcontent::kNameMessage, out);
}

void GOVChangeOptionalContent::WriteSettings(const GOTaggedRecord& record) const {
    record.WriteBool(kAddNamesTag, mAddNames);
    record.WriteBool(kUniqueNamesTag, mUniqueNames);
    record.WriteBool(kRemoveOrderTag, mRemoveOrder);
    record.WriteBool(kRemoveASTag, mRemoveAS);
    // The tag is written only when the switch is on, and the record is then listed as version 2.
    // With it off, the record holds just the four switches that version 1 reads.
    if (mRemoveConfigs)
        record.WriteBool(kRemoveConfigsTag, mRemoveConfigs);
    record.WriteLongTable(GOTaggedRecord::kTagVersions, GTable<int32_t>{mRemoveConfigs ? 2 : 1});
}

bool GOVChangeOptionalContent::ReadSettings(const GOTaggedRecord& record) {
    const int32_t version = ReadVersions(record);
    // Version 2 adds one tag to those of version 1. A record of any other version leaves the
    // switches as they were, and they are published all the same.
    if (version == 2)
        record.ReadBool(kRemoveConfigsTag, mRemoveConfigs);
    if (version == 1 || version == 2) {
        record.ReadBool(kRemoveASTag, mRemoveAS);
        record.ReadBool(kRemoveOrderTag, mRemoveOrder);
        record.ReadBool(kUniqueNamesTag, mUniqueNames);
        record.ReadBool(kAddNamesTag, mAddNames);
    }
    PublishValues();
    return true;
}

void GOVChangeOptionalContent::Publish(bool declare) {
    const bool values[5] = {mAddNames, mUniqueNames, mRemoveOrder, mRemoveAS, mRemoveConfigs};
    for (int32_t i = 0; i < 5; ++i) {
        GSharedObject<GValueImp> value(new GConcreteValueImp<bool>(values[i]));
        if (declare)
            DeclareSetting(GBuffer(changeoptionalcontent::kKeys[i]), value);
        else
            SetSetting(GBuffer(changeoptionalcontent::kKeys[i]), value);
    }
}

void GOVChangeOptionalContent::PublishDefaults() {
    Publish(true);
}

void GOVChangeOptionalContent::PublishValues() {
    Publish(false);
}

void GOVChangeOptionalContent::LoadSettings() {
    bool* members[5] = {&mAddNames, &mUniqueNames, &mRemoveOrder, &mRemoveAS, &mRemoveConfigs};
    // A setting that yields no bool leaves its switch unchanged.
    for (int32_t i = 0; i < 5; ++i)
        if (const bool* value =
                GetValueAs<bool>(GetSetting(GBuffer(changeoptionalcontent::kKeys[i])).Get()))
            *members[i] = *value;
}

void GOVChangeOptionalContent::ConfigurationCreated() {
    for (int32_t i = 0; i < 5; ++i) {
        // A configuration for each fix, with this visitor's severity and category, lets every kind
        // of finding carry its own message.
        mFixes[i] = CreateRecordConfiguration(GetSeverity(), GetCategory());
        if (mFixes[i])
            SetRecordMessage(mFixes[i], changeoptionalcontent::kFixMessages[i]);
    }
}

GrRecordConfiguration* GOVChangeOptionalContent::GetFixConfiguration(int32_t index) const {
    return index >= 0 && index < 5 ? mFixes[index] : nullptr;
}

void GOVChangeOptionalContent::LogFinding(GrRecordConfiguration* configuration) {
    UseUniqueObjectID();
    if (IsRecordEnabled(configuration))
        AddInstance(configuration);
}

void GOVChangeOptionalContent::LogConfigFinding(GrRecordConfiguration* configuration,
                                                const GString& name) {
    UseUniqueObjectID();
    if (!IsRecordEnabled(configuration))
        return;
    // The instance is added first, because the name that follows is a value belonging to it.
    AddInstance(configuration);
    if (IsKeyEnabled(configuration, changeoptionalcontent::kConfigNameKey))
        AddValue(configuration, changeoptionalcontent::kConfigNameKey,
                 GrValueRef(new GrValueString(name)));
}

int32_t GOVChangeOptionalContent::ChangeDocument(GODocument* document) {
    using namespace changeoptionalcontent;
    // Without optional content properties there is nothing to fix, and the document is reported as
    // unchanged.
    GOOCProperties* properties = document ? document->LoadOptionalContent(false) : nullptr;
    if (!properties)
        return kUnchanged;
    bool changed = false;
    // Done before the configurations are listed, so that the loop below doesn't rename or report
    // alternates that are about to go.
    if (mRemoveConfigs && properties->GetDict().HasKey(GName("Configs")) &&
        properties->RemoveConfigs()) {
        LogFinding(mFixes[kConfigs]);
        changed = true;
    }
    GTable<GOOCGroup*> groups;
    properties->GetOCGroups(groups);
    GTable<GOOCConfigDict*> configs;
    properties->GetConfigs(configs);
    GSet<GString> names(5);
    int32_t added = 0;
    for (int32_t c = 0; c < configs.GetCount(); ++c) {
        GOOCConfigDict* config = configs[c];
        GString name = config->GetName();
        if (mAddNames && name.IsEmpty()) {
            // The counter moves only when a name is given, so the unnamed configurations become
            // Config_0, Config_1 and so on, wherever they stand in the list.
            name = Numbered(GString("Config_"), added++);
            config->SetName(name);
            LogFinding(mFixes[kNames]);
            changed = true;
        }
        // Runs after the naming step, so a generated name that is already taken is caught too: if
        // an earlier configuration is called Config_0, the new Config_0 becomes Config_01.
        if (mUniqueNames && names.Contains(name)) {
            int32_t k = 1;
            // Looks for the first free number. Three configurations called View end as View, View1
            // and View2, since the third finds View1 taken.
            while (names.Contains(Numbered(name, k)))
                ++k;
            name = Numbered(name, k);
            config->SetName(name);
            LogFinding(mFixes[kUnique]);
            changed = true;
        }
        // The final name goes in, so later configurations are compared with what was written; the
        // findings below show it as well.
        names.Add(name);
        if (mRemoveAS && config->GetDict().HasKey(GName("AS"))) {
            config->GetDict().Remove(GName("AS"));
            LogConfigFinding(mFixes[kAS], name);
            changed = true;
        }
        if (mRemoveOrder && !config->mChildren.empty()) {
            for (int32_t g = 0; g < groups.GetCount(); ++g) {
                // An order stays only if it holds every group of the document. With groups A, B
                // and C and an order listing A and C, the search stops at B and the whole order
                // goes.
                if (OrderHoldsGroup(*config, groups[g]))
                    continue;
                config->mChildren.clear();
                // Follows the clearing, so that the emptied tree is what gets written.
                config->WriteOrder();
                LogConfigFinding(mFixes[kOrder], name);
                changed = true;
                // One missing group is enough. Going on would find the remaining groups missing
                // from the cleared tree and log the same order again.
                break;
            }
        }
    }
    return changed ? kChanged : kUnchanged;
}

void CreateChangeOptionalContent(GOVisitorRegistration&) {
    Register(new GOVChangeOptionalContent());
}
