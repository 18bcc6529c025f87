#pragma once

#include "core/containers/GTable.h"
#include "ui/paneframework/GMOvActionPane.h"
#include "ui/variableviews/GvvVariablesEnabler.h"

class GBuffer;
class GalvPaneHandler;
class GovSelectICCProfilePane;
class QString;
class QVBoxLayout;

// The base of every action pane: owns one setting handler per bound widget and keeps widgets and
// settings in step. Building shows the visitor's values without writing anything back; a widget
// change makes every handler of that widget write, then the visitor reloads its members once and
// the change is announced once.
class GMOvVisitorPane : public GMOvActionPane, public GvvVariablesEnabler {
    Q_OBJECT

public:
    // The visitor is borrowed and may be null (placeholder panes, which bind nothing). The
    // variables switch starts on when the visitor already has a setting bound to a variable.
    GMOvVisitorPane(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvVisitorPane() override;

    GOVisitorBase* GetVisitor() const override { return mVisitor; }
    GMOvVisitorPane* GetVisitorPane() const override;

    virtual bool HasSettings() const;
    // The setting key of the widget that sent a signal; false (and an empty key) for a sender no
    // handler serves.
    virtual bool KeyForSender(const QObject* sender, GBuffer& key) const;

    // Takes ownership; the handler shows the visitor's value before it is connected, so filling
    // the widget writes nothing back. A handler that cannot read its setting throws, and is
    // deleted with the pane.
    // An unnamed widget gets its key as object name ("#2" and on for further widgets of the key;
    // the buttons of a button group key, "#" and their id).
    void AddHandler(GalvPaneHandler* handler);
    // For panes that stored a setting themselves: reload the visitor and announce the change.
    void CommitVisitorSettings();
    // For tabbed panes: keeps the index of the tab shown with the visitor as its pane state (a
    // long), so that the next pane of the visitor opens on it. No setting changes, so nothing is
    // committed or announced.
    void RememberCurrentTab(int32_t index);

    int32_t HandlerCount() const { return mHandlers.GetCount(); }

    // One column of check boxes, one per colour-space type, each bound to the bool setting of
    // its type followed by the suffix: Device CMYK, gray and RGB, ICC tagged gray, RGB and CMYK,
    // (ICC tagged Lab,) Calibrated gray and RGB(, Lab); the two Lab boxes only with withLab. The
    // caller places the layout.
    QVBoxLayout* AddColorSpaceCheckBoxes(bool withLab, const GBuffer& suffix);

    // For panes whose profile choosers write a uniform-colour-space setting themselves: a chosen
    // profile is written under the key as its ICCBased space, any other choice as no space, and
    // the settings are committed. A chosen profile that cannot serve as a colour space shows the
    // no-usable-profile alert and writes nothing.
    void StoreICCProfileSetting(GovSelectICCProfilePane* chooser, const GBuffer& key);

private slots:
    void VisitorNeedsUpdate();
    void VariableNeedsUpdate(const QString& inVariableName);

private:
    void NameBoundWidget(const GalvPaneHandler* handler) const;

    GOVisitorBase* mVisitor;
    GTable<GalvPaneHandler*> mHandlers;
};

// Shows the uniform colour space held under the key in the chooser: an ICCBased space has its
// profile selected, no space leaves the chooser in its no-profile state. A value of another type
// raises 2450.
void LoadICCProfileSetting(GovSelectICCProfilePane* chooser, const GBuffer& key,
                           const GOVisitorBase* visitor);
