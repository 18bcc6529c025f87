#pragma once

#include "core/containers/GObserverT.h"
#include "core/containers/GTable.h"
#include "ui/GQUIWindow.h"
#include "ui/profileitempanes/GpevItemPaneWindow.h"

#include <QScrollArea>

#include <cstdint>

class GBQSearchField;
class GpetPDFStandardsProblemItem;
class GpetProfileEditorTool;
class GpevProfileItemPane;
class QAction;
class QDialogButtonBox;
class QGridLayout;
class QStackedLayout;
class QTreeWidget;
class QTreeWidgetItem;

// The rows of a standard's fixes: one fix part per fix of the item, in the item's order, each
// with its variables toggle and its remove button; a placeholder while the item holds none.
class GpevPDFStandardsFixesPane : public QScrollArea {
    Q_OBJECT
public:
    GpevPDFStandardsFixesPane(GpetPDFStandardsProblemItem& item, QWidget* parent);
    ~GpevPDFStandardsFixesPane() override;

    // Takes the pane; its fix part becomes a row at the end.
    void AddFixPane(GpevProfileItemPane* pane);
    const GTable<GpevProfileItemPane*>& GetFixPanes() const { return mPanes; }
    QWidget* GetGridWidget() const { return mGridPage; }
    QWidget* GetPlaceholder() const { return mPlaceholder; }
    bool IsShowingPlaceholder() const;
    QAction* GetRemoveAction(int32_t index) const { return mRemoveActions[index]; }

public slots:
    void Remove();

private:
    GpetPDFStandardsProblemItem& mItem;
    QStackedLayout* mPages;
    QWidget* mPlaceholder;
    QWidget* mGridPage;
    QGridLayout* mGrid;
    GTable<GpevProfileItemPane*> mPanes;
    GTable<QAction*> mRemoveActions;
};

// The modal window in which the user adds, removes and sets up the fixes of a PDF/X, PDF/A or
// PDF 2.0 item. It edits the item's fix list in place; the caller keeps copies to put back when
// the window is cancelled.
class GpevPDFStandardsFixesWindow : public GQUIWindow,
                                    public GObserverT<>,
                                    public GpevItemPaneWindow {
    Q_OBJECT
public:
    static constexpr const char* kFixListName = "availableFixes";
    static constexpr const char* kSearchName = "fixSearch";
    static constexpr const char* kFixesPaneName = "fixesPane";

    // True when the user pressed OK.
    static bool EditFixes(GpetPDFStandardsProblemItem& item, GpetProfileEditorTool* tool,
                          int32_t version, int32_t kind);

    GpevPDFStandardsFixesWindow(GpetPDFStandardsProblemItem& item, GpetProfileEditorTool* tool,
                                int32_t version, int32_t kind);
    ~GpevPDFStandardsFixesWindow() override;

    // The standard's name for the title: empty for a pair of kind and version without one.
    static QString StandardName(int32_t kind, int32_t version);

    void Update(Subject* subject, int32_t hint) override;
    int32_t GetItemPaneWindowKind() const override { return kStandardsFixesWindow; }
    const GpetItemList* FindCategoryItems(int32_t category) const override;

    GpevPDFStandardsFixesPane* GetFixesPane() const { return mFixesPane; }

public slots:
    // Every pane may refuse; when none does, each writes its pending choices.
    void accept() override;
    void FixDoubleClicked(QTreeWidgetItem* entry);
    void FillFixList();

private:
    void SyncFixPanes();

    GpetPDFStandardsProblemItem& mItem;
    GpetProfileEditorTool* mTool;
    int32_t mVersion;
    int32_t mKind;
    GpevPDFStandardsFixesPane* mFixesPane;
    QDialogButtonBox* mButtons;
    QTreeWidget* mFixList;
    GBQSearchField* mSearch;
};
