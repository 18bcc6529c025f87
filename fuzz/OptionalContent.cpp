// Opens the input bytes as a model document and works on its optional content: attaches to
// /OCProperties, reads every layer (name, intents, usages), fills the default visibility map,
// reads every configuration (base state, states, locked layers, order, print usage) and every
// membership dictionary the pages' /Properties resources name (visibility, text, layers), then
// edits: writes the orders back, removes a layer, switches one, changes a print usage, copies a
// membership dictionary. Hostile dictionaries (loops in /VE and /Order, wrong kinds anywhere)
// may only end in the object layer's or the model's exceptions: never a crash, a hang or
// unbounded memory.
#include "core/containers/GDict.h"
#include "core/containers/GTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "fuzz/DocumentFuzzSupport.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/elements/GOOCGroup.h"
#include "model/native/GOOCMemberDict.h"
#include "model/native/GOOCVisibilityNode.h"
#include "model/resources/GOOCConfigDict.h"
#include "model/resources/GOOCProperties.h"
#include "pdf/native/GADocNativeFactory.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADictIterator.h"
#include "pdf/objects/GADoc.h"

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

constexpr int32_t kMaxOCPages = 8;
constexpr int32_t kMaxOCItems = 64;

template <class Step>
void TryOC(Step step) {
    try {
        step();
    } catch (const GException&) {
    }
}

void ReadLayer(GOOCGroup& group, const GDict<GOOCGroup*, bool>& state) {
    TryOC([&] {
        GString text;
        group.Describe(text);
    });
    TryOC([&] {
        GTable<GBuffer> intents;
        group.GetIntents(intents);
    });
    TryOC([&] { group.NameMatches(GString("a.*"), true, true, false, true); });
    group.GetViewUsage();
    group.GetPrintUsage();
    group.GetExportUsage();
    group.IsVisible(state);
}

void ReadConfig(GOOCConfigDict& config, GOOCGroup* group) {
    config.GetBaseState();
    config.GetName();
    TryOC([&] {
        GDict<GOOCGroup*, bool> states;
        config.GetGroupStates(states);
    });
    TryOC([&] {
        GTable<GOOCGroup*> locked;
        config.GetLockedGroups(locked);
    });
    if (group != nullptr) {
        config.IsGroupOn(group);
        TryOC([&] { config.GetPrintState(group); });
    }
    TryOC([&] { config.WriteOrder(); });
}

// The membership dictionaries and layers the pages' marked content may name.
void ReadPageItems(const GADoc& file, GOOCProperties& props, const GDict<GOOCGroup*, bool>& state) {
    GODocument doc(file, false);
    const int32_t pages = std::min(doc.GetPageCount(), kMaxOCPages);
    int32_t items = 0;
    for (int32_t i = 0; i < pages && items < kMaxOCItems; ++i) {
        TryOC([&] {
            const GADict page = doc.GetPage(i)->GetPageDict();
            const GADict properties = page.GetDict("Resources").GetDict("Properties");
            GADictIterator it(properties);
            GName key;
            GAObject value;
            while (items < kMaxOCItems && it.Next(key, value)) {
                ++items;
                TryOC([&] {
                    GOOCGroupBase* item = props.GetItem(value);
                    if (item == nullptr)
                        return;
                    item->IsVisible(state);
                    GString text;
                    TryOC([&] { item->Describe(text); });
                    GTable<GOOCGroup*> groups;
                    item->CollectGroups(groups);
                    if (item->IsMemberDict()) {
                        auto* member = static_cast<GOOCMemberDict*>(item);
                        TryOC([&] { member->Clone(); });
                        auto copy = member->CopyExpression();
                        if (copy && groups.GetCount() > 0)
                            copy->RemoveGroup(groups[0]);
                    }
                });
            }
        });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const GPathName path = StartDocumentFuzzing("fuzz-optionalcontent");
    static const bool started = GOLibraryStartup();
    Check(started);
    WriteFuzzFile(path, GBuffer(data, int32_t(size)));
    RunOnDocuments([&](GADocNativeFactory& documents) {
        const GADoc file = documents.OpenDocument(path, GBuffer(), true);
        GODocument doc(file, false);
        const GADict root = file.GetRoot();
        if (root.Get("OCProperties").GetType() != GAObjectImp::kDict)
            return;
        GOOCProperties props(&doc, root.GetDict("OCProperties"));
        GDict<GOOCGroup*, bool> state;
        TryOC([&] { props.FillVisibilityState(state); });
        GTable<GOOCGroup*> groups;
        TryOC([&] { props.GetOCGroups(groups); });
        const int32_t count = std::min(groups.GetCount(), kMaxOCItems);
        for (int32_t i = 0; i < count; ++i) {
            if (groups[i] != nullptr)
                ReadLayer(*groups[i], state);
        }
        GOOCGroup* first = count > 0 ? groups[0] : nullptr;
        GTable<GOOCConfigDict*> configs;
        TryOC([&] { props.GetConfigs(configs); });
        for (int32_t i = 0; i < std::min(configs.GetCount(), kMaxOCItems); ++i)
            ReadConfig(*configs[i], first);
        ReadPageItems(file, props, state);
        TryOC([&] { props.FindGroupByName(GString("Layer"), false); });
        if (first == nullptr)
            return;
        TryOC([&] { props.GetOCConfig()->SetGroupState(first, false); });
        TryOC([&] { props.GetOCConfig()->SetPrintUsage(first, GOOCGroup::kUsageOff); });
        TryOC([&] { first->SetPrintUsage(GOOCGroup::kUsageOn); });
        TryOC([&] { props.DeleteGroup(first); });
        TryOC([&] { props.CreateGroup(GString("New"), true); });
    });
    return 0;
}
