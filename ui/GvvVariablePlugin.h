#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GSmartPtr.h"
#include "core/text/GName.h"
#include "core/text/GString.h"

#include <QString>

#include <cstdint>

class GvVariableSetEditorTool;
class QWidget;

// What the variable editors ask of one kind of variable (its source type): its display name, the
// result types it allows, whether a Length variable of it has a default unit, and the editor of
// its value.
class GvvVariablePlugin {
public:
    GvvVariablePlugin() = default;
    GvvVariablePlugin(const GvvVariablePlugin&) = delete;
    GvvVariablePlugin& operator=(const GvvVariablePlugin&) = delete;
    virtual ~GvvVariablePlugin();

    // Appends the source-type ids this plug-in serves.
    virtual void GetVariableTypes(GTable<GName>& out) const = 0;
    // The value editor of the named variable; the plug-in keeps no share of the tool.
    virtual QWidget* CreateView(const GSmartPtr<GvVariableSetEditorTool>& tool, const GString& name,
                                QWidget* parent) const = 0;
    virtual QString GetName() const = 0;
    virtual bool UsesUnit() const;
    virtual bool SupportsResultType(int32_t resultType) const;
};

// The plug-in of one source type whose value editor is the class View, built from (tool handle,
// variable name, parent).
template <class View>
class GvvVariablePluginT : public GvvVariablePlugin {
public:
    GvvVariablePluginT(const GName& sourceType, const QString& name, bool usesUnit,
                       const GTable<int32_t>& resultTypes)
        : mSourceType(sourceType), mName(name), mUsesUnit(usesUnit), mResultTypes(resultTypes) {}

    void GetVariableTypes(GTable<GName>& out) const override { out.Append(mSourceType); }
    QWidget* CreateView(const GSmartPtr<GvVariableSetEditorTool>& tool, const GString& name,
                        QWidget* parent) const override {
        return new View(tool, name, parent);
    }
    QString GetName() const override { return mName; }
    bool UsesUnit() const override { return mUsesUnit; }
    bool SupportsResultType(int32_t resultType) const override {
        return mResultTypes.IndexOf(resultType) >= 0;
    }

private:
    GName mSourceType;
    QString mName;
    bool mUsesUnit;
    GTable<int32_t> mResultTypes;
};
