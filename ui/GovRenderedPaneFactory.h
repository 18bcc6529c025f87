#pragma once

class QWidget;

// Where panes get a rendered preview of page content. The application installs one factory at
// start-up (one that renders nothing, GovRenderedPaneNilFactory) and removes it at shutdown.
class GovRenderedPaneFactory {
public:
    GovRenderedPaneFactory() = default;
    GovRenderedPaneFactory(const GovRenderedPaneFactory&) = delete;
    GovRenderedPaneFactory& operator=(const GovRenderedPaneFactory&) = delete;
    virtual ~GovRenderedPaneFactory();

    // Panes that offer an action only with rendering ask this first.
    virtual bool IsAvailable() = 0;
    // A preview pane under the parent, or null.
    virtual QWidget* CreatePane(QWidget* parent) = 0;

    // Deletes the installed factory and installs this one (null installs none).
    static void SetFactory(GovRenderedPaneFactory* factory);
    // The installed factory, or null.
    static GovRenderedPaneFactory* GetNilFactory();
};
