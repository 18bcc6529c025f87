#pragma once

#include "core/containers/GObserverT.h"

#include <QWidget>

#include <memory>

class GMOvGraphicsContentsPreviewPane;
class GMOvSelectionSource;
class GMOvVisitorPane;
class GOVisitorBase;
class GvvLineEditWithVariable;
class QPushButton;

using GObserver = GObserverT<>;

// The "Graphics" page of the add-arbitrary-object pane: where the graphic elements come from
// (the objects grabbed from a host's selection, or the first page of a PDF file), a preview of
// them and their rotation. The owning pane builds the page only when the installed rendered-pane
// factory can render (IsAvailable) and reloads its visitor on objectsChanged. The page's
// handlers belong to the owning pane; without one the page binds nothing.
class GMOvAddGraphicElementsPreviewTab : public QWidget, public GObserver {
    Q_OBJECT

public:
    GMOvAddGraphicElementsPreviewTab(GOVisitorBase* visitor, QWidget* parent,
                                     GMOvVisitorPane* pane);
    ~GMOvAddGraphicElementsPreviewTab() override;

    // True when the installed rendered-pane factory can make previews.
    static bool IsAvailable();

    // Null when no factory could render at construction.
    GMOvGraphicsContentsPreviewPane* GetPreviewPane() const { return mPreviewPane; }

    // The path field and Browse apply to the file, Grab to grabbed graphics when the host's
    // selection holds an object. A stored source of another type throws 2450.
    void UpdateSourceControls(bool checked);
    // The selection source's notification.
    void Changed(Subject* subject) override;

signals:
    void objectsChanged();

private slots:
    void TabPane1_GrabButtonClicked();
    void TabPane1_BrowseButtonClicked();

private:
    void TakeSelectionSource();
    GOVisitorBase* GetVisitor() const;

    GMOvVisitorPane* mPane;
    // The hook's source, borrowed or owned; a build that throws still deletes an owned one.
    GMOvSelectionSource* mSource = nullptr;
    std::unique_ptr<GMOvSelectionSource> mOwnedSource;
    GMOvGraphicsContentsPreviewPane* mPreviewPane = nullptr;
    QPushButton* mGrab = nullptr;
    GvvLineEditWithVariable* mPath = nullptr;
    QPushButton* mBrowse = nullptr;
};
