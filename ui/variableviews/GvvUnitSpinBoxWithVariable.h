#pragma once

#include "ui/GQUISpinBoxes.h"

class GvvLineEditWithVariable;

// A length field whose number a Length variable can stand for: its line edit is a line edit with
// variable that offers Length (and Variant) variables.
class GvvUnitSpinBoxWithVariable : public GQUIUnitSpinBox {
    Q_OBJECT

public:
    explicit GvvUnitSpinBoxWithVariable(QWidget* parent = nullptr);
    ~GvvUnitSpinBoxWithVariable() override;

    GvvLineEditWithVariable* GetLineEditWithVariable() const { return mLineEdit; }
    // Panes reach the line edit through the spin box's own accessor.
    using GQUIUnitSpinBox::lineEdit;

    // On (the default), the line edit is made as a child of the box; off, it is made as a window
    // and the box takes it in. Both give the same look.
    static void SetEditBornAsChild(bool on);

private slots:
    void FollowBinding(const QString& name);

private:
    GvvLineEditWithVariable* mLineEdit;
    Qt::FocusPolicy mUnboundFocusPolicy;
};
