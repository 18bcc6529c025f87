/*
 * Gathers the layers met while a document is visited and reports them together when it is left.
 * InformOCGroup fills mVisited; ReportDocument then reads the default configuration, runs a
 * collector over the pages to learn which layers are used, and logs the labels first and the
 * layers after them. ConfigurationCreated supplies the two record configurations these findings go
 * to. The base class's LeaveDocument has to come last, because it looks at the flag that
 * ReportDocument sets through MarkLogged.
 */
#include "visitors/document/GOVInformLayers.h"

#include "core/containers/GTable.h"
#include "core/localization/GStringTable.h"
#include "core/streams/GException.h"
#include "core/streams/GExceptionHandler.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GODocument.h"
#include "model/GOObjectKindSet.h"
#include "model/elements/GOOCGroup.h"
#include "model/native/GOOCGroupBase.h"
#include "model/resources/GOOCConfigDict.h"
#include "model/resources/GOOCOrderNode.h"
#include "model/resources/GOOCProperties.h"
#include "model/resources/GOOCUsageApplication.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "report/values/GrValueBool.h"
#include "report/values/GrValueBuffer.h"
#include "report/values/GrValueEmpty.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrValueTable.h"
#include "visitors/document/GOVCollectLayers.h"
#include "visitors/framework/GOVisitorRegistration.h"

#include <map>

namespace {
namespace informlayers {

const int32_t kGOVInformLayersNameMessage = 494210;
const int32_t kLayerMessage = 4311590;
const int32_t kLabelMessage = 4311591;
const int32_t kViewMessage = 4311592;
const int32_t kDesignMessage = 4311593;
const int32_t kNothingFoundMessage = 4309875;
const int32_t kCategory = 18;
const int32_t kSubID = 3;
const int32_t kGOVInformLayersDocumentKind = 2;
const int32_t kOCGroupKind = 53;

using Path = std::vector<int32_t>;

struct Label {
    GString mText;
    Path mPath;
};

// The default order depth first, parents before children: each label with its path, and the
// paths of every layer's occurrences. The order tree was built with a depth bound.
void WalkOrder(const GOOCOrderNode& node, Path& path, std::vector<Label>& labels,
               std::map<const GOOCGroup*, std::vector<Path>>& positions) {
    // Indices count from zero among siblings, labels and layers alike. In an order of one layer
    // followed by a label that holds another, the label has the path (1) and the layer below it
    // (1, 0). A layer placed twice gets two paths.
    for (size_t i = 0; i < node.mChildren.size(); ++i) {
        const GOOCOrderNode& child = *node.mChildren[i];
        path.push_back(int32_t(i));
        if (child.mGroup)
            positions[child.mGroup].push_back(path);
        else
            labels.push_back(Label{child.mLabel, path});
        WalkOrder(child, path, labels, positions);
        path.pop_back();
    }
}

// The new table is not released here: the caller appends it to another table or passes it to log,
// which holds it.
GrValueTable* PathValue(const Path& path) {
    GrValueTable* table = new GrValueTable;
    for (int32_t index : path)
        table->Append(new GrValueNumber(index));
    return table;
}

// /Intent as a name or an array of names; entries of another kind are left out. Without
// /Intent the layer is meant for viewing.
GrValueTable* IntentValue(const GOOCGroup& group) {
    GrValueTable* table = new GrValueTable;
    // An /Intent that is neither a name nor an array ends like an absent one, as View. An empty
    // array gives an empty table instead, since its branch is taken but finds no names.
    const GAObject intent = group.GetDict().Get("Intent");
    GTable<GBuffer> names;
    if (intent.GetType() == GAObjectImp::kName) {
        names.Append(GAName(intent).GetValue());
    } else if (intent.GetType() == GAObjectImp::kArray) {
        const GAArray array(intent);
        for (int32_t i = 0; i < array.GetCount(); ++i) {
            const GAObject element = array.Get(i);
            if (element.GetType() == GAObjectImp::kName)
                names.Append(GAName(element).GetValue());
        }
    } else {
        table->Append(new GrValueStringID(kViewMessage));
        return table;
    }
    for (int32_t i = 0; i < names.GetCount(); ++i) {
        const GBuffer& name = names[i];
        // The two names known here become messages and others are shown as text, so an array of
        // View and Foo gives the view message and then the string Foo.
        if (name == GBuffer("View")) {
            table->Append(new GrValueStringID(kViewMessage));
        } else if (name == GBuffer("Design")) {
            table->Append(new GrValueStringID(kDesignMessage));
        } else {
            GString text;
            GBuffer::DetectAndDecode(name, text, GTable<GEncoding*>());
            table->Append(new GrValueString(text));
        }
    }
    return table;
}

// The event has to appear twice: as the application's event and among its categories. An
// application with the event Print and the category Zoom alone does not apply, even if it lists
// the group.
bool ApplicationAppliesTo(const GOOCUsageApplication& application, const char* event,
                          const GOOCGroup* group) {
    try {
        GBuffer name;
        application.GetEvent(name);
        if (!(name == GBuffer(event)))
            return false;
        GTable<GBuffer> categories;
        application.GetCategories(categories);
        bool listed = false;
        for (int32_t i = 0; i < categories.GetCount() && !listed; ++i)
            listed = categories[i] == GBuffer(event);
        return listed && application.ListsGroup(group);
    } catch (const GException&) {
        // An entry without a readable event or categories applies to nothing.
        return false;
    }
}

// Empty when no usage application of the event counts the layer's own state, else whether
// every counted state is on.
GrValue* UsageStateValue(const GTable<GOOCUsageApplication*>& applications, const char* event,
                         const GOOCGroup& group, GOOCGroup::Usage own) {
    // The layer's own state is the same for each application, so the first one that applies
    // settles the result: on gives true, another set state false. A state that is not set is not
    // counted and ends as an empty value, not as false.
    bool counted = false;
    bool allOn = true;
    for (int32_t i = 0; i < applications.GetCount(); ++i) {
        if (!applications[i] || !ApplicationAppliesTo(*applications[i], event, &group))
            continue;
        if (own == GOOCGroup::kUsageNotSet)
            continue;
        counted = true;
        allOn = allOn && own == GOOCGroup::kUsageOn;
    }
    if (!counted)
        return new GrValueEmpty;
    return new GrValueBool(allOn);
}

// The entries are of the base type, so each is asked whether it refers to the layer instead of
// being compared with it by pointer.
bool IsUsed(const GTable<GOOCGroupBase*>& used, const GOOCGroup* group) {
    for (int32_t i = 0; i < used.GetCount(); ++i)
        if (used[i] && used[i]->RefersTo(group))
            return true;
    return false;
}

} // namespace informlayers
} // namespace

GOVInformLayers::GOVInformLayers() : mLabelConfiguration(nullptr), mLayerConfiguration(nullptr) {
    using namespace informlayers;
    // The default strategy is emptied first, so that just the document and layer kinds are left in
    // it.
    GetDefaultStrategy().RemoveKinds(GOObjectKindSet(GOObjectKindSet::kAllKinds));
    GetDefaultStrategy().AddKinds(GOObjectKindSet(kGOVInformLayersDocumentKind) | GOObjectKindSet(kOCGroupKind));
    SetID(kVisitorID);
    SetSubID(kSubID);
}

// The vector and the set are copied together: without the set, a layer already in mVisited could
// be added a second time.
GOVInformLayers::GOVInformLayers(const GOVInformLayers& other)
    : GOVInformLogWhenRun(other), mLabelConfiguration(other.mLabelConfiguration),
      mLayerConfiguration(other.mLayerConfiguration), mVisited(other.mVisited),
      mVisitedSet(other.mVisitedSet) {}

GOVInformLayers::~GOVInformLayers() = default;

GOVisitorBase* GOVInformLayers::Clone() const {
    return new GOVInformLayers(*this);
}

void GOVInformLayers::WriteSettings(const GOTaggedRecord&) const {}

bool GOVInformLayers::ReadSettings(const GOTaggedRecord&) {
    return true;
}

void GOVInformLayers::InformOCGroup(GOOCGroup* group) {
    // The set decides whether a layer is new and the vector keeps the order, so A, B, A is kept as
    // A, B.
    if (group && mVisitedSet.insert(group).second)
        mVisited.push_back(group);
}

void GOVInformLayers::LeaveDocument(GODocument* document) {
    if (document) {
        // A GException goes to the handler; when that returns, the clearing and the base class's
        // part below still run. Labels and layers completed before the failure have already set
        // the logged flag.
        try {
            ReportDocument(*document);
        } catch (const GException&) {
            GetExceptionHandler().HandleException();
        }
    }
    // The layers belong to this document: their objects may be gone once it is left.
    mVisited.clear();
    mVisitedSet.clear();
    GOVInformLogWhenRun::LeaveDocument(document);
}

void GOVInformLayers::ReportDocument(GODocument& document) {
    using namespace informlayers;
    static const GName kLayerName("LayerName");
    static const GName kIsLabel("IsLabel");
    static const GName kPosition("PositionInDefaultOrder");
    static const GName kDefaultState("DefaultState");
    static const GName kIntent("Intent");
    static const GName kLocked("Locked");
    static const GName kViewState("ViewState");
    static const GName kExportState("ExportState");
    static const GName kPrintState("PrintState");
    static const GName kProcStepsGroup("ProcStepsGroup");
    static const GName kProcStepsType("ProcStepsType");
    static const GName kIsEmpty("IsEmpty");

    GOOCProperties* properties = document.GetOptionalContent();
    // With no layers to list, the method returns with the logged flag clear, which lets the base
    // class report that nothing was found. It also spares such a document the run over its pages.
    if (!properties || properties->GetGroupCount() == 0)
        return;
    GTable<GOOCGroup*> listed;
    properties->GetOCGroups(listed);
    if (listed.GetCount() == 0)
        return;
    std::unordered_set<const GOOCGroup*> listedSet;
    for (int32_t i = 0; i < listed.GetCount(); ++i)
        listedSet.insert(listed[i]);

    GTable<GOOCGroupBase*> used;
    // The collector fills the table it is given, so its run has to be over before IsUsed is asked
    // in the layer loop.
    GOVCollectLayers collect(used, GetExceptionHandler());
    RunOnAllPages(collect, document);

    GOOCConfigDict* config = properties->GetOCConfig();
    std::vector<Label> labels;
    std::map<const GOOCGroup*, std::vector<Path>> positions;
    // Without a default configuration there are no labels, positions, locks or usage applications,
    // and each layer is reported as on.
    if (config) {
        Path path;
        WalkOrder(*config, path, labels, positions);
    }

    const auto log = [this](GrRecordConfiguration* configuration, const GName& key,
                            GrValue* value) {
        // Takes hold of the value before the tests, so that it is released on each way out, also
        // when nothing is logged.
        const GrValueRef held(value);
        if (!IsRecordEnabled(configuration))
            return;
        AddInstance(configuration);
        if (IsKeyEnabled(configuration, key))
            AddValue(configuration, key, held);
    };

    for (const Label& label : labels) {
        // A new object ID is asked for once per label, ahead of its three values, which are thus
        // logged under the same one.
        UseUniqueObjectID();
        log(mLabelConfiguration, kLayerName, new GrValueString(label.mText));
        log(mLabelConfiguration, kPosition, PathValue(label.mPath));
        log(mLabelConfiguration, kIsLabel, new GrValueBool(true));
        // Set whether or not the record is enabled: the flag says that the document had something
        // to list.
        MarkLogged();
    }

    GTable<GOOCGroup*> locked;
    GTable<GOOCUsageApplication*> applications;
    if (config) {
        config->GetLockedGroups(locked);
        config->GetUsageApplications(applications);
    }
    for (GOOCGroup* group : mVisited) {
        if (!listedSet.count(group))
            continue;
        UseUniqueObjectID();
        GString name;
        try {
            name = group->GetName();
        } catch (const GException&) {
            // A layer without a readable name is listed under the empty name.
        }
        log(mLayerConfiguration, kLayerName, new GrValueString(name));
        log(mLayerConfiguration, kIsLabel, new GrValueBool(false));
        log(mLayerConfiguration, kIntent, IntentValue(*group));
        log(mLayerConfiguration, kIsEmpty, new GrValueBool(!IsUsed(used, group)));
        GBuffer steps;
        // Where a layer has no processing step, an empty value is passed instead of skipping the
        // key, so that log is called with the same keys for every layer.
        if (group->GetProcessingStepsGroup(steps))
            log(mLayerConfiguration, kProcStepsGroup, new GrValueBuffer(steps));
        else
            log(mLayerConfiguration, kProcStepsGroup, new GrValueEmpty);
        if (group->GetProcessingStepsType(steps))
            log(mLayerConfiguration, kProcStepsType, new GrValueBuffer(steps));
        else
            log(mLayerConfiguration, kProcStepsType, new GrValueEmpty);
        // This is a table of paths, unlike a label's single path: a layer at (0) and (1, 0) gets
        // ((0), (1, 0)), and one outside the default order gets an empty table.
        GrValueTable* places = new GrValueTable;
        const auto found = positions.find(group);
        if (found != positions.end())
            for (const Path& path : found->second)
                places->Append(PathValue(path));
        log(mLayerConfiguration, kPosition, places);
        log(mLayerConfiguration, kDefaultState,
            new GrValueBool(config ? config->IsGroupOn(group) : true));
        bool isLocked = false;
        for (int32_t i = 0; i < locked.GetCount() && !isLocked; ++i)
            isLocked = locked[i] == group;
        log(mLayerConfiguration, kLocked, new GrValueBool(isLocked));
        log(mLayerConfiguration, kViewState,
            UsageStateValue(applications, "View", *group, group->GetViewUsage()));
        log(mLayerConfiguration, kExportState,
            UsageStateValue(applications, "Export", *group, group->GetExportUsage()));
        log(mLayerConfiguration, kPrintState,
            UsageStateValue(applications, "Print", *group, group->GetPrintUsage()));
        MarkLogged();
    }
}

void GOVInformLayers::GetName(GString& out) const {
    LookupLocalizedString(informlayers::kGOVInformLayersNameMessage, out);
}

void GOVInformLayers::ConfigurationCreated() {
    // Labels and layers get separate configurations because each has a message of its own. Either
    // may come back null, and then it is left without one.
    mLabelConfiguration = CreateDefaultRecordConfiguration(GetSeverity());
    if (mLabelConfiguration)
        SetRecordMessage(mLabelConfiguration, informlayers::kLabelMessage);
    mLayerConfiguration = CreateDefaultRecordConfiguration(GetSeverity());
    if (mLayerConfiguration)
        SetRecordMessage(mLayerConfiguration, informlayers::kLayerMessage);
}

int32_t GOVInformLayers::GetCategory() const {
    return informlayers::kCategory;
}

int32_t GOVInformLayers::NothingFoundMessageID() const {
    return informlayers::kNothingFoundMessage;
}

void CreateInformLayers(GOVisitorRegistration&) {
    Register(new GOVInformLayers());
}
