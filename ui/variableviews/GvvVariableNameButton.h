#pragma once

#include <QPushButton>
#include <QString>

// Stands in a value's place while a variable is bound: the variable's display name in brackets,
// elided to the button's width, with a tooltip that explains the binding. The bound name lives
// here.
class GvvVariableNameButton : public QPushButton {
    Q_OBJECT

public:
    explicit GvvVariableNameButton(QWidget* parent = nullptr);
    ~GvvVariableNameButton() override;

    const QString& GetVariableName() const { return mVariableName; }
    const QString& GetDisplayName() const { return mDisplayName; }
    // The display name is the applied set's readable name of the variable unless variable names
    // are shown; it is looked up only here.
    void SetVariableName(const QString& name);
    // What the button shows at its current width.
    QString GetElidedText() const;
    // The tooltip as it reads now; built anew for every tooltip event.
    QString BuildToolTip() const;

    QSize sizeHint() const override;
    bool event(QEvent* event) override;

    static QString GetStyleSheetText();

    static constexpr int kMsgControlledBy = 4400503;
    static constexpr int kMsgNotAvailable = 4400504;
    static constexpr int kMsgReadableName = 4400505;
    static constexpr int kMsgDescription = 4400506;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QString mDisplayName;
    QString mVariableName;
};
