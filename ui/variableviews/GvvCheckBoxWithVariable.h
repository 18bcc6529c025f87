#pragma once

#include "ui/variableviews/GvvVariableChooser.h"
#include "ui/variableviews/GvvVariablesEnablerClient.h"

#include <QCheckBox>
#include <QString>

class GvvSetVariableButton;
class GvvVariableNameButton;

// A check box whose state a Boolean variable can replace: while bound it shows PartiallyChecked
// with the name button between indicator and text, and keeps its plain state for when the
// variable goes. The button sits in room made by widening the style's label spacing.
class GvvCheckBoxWithVariable : public QCheckBox,
                                public GvvVariableChooser,
                                public GvvVariablesEnablerClient {
    Q_OBJECT

public:
    GvvCheckBoxWithVariable(const QString& text, QWidget* parent = nullptr);
    explicit GvvCheckBoxWithVariable(QWidget* parent = nullptr);
    ~GvvCheckBoxWithVariable() override;

    void SetVariable(const QString& name) override;
    void SetVariablesEnabled(bool enabled) override;

    // The bound name while either variable button is not hidden, else empty.
    QString GetVariableId() const;
    // True while either variable button is not hidden.
    bool AreVariablesShown() const;

    GvvVariableNameButton* GetNameButton() const { return mNameButton; }
    GvvSetVariableButton* GetSetVariableButton() const { return mSetVariableButton; }

    bool event(QEvent* event) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // %1 the spacing declaration; the sheet ends in one blank.
    static constexpr const char* kStyleSheet = "QCheckBox { %1 } ";
    // However little room the box has, the name button keeps this width.
    static constexpr int kMinimumNameButtonWidth = 20;

    // On (the default), a new box takes its sheet before its buttons exist and is not polished
    // while it is built; off, the sheet comes after the buttons and polishes the box and both
    // buttons at once. Both give the same look.
    static void SetSpacingBeforeButtons(bool on);

signals:
    void VariableChanged(const QString& name);

protected:
    void nextCheckState() override;
    void checkStateSet() override;

private:
    void Initialize();
    void LayOut();
    void MeasureLabelSpacing();
    // Widens the label spacing to spacing pixels; polish polishes the box at once.
    void ApplySpacing(int spacing, bool polish);
    void ShowBound();
    void RestorePlainState();
    QSize ExchangeButtonWidth(QSize size, int nameButtonWidth) const;

    GvvSetVariableButton* mSetVariableButton = nullptr;
    GvvVariableNameButton* mNameButton = nullptr;
    bool mSavedChecked = false;
    int mCurrentSpacing = -9999;
    int mLabelSpacing = 0;
};
