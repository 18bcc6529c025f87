// The spot-colour name check and the spot-colour select over their real actions: the way popup
// over the stacked pages, the two name fields and the two case boxes of one key each, the list
// field; the grab entries and the pick button with a current-colour hook and a colour-lookup
// callback installed for the test; the select's colour-library page over test libraries.
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorLibraries.h"
#include "graphics/colour/GCLibraryColorName.h"
#include "graphics/colour/GCLibraryValues.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOTintValue.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GQUITextEdit.h"
#include "ui/check-action-panes/GMOvCheckSpotByName.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvSelectSpotColor.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/services/GOVLibraryColor.h"
#include "visitors/services/GOVPaneHooks.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStackedLayout>
#include <QToolButton>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

namespace gmovspotnamepanestest {

class GMOvSpotNamePanesTest : public panetest::LandedPaneTest {};

using SpotPaneMaker = std::function<GMOvVisitorPane*(GOVisitorBase*)>;

// Hides the pane class behind one function type, so that a table row can carry it and the tests
// can build either pane the same way. The pane gets no parent, so the caller has to own it.
template <class P>
SpotPaneMaker SpotMaker() {
    return [](GOVisitorBase* visitor) -> GMOvVisitorPane* { return new P(visitor, nullptr); };
}

// One row for each pane under test. The position of a text in ways is at once the popup index, the
// page index and the stored SelectAll value, so the order of the texts matters.
struct SpotPane {
    int32_t id;
    const char* paneClass;
    SpotPaneMaker make;
    std::vector<const char*> ways;
    const char* ignoreCase;
};

// The first four ways have the same meaning at the same index in both rows, which lets the tests
// share their cases. Only 2006 has a fifth, index 4, which SelectLibraryPage covers.
std::vector<SpotPane> SpotPanes() {
    return {
        {3156,
         "GMOvCheckSpotByName",
         SpotMaker<GMOvCheckSpotByName>(),
         {"Check all Spot Colors", "Check Spot Color by Name",
          "Check Spot Color by regular expression", "Check Spot Color by name from list"},
         "Ignore case"},
        {2006,
         "GMOvSelectSpotColor",
         SpotMaker<GMOvSelectSpotColor>(),
         {"Select all spot colors", "Select spot color by name",
          "Select Spot Color by regular expression", "Select Spot Color by name from list",
          "Select Spot Color by PANTONE color library"},
         "Ignore case"},
    };
}

QString SpotText(const GOVisitorBase& visitor, const char* key) {
    return QStringFromGString(SettingOf<GString>(visitor, key));
}

// Takes a freshly allocated value and hands it to a shared object at once. LoadSettings comes
// second, so that the action reads the setting just put in.
void SetSpotSetting(GOVisitorBase& visitor, const char* key, GValueImp* value) {
    visitor.SetSetting(GBuffer(key), GSharedObject<GValueImp>(value));
    visitor.LoadSettings();
}

// Header, settings and version list, read into a fresh action of the id.
std::unique_ptr<GOVisitorBase> SpotStoredAndRead(const GOVisitorBase& visitor) {
    std::unique_ptr<GOVisitorBase> fresh(CreateVisitor(visitor.GetID()));
    // The writing is done on a clone, so the action under test keeps its state for the checks that
    // follow.
    std::unique_ptr<GOVisitorBase> copy(visitor.Clone());
    const GADoc doc(GAMakeInMemoryDocument());
    // Header and settings go into the same record, header first, and that record is the only thing
    // the fresh action gets from the old one. A setting that isn't written therefore shows up as
    // the default in the result.
    const GOTaggedRecord record(GADict(doc, GAObjectImp::kCreateIndirect), false, false);
    copy->WriteHeader(record);
    copy->WriteSettings(record);
    EXPECT_TRUE(fresh->ReadSettings(record));
    // Callers query the result with SettingOf, so the values read have to be published as settings
    // before it is returned.
    fresh->PublishValues();
    return fresh;
}

// Searches the whole tree under the pane and gives null if there is no stacked layout.
// DefaultsShownWithoutHooks asserts that there is one; the other tests use the result directly.
QStackedLayout* Stack(GMOvVisitorPane* pane) {
    return pane->findChild<QStackedLayout*>();
}

TEST_F(GMOvSpotNamePanesTest, DefaultsShownWithoutHooks) {
    for (const SpotPane& p : SpotPanes()) {
        SCOPED_TRACE(p.id);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(p.id);
        ASSERT_NE(visitor, nullptr);
        {
            // The inner scope ends the window before a second pane is built over the same action.
            // This first pane only shows that the factory maps the id to the right class.
            QWidget window;
            GMOvActionPane* made =
                GMOvPaneFactory::Instance().CreateVisitorPane(visitor.get(), &window);
            ASSERT_NE(made, nullptr);
            // The meta object gives the name of the actual class, so a fallback pane or a subclass
            // with its own meta object would fail here.
            EXPECT_STREQ(made->metaObject()->className(), p.paneClass);
        }
        std::unique_ptr<GMOvVisitorPane> pane(p.make(visitor.get()));
        auto* ways = pane->findChild<QComboBox*>("SelectAll");
        ASSERT_NE(ways, nullptr);
        // An assert, because the loop below indexes p.ways by the popup's count.
        ASSERT_EQ(ways->count(), int(p.ways.size()));
        for (int i = 0; i < ways->count(); ++i)
            EXPECT_EQ(ways->itemText(i), QString::fromLatin1(p.ways[size_t(i)])) << i;
        EXPECT_EQ(ways->currentIndex(), 0);
        ASSERT_NE(Stack(pane.get()), nullptr);
        EXPECT_EQ(Stack(pane.get())->count(), int(p.ways.size()));
        EXPECT_EQ(Stack(pane.get())->currentIndex(), 0);
        // The suffix #2 marks the second widget bound to the same key: both fields belong to
        // ColorName, as both boxes below belong to IgnoreCase.
        for (const char* field : {"ColorName", "ColorName#2"})
            EXPECT_TRUE(pane->findChild<GvvLineEditWithVariable*>(field)->text().isEmpty());
        EXPECT_TRUE(pane->findChild<GQUITextEdit*>("ColorNamesList")->toPlainText().isEmpty());
        for (const char* box : {"IgnoreCase", "IgnoreCase#2"}) {
            auto* button = pane->findChild<QAbstractButton*>(box);
            ASSERT_NE(button, nullptr) << box;
            EXPECT_EQ(button->text(), QString::fromLatin1(p.ignoreCase));
            EXPECT_FALSE(button->isChecked());
        }
        // Neither the colour picker nor the current colours are there: no pick or grab button.
        for (const char* name : {"NamePick", "ListPick", "NameGrab", "ListGrab"}) {
            auto* button = pane->findChild<QToolButton*>(name);
            ASSERT_NE(button, nullptr) << name;
            // The pane itself isn't shown, so isVisible() would be false for every button.
            // isHidden() singles out those that were hidden on purpose.
            EXPECT_TRUE(button->isHidden()) << name;
        }
        // The grab buttons exist but are hidden, whereas their menu entries aren't created at all
        // without current colours.
        EXPECT_EQ(pane->findChild<QAction*>("NameGrabFill"), nullptr);
    }
}

// Each way written through the popup with its fields, shown by the rebuilt pane and stored.
TEST_F(GMOvSpotNamePanesTest, EachWayWrittenShownAndStored) {
    // A box is clicked at most once and starts unchecked, so a row that names a box expects
    // IgnoreCase true and a row without one expects false.
    const struct {
        int way;
        const char* field; // the field typed into, or null
        const char* typed;
        const char* box; // the case box clicked, or null
    } cases[] = {
        {1, "ColorName", "PANTONE 185 C", "IgnoreCase"},
        {1, "ColorName", "Gold", nullptr},
        {2, "ColorName#2", "^PANTONE [0-9]+ C$", nullptr},
        {3, "ColorNamesList", "Gold\nSilver", "IgnoreCase#2"},
        {0, nullptr, nullptr, nullptr},
    };
    for (const SpotPane& p : SpotPanes()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << p.id << " way " << c.way);
            const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(p.id);
            // The default way is 0, and a combo box emits no change when set to the index it
            // already has. Starting from 2 makes the move to 0 a real one.
            if (c.way == 0)
                SetSpotSetting(*visitor, "SelectAll", new GConcreteValueImp<int32_t>(2));
            std::unique_ptr<GMOvVisitorPane> pane(p.make(visitor.get()));
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            pane->findChild<QComboBox*>("SelectAll")->setCurrentIndex(c.way);
            EXPECT_EQ(SettingOf<int32_t>(*visitor, "SelectAll"), c.way);
            EXPECT_EQ(Stack(pane.get())->currentIndex(), c.way);
            // Way 3 is split off because its field is a multi-line GQUITextEdit; the name and
            // expression fields are line edits with another class and setter.
            if (c.field && c.way == 3) {
                pane->findChild<GQUITextEdit*>(c.field)->setPlainText(QString::fromUtf8(c.typed));
            } else if (c.field) {
                pane->findChild<GvvLineEditWithVariable*>(c.field)->setText(
                    QString::fromUtf8(c.typed));
            }
            if (c.box)
                pane->findChild<QAbstractButton*>(c.box)->click();
            EXPECT_GE(changed.count(), 1);
            // The key differs from the widget name: "ColorName#2" on way 2 still writes ColorName,
            // and only way 3 has a key of its own.
            const char* key = c.way == 3 ? "ColorNamesList" : "ColorName";
            if (c.field) {
                EXPECT_EQ(SpotText(*visitor, key), QString::fromUtf8(c.typed));
            }
            EXPECT_EQ(SettingOf<bool>(*visitor, "IgnoreCase"), c.box != nullptr);

            // The argument is evaluated first, so the new pane is built while the old one still
            // exists. From here on the checks see only what the action holds, not what was typed.
            pane.reset(p.make(visitor.get()));
            EXPECT_EQ(pane->findChild<QComboBox*>("SelectAll")->currentIndex(), c.way);
            EXPECT_EQ(Stack(pane.get())->currentIndex(), c.way);
            if (c.field && c.way == 3) {
                EXPECT_EQ(pane->findChild<GQUITextEdit*>(c.field)->toPlainText(),
                          QString::fromUtf8(c.typed));
            } else if (c.field) {
                EXPECT_EQ(pane->findChild<GvvLineEditWithVariable*>(c.field)->text(),
                          QString::fromUtf8(c.typed));
            }
            if (c.box) {
                EXPECT_TRUE(pane->findChild<QAbstractButton*>(c.box)->isChecked());
            }

            // Besides the values in memory, the same three settings must survive being written to
            // a record and read back.
            const std::unique_ptr<GOVisitorBase> back = SpotStoredAndRead(*visitor);
            EXPECT_EQ(SettingOf<int32_t>(*back, "SelectAll"), c.way);
            if (c.field) {
                EXPECT_EQ(SpotText(*back, key), QString::fromUtf8(c.typed));
            }
            EXPECT_EQ(SettingOf<bool>(*back, "IgnoreCase"), c.box != nullptr);
        }
    }
}

// A switch of the page shows what the other field of the key wrote; a stored way outside the
// popup shows no item and the empty page.
TEST_F(GMOvSpotNamePanesTest, PagesShowTheSharedKeysAndStrayWaysTheEmptyPage) {
    for (const SpotPane& p : SpotPanes()) {
        SCOPED_TRACE(p.id);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(p.id);
        std::unique_ptr<GMOvVisitorPane> pane(p.make(visitor.get()));
        auto* ways = pane->findChild<QComboBox*>("SelectAll");
        // One pane goes through the pages in turn: "Gold" typed on page 1 shows on page 2, and
        // "^G" typed there shows on page 1 again, since both fields share ColorName.
        ways->setCurrentIndex(1);
        pane->findChild<GvvLineEditWithVariable*>("ColorName")->setText(QStringLiteral("Gold"));
        pane->findChild<QAbstractButton*>("IgnoreCase")->click();
        ways->setCurrentIndex(2);
        EXPECT_EQ(pane->findChild<GvvLineEditWithVariable*>("ColorName#2")->text(),
                  QStringLiteral("Gold"));
        pane->findChild<GvvLineEditWithVariable*>("ColorName#2")->setText(QStringLiteral("^G"));
        ways->setCurrentIndex(3);
        // The box on page 3 was not touched; it is checked because the one on page 1 wrote the
        // shared IgnoreCase key.
        EXPECT_TRUE(pane->findChild<QAbstractButton*>("IgnoreCase#2")->isChecked());
        ways->setCurrentIndex(1);
        EXPECT_EQ(pane->findChild<GvvLineEditWithVariable*>("ColorName")->text(),
                  QStringLiteral("^G"));

        // The first value is one past the last way, 4 for 3156 and 5 for 2006; -1 and 9 lie
        // outside both popups. The casts give the braced list a single element type.
        for (int32_t stray : {int32_t(p.ways.size()), int32_t(-1), int32_t(9)}) {
            SCOPED_TRACE(stray);
            SetSpotSetting(*visitor, "SelectAll", new GConcreteValueImp<int32_t>(stray));
            pane.reset(p.make(visitor.get()));
            // Popup and stack part here: the popup goes to -1, no item, while the stack falls back
            // to page 0, so the two indexes can't be assumed equal for a stray value.
            EXPECT_EQ(pane->findChild<QComboBox*>("SelectAll")->currentIndex(), -1);
            EXPECT_EQ(Stack(pane.get())->currentIndex(), 0);
        }
    }
}

// The host's current colours for one test: a fill and a stroke colour with their states.
class SpotCurrentColors : public GCurrentColorProvider {
public:
    // The fields are public and read at each call, so a test can change the colours after a pane
    // was built and then call Notify. Only the fill state varies; the stroke state is fixed at 1.
    int32_t GetFillState() const override { return mFillState; }
    int32_t GetStrokeState() const override { return 1; }
    const GOColorSpec* GetFillColor() const override { return &mFill; }
    const GOColorSpec* GetStrokeColor() const override { return &mStroke; }
    // Leaves the table as it was handed in, so no used colour spaces are reported.
    void GetUsedColorSpaces(int32_t, GTable<GSharedObject<GOColorSpaceResource>>&) const override {}

    int32_t mFillState = 1;
    GOColorSpec mFill;
    GOColorSpec mStroke;
};

// Installed for as long as the object lives. The destructor sets the hook to null and doesn't
// bring back an earlier one, so two of these must not overlap.
class SpotColorHook : public GCurrentColorHook {
public:
    SpotColorHook() { SetCurrentColorHook(this); }
    ~SpotColorHook() override { SetCurrentColorHook(nullptr); }
    GCurrentColorProvider* CreateProvider(bool& owned) override {
        // The provider is a member of the hook, so the caller must not delete it.
        owned = false;
        return &mColors;
    }
    SpotCurrentColors mColors;
};

// Puts together the PDF array for a DeviceN space with the given colorant names and has the object
// factory turn it into a resource. The result may be null, which the caller asserts against.
GOColorSpaceResource* SpotDeviceN(GODocument& doc, const std::vector<const char*>& names) {
    const GADoc pdf = doc.GetPDFDoc();
    GAArray colorants(pdf, GAObjectImp::kCreateDirect);
    for (const char* name : names)
        colorants.Append(GAName(pdf, name, GAObjectImp::kCreateDirect));
    GADict tint(pdf, GAObjectImp::kCreateDirect);
    tint.Put("FunctionType", GANumber(pdf, 2.0, GAObjectImp::kCreateDirect));
    GAArray domain(pdf, GAObjectImp::kCreateDirect);
    domain.Append(GANumber(pdf, 0.0, GAObjectImp::kCreateDirect));
    domain.Append(GANumber(pdf, 1.0, GAObjectImp::kCreateDirect));
    tint.Put("Domain", domain);
    tint.Put("N", GANumber(pdf, 1.0, GAObjectImp::kCreateDirect));
    // PDF fixes the order of the entries: family name, colorant names, alternate space, tint
    // transform.
    GAArray space(pdf, GAObjectImp::kCreateDirect);
    space.Append(GAName(pdf, "DeviceN", GAObjectImp::kCreateDirect));
    space.Append(colorants);
    space.Append(GAName(pdf, "DeviceGray", GAObjectImp::kCreateDirect));
    space.Append(tint);
    return GOObjectFactory::Instance()->GetColorSpaceResource(space, false);
}

// Grab entries follow the current colours; grabbed names fill the name field or join the list
// one per line.
TEST_F(GMOvSpotNamePanesTest, GrabbingFromTheCurrentColours) {
    // Both spaces below are created in this document's PDF, so it is declared first and outlives
    // the hooks, actions and panes that use them.
    GODocument host(true);
    GOColorSpaceResource* gold =
        GOObjectFactory::CreateSeparationSpace(host.GetPDFDoc(), GBuffer("Gold"), 0, 0.2, 0.8, 0);
    GOColorSpaceResource* inks = SpotDeviceN(host, {"Orange", "Green", "Violet"});
    ASSERT_NE(inks, nullptr);
    // The name field takes one name, so only a Separation enables its entry. The list also takes
    // the several names of a DeviceN space. CMYK has no names to offer, and a fill state of 0
    // disables both entries even with a Separation.
    const struct {
        const char* name;
        GOColorSpaceResource* fill;
        int32_t fillState;
        bool nameFill; // page 1's Grab Fill enabled
        bool listFill; // page 3's
    } enabling[] = {
        {"separation", gold, 1, true, true},
        {"DeviceN", inks, 1, false, true},
        {"CMYK", GOObjectFactory::Instance()->GetDeviceCMYKSpace(), 1, false, false},
        {"no usable fill", gold, 0, false, false},
    };
    for (const SpotPane& p : SpotPanes()) {
        for (const auto& e : enabling) {
            SCOPED_TRACE(testing::Message() << p.id << " " << e.name);
            // Has to be in place before the pane is built, as the grab buttons depend on it, and
            // is destroyed after the pane because it is declared first.
            SpotColorHook hook;
            hook.mColors.mFillState = e.fillState;
            hook.mColors.mFill = GOColorSpec(e.fill);
            hook.mColors.mStroke = GOColorSpec(inks);
            const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(p.id);
            std::unique_ptr<GMOvVisitorPane> pane(p.make(visitor.get()));
            for (const char* name : {"NameGrab", "ListGrab"})
                EXPECT_FALSE(pane->findChild<QToolButton*>(name)->isHidden());
            EXPECT_EQ(pane->findChild<QAction*>("NameGrabFill")->isEnabled(), e.nameFill);
            EXPECT_EQ(pane->findChild<QAction*>("ListGrabFill")->isEnabled(), e.listFill);
            // The stroke is the DeviceN space in every row, so these two results stay the same
            // whatever the fill is.
            EXPECT_FALSE(pane->findChild<QAction*>("NameGrabStroke")->isEnabled());
            EXPECT_TRUE(pane->findChild<QAction*>("ListGrabStroke")->isEnabled());
            // A change of the colours reaches the entries.
            hook.mColors.mFill = GOColorSpec(gold);
            hook.mColors.mFillState = 1;
            // The assignments above only change fields; Notify passes the change on. The entry is
            // checked right after it with no event loop run in between, so the update has to be
            // immediate. For the last row both the colour and the state matter, as it began with
            // state 0.
            hook.mColors.Notify();
            EXPECT_TRUE(pane->findChild<QAction*>("NameGrabFill")->isEnabled());
        }
        SCOPED_TRACE(p.id);
        // The hooks of the loop above are gone by now, so this one is the only one installed. The
        // rest of the test uses a single pane and action.
        SpotColorHook hook;
        hook.mColors.mFill = GOColorSpec(gold);
        hook.mColors.mStroke = GOColorSpec(inks);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(p.id);
        std::unique_ptr<GMOvVisitorPane> pane(p.make(visitor.get()));
        pane->findChild<QAction*>("NameGrabFill")->trigger();
        EXPECT_EQ(SpotText(*visitor, "ColorName"), QStringLiteral("Gold"));
        // The DeviceN stroke into the name field: not a Separation, nothing changes.
        pane->findChild<QAction*>("NameGrabStroke")->trigger();
        // Still the value from the fill grab before it, so a failed grab neither clears the field
        // nor writes one of the three DeviceN names.
        EXPECT_EQ(SpotText(*visitor, "ColorName"), QStringLiteral("Gold"));
        // Grabbed names are appended after what the list holds. An empty list gets no leading
        // break, "Gold" gets one before "Orange", and "Gold\r" already ends in one and must not
        // get a second.
        const struct {
            const char* before;
            const char* after;
        } lists[] = {
            {"", "Orange\nGreen\nViolet"},
            {"Gold", "Gold\nOrange\nGreen\nViolet"},
            {"Gold\r", "Gold\nOrange\nGreen\nViolet"},
        };
        auto* list = pane->findChild<GQUITextEdit*>("ColorNamesList");
        for (const auto& l : lists) {
            SCOPED_TRACE(l.before);
            // Replaces the whole text, so the names grabbed in the row before don't carry over.
            list->setPlainText(QString::fromLatin1(l.before));
            pane->findChild<QAction*>("ListGrabStroke")->trigger();
            // The text edit keeps a CR as a line break of its own.
            QString shown = list->toPlainText();
            // Runs of line breaks are reduced to one before comparing, so the kind of break
            // doesn't matter. This check alone would miss a doubled break.
            EXPECT_EQ(shown.split(QRegularExpression(QStringLiteral("[\r\n\u2029]+"))).join('\n'),
                      QString::fromLatin1(l.after));
            // Counts the breaks to catch a doubled one: "Gold\r" must end up with three in all,
            // its own CR and the two between the grabbed names. An extra break after the CR would
            // make four.
            EXPECT_EQ(shown.count(QLatin1Char('\n')) + shown.count(QLatin1Char('\r')),
                      QString::fromLatin1(l.after).count(QLatin1Char('\n')));
        }
        list->setPlainText(QString());
        pane->findChild<QAction*>("ListGrabFill")->trigger();
        EXPECT_EQ(list->toPlainText(), QStringLiteral("Gold"));
        // The setting follows the grab as well as the widget does.
        EXPECT_EQ(SpotText(*visitor, "ColorNamesList"), QStringLiteral("Gold"));
    }
}

// The colour picker for one test: hands over a library colour of the space given.
GOColorSpaceResource* gSpotPickedSpace = nullptr;
// SpotPick is a free function, so its input and what it saw pass through these globals, which
// PickingAName sets anew for each case. An answer of 2 stands for a colour taken, 0 for
// cancelling.
int32_t gSpotPickAnswer = 2;
// Holds -1 until the callback runs, so finding 1 later also proves that the click reached it.
int32_t gSpotPickMode = -1;

// Hands over a colour whatever the answer is. In the cancelled case the pane therefore gets both a
// colour and a 0, and must go by the answer.
int32_t SpotPick(int32_t mode, std::unique_ptr<GOVLibraryColor>& out) {
    gSpotPickMode = mode;
    if (gSpotPickedSpace)
        out = std::make_unique<GOVLibraryColor>(GString("picked"), GOColorSpec(gSpotPickedSpace));
    return gSpotPickAnswer;
}

TEST_F(GMOvSpotNamePanesTest, PickingAName) {
    GODocument host(true);
    GOColorSpaceResource* gold =
        GOObjectFactory::CreateSeparationSpace(host.GetPDFDoc(), GBuffer("Gold"), 0, 0.2, 0.8, 0);
    // An accepted colour isn't enough either: the CMYK case answers 2, but the space has no spot
    // name, so the field stays empty.
    const struct {
        const char* name;
        GOColorSpaceResource* space;
        int32_t answer;
        const char* shown;
    } cases[] = {
        {"a separation", gold, 2, "Gold"},
        {"cancelled", gold, 0, ""},
        {"a CMYK colour", GOObjectFactory::Instance()->GetDeviceCMYKSpace(), 2, ""},
    };
    for (const SpotPane& p : SpotPanes()) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << p.id << " " << c.name);
            // The callback is process-wide, so the previous one is kept and put back at the end of
            // each case. The checks in between are EXPECTs; a failing ASSERT would return from the
            // test and leave SpotPick installed.
            const GOVColorLookupCallback before = InstallColorLookupCallback(&SpotPick);
            gSpotPickedSpace = c.space;
            gSpotPickAnswer = c.answer;
            gSpotPickMode = -1;
            {
                const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(p.id);
                std::unique_ptr<GMOvVisitorPane> pane(p.make(visitor.get()));
                // The way is still 0 here. click() needs the button to be enabled, not visible, so
                // the page doesn't have to be switched first.
                auto* pick = pane->findChild<QToolButton*>("NamePick");
                EXPECT_FALSE(pick->isHidden());
                EXPECT_FALSE(pane->findChild<QToolButton*>("ListPick")->isHidden());
                EXPECT_EQ(pick->toolTip(), QStringLiteral("Pick Color"));
                pick->click();
                EXPECT_EQ(gSpotPickMode, 1);
                EXPECT_EQ(pane->findChild<GvvLineEditWithVariable*>("ColorName")->text(),
                          QString::fromLatin1(c.shown));
                // Checked besides the field, so that a picked name is known to be written to the
                // action and a refused one not to be.
                EXPECT_EQ(SpotText(*visitor, "ColorName"), QString::fromLatin1(c.shown));
            }
            // Comes after the inner block, so the pane is already destroyed when the callback
            // changes.
            InstallColorLookupCallback(before);
        }
    }
}

// A colour library without colours: listed as CMYK and as Lab.
class SpotTestLibrary : public GCColorLibraryImp {
public:
    // Keeps the pointer and doesn't copy the text, so the name must outlive the library and its
    // clones. The tests pass string literals.
    explicit SpotTestLibrary(const char* name) : mName(name) {}
    GString GetName() override { return GString(mName); }
    GString GetLicenseText() override { return GString(); }
    int32_t GetColorCount() override { return 0; }
    const GTable<GCColorLibInfo>& GetColors() override { return mColors; }
    // The name is the only state, since the colour table stays empty, so a new library of the same
    // name is a full copy.
    GCColorLibraryHandle Clone() override { return std::make_shared<SpotTestLibrary>(mName); }
    void RemoveColors(const GCColorLibraryPredicate&) override {}

private:
    const char* mName;
    GTable<GCColorLibInfo> mColors;
};

// The process-wide list holds the test libraries for one test.
class SpotLibraries {
public:
    // Keeps the libraries already in the process list, then replaces them by one test library per
    // name, in the order given. An empty list of names leaves the process list empty.
    explicit SpotLibraries(const std::vector<const char*>& names) {
        GCColorLibraries& shared = GCColorLibraries::GetProcessList();
        // The handles have to be copied before RemoveAll, as the list no longer holds them
        // afterwards.
        for (int32_t i = 0; i < shared.GetCount(); ++i)
            mKept.push_back(shared.GetAt(i));
        shared.RemoveAll();
        for (const char* name : names)
            shared.Append(std::make_shared<SpotTestLibrary>(name));
    }
    ~SpotLibraries() {
        GCColorLibraries& shared = GCColorLibraries::GetProcessList();
        // The test libraries go first, so that the list ends up with just the kept ones, in their
        // old order.
        shared.RemoveAll();
        for (const GCColorLibraryHandle& library : mKept)
            shared.Append(library);
    }

private:
    std::vector<GCColorLibraryHandle> mKept;
};

// Gathers the texts in popup order, so that one comparison covers number, order and wording of the
// items.
std::vector<std::string> SpotItems(QComboBox* combo) {
    std::vector<std::string> items;
    for (int i = 0; i < combo->count(); ++i)
        items.push_back(combo->itemText(i).toStdString());
    return items;
}

TEST_F(GMOvSpotNamePanesTest, SelectLibraryPage) {
    // Each library gives two items, and the popup sorts by name: Beta and Alpha installed in that
    // order still list Alpha first. A stored library that isn't installed is put in front as a
    // single item with its stored kind.
    const struct {
        const char* name;
        std::vector<const char*> installed;
        const char* stored; // null: the action's default (none)
        // Goes with the item texts: 1 is the CMYK entry and 2 the Lab entry, while 0 goes with no
        // library chosen.
        int32_t storedKind;
        std::vector<std::string> items;
        int current;
        const char* afterName; // the library the action holds once the pane is built
        int32_t afterKind;
        // With no library installed the popup keeps one empty item at index 0 but is hidden.
        bool hidden;
    } cases[] = {
        {"none chosen: the first one",
         {"Beta", "Alpha"},
         nullptr,
         0,
         {"Alpha (CMYK)", "Alpha (Lab)", "Beta (CMYK)", "Beta (Lab)"},
         0,
         "Alpha",
         1,
         false},
        {"an installed one",
         {"Beta", "Alpha"},
         "Beta",
         2,
         {"Alpha (CMYK)", "Alpha (Lab)", "Beta (CMYK)", "Beta (Lab)"},
         3,
         "Beta",
         2,
         false},
        {"one no longer installed",
         {"Beta", "Alpha"},
         "Gone",
         1,
         {"Gone (CMYK)", "Alpha (CMYK)", "Alpha (Lab)", "Beta (CMYK)", "Beta (Lab)"},
         0,
         "Gone",
         1,
         false},
        {"no library at all", {}, nullptr, 0, {""}, 0, "", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set up before the pane, which fills its popup from the process list, and undone after
        // the pane and the action are gone.
        const SpotLibraries libraries(c.installed);
        const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(2006);
        if (c.stored)
            SetSpotSetting(*visitor, "PantoneLibraryDefinition",
                           new GConcreteValueImp<GCLibraryColorName>(
                               GCLibraryColorName(GString(c.stored), c.storedKind)));
        std::unique_ptr<GMOvVisitorPane> pane(new GMOvSelectSpotColor(visitor.get(), nullptr));
        auto* popup = pane->findChild<QComboBox*>("PantoneLibraryDefinition");
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(SpotItems(popup), c.items);
        EXPECT_EQ(popup->currentIndex(), c.current);
        EXPECT_EQ(popup->isHidden(), c.hidden);
        // Building the pane can itself write the setting: with none chosen, the action now holds
        // Alpha with kind 1, the first item. "Gone" is kept and not replaced by an installed
        // library.
        const GCLibraryColorName held =
            SettingOf<GCLibraryColorName>(*visitor, "PantoneLibraryDefinition");
        EXPECT_EQ(QStringFromGString(held.GetLibraryName()), QString::fromLatin1(c.afterName));
        EXPECT_EQ(held.GetKind(), c.afterKind);
        // The steps below pick "Beta (Lab)", which a popup without libraries doesn't have.
        if (c.hidden)
            continue;
        // The way, the library and the alternate test written, shown again and stored.
        pane->findChild<QComboBox*>("SelectAll")->setCurrentIndex(4);
        // The last item is "Beta (Lab)" in each case left, at index 3, or 4 when "Gone" comes
        // first. In the second case it is already current, so the setting just has to stay.
        popup->setCurrentIndex(int(c.items.size()) - 1);
        // The suffix here is the value stored in AlternateType, not a count of widgets sharing a
        // key as in "ColorName#2".
        pane->findChild<QRadioButton*>("AlternateType#2")->click();
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "AlternateType"), 2);
        const GCLibraryColorName chosen =
            SettingOf<GCLibraryColorName>(*visitor, "PantoneLibraryDefinition");
        EXPECT_EQ(QStringFromGString(chosen.GetLibraryName()), QStringLiteral("Beta"));
        EXPECT_EQ(chosen.GetKind(), 2);
        pane.reset(new GMOvSelectSpotColor(visitor.get(), nullptr));
        // Compared by text, which holds whether or not an extra item in front shifts the index.
        EXPECT_EQ(pane->findChild<QComboBox*>("PantoneLibraryDefinition")->currentText(),
                  QStringLiteral("Beta (Lab)"));
        EXPECT_TRUE(pane->findChild<QRadioButton*>("AlternateType#2")->isChecked());
        EXPECT_EQ(Stack(pane.get())->currentIndex(), 4);
        // The library name and its kind are checked separately after reading back, since losing
        // the kind alone would turn the Lab choice into another one.
        const std::unique_ptr<GOVisitorBase> back = SpotStoredAndRead(*visitor);
        EXPECT_EQ(SettingOf<int32_t>(*back, "SelectAll"), 4);
        EXPECT_EQ(SettingOf<int32_t>(*back, "AlternateType"), 2);
        const GCLibraryColorName read =
            SettingOf<GCLibraryColorName>(*back, "PantoneLibraryDefinition");
        EXPECT_EQ(QStringFromGString(read.GetLibraryName()), QStringLiteral("Beta"));
        EXPECT_EQ(read.GetKind(), 2);
    }
}

TEST_F(GMOvSpotNamePanesTest, AlternateTextsOfTheLibraryPage) {
    const std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(2006);
    GMOvSelectSpotColor pane(visitor.get(), nullptr);
    const char* texts[] = {"Ignore alternate color values",
                           "Select only colors with correct alternate color values",
                           "Select only colors with wrong alternate color values"};
    // The button names count from 0, in step with the texts and the stored values; 0 is the
    // default, so only the first button may be checked.
    for (int i = 0; i < 3; ++i) {
        auto* button = pane.findChild<QRadioButton*>(QStringLiteral("AlternateType#%1").arg(i));
        ASSERT_NE(button, nullptr) << i;
        EXPECT_EQ(button->text(), QString::fromLatin1(texts[i]));
        EXPECT_EQ(button->isChecked(), i == 0);
    }
}

// A way, a case flag or a name list of another type stops the pane with 2450; the factory then
// shows the action without its options. (A name field leaves a setting of another type alone.)
TEST_F(GMOvSpotNamePanesTest, WrongTypesStopThePane) {
    // For each key the correct set is declared first and then that key again with a wrong type: a
    // number for the flag, a text for the way, a flag for the name list. The test relies on the
    // later declaration taking effect.
    const char* keys[] = {"SelectAll", "IgnoreCase", "ColorNamesList"};
    for (const SpotPane& p : SpotPanes()) {
        for (const char* key : keys) {
            SCOPED_TRACE(testing::Message() << p.id << " " << key);
            PaneTestVisitor visitor(p.id);
            visitor.Declare("SelectAll", int32_t(0));
            visitor.Declare("ColorName", GString());
            visitor.Declare("ColorNamesList", GString());
            visitor.Declare("IgnoreCase", false);
            // These two belong to the library page of 2006 and are declared for both ids, so that
            // the one wrong key is the only difference from a valid action.
            visitor.Declare("AlternateType", int32_t(0));
            visitor.Declare("PantoneLibraryDefinition", GCLibraryColorName());
            // Wrapped in std::string to compare the characters; two const char pointers would
            // compare by address.
            if (std::string(key) == "IgnoreCase")
                visitor.Declare(key, int32_t(1));
            else if (std::string(key) == "SelectAll")
                visitor.Declare(key, GString("1"));
            else
                visitor.Declare(key, true);
            // Stays 0 if the constructor doesn't throw, so a pane that accepts the wrong type
            // fails the comparison below with 0 against 2450.
            int32_t errorId = 0;
            try {
                std::unique_ptr<GMOvVisitorPane> pane(p.make(&visitor));
            } catch (const GException& e) {
                errorId = e.GetErrorId();
            }
            EXPECT_EQ(errorId, 2450);
            QWidget window;
            // The same action through the factory: the exception doesn't reach the caller, and the
            // cast proves that the fallback pane came back. qobject_cast gives null for null or
            // for another class.
            auto* unknown = qobject_cast<GMOvUnknown*>(
                GMOvPaneFactory::Instance().CreateVisitorPane(&visitor, &window));
            ASSERT_NE(unknown, nullptr);
            EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
        }
    }
}

} // namespace gmovspotnamepanestest
