#pragma once

#include "core/containers/GObserverT.h"
#include "core/memory/GSmartPtr.h"
#include "core/text/GString.h"
#include "variables/GvVariableTypes.h"

#include <QWidget>

class GvVariable;
class GvVariableSetEditorTool;
class GvvVariableTypePane;
class QStackedLayout;

// The value editor of a constant variable: one type pane per result type (Number, Length, Text,
// Boolean), the one of the variable's result type shown.
class GvvInlineValuePane : public QWidget,
                           public GObserverT<>,
                           public GObserverT<GString, GvVariableTypes::Result> {
public:
    GvvInlineValuePane(const GSmartPtr<GvVariableSetEditorTool>& tool, const GString& name,
                       QWidget* parent);
    ~GvvInlineValuePane() override;

    void ShowPaneForResultType();
    GvvVariableTypePane* GetTypePane(int index) const;
    int GetCurrentIndex() const;

    // The tool: 0 before the set is written.
    void Update(GSubjectT<>* subject, int32_t code) override;
    using GObserverT<>::Update;
    // The set: a variable's result type changed.
    void Update(GSubjectT<GString, GvVariableTypes::Result>* subject, int32_t code,
                const GString& name, const GvVariableTypes::Result& result) override;

private:
    int IndexForResultType() const;

    GSmartPtr<GvVariable> mVariable;
    QStackedLayout* mStack;
    GvvVariableTypePane* mPanes[4];
};
