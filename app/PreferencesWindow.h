#pragma once

#include <QDialog>

class EditorSettings;
class QComboBox;
class QLineEdit;

// The modal dialog of the editor settings: the server and the length unit.
class PreferencesWindow : public QDialog {
    Q_OBJECT

public:
    explicit PreferencesWindow(QWidget* parent);

    // Selects the unit whose symbol matches exactly; an unknown one leaves the selection alone.
    void Load(const EditorSettings& settings);
    // The server as typed; the unit of the selected row, except that an unknown stored unit the
    // user did not replace by choosing one is kept as it was.
    void Save(EditorSettings& settings) const;

    QLineEdit* GetServerEdit() const { return mServerEdit; }
    QComboBox* GetUnitsCombo() const { return mUnitsCombo; }

private:
    QLineEdit* mServerEdit;
    QComboBox* mUnitsCombo;
    QString mLoadedUnit;
    bool mLoadedUnitUnknown = false;
    bool mUnitChosen = false;
};
