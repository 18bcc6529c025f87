#pragma once

#include <QWidget>

class GMOvColorPane;
class GOColorSpec;
class GvvLineEditWithVariable;
class QEvent;

// A colour pane whose nine entry boxes can stand for variables, one field per component: a field
// holding a variable disables its slider, and only the fields of the components the current
// colour's family uses (and only while the pane is enabled) can hold one. A field switched off
// drops its binding and brings it back when it is switched on again.
class GMOvMutatorColorPane : public QWidget {
    Q_OBJECT

public:
    // Field order.
    enum Component : int32_t {
        kGray = 0,
        kRed = 1,
        kGreen = 2,
        kBlue = 3,
        kCyan = 4,
        kMagenta = 5,
        kYellow = 6,
        kBlack = 7,
        kTint = 8,
        kComponentCount = 9,
    };

    explicit GMOvMutatorColorPane(QWidget* parent);
    ~GMOvMutatorColorPane() override;

    const GOColorSpec& GetValue() const;
    void SetValue(const GOColorSpec& colour);

    // Owned by the colour pane's entry boxes.
    GvvLineEditWithVariable* GetField(int32_t component) const { return mFields[component]; }
    GMOvColorPane* GetColorPane() const { return mColorPane; }

    // Which fields the current colour lets take a variable.
    void UpdateVariableFields();

signals:
    void ValueChanged();

public slots:
    // An empty colour becomes DeviceGray 0; a colour with a space is left alone.
    void EnsureValidColor();
    void HandleValueChanged();
    void HandleVariableChanged();

protected:
    void changeEvent(QEvent* event) override;

private:
    GMOvColorPane* mColorPane = nullptr;
    GvvLineEditWithVariable* mFields[kComponentCount] = {};
};
