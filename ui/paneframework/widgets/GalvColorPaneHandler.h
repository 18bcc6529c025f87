#pragma once

#include "core/text/GBuffer.h"
#include "ui/paneframework/GalvPaneHandler.h"

class GMOvMutatorColorPane;
class GvvLineEditWithVariable;

// Binds a mutator colour pane to a colour setting and its nine component percentages (gray,
// red, green, blue, cyan, magenta, yellow, black, tint), each of which a variable may stand
// for. A component key may be empty: its field is then left unconnected.
class GalvColorPaneHandler : public GalvPaneHandler {
public:
    GalvColorPaneHandler(const GBuffer& key, const GBuffer& grayKey, const GBuffer& redKey,
                         const GBuffer& greenKey, const GBuffer& blueKey, const GBuffer& cyanKey,
                         const GBuffer& magentaKey, const GBuffer& yellowKey,
                         const GBuffer& blackKey, const GBuffer& tintKey,
                         GMOvMutatorColorPane* widget);
    ~GalvColorPaneHandler() override;

    void Connect(GMOvVisitorPane* pane) override;
    void ReadFromVisitor(GOVisitorBase* visitor) override;
    void WriteToVisitor(GOVisitorBase* visitor) override;
    // A field gives its component key.
    bool GetKeyForWidget(const QObject* sender, GBuffer& key) const override;

private:
    void ConnectField(GvvLineEditWithVariable* field, GMOvVisitorPane* pane, const GBuffer& key);

    GMOvMutatorColorPane* mPane;
    GBuffer mComponentKeys[9];
};

// The handler of a colour setting whose part keys are its key followed by "_Gray", "_Red",
// "_Green", "_Blue", "_Cyan", "_Magenta", "_Yellow", "_Black" and "_Tint".
GalvColorPaneHandler* MakeColorPaneHandler(const char* key, GMOvMutatorColorPane* widget);
