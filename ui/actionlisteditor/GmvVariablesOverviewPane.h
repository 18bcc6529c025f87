#pragma once

#include "core/containers/GSet.h"
#include "core/containers/GTable.h"
#include "core/text/GString.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

class GvVariableEngine;
class GvvVariableResultPane;
class QFormLayout;
class QLabel;

// The form of the variables a run is about to use, with every variable they refer to: one label
// and one value input per variable. Failed evaluations and names the set does not know are red
// and count as missing; typing a value sets it in the engine and re-evaluates every row.
class GmvVariablesOverviewPane : public QWidget {
    Q_OBJECT
public:
    struct Row {
        GString mName;
        // The engine holds a value or an error for the name.
        bool mEvaluated = false;
        bool mFailed = false;
        // The name's position in the set's list, -1 when the set lacks it or there is no set.
        int32_t mSetIndex = -1;
        // What the variable refers to, directly or through others.
        GSet<GString> mDependencies;
    };

    GmvVariablesOverviewPane(const GTable<GString>& usedNames, GvVariableEngine& engine,
                             bool showAll, QWidget* parent = nullptr);
    ~GmvVariablesOverviewPane() override;

    bool HasMissingValues() const { return !mMissing.isEmpty(); }
    // Every row depends on no other and is evaluated (true without rows).
    bool AllRowsShownByDefault() const;
    void SetShowAllVariables(bool showAll);

    // The display order: independent variables first, in the set's order, then names the set
    // lacks (by name), then variables with dependencies, a used one before its user.
    static bool CompareRows(const Row& a, const Row& b);
    // Tabs as four spaces, long lines wrapped, HTML-escaped, spaces kept, line feeds as breaks.
    static QString DescriptionToHtml(const QString& text);
    void UpdateToolTip(const GString& name, bool withError, QWidget* widget) const;

    // Registers the English texts of the overview window and pane; later calls add nothing.
    static void RegisterTexts();

signals:
    void HasMissingValuesChanged(bool inHasMissingValues);

private slots:
    void OnValueChanged();

private:
    Row MakeRow(const GString& name) const;
    void AddVariableRows(const GString& name, GSet<GString>& visited, void* checker);
    GvvVariableResultPane* CreateVariableResultPane(const Row& row);
    QLabel* LabelOf(GvvVariableResultPane* pane) const;

    GvVariableEngine& mEngine;
    std::vector<Row> mRows;
    QFormLayout* mLayout = nullptr;
    std::vector<GvvVariableResultPane*> mPanes;
    QHash<GvvVariableResultPane*, GString> mNames;
    QSet<GvvVariableResultPane*> mMissing;
    int32_t mReentrancy = 1;
};
