#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSmartPtr.h"
#include "core/text/GName.h"

#include <QString>

#include <cstdint>

class GString;
class GvVariableSetEditorTool;
class GvvVariablePlugin;
class QWidget;

// The plug-ins of the variable editors by source type, in registration order. The variable
// editors' module start fills it and its end empties it; user-interface thread only.

// Files the plug-in under each source type it serves; a later plug-in of a type replaces the
// earlier one, which keeps the type's place in the order.
void RegisterVariablePlugin(const GSmartPtr<GvvVariablePlugin>& plugin);
// Null when no plug-in serves the type.
GvvVariablePlugin* FindVariablePlugin(const GName& sourceType);
// Empty without a plug-in.
QString GetVariablePluginName(const GName& sourceType);
// True without a plug-in.
bool SupportsResultType(const GName& sourceType, int32_t resultType);
// False without a plug-in.
bool UsesUnit(const GName& sourceType);
const GTable<GName>& GetRegisteredVariableTypes();
void ClearVariablePlugins();
// The plug-in's name; else the name of a foreign source type the engine knows; else the id.
QString GetSourceTypeName(const GName& sourceType);
// The value editor that the plug-in of the named variable's source type builds; null for a
// variable the tool's set lacks or a type without plug-in.
QWidget* CreateValueView(const GSmartPtr<GvVariableSetEditorTool>& tool, const GString& name,
                         QWidget* parent);
