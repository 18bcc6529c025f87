#pragma once

#include "core/memory/GSmartPtr.h"
#include "core/text/GString.h"

#include <QList>
#include <QScrollArea>

class GvVariable;
class GvVariableSetEditorTool;
class GvvRuleBasedModel;
class GvvRuleBasedViewItem;
class QVBoxLayout;

// The value editor of a rule-based variable: one line widget per line of its rule model, kept in
// step with the model's changes.
class GvvRuleBasedView : public QScrollArea {
    Q_OBJECT
public:
    GvvRuleBasedView(const GSmartPtr<GvVariableSetEditorTool>& tool, const GString& name,
                     QWidget* parent);
    ~GvvRuleBasedView() override;

    GvvRuleBasedModel* GetModel() const { return mModel; }
    int GetLineCount() const { return mLines.size(); }
    GvvRuleBasedViewItem* GetLine(int index) const;

public slots:
    void Removed(int inFirst, int inLast);
    void Added(int inFirst, int inLast);
    void Replaced(int inFirst, int inLast);

private:
    GvvRuleBasedViewItem* NewLine(int index);
    void NameLines();

    GSmartPtr<GvVariableSetEditorTool> mTool;
    GSmartPtr<GvVariable> mVariable;
    GvvRuleBasedModel* mModel;
    QVBoxLayout* mLayout;
    QList<GvvRuleBasedViewItem*> mLines;
};
