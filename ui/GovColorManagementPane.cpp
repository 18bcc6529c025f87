/*
 * Puts a general and an images tab over one settings database and keeps them in step with it. An
 * edit in a tab arrives as ColorManagementCategoryChanged; the pane then brings the engine and
 * black-point controls of both tabs up to date and passes the news on as ColorManagementChanged.
 * While the database reports the objects as being the same, an edit in the general tab or a switch
 * of tabs first copies the general settings over to the images. Requests through ScheduleUpdate
 * only set a flag, and the next idle message does the refresh.
 */
#include "ui/GovColorManagementPane.h"

#include "core/localization/GIdleTimeManager.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovColorManagementCategoryPane.h"
#include "visitors/services/GotColorManagementDatabase.h"

namespace {

enum : int32_t {
    kTextImages = 11010081,
    kTextGeneral = 11010134,
};

} // namespace

void GovColorManagementPane::UIDelayedUpdater::Schedule() {
    // The connection is made once and kept, so several calls before the next idle message lead to
    // a single refresh.
    if (!IsConnected(GIdleTimeManager::kIdleMessageId))
        Connect(GIdleTimeManager::kIdleMessageId);
    mPending = true;
}

void GovColorManagementPane::UIDelayedUpdater::Receive(int32_t id, const GEmptyMessage& message) {
    static_cast<void>(id);
    static_cast<void>(message);
    // Idle messages keep coming after a refresh, because the connection stays; without a request
    // they end here.
    if (!mPending)
        return;
    mPane->RefreshTabs();
    mPending = false;
}

GovColorManagementPane::GovColorManagementPane(GotColorManagementDatabase* database,
                                               QWidget* parent, bool checkBoxStyle, bool showEngine,
                                               bool showBlackPoint)
    : QTabWidget(parent), mDatabase(database), mGeneral(nullptr), mImages(nullptr),
      mCheckBoxStyle(checkBoxStyle), mShowEngine(showEngine), mShowBlackPoint(showBlackPoint),
      mUpdater(this) {
    mGeneral = new GovColorManagementCategoryPane(this, database->GetGeneralData(), database, false,
                                                  checkBoxStyle, showEngine, showBlackPoint);
    // Qt runs slots in the order of their connection. This one must stay ahead of the next, so
    // that the images settings are already copied when the hosts hear ColorManagementChanged.
    connect(mGeneral, &GovColorManagementCategoryPane::ColorManagementCategoryChanged, this,
            &GovColorManagementPane::GeneralColorManagementPaneChanged);
    connect(mGeneral, &GovColorManagementCategoryPane::ColorManagementCategoryChanged, this,
            &GovColorManagementPane::ImageOrGeneralColorManagementPaneChanged);
    addTab(mGeneral, GetLocalizedQString(kTextGeneral));

    mImages = new GovColorManagementCategoryPane(this, database->GetImagesData(), database, true,
                                                 checkBoxStyle, showEngine, showBlackPoint);
    connect(mImages, &GovColorManagementCategoryPane::ColorManagementCategoryChanged, this,
            &GovColorManagementPane::ImageOrGeneralColorManagementPaneChanged);
    addTab(mImages, GetLocalizedQString(kTextImages));

    RefreshTabs();
    // Connected only after both tabs exist: the first addTab moves the current index from -1 to 0,
    // and UpdateTab would then use mImages while it is still null.
    connect(this, &QTabWidget::currentChanged, this, &GovColorManagementPane::UpdateTab);
}

GovColorManagementPane::~GovColorManagementPane() {
    // Removing the tabs while the base tears down must not reach this pane's slots.
    disconnect(this, &QTabWidget::currentChanged, this, &GovColorManagementPane::UpdateTab);
}

void GovColorManagementPane::RefreshTabs() {
    for (GovColorManagementCategoryPane* pane : {mImages, mGeneral}) {
        pane->UpdateFromSettings();
        pane->UpdateEngineAndBlackPoint();
    }
}

void GovColorManagementPane::UpdateEngineAndBlackPoint() {
    mImages->UpdateEngineAndBlackPoint();
    mGeneral->UpdateEngineAndBlackPoint();
}

void GovColorManagementPane::ScheduleUpdate() {
    mUpdater.Schedule();
}

void GovColorManagementPane::GeneralColorManagementPaneChanged() {
    if (mDatabase->IsAllObjectsSame())
        mDatabase->CopyGeneralToImages();
}

void GovColorManagementPane::ImageOrGeneralColorManagementPaneChanged() {
    UpdateEngineAndBlackPoint();
    emit ColorManagementChanged();
}

// A switch of tabs emits ColorManagementChanged even if no setting differs. The full refresh comes
// last, so the tabs show the copied values and also what a directly connected host changed in
// answer to the signal.
void GovColorManagementPane::UpdateTab() {
    if (mDatabase->IsAllObjectsSame())
        mDatabase->CopyGeneralToImages();
    UpdateEngineAndBlackPoint();
    emit ColorManagementChanged();
    RefreshTabs();
}
