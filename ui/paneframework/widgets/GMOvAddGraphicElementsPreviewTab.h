#pragma once

#include "core/containers/GObserverT.h"

#include <QWidget>

class GMOvGraphicsContentsPreviewPane;

using GObserver = GObserverT<>;

// The "Graphics" page of the add-arbitrary-object pane: a preview of the graphic elements to add
// below the controls that choose them. The owning pane builds the page only when the installed
// rendered-pane factory can render (IsAvailable) and reloads its visitor on objectsChanged.
class GMOvAddGraphicElementsPreviewTab : public QWidget, public GObserver {
    Q_OBJECT

public:
    explicit GMOvAddGraphicElementsPreviewTab(QWidget* parent);
    ~GMOvAddGraphicElementsPreviewTab() override;

    // True when the installed rendered-pane factory can make previews.
    static bool IsAvailable();

    // Null when no factory could render at construction.
    GMOvGraphicsContentsPreviewPane* GetPreviewPane() const { return mPreviewPane; }

signals:
    void objectsChanged();

private slots:
    // Taking the elements from a host's selection and from a file are the owning pane's; this
    // system offers neither source, so both leave the elements as they are.
    void TabPane1_GrabButtonClicked();
    void TabPane1_BrowseButtonClicked();

private:
    GMOvGraphicsContentsPreviewPane* mPreviewPane = nullptr;
};
