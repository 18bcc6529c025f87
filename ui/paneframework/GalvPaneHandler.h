#pragma once

#include "core/text/GBuffer.h"

#include <QtCore/qnamespace.h>

class GMOvVisitorPane;

// How handlers connect a widget's change to the pane: two handlers of one widget share one
// connection, so an edit reaches the pane once and every handler of the widget writes in it.
constexpr Qt::ConnectionType kUniqueConnection =
    static_cast<Qt::ConnectionType>(Qt::AutoConnection | Qt::UniqueConnection);

class GOVisitorBase;
class QObject;

// One widget bound to one keyed setting of a pane's visitor. The pane owns the handler and drives
// it: read once, connect once, write on every change of the widget. The widget is borrowed; it
// lives in the pane's widget tree.
class GalvPaneHandler {
public:
    GalvPaneHandler(const GBuffer& key, QObject* widget);
    virtual ~GalvPaneHandler();
    GalvPaneHandler(const GalvPaneHandler&) = delete;
    GalvPaneHandler& operator=(const GalvPaneHandler&) = delete;

    virtual bool HandlesWidget(const QObject* sender) const;
    virtual void Connect(GMOvVisitorPane* pane) = 0;
    // A setting of another type than the handler's throws GSimpleException(GException::kGeneral).
    virtual void ReadFromVisitor(GOVisitorBase* visitor) = 0;
    virtual void WriteToVisitor(GOVisitorBase* visitor) = 0;
    // Empties key; copies the handler's key into it when the sender is the handler's.
    virtual bool GetKeyForWidget(const QObject* sender, GBuffer& key) const;

    const GBuffer& GetKey() const { return mKey; }
    QObject* GetWidget() const { return mWidget; }

protected:
    // The value type code of the setting, or -1 when the key holds nothing.
    int32_t SettingType(const GOVisitorBase* visitor) const;
    // Throws unless the key holds a value of the type code.
    void RequireType(const GOVisitorBase* visitor, int32_t typeCode) const;

private:
    GBuffer mKey;
    QObject* mWidget;
};
