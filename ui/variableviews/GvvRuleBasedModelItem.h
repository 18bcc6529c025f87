#pragma once

#include "ui/variableviews/GvvVariableCheck.h"
#include "variables/GvOperator.h"
#include "variables/GvValue.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>

class GvOperatorGraph;
class GvvRuleBasedModel;

// One line of the rule editor: a check of a rule's condition (kind 0), the value a rule gives
// (kind 1) or the value used when no rule holds (kind 2). It brings its operators into the shape
// the editor needs when it is made; its slots change one line's content in the graph directly
// and pass structural edits on to the model with the line's index.
class GvvRuleBasedModelItem : public QObject {
    Q_OBJECT
public:
    enum Kind : int32_t { kCheckLine = 0, kValueLine = 1, kOtherwiseLine = 2 };

    GvvRuleBasedModelItem(GvvRuleBasedModel* model, GvOperatorGraph* graph, const GvNode& node,
                          int32_t kind);
    ~GvvRuleBasedModelItem() override;

    int32_t GetKind() const;
    bool IsFail() const;
    const QStringList& GetLabels() const { return mLabels; }
    QString GetVariableName() const;
    GvvVariableCheck::ID GetCheckID() const;
    GvValue GetValue() const;
    // The operator the line stands for: the check line's top operator, the rule's value, or
    // what now stands in the otherwise slot.
    GvNode GetLineOperator() const;

    bool CanMoveDown() const;
    bool CanMoveUp() const;
    bool CanRemoveBlock() const;
    bool CanRemoveLine() const;

public slots:
    void SetVariable(const QString& inValue);
    void SetCheck(const GvvVariableCheck::ID inValue);
    void SetValue(const GvValue& inValue);
    void SetFail(bool inOn);
    void RemoveLine();
    void RemoveBlock();
    void AddOR();
    void AddAND();
    void AddIF();
    void DuplicateBlock();
    void MoveUp();
    void MoveDown();

private:
    void ComputeLabels();
    int32_t Index() const;

    GvvRuleBasedModel* mModel;
    GvOperatorGraph* mGraph;
    QStringList mLabels;
    GvNode mNameConstant;
    GvNode mLine;
    GvNode mValueConstant;
    GvNode mActive;
    GvNode mFailAlternative;
};
