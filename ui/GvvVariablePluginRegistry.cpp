/*
 * Keeps one process-wide table of plug-ins by source type and answers the variable editors'
 * questions from it. Registration fills a map for lookups and a list for the order, and both must
 * hold the same types. The queries and the value-view builder go through FindVariablePlugin and
 * fall back to a fixed answer when it finds nothing.
 */
#include "ui/GvvVariablePluginRegistry.h"

#include "ui/GQUIStringConversion.h"
#include "ui/GvvVariablePlugin.h"
#include "variables/GvVariable.h"
#include "variables/GvVariableSet.h"
#include "variables/GvVariableSetEditorTool.h"
#include "variables/GvVariableTypes.h"

#include "core/containers/GDict.h"

namespace {

struct Registry {
    GTable<GName> mOrder;
    GDict<GName, GSmartPtr<GvvVariablePlugin>> mPlugins;
};

Registry& State() {
    // Allocated once and not deleted, so it stays usable while other static objects are destroyed
    // at exit.
    static Registry* registry = new Registry;
    return *registry;
}

} // namespace

void RegisterVariablePlugin(const GSmartPtr<GvvVariablePlugin>& plugin) {
    if (!plugin.Get())
        return;
    GTable<GName> types;
    plugin->GetVariableTypes(types);
    Registry& registry = State();
    for (int32_t i = 0; i < types.GetCount(); ++i) {
        // Listing a type twice would offer it twice in the definition pane.
        if (registry.mOrder.IndexOf(types[i]) < 0)
            registry.mOrder.Append(types[i]);
        // Set even for a type already listed, which is how a later plug-in takes over.
        registry.mPlugins.Set(types[i], plugin);
    }
}

GvvVariablePlugin* FindVariablePlugin(const GName& sourceType) {
    const GSmartPtr<GvvVariablePlugin>* found = State().mPlugins.Find(sourceType);
    // Borrowed from the registry's handle: do not keep it across a registration of the same type
    // or a clear.
    return found ? found->Get() : nullptr;
}

QString GetVariablePluginName(const GName& sourceType) {
    const GvvVariablePlugin* plugin = FindVariablePlugin(sourceType);
    return plugin ? plugin->GetName() : QString();
}

bool SupportsResultType(const GName& sourceType, int32_t resultType) {
    const GvvVariablePlugin* plugin = FindVariablePlugin(sourceType);
    return plugin ? plugin->SupportsResultType(resultType) : true;
}

bool UsesUnit(const GName& sourceType) {
    const GvvVariablePlugin* plugin = FindVariablePlugin(sourceType);
    return plugin ? plugin->UsesUnit() : false;
}

const GTable<GName>& GetRegisteredVariableTypes() {
    return State().mOrder;
}

void ClearVariablePlugins() {
    Registry& registry = State();
    // Both parts are emptied together; a type left in the order would be offered without a
    // plug-in.
    registry.mOrder.RemoveAll();
    registry.mPlugins.RemoveAll();
}

QString GetSourceTypeName(const GName& sourceType) {
    QString name = GetVariablePluginName(sourceType);
    if (name.isEmpty()) {
        const int32_t id = GvVariableTypes::GetTypeNameId(sourceType);
        if (id != 0)
            name = GetLocalizedQString(id);
    }
    // Also reached when the localized text is empty, so a type with a non-empty id gets a visible
    // name.
    if (name.isEmpty())
        name = QString::fromUtf8(reinterpret_cast<const char*>(sourceType.Text().Data()),
                                 sourceType.Text().Length());
    return name;
}

QWidget* CreateValueView(const GSmartPtr<GvVariableSetEditorTool>& tool, const GString& name,
                         QWidget* parent) {
    if (tool.IsNull())
        return nullptr;
    // The handle keeps the variable alive while its source type is read.
    const GSmartPtr<GvVariable> variable = tool->GetVariableSet().GetVariableHandle(name);
    if (variable.IsNull())
        return nullptr;
    const GvvVariablePlugin* plugin = FindVariablePlugin(variable->SourceType);
    return plugin ? plugin->CreateView(tool, name, parent) : nullptr;
}
