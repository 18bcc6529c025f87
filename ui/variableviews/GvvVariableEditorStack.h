/*
 * Declares the two widgets that make up the variable editing page: a pane that joins a variable's
 * definition with its value, and a stack that keeps such panes by name. The pane listens for
 * changes of the tool and of source types, and the stack listens for removals and renames. The
 * stack passes its tool on to the panes it creates.
 */
#pragma once

#include "core/containers/GDict.h"
#include "core/containers/GObserverT.h"
#include "core/memory/GSmartPtr.h"
#include "core/text/GName.h"
#include "core/text/GString.h"

#include <QStackedWidget>
#include <QWidget>

class GQUIExpandCollapseWidget;
class GvVariable;
class GvVariableSetEditorTool;
class GvvVariableDefinitionPane;
class GvvVariableValuePane;
class QLabel;

// The editor of one variable: its definition in a collapsible section above its value.
class GvvVariableEditorPane : public QWidget,
                              public GObserverT<>,
                              public GObserverT<GString, GName> {
public:
    GvvVariableEditorPane(const GSmartPtr<GvVariableSetEditorTool>& tool, const GString& name,
                          QWidget* parent);
    ~GvvVariableEditorPane() override;

    void UpdateEnabling();
    // Does nothing unless the name is that of the pane's own variable, so it can be called for a
    // notification about another one.
    void UpdateValueTitle(const GString& name);

    GvvVariableDefinitionPane* GetDefinitionPane() const { return mDefinition; }
    GvvVariableValuePane* GetValuePane() const { return mValue; }
    GQUIExpandCollapseWidget* GetSection() const { return mSection; }
    QLabel* GetValueHeading() const { return mValueHeading; }
    QLabel* GetHint() const { return mHint; }

    void Update(GSubjectT<>* subject, int32_t code) override;
    void Update(GSubjectT<GString, GName>* subject, int32_t code, const GString& name,
                const GName& type) override;

private:
    bool IsHintShown() const;

    GSmartPtr<GvVariableSetEditorTool> mTool;
    GSmartPtr<GvVariable> mVariable;
    GvvVariableDefinitionPane* mDefinition;
    GQUIExpandCollapseWidget* mSection;
    QLabel* mValueHeading;
    QLabel* mHint;
    GvvVariableValuePane* mValue;
};

// The right-hand page of the editor window: one editor pane per variable looked at, keyed by the
// variable's name, following removals and renames.
class GvvVariableEditorStack : public QStackedWidget,
                               public GObserverT<GString>,
                               public GObserverT<GString, GString> {
public:
    explicit GvvVariableEditorStack(QWidget* parent = nullptr);
    ~GvvVariableEditorStack() override;

    void SetEditorTool(const GSmartPtr<GvVariableSetEditorTool>& tool);
    void ShowVariable(const GString& name);
    GvvVariableEditorPane* FindPane(const GString& name) const;
    // Counts the cached panes. A removed variable's pane that is still on screen is no longer
    // among them, so the number can be lower than the stack's widget count.
    int32_t GetPaneCount() const { return mPanes.Count(); }

    using GObserverT<GString>::Update;
    void Update(GSubjectT<GString>* subject, int32_t code, const GString& name) override;
    void Update(GSubjectT<GString, GString>* subject, int32_t code, const GString& oldName,
                const GString& newName) override;

private:
    // The pointers are plain; the panes are Qt children of the stack, and removal code has to take
    // a pane out of this table before deleting it.
    GDict<GString, GvvVariableEditorPane*> mPanes;
    GSmartPtr<GvVariableSetEditorTool> mTool;
    // True from the removal of the variable on screen until ShowVariable switches away; the widget
    // shown at that moment is then deleted.
    bool mDeleteShown = false;
};
