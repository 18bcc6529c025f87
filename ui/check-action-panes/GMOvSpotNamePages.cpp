/*
 * Builds four stacked pages for giving spot colour names: an empty one, a single name, an
 * expression and a list. Names can be typed, picked through a colour lookup callback or grabbed
 * from the current fill or stroke colour of a provider. Several pages edit the same settings, so a
 * page switch reads the stored values into the fields again. The buttons and menu entries are
 * wired to slots of the pane, which has the matching grab and pick methods here to do the work.
 * The provider is optional, and the methods using it do nothing without one.
 */
#include "ui/check-action-panes/GMOvSpotNamePages.h"

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOSpecialColorSpace.h"
#include "pdf/objects/GAHandleFunctions.h"
#include "ui/GQUIHelpers.h"
#include "ui/GQUISignalBlocker.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUITextEdit.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/paneframework/GalvDataEntryHandler.h"
#include "ui/paneframework/GalvEditTextHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/services/GOVLibraryColor.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMenu>
#include <QStackedLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int32_t kSpotNamePickTip = 473380;
constexpr int32_t kSpotNameGrabTip = 473381;
constexpr int32_t kSpotNameGrabFill = 473364;
constexpr int32_t kSpotNameGrabStroke = 473365;
// The colour picker's request for one library colour, and its answer when one was chosen.
constexpr int32_t kSpotNamePickOne = 1;
constexpr int32_t kSpotNamePicked = 2;

// The space the colour's space is based on, when it is a Separation space or (for lists) a
// DeviceN space; null otherwise.
GOColorSpaceResource* SpotNameBaseSpace(const GOColorSpec* colour, bool deviceNToo) {
    if (!colour || !colour->GetColorSpace())
        return nullptr;
    // The colour's own space is not examined, only the space it is based on; a colour without a
    // base space gives null.
    GOColorSpaceResource* base = colour->GetColorSpace()->GetBaseSpace();
    if (!base)
        return nullptr;
    const auto type = base->GetType();
    if (type == GOColorSpaceResource::kSeparation ||
        (deviceNToo && type == GOColorSpaceResource::kDeviceN))
        return base;
    return nullptr;
}

// Whether the grab entry can take the colour: state 1 and a space that, resolved, is Separation
// or (lists) DeviceN.
bool SpotNameCanGrab(int32_t state, const GOColorSpec* colour, bool deviceNToo) {
    if (state != 1 || !colour || !colour->GetColorSpace())
        return false;
    // Null colours and spaces are turned away above, so the resolving call gets a real space. A
    // state other than 1 disables the entry whatever the colour is.
    GOColorSpaceResource* resolved =
        GOColorSpaceResource::ResolveBaseSpace(colour->GetColorSpace());
    if (!resolved)
        return false;
    const auto type = resolved->GetType();
    return type == GOColorSpaceResource::kSeparation ||
           (deviceNToo && type == GOColorSpaceResource::kDeviceN);
}

// Gives the colorant names of a space as display text. A null space, or one that is not a special
// colour space, gives an empty list, so callers can pass the result of a failed lookup straight in
// and test only for emptiness.
std::vector<QString> SpotNameColorants(GOColorSpaceResource* space) {
    std::vector<QString> names;
    auto* special = dynamic_cast<GOSpecialColorSpace*>(space);
    if (!special)
        return names;
    GTable<GBuffer> bytes;
    special->GetColorantNames(bytes);
    for (int32_t i = 0; i < bytes.GetCount(); ++i) {
        // The names are raw bytes in the model and have to be decoded before they can be shown.
        GString text;
        DecodeUTF8OrPlatform(bytes[i], text);
        names.push_back(QStringFromGString(text));
    }
    return names;
}

QToolButton* SpotNameButton(const char* artwork, int32_t tip, const char* name, QWidget* parent) {
    QToolButton* button = CreateIconToolButton(QString::fromLatin1(artwork), parent);
    button->setToolTip(GetLocalizedQString(tip));
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

} // namespace

// The provider has to be fetched before the pages are built, because building a grab menu depends
// on whether there is one. The popup's texts come from the caller and should follow the order of
// the stack's pages.
GMOvSpotNamePages::GMOvSpotNamePages(GMOvVisitorPane* pane, const std::vector<int32_t>& wayTexts,
                                     int32_t ignoreCaseText)
    : mPane(pane), mIgnoreCaseText(ignoreCaseText) {
    if (GCurrentColorHook* hook = GetCurrentColorHook())
        mProvider = hook->CreateProvider(mOwnsProvider);
    mWays = new QComboBox(pane);
    for (int32_t text : wayTexts)
        mWays->addItem(GetLocalizedQString(text));
    mStack = new QStackedLayout();
    mStack->setContentsMargins(0, 0, 0, 0);
    // The page index is also the value kept under "SelectAll", so the insert order is part of the
    // stored format. Page 0 is blank, as it needs no name.
    mStack->insertWidget(0, new QWidget(pane));
    mStack->insertWidget(1, BuildNamePage());
    mStack->insertWidget(2, BuildExpressionPage());
    mStack->insertWidget(3, BuildListPage());
}

// The provider is deleted only when the ownership flag says so; otherwise it belongs to someone
// else and must outlive this object.
GMOvSpotNamePages::~GMOvSpotNamePages() {
    if (mProvider && mOwnsProvider)
        delete mProvider;
}

// Besides building the page, this sets the members that the handlers, the grab and the pick
// methods use later, so it has to run before any of them.
QWidget* GMOvSpotNamePages::BuildNamePage() {
    auto* page = new QWidget(mPane);
    mNameField = new GvvLineEditWithVariable(page);
    mNamePick = SpotNameButton("Action_ColorPicker.png", kSpotNamePickTip, "NamePick", page);
    mNameGrab = SpotNameButton("Action_Grab.png", kSpotNameGrabTip, "NameGrab", page);
    auto* ignoreCase = new GvvCheckBoxWithVariable(GetLocalizedQString(mIgnoreCaseText), page);
    mNameIgnoreCase = ignoreCase;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout();
    row->addWidget(mNameField, 1);
    row->addWidget(mNamePick);
    row->addWidget(mNameGrab);
    column->addLayout(row);
    auto* boxRow = new QHBoxLayout();
    boxRow->addWidget(ignoreCase);
    boxRow->addStretch(0);
    column->addLayout(boxRow);
    column->addStretch(1);
    // Without a lookup callback a click could not open anything, so the button is hidden rather
    // than left out; the member stays valid.
    mNamePick->setVisible(HasColorLookupCallback());
    // Signal and slot are matched by name at run time, so the pane's class has to declare a slot
    // of exactly this name. A missing slot shows up as a runtime warning, not as a build error.
    QObject::connect(mNamePick, SIGNAL(clicked()), mPane, SLOT(PickButtonClicked()));
    AddGrabMenu(mNameGrab, false);
    return page;
}

// This page has no buttons and no box for ignoring case. Its field edits the same "ColorName"
// setting as the name page.
QWidget* GMOvSpotNamePages::BuildExpressionPage() {
    auto* page = new QWidget(mPane);
    mExpressionField = new GvvLineEditWithVariable(page);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    auto* row = new QHBoxLayout();
    row->addWidget(mExpressionField, 1);
    column->addLayout(row);
    column->addStretch(1);
    return page;
}

// The list page has its own box for ignoring case, bound to the same "IgnoreCase" setting as the
// one on the name page.
QWidget* GMOvSpotNamePages::BuildListPage() {
    auto* page = new QWidget(mPane);
    mListField = new GQUITextEdit(page);
    auto* ignoreCase = new GvvCheckBoxWithVariable(GetLocalizedQString(mIgnoreCaseText), page);
    mListIgnoreCase = ignoreCase;
    mListPick = SpotNameButton("Action_ColorPicker.png", kSpotNamePickTip, "ListPick", page);
    mListGrab = SpotNameButton("Action_Grab.png", kSpotNameGrabTip, "ListGrab", page);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout();
    left->addWidget(mListField, 1);
    left->addWidget(ignoreCase);
    row->addLayout(left, 1);
    auto* right = new QVBoxLayout();
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(mListPick);
    buttons->addWidget(mListGrab);
    right->addLayout(buttons);
    right->addStretch(1);
    row->addLayout(right);
    mListPick->setVisible(HasColorLookupCallback());
    QObject::connect(mListPick, SIGNAL(clicked()), mPane, SLOT(PickButtonToListClicked()));
    AddGrabMenu(mListGrab, true);
    return page;
}

// Gives the button a menu with a fill and a stroke entry. The list flag selects the slots, the
// object names and the places in mGrab, so both pages share this code.
void GMOvSpotNamePages::AddGrabMenu(QToolButton* button, bool list) {
    auto* menu = new QMenu(button);
    button->setMenu(menu);
    button->setPopupMode(QToolButton::InstantPopup);
    // Without a provider there is no colour to grab: the button is hidden and no actions are
    // stored in mGrab.
    if (!mProvider) {
        button->setVisible(false);
        return;
    }
    const char* fillSlot = list ? SLOT(NameGrabFillToList()) : SLOT(NameGrabFill());
    const char* strokeSlot = list ? SLOT(NameGrabStrokeToList()) : SLOT(NameGrabStroke());
    QAction* fill =
        menu->addAction(GetLocalizedQString(kSpotNameGrabFill), mPane, fillSlot, QKeySequence());
    QAction* stroke = menu->addAction(GetLocalizedQString(kSpotNameGrabStroke), mPane, strokeSlot,
                                      QKeySequence());
    fill->setObjectName(list ? QStringLiteral("ListGrabFill") : QStringLiteral("NameGrabFill"));
    stroke->setObjectName(list ? QStringLiteral("ListGrabStroke")
                               : QStringLiteral("NameGrabStroke"));
    // Both entries start disabled, and UpdateGrabActions enables them once the provider reports a
    // colour they can take.
    fill->setEnabled(false);
    stroke->setEnabled(false);
    mGrab[(list ? 2 : 0)] = fill;
    mGrab[(list ? 2 : 0) + 1] = stroke;
}

// The name page's actions are at 0 (fill) and 1 (stroke), the list page's at 2 and 3; list with
// stroke gives 2 + 1 = 3.
QAction* GMOvSpotNamePages::GetGrabAction(bool list, bool stroke) const {
    return mGrab[(list ? 2 : 0) + (stroke ? 1 : 0)];
}

// Makes the handlers of the three editing pages, adds them to the pane and remembers them for
// SwitchPage. "ColorName" and "IgnoreCase" have two handlers each, one for every page that shows
// them.
void GMOvSpotNamePages::AddPageHandlers() {
    const struct {
        GalvPaneHandler* handler;
    } handlers[] = {
        {new GalvDataEntryHandler(GBuffer("ColorName"), mNameField)},
        {new GalvCheckBoxHandler(GBuffer("IgnoreCase"),
                                 static_cast<GvvCheckBoxWithVariable*>(mNameIgnoreCase))},
        {new GalvDataEntryHandler(GBuffer("ColorName"), mExpressionField)},
        {new GalvEditTextHandler(GBuffer("ColorNamesList"), mListField)},
        {new GalvCheckBoxHandler(GBuffer("IgnoreCase"),
                                 static_cast<GvvCheckBoxWithVariable*>(mListIgnoreCase))},
    };
    // Each handler is the pane's as soon as it is added.
    size_t added = 0;
    try {
        for (const auto& h : handlers) {
            // Counted before the call, so a handler whose adding throws is already taken as the
            // pane's. If the third one throws, added is 3 and the cleanup deletes only indexes 3
            // and 4; deleting the third as well would risk a double delete.
            ++added;
            mPane->AddHandler(h.handler);
            mPageHandlers.push_back(h.handler);
        }
    } catch (...) {
        for (size_t i = added; i < sizeof(handlers) / sizeof(handlers[0]); ++i)
            delete handlers[i].handler;
        // The handlers already added stay with the pane, and the caller still learns of the
        // failure.
        throw;
    }
}

// Brings the stack to the page stored under "SelectAll". A missing setting or one of another type
// throws. The way popup is not touched here.
void GMOvSpotNamePages::ShowStoredPage() {
    // The pointer taken from the value points into it, so this reference has to live until the
    // index has been used.
    const GSharedObject<GValueImp> held = mPane->GetVisitor()->GetSetting(GBuffer("SelectAll"));
    const int32_t* way = GetValueAs<int32_t>(held.Get());
    if (!way)
        throw GSimpleException(GException::kGeneral);
    // Restoring the page must not look like a change made by the user, so the stack's signals are
    // held back until the end of the function.
    const GQUISignalBlocker blocker(mStack);
    // With four pages, stored values 0 to 3 are used as they are, while -1 or 4 falls back to the
    // blank page 0.
    mStack->setCurrentIndex(*way >= 0 && *way < mStack->count() ? *way : 0);
}

// Shows the page, then reads the settings into the fields again. The name and expression pages
// share "ColorName", so without this the newly shown field could still hold an older text. The
// extra handlers stay the caller's concern and are read last.
void GMOvSpotNamePages::SwitchPage(int index, const std::vector<GalvPaneHandler*>& moreHandlers) {
    mStack->setCurrentIndex(index);
    for (GalvPaneHandler* handler : mPageHandlers)
        handler->ReadFromVisitor(mPane->GetVisitor());
    for (GalvPaneHandler* handler : moreHandlers)
        handler->ReadFromVisitor(mPane->GetVisitor());
}

// May be called whether or not there is a provider, so callers need no test of their own; Detach
// works the same way.
void GMOvSpotNamePages::Attach(GObserverT<>* observer) {
    if (mProvider)
        mProvider->Attach(observer, 0);
}

void GMOvSpotNamePages::Detach(GObserverT<>* observer) {
    if (mProvider)
        mProvider->Detach(observer);
}

bool GMOvSpotNamePages::IsProvider(const void* subject) const {
    // The provider is converted to its subject base before comparing, since a base part may lie at
    // another address than the whole object. The pointer passed in therefore has to come from a
    // subject pointer too.
    return mProvider && subject == static_cast<const GSubjectT<>*>(mProvider);
}

void GMOvSpotNamePages::UpdateGrabActions() {
    // The second test covers a call made before the grab menus have been filled.
    if (!mProvider || !mGrab[0])
        return;
    const int32_t fillState = mProvider->GetFillState();
    const int32_t strokeState = mProvider->GetStrokeState();
    // Name entries take only Separation colours, because the field holds one name; list entries
    // also take DeviceN, whose several names fit in the list. A DeviceN fill thus enables entry 2
    // but not entry 0.
    mGrab[0]->setEnabled(SpotNameCanGrab(fillState, mProvider->GetFillColor(), false));
    mGrab[1]->setEnabled(SpotNameCanGrab(strokeState, mProvider->GetStrokeColor(), false));
    mGrab[2]->setEnabled(SpotNameCanGrab(fillState, mProvider->GetFillColor(), true));
    mGrab[3]->setEnabled(SpotNameCanGrab(strokeState, mProvider->GetStrokeColor(), true));
}

// Replaces the whole text of the name field with the grabbed name. If the colour has no usable
// base space, the list of names is empty and the field keeps its text.
void GMOvSpotNamePages::GrabToName(bool stroke) {
    if (!mProvider)
        return;
    GOColorSpaceResource* base =
        SpotNameBaseSpace(stroke ? mProvider->GetStrokeColor() : mProvider->GetFillColor(), false);
    const std::vector<QString> names = SpotNameColorants(base);
    if (!names.empty())
        mNameField->setText(names.front());
}

// Adds to the list instead of replacing it, and passes on every colorant of a DeviceN space, not
// just the first.
void GMOvSpotNamePages::GrabToList(bool stroke) {
    if (!mProvider)
        return;
    AppendToList(SpotNameColorants(
        SpotNameBaseSpace(stroke ? mProvider->GetStrokeColor() : mProvider->GetFillColor(), true)));
}

// Adds one name per line after the existing text. Names already in the list are not filtered out,
// so grabbing the same colour twice lists it twice.
void GMOvSpotNamePages::AppendToList(const std::vector<QString>& names) {
    if (names.empty())
        return;
    QString text = mListField->toPlainText();
    for (const QString& name : names) {
        // A break is added only where one is needed: "Red" and "Red\n" both become "Red\nBlue"
        // when Blue is appended, and an empty field gets no leading blank line.
        if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')) &&
            !text.endsWith(QLatin1Char('\r')))
            text += QLatin1Char('\n');
        text += name;
    }
    // The text is set once after the loop, so the field changes in one step however many names
    // were added.
    mListField->setPlainText(text);
}

// Asks for one library colour and puts its name in the field. A cancelled dialog, an invalid
// colour or a space other than Separation leaves the field as it was.
void GMOvSpotNamePages::PickToName() {
    std::unique_ptr<GOVLibraryColor> picked;
    if (CallColorLookupCallback(kSpotNamePickOne, picked) != kSpotNamePicked)
        return;
    if (!picked || !picked->IsValid())
        return;
    // The picked colour's own space is tested here, unlike in the grab methods, which look at the
    // base space.
    GOColorSpaceResource* space = picked->GetColorSpec().GetColorSpace();
    if (!space || space->GetType() != GOColorSpaceResource::kSeparation)
        return;
    const std::vector<QString> names = SpotNameColorants(space);
    if (!names.empty())
        mNameField->setText(names.front());
}

// Several colours may come back. An unusable one is skipped without dropping the rest, and the
// names are collected first so that the list field is updated once.
void GMOvSpotNamePages::PickToList() {
    std::vector<std::unique_ptr<GOVLibraryColor>> picked;
    if (CallAltSpaceLookupCallback(picked) != kSpotNamePicked)
        return;
    std::vector<QString> names;
    for (const auto& colour : picked) {
        if (!colour || !colour->IsValid())
            continue;
        GOColorSpaceResource* space = colour->GetColorSpec().GetColorSpace();
        if (!space || space->GetType() != GOColorSpaceResource::kSeparation)
            continue;
        const std::vector<QString> own = SpotNameColorants(space);
        // Only Separation spaces get this far, so the first colorant is the name wanted.
        if (!own.empty())
            names.push_back(own.front());
    }
    AppendToList(names);
}
