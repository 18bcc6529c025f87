#pragma once

#include "core/containers/GTable.h"
#include "ui/variableviews/GvvVariablesEnabler.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <utility>
#include <vector>

class GString;
class GpetProfileItem;
class GovSelectICCProfilePane;
class GpevInfoErrorPane;
class GQUIExpandCollapseWidget;
class GQUIMultilinedRadioButton;
class GQUINinePointControl;
class GvvCheckBoxWithVariable;
class GvvLineEditWithVariable;
class GvvMultilinedCheckBoxWithVariable;
class GvvUnitSpinBoxWithVariable;
class GvvVariableChooser;
class GvvVariablesEnablerClient;
class QAbstractButton;
class QComboBox;
class QDoubleValidator;
class QLineEdit;
class QRadioButton;
class QWidget;
class GQUIDoubleValidator;
class GQUIIntValidator;

// The base of every pane that edits one profile item. A derived pane builds its widgets in the
// check part and the fix part and hands each one with its setting id to a binding operation;
// from then on the base keeps widget and setting in step: it shows the stored value, writes
// every change into the item at once (then ProfileItemChanged), enables widgets that follow a
// check box, binds settings to variables and edits the item's severity.
//
// The pane is not a widget: the check part, the fix part and, in the profile editor window, the
// severity control are children of the parent widget, which owns them.
class GpevProfileItemPane : public QObject, public GvvVariablesEnabler {
    Q_OBJECT
public:
    // Enabling modes of the binding operations.
    enum : int32_t {
        kEnableAlways = 0,
        // Fix widgets: disabled for good while the profile forbids fixes.
        kEnableFix = 2,
    };
    // The general item's settings that decide fixing and sign-off.
    static constexpr int32_t kGeneralCategory = 115;
    static constexpr int32_t kAllowFixesKey = 2000;
    static constexpr int32_t kAllowSignOffKey = 2010;

    GpevProfileItemPane(GpetProfileItem& item, QWidget* parent);
    ~GpevProfileItemPane() override;

    GpetProfileItem& GetItem() const { return mItem; }
    QWidget* GetCheckPart() const { return mCheckPart; }
    QWidget* GetFixPart() const { return mFixPart; }
    // Null outside the profile editor window.
    GpevInfoErrorPane* GetInfoErrorPane() const { return mInfoErrorPane; }
    bool IsFixingAllowed() const { return mFixingAllowed; }

    // Choices written together when the editor is accepted; nothing in the base.
    virtual bool CanAccept();
    virtual void Apply();
    // Called after the pane's category was shown: settings the pane shows in a way of its own
    // are read again; nothing in the base.
    virtual void Refresh();

    void AddCheckBox(GvvCheckBoxWithVariable* box, int32_t id, QAbstractButton* button = nullptr,
                     int32_t mode = kEnableAlways);
    void AddVariableCheckBox(GvvMultilinedCheckBoxWithVariable* box, int32_t id,
                             QAbstractButton* button = nullptr, int32_t mode = kEnableAlways);
    void AddLineEdit(GvvLineEditWithVariable* edit, int32_t id, QAbstractButton* button = nullptr,
                     int32_t mode = kEnableAlways);
    void AddDoubleSpinBox(GvvUnitSpinBoxWithVariable* spin, int32_t id,
                          QAbstractButton* button = nullptr, int32_t mode = kEnableAlways);
    void AddStateWidget(GQUIExpandCollapseWidget* section, int32_t id);
    void AddPopup(QComboBox* popup, int32_t id, int32_t offset, QAbstractButton* button = nullptr,
                  int32_t mode = kEnableAlways);
    void AddMappedPopup(QComboBox* popup, int32_t id, const GTable<int32_t>& values,
                        QAbstractButton* button = nullptr, int32_t mode = kEnableAlways);
    void AddRadioButton(QRadioButton* radio, int32_t id, int32_t value,
                        QAbstractButton* button = nullptr, int32_t mode = kEnableAlways);
    // The inner radio button bound as by AddRadioButton; its label follows the same rule.
    void AddMultilinedRadioButton(GQUIMultilinedRadioButton* radio, int32_t id, int32_t value,
                                  QAbstractButton* button = nullptr, int32_t mode = kEnableAlways);
    // Stores the chosen point as a code: 0 bottom left, 1 bottom right, 2 top left, 3 top right,
    // 4 centre; any other point is written as 0 and any other code shows the bottom left.
    void AddNinePointControl(GQUINinePointControl* control, int32_t id,
                             QAbstractButton* button = nullptr, int32_t mode = kEnableAlways);

    // The enabling rule for a widget bound to no setting; the link is recorded as for bound ones.
    void EnableByButton(QWidget* widget, QAbstractButton* button, int32_t mode = kEnableAlways);

    GQUIIntValidator* SetIntValidator(QLineEdit* edit);
    GQUIDoubleValidator* SetDoubleValidator(QLineEdit* edit);
    void SetPercentValidator(QLineEdit* edit);

    // Attaches the widget to a variable when the setting's value can come from one.
    void BindVariable(GvvLineEditWithVariable* edit, int32_t id);
    void BindVariable(GvvCheckBoxWithVariable* box, int32_t id);

    // The text with the most UTF-16 units, the first of equals; null for an empty table.
    static const GString* LongestText(const GTable<GString>& texts);

signals:
    void ProfileItemChanged();

public slots:
    void ProfilePaneChanged();
    void VariableChanged(const QString& name);

protected:
    // Tells the window that the user changed the profile; a pane that writes a user's change
    // itself calls it, then emits ProfileItemChanged.
    void NoteUserEdit();
    // Stores the chooser's profile under the id: a chosen usable profile with its name (an
    // unusable one raises the alert and stores nothing), "None" stores no profile; a chooser that
    // shows a missing or named profile keeps what is stored.
    void StoreICCProfileSetting(GovSelectICCProfilePane* chooser, int32_t id);

private:
    struct PopupEntry {
        QComboBox* mPopup;
        int32_t mID;
        int32_t mOffset;
    };
    struct MappedPopupEntry {
        QComboBox* mPopup;
        int32_t mID;
        GTable<int32_t> mValues;
    };
    struct RadioEntry {
        QRadioButton* mRadio;
        int32_t mID;
        int32_t mValue;
    };
    struct VariableEntry {
        QObject* mWidget;
        int32_t mID;
    };

    void ReadWindow(QWidget* parent);
    // Names a widget that has no name after the setting it edits, for finding it again.
    void NameAfterSetting(QObject* widget, const QString& name);
    void BindVariableClient(QObject* widget, GvvVariablesEnablerClient* client,
                            GvvVariableChooser* chooser, int32_t id);
    void UpdateDependents(QAbstractButton* button);
    void UpdateDependentsWithin(QAbstractButton* button, std::vector<QAbstractButton*>& path);
    bool WriteSenderValue(QObject* sender);
    void SetSetting(int32_t id, bool value);
    void SetSetting(int32_t id, int32_t value);
    void SetSetting(int32_t id, double value);

    GpetProfileItem& mItem;
    QWidget* mCheckPart;
    QWidget* mFixPart;
    GpevInfoErrorPane* mInfoErrorPane = nullptr;
    std::vector<std::pair<GvvCheckBoxWithVariable*, int32_t>> mCheckBoxes;
    std::vector<PopupEntry> mPopups;
    std::vector<MappedPopupEntry> mMappedPopups;
    std::vector<std::pair<GQUIExpandCollapseWidget*, int32_t>> mStateWidgets;
    std::vector<std::pair<GvvLineEditWithVariable*, int32_t>> mLineEdits;
    std::vector<std::pair<GQUINinePointControl*, int32_t>> mNinePoints;
    std::vector<RadioEntry> mRadios;
    std::vector<std::pair<GvvUnitSpinBoxWithVariable*, int32_t>> mSpinBoxes;
    std::vector<VariableEntry> mVariableWidgets;
    // Button -> dependent widget, in the order the links were made.
    std::vector<std::pair<QAbstractButton*, QWidget*>> mLinks;
    bool mFixingAllowed = false;
    // The names given by NameAfterSetting, one entry per use.
    std::vector<QString> mSettingNames;
};
