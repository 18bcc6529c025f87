/*
 * Builds the page that chooses graphic elements from a grabbed selection or from a file, previews
 * them and sets their rotation. The visitor's settings hold the state: the radio buttons go with
 * "GraphicsSource", the path field with "SourceFilePath", and a grab fills "Objects".
 * UpdateSourceControls reads the source setting back to decide which controls are usable. It runs
 * at construction, when the file button toggles and when the selection source reports a change.
 * Grabbing and browsing each store their setting first and then emit objectsChanged.
 */
#include "ui/paneframework/widgets/GMOvAddGraphicElementsPreviewTab.h"

#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/localization/GStringTable.h"
#include "core/localization/GUserMessage.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSmartPtr.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOObjectTable.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUIValidators.h"
#include "ui/GovRenderedPaneFactory.h"
#include "ui/add-action-panes/GalvRadioButtonHandler.h"
#include "ui/paneframework/GMOvSelectionSource.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/widgets/GMOvGraphicsContentsPreviewPane.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/editing/GOVAddArbitraryObject.h"
#include "visitors/services/GOVExtensionSchemaPaneHooks.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <vector>

namespace {

// From here to kGraphicsUseFile these are ids of localized texts.
constexpr int32_t kGraphicsGrab = 471240;
constexpr int32_t kGraphicsRotation = 471241;
constexpr int32_t kGraphicsHeading = 471249;
constexpr int32_t kGraphicsRotationUnit = 471250;
constexpr int32_t kGraphicsBrowse = 472656;
constexpr int32_t kGraphicsBrowseTitle = 473453;
constexpr int32_t kGraphicsUseGrabbed = 5300200;
constexpr int32_t kGraphicsUseFile = 5300201;
constexpr int32_t kGraphicsPDFFileType = 1;
// The preview fits the elements into its frame.
constexpr int32_t kGraphicsPreviewFit = 1;
constexpr int32_t kGraphicsPreviewMargin = 5;
constexpr int kGraphicsFieldWidth = 80;
// Used with both signs as the range of the rotation validator.
constexpr double kGraphicsRotationLimit = 999999999999.0;
constexpr int32_t kGraphicsRotationDecimals = 2;

using PreviewTabSource = GOVAddArbitraryObject::GraphicsSource;

// A null table gives an empty vector, because the loop condition tests it first. The result holds
// plain pointers and does not keep the objects alive.
std::vector<GOObject*> GraphicsObjectsOf(const GOObjectTable* table) {
    std::vector<GOObject*> objects;
    for (int32_t i = 0; table && i < table->GetCount(); ++i)
        objects.push_back(table->GetAt(i));
    return objects;
}

} // namespace

GMOvAddGraphicElementsPreviewTab::GMOvAddGraphicElementsPreviewTab(GOVisitorBase* visitor,
                                                                   QWidget* parent,
                                                                   GMOvVisitorPane* pane)
    : QWidget(parent), mPane(pane) {
    auto* column = new QVBoxLayout(this);
    // Must come before the button is made: the grab button exists just when a selection source was
    // found.
    TakeSelectionSource();
    if (mSource) {
        mGrab = new QPushButton(GetLocalizedQString(kGraphicsGrab), this);
        mGrab->setObjectName(QStringLiteral("GrabSelection"));
    }
    // Without rendering there is no preview pane, so later uses of mPreviewPane test it for null.
    if (IsAvailable()) {
        mPreviewPane =
            new GMOvGraphicsContentsPreviewPane(this, kGraphicsPreviewFit, kGraphicsPreviewMargin);
        mPreviewPane->setObjectName(QStringLiteral("GraphicsPreview"));
    }
    if (visitor) {
        const GSharedObject<GValueImp> held = visitor->GetSetting(GBuffer("Objects"));
        const auto* objects = GetValueAs<GSmartPtr<GOObjectTable>>(held.Get());
        // A value that is not a table pointer is an error, whereas a table pointer that is empty
        // is accepted and leaves the preview without contents.
        if (!objects)
            throw GSimpleException(GException::kGeneral);
        if (objects->Get() && mPreviewPane)
            mPreviewPane->SetContents(GraphicsObjectsOf(objects->Get()));
    }

    auto* rotation = new GvvLineEditWithVariable(this);
    rotation->setFixedWidth(kGraphicsFieldWidth);
    rotation->setValidator(new GQUIDoubleValidator(-kGraphicsRotationLimit, kGraphicsRotationLimit,
                                                   kGraphicsRotationDecimals, rotation));
    mPath = new GvvLineEditWithVariable(this);
    mBrowse = new QPushButton(GetLocalizedQString(kGraphicsBrowse), this);
    mBrowse->setObjectName(QStringLiteral("Browse"));
    auto* fileButton = new QRadioButton(GetLocalizedQString(kGraphicsUseFile), this);
    fileButton->setObjectName(QStringLiteral("GraphicsSource#1"));
    auto* grabbedButton = new QRadioButton(GetLocalizedQString(kGraphicsUseGrabbed), this);
    grabbedButton->setObjectName(QStringLiteral("GraphicsSource#0"));
    auto* sources = new QButtonGroup(this);
    sources->setExclusive(true);
    // The button ids are the values of the source enumeration, the same ones the radio button
    // handler stores.
    sources->addButton(grabbedButton, GOVAddArbitraryObject::kGrabbedSample);
    sources->addButton(fileButton, GOVAddArbitraryObject::kSourceFile);
    // Starts with the grabbed source and turns the file controls off to match; the call to
    // UpdateSourceControls below then follows the setting.
    grabbedButton->setChecked(true);
    mPath->setEnabled(false);
    mBrowse->setEnabled(false);

    column->addWidget(new QLabel(GetLocalizedQString(kGraphicsHeading), this));
    auto* fileRow = new QHBoxLayout;
    fileRow->addWidget(fileButton);
    fileRow->addWidget(mPath);
    fileRow->addWidget(mBrowse);
    column->addLayout(fileRow);
    auto* grabRow = new QHBoxLayout;
    grabRow->setContentsMargins(0, 0, 0, 0);
    grabRow->addWidget(grabbedButton);
    if (mGrab)
        grabRow->addWidget(mGrab);
    grabRow->addStretch(1);
    column->addLayout(grabRow);
    if (mPreviewPane)
        column->addWidget(mPreviewPane, 1);
    auto* rotationRow = new QHBoxLayout;
    rotationRow->addWidget(new QLabel(GetLocalizedQString(kGraphicsRotation), this));
    rotationRow->addWidget(rotation);
    rotationRow->addWidget(new QLabel(GetLocalizedQString(kGraphicsRotationUnit), this));
    rotationRow->addStretch(1);
    column->addLayout(rotationRow);

    // Without a pane the page is laid out but bound to nothing: no handlers, no attachment to a
    // source and no button connections.
    if (!mPane)
        return;
    mPane->AddHandler(new GalvDataEntryHandler(GBuffer("Degrees"), rotation));
    mPane->AddHandler(new GalvDataEntryHandler(GBuffer("SourceFilePath"), mPath));
    GDict<QAbstractButton*, PreviewTabSource> buttons;
    buttons.Set(grabbedButton, GOVAddArbitraryObject::kGrabbedSample);
    buttons.Set(fileButton, GOVAddArbitraryObject::kSourceFile);
    mPane->AddHandler(
        new GalvRadioButtonHandler<PreviewTabSource>(GBuffer("GraphicsSource"), buttons));

    // From here on the source can report to Changed; the destructor ends this with Detach.
    if (mSource)
        mSource->Attach(this, 0);
    UpdateSourceControls(fileButton->isChecked());

    if (mGrab)
        connect(mGrab, SIGNAL(clicked()), this, SLOT(TabPane1_GrabButtonClicked()));
    connect(mBrowse, SIGNAL(clicked()), this, SLOT(TabPane1_BrowseButtonClicked()));
    // Listening to the file button is enough: it is one of two buttons in an exclusive group, so a
    // switch in either direction toggles it.
    connect(fileButton, &QRadioButton::toggled, this,
            &GMOvAddGraphicElementsPreviewTab::UpdateSourceControls);
}

// Detach needs a live source, so it comes before mOwnedSource is reset, which destroys the source
// if this page owns it. A borrowed source is detached and otherwise left alone.
GMOvAddGraphicElementsPreviewTab::~GMOvAddGraphicElementsPreviewTab() {
    if (mSource)
        mSource->Detach(this);
    mSource = nullptr;
    mOwnedSource.reset();
}

// A missing factory counts as not available.
bool GMOvAddGraphicElementsPreviewTab::IsAvailable() {
    GovRenderedPaneFactory* factory = GovRenderedPaneFactory::GetNilFactory();
    return factory && factory->IsAvailable();
}

// Null without a pane; the callers test for that and do nothing.
GOVisitorBase* GMOvAddGraphicElementsPreviewTab::GetVisitor() const {
    return mPane ? mPane->GetVisitor() : nullptr;
}

// mSource is the pointer used throughout, whoever owns the object. mOwnedSource is filled as well
// when the hook reports that ownership passes to this page. The hook has to make a
// GMOvSelectionSource, as the cast does not check it.
void GMOvAddGraphicElementsPreviewTab::TakeSelectionSource() {
    if (!mPane)
        return;
    GOVPaneObjectHook* hook = GetPreviewWidgetHook();
    if (!hook)
        return;
    bool owned = false;
    mSource = static_cast<GMOvSelectionSource*>(hook->MakeObject(owned));
    if (mSource && owned)
        mOwnedSource.reset(mSource);
}

// The argument is ignored, so callers may pass either value. The choice comes from the
// "GraphicsSource" setting and not from the button, which means the setting must already hold the
// new choice when this runs.
void GMOvAddGraphicElementsPreviewTab::UpdateSourceControls(bool) {
    const GOVisitorBase* visitor = GetVisitor();
    if (!visitor)
        return;
    const GSharedObject<GValueImp> held = visitor->GetSetting(GBuffer("GraphicsSource"));
    const PreviewTabSource* source = GetValueAs<PreviewTabSource>(held.Get());
    if (!source)
        throw GSimpleException(GException::kGeneral);
    const bool fromFile = *source == GOVAddArbitraryObject::kSourceFile;
    mPath->setEnabled(fromFile);
    mBrowse->setEnabled(fromFile);
    // Grabbing needs the grabbed source and a selection: with kGrabbedSample and a count of 0 the
    // button is off, with a count of 1 it is on, and with kSourceFile it is off whatever the
    // count.
    if (mGrab && mSource)
        mGrab->setEnabled(*source == GOVAddArbitraryObject::kGrabbedSample &&
                          mSource->GetCount() >= 1);
}

void GMOvAddGraphicElementsPreviewTab::Changed(Subject* subject) {
    // Compares identity, so a report from any other subject is ignored.
    if (mSource && subject == mSource)
        UpdateSourceControls(true);
}

void GMOvAddGraphicElementsPreviewTab::TabPane1_GrabButtonClicked() {
    GOVisitorBase* visitor = GetVisitor();
    if (!mSource || !visitor)
        return;
    GSmartPtr<GOObjectTable> copy;
    bool owned = false;
    // The selection is copied into the scratch document, and the setting and preview work with
    // that copy, not with the selected objects.
    mSource->CopySelection(copy, owned, GODocument::ScratchDocument());
    if (copy.Get() && mPreviewPane)
        mPreviewPane->SetContents(GraphicsObjectsOf(copy.Get()));
    // decltype(copy) stores a GSmartPtr<GOObjectTable>, exactly the type the constructor asks for
    // when it reads "Objects" back.
    visitor->SetSetting(GBuffer("Objects"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<decltype(copy)>(copy)));
    // Emitted after the setting is written, so a listener that reads the visitor finds the new
    // objects.
    emit objectsChanged();
}

void GMOvAddGraphicElementsPreviewTab::TabPane1_BrowseButtonClicked() {
    GOVisitorBase* visitor = GetVisitor();
    GUserMessage* messages = GetUserMessageHandler();
    if (!visitor || !messages)
        return;
    GPathName path;
    // An answer other than 0 leaves the setting and the field as they were and emits nothing.
    if (messages->ChooseFileToOpenOfType(GetLocalizedString(kGraphicsBrowseTitle),
                                         FindFileType(kGraphicsPDFFileType), path) != 0)
        return;
    // Stored as a GPathName, while the field gets its text form; both are up to date before the
    // signal goes out.
    visitor->SetSetting(GBuffer("SourceFilePath"),
                        GSharedObject<GValueImp>(new GConcreteValueImp<GPathName>(path)));
    mPath->setText(QStringFromGPathName(path));
    emit objectsChanged();
}
