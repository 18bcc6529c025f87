#pragma once

#include "core/memory/GSmartPtr.h"
#include "ui/variableviews/GvvPredefinedResults.h"
#include "variables/GvValue.h"

#include <QString>
#include <QWidget>

class GQUIUnitSpinBox;
class GvOperatorGraph;
class GvvPredefinedResultsPane;
class QCheckBox;
class QLineEdit;
class QRadioButton;
class QTextEdit;

// One type pane of a constant: shows the constant of the variable's graph and, on a change,
// replaces the graph by one new constant. Only what the user changed is taken from the widgets;
// the rest of the constant is written back as it was read, so a value, its kind, a list or a
// flag that the widgets cannot show exactly is never altered by a save.
class GvvVariableTypePane : public QWidget {
    Q_OBJECT
public:
    GvvVariableTypePane(const GSmartPtr<GvOperatorGraph>& graph, QWidget* parent);
    ~GvvVariableTypePane() override;

    // Fills the widgets from the graph's constant (a default one when the graph has none).
    void Load();
    // Something was changed since the last load, or the type of the variable was switched.
    bool IsEdited() const { return mValueEdited || mFlagsEdited || mListEdited; }
    void MarkAllEdited();
    // Whether the graph holds nothing yet.
    bool IsGraphEmpty() const;

public slots:
    void Save();
    void ValueEdited();
    void FlagsEdited();
    void ListEdited();

protected:
    // The widgets of a pane show these.
    virtual void Fill(const GvValue& value, bool allowKeyboard, bool allowPredefined,
                      const GvvPredefinedList& list) = 0;
    virtual GvValue ReadValue() const = 0;
    virtual bool ReadAllowKeyboard() const { return true; }
    virtual bool ReadAllowPredefined() const { return false; }
    virtual GvvPredefinedList ReadList() const { return GvvPredefinedList(); }
    virtual void UpdateListEnabling() {}
    void Connect();
    bool IsLoading() const { return mLoading; }

    GSmartPtr<GvOperatorGraph> mGraph;

private:
    bool mLoading = false;
    bool mValueEdited = false;
    bool mFlagsEdited = false;
    bool mListEdited = false;
    GvValue mLoadedValue;
    bool mLoadedAllowKeyboard = true;
    bool mLoadedAllowPredefined = false;
    GvvPredefinedList mLoadedList;
};

class GvvBooleanVariablePane : public GvvVariableTypePane {
    Q_OBJECT
public:
    GvvBooleanVariablePane(const GSmartPtr<GvOperatorGraph>& graph, QWidget* parent);
    QRadioButton* GetTrueChoice() const { return mTrueChoice; }
    QRadioButton* GetFalseChoice() const { return mFalseChoice; }

protected:
    void Fill(const GvValue& value, bool allowKeyboard, bool allowPredefined,
              const GvvPredefinedList& list) override;
    GvValue ReadValue() const override;

private:
    QRadioButton* mTrueChoice;
    QRadioButton* mFalseChoice;
};

// The shared part of the Number, Length and String panes: the value, the two options of
// interactive preflight and the list.
class GvvInteractiveVariablePane : public GvvVariableTypePane {
    Q_OBJECT
public:
    GvvInteractiveVariablePane(const GSmartPtr<GvOperatorGraph>& graph, QWidget* parent);
    QCheckBox* GetAllowKeyboard() const { return mAllowKeyboard; }
    QCheckBox* GetAllowPredefined() const { return mAllowPredefined; }

protected:
    // Puts the value editor, the check boxes and the list widget into the grid.
    void BuildForm(QWidget* valueEditor, int32_t listTextId, QWidget* list);
    bool ReadAllowKeyboard() const override;
    bool ReadAllowPredefined() const override;
    void FillFlags(bool allowKeyboard, bool allowPredefined);
    void UpdateListEnabling() override;

    QCheckBox* mAllowKeyboard = nullptr;
    QCheckBox* mAllowPredefined = nullptr;
    QWidget* mList = nullptr;
};

class GvvNumberVariablePane : public GvvInteractiveVariablePane {
    Q_OBJECT
public:
    GvvNumberVariablePane(const GSmartPtr<GvOperatorGraph>& graph, QWidget* parent);
    QLineEdit* GetValueEdit() const { return mValueEdit; }
    GvvPredefinedResultsPane* GetPredefined() const { return mPredefined; }
    // The general format with six significant digits, or as many as the number needs to read back.
    static QString NumberText(double number);

protected:
    void Fill(const GvValue& value, bool allowKeyboard, bool allowPredefined,
              const GvvPredefinedList& list) override;
    GvValue ReadValue() const override;
    GvvPredefinedList ReadList() const override;

private:
    QLineEdit* mValueEdit;
    GvvPredefinedResultsPane* mPredefined;
};

class GvvLengthVariablePane : public GvvInteractiveVariablePane {
    Q_OBJECT
public:
    GvvLengthVariablePane(const GSmartPtr<GvOperatorGraph>& graph, QWidget* parent);
    GQUIUnitSpinBox* GetValueSpinbox() const { return mValueSpinbox; }
    GvvPredefinedResultsPane* GetPredefined() const { return mPredefined; }

protected:
    void Fill(const GvValue& value, bool allowKeyboard, bool allowPredefined,
              const GvvPredefinedList& list) override;
    GvValue ReadValue() const override;
    GvvPredefinedList ReadList() const override;

private:
    GQUIUnitSpinBox* mValueSpinbox;
    GvvPredefinedResultsPane* mPredefined;
};

class GvvStringVariablePane : public GvvInteractiveVariablePane {
    Q_OBJECT
public:
    GvvStringVariablePane(const GSmartPtr<GvOperatorGraph>& graph, QWidget* parent);
    QLineEdit* GetValueEdit() const { return mValueEdit; }
    QTextEdit* GetPredefined() const { return mPredefined; }

    // Lines (CR LF or LF) to entries: an empty line is a separator, trailing blanks go.
    static GvvPredefinedList PredefinedItemsFromText(const QString& text);
    // Entries to lines joined by the line separator U+2028; names take the place of values.
    static QString PredefinedItemsToText(const GvvPredefinedList& list);

protected:
    void Fill(const GvValue& value, bool allowKeyboard, bool allowPredefined,
              const GvvPredefinedList& list) override;
    GvValue ReadValue() const override;
    GvvPredefinedList ReadList() const override;

private:
    QLineEdit* mValueEdit;
    QTextEdit* mPredefined;
};
