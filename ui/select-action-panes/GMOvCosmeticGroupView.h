#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

class GQUITextEdit;
class GvvLineEditWithVariable;

// A group of actions: its name and a comment. The name is always plain text, never a variable.
class GMOvCosmeticGroupView : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvCosmeticGroupView(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvCosmeticGroupView() override;

    GvvLineEditWithVariable* GetNameField() const { return mName; }
    GQUITextEdit* GetCommentField() const { return mComment; }

private:
    GvvLineEditWithVariable* mName;
    GQUITextEdit* mComment;
};
