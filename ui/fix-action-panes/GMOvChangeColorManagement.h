#pragma once

#include "ui/paneframework/GMOvVisitorPane.h"

#include <memory>

class GBuffer;
class GmtCMMCategoryDataActionList;
class GmtCMMDataActionList;
class GOVCMMPresetImporter;
class GovColorManagementPane;
class GQUIActionsMenu;
class QAction;
class QMenu;

// The colour-management fix: engine, black-point compensation and, for all objects or for
// images apart, the mode, profiles, overrides and rendering intent, edited in the shared
// colour-management tabs on a working copy that is written back whole after every change. With a
// host's preset service a menu button imports a preset into the copy.
class GMOvChangeColorManagement : public GMOvVisitorPane {
    Q_OBJECT

public:
    GMOvChangeColorManagement(GOVisitorBase* visitor, QWidget* parent);
    ~GMOvChangeColorManagement() override;

    GmtCMMDataActionList* GetData() const { return mData.get(); }
    GovColorManagementPane* GetColorManagementPane() const { return mColorManagement; }

private slots:
    void ColorManagementChanged();
    void ImportCMMPreset();

private:
    void ReadCategory(GmtCMMCategoryDataActionList& category, const char* suffix);
    void WriteCategory(const GmtCMMCategoryDataActionList& category, const char* suffix);
    void WriteData();

    std::unique_ptr<GmtCMMDataActionList> mData;
    GovColorManagementPane* mColorManagement;
    GOVCMMPresetImporter* mImporter;
    // The importer when the pane owns it.
    std::unique_ptr<GOVCMMPresetImporter> mOwnedImporter;
    GQUIActionsMenu* mPresetButton;
    QMenu* mPresetMenu;
    QAction* mPresetAction;
};
