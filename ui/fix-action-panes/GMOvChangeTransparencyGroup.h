#pragma once

#include "core/memory/GSharedObject.h"
#include "ui/paneframework/GMOvVisitorPane.h"

#include <vector>

class GMOvBlendingColorSpacePane;
class GOColorSpaceResource;
class GalvCheckPaneConnector;
class GvvCheckBoxWithVariable;
class QRadioButton;

// The transparency-group fix: whether forms and pages become groups, their knockout and isolated
// flags, each a switch with an On/Off choice, and the blending colour space, which the pane hands
// to the action itself. Turning groups off disables the rows below it; an isolated flag switched
// off disables the blending space.
class GMOvChangeTransparencyGroup : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeTransparencyGroup(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeTransparencyGroup() override;

private:
    struct FlagRow {
        GalvCheckPaneConnector* connector = nullptr;
        QRadioButton* off = nullptr;
        QRadioButton* on = nullptr;
        GvvCheckBoxWithVariable* toggle = nullptr;
    };
    class TransparencyGroupDependency;

    FlagRow AddFlagRow(int32_t textId, const char* switchKey, const char* choiceKey);
    void WriteBlendingColorSpace(GSharedObject<GOColorSpaceResource> inBlendingColorSpace);

    GMOvBlendingColorSpacePane* mSpacePane = nullptr;
    std::vector<TransparencyGroupDependency*> mDependencies;
};
