// The add-arbitrary-object pane over its real action: its tabs with and without a rendering
// factory, the defaults shown and each bound widget of its own pages stored, rebuilt and read
// back, the shared pages bound to its keys; the graphics source choosing which controls apply,
// the grab from a host's selection, browsing for the file, the tab kept with the visitor, the
// rotation's limits and keys holding another type of value.
#include "ui/fix-action-panes/GMOvChangeAddArbitraryObj.h"

#include "core/files/GPathName.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/memory/GSmartPtr.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "model/GODocument.h"
#include "model/GOObjectTable.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/HostSelectionSource.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovRenderedPaneFactory.h"
#include "ui/GovRenderedPaneNilFactory.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/paneframework/widgets/GMOvAddGraphicElementsPreviewTab.h"
#include "ui/paneframework/widgets/GMOvGraphicsContentsPreviewPane.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/editing/GOVAddArbitraryObject.h"
#include "visitors/services/GOGraphicsContents.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QValidator>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovchangeaddarbitraryobjtest {

// The preview pane of that name (it has no meta-object of its own).
GMOvGraphicsContentsPreviewPane* PreviewNamed(const QWidget* pane, const QString& name) {
    // findChild matches by meta-object, so the lookup asks for a QFrame of that name and
    // dynamic_cast then settles the real type. A missing frame and a frame of another class both
    // end as null, and EXPECT_NE does not stop the test, so callers check the result before they
    // use it.
    auto* preview = dynamic_cast<GMOvGraphicsContentsPreviewPane*>(pane->findChild<QFrame*>(name));
    EXPECT_NE(preview, nullptr) << name.toStdString();
    return preview;
}

using boundwidgets::Bound;
using boundwidgets::Build;
using boundwidgets::Drive;
using boundwidgets::Find;
using boundwidgets::Kind;
using boundwidgets::Mimic;
using boundwidgets::Shown;
using boundwidgets::ValueText;
using hostselection::ScopedPreviewHook;
using hostselection::TestSelectionSource;
using Source = GOVAddArbitraryObject::GraphicsSource;

constexpr int32_t kArbitraryId = GOVAddArbitraryObject::kVisitorID;

// Reports itself available and hands out an empty QWidget, which is enough to get the Graphics tab
// built without any drawing. The widget is created under the given parent, so Qt deletes it along
// with that parent.
class RenderingFactory : public GovRenderedPaneFactory {
public:
    bool IsAvailable() override { return true; }
    QWidget* CreatePane(QWidget* parent) override { return new QWidget(parent); }
};

// Installs the rendering factory for its lifetime; afterwards the editor's nil factory where a
// factory was before, and none where none was.
class ScopedRenderingFactory {
public:
    // The member initialiser runs before the body, so the flag records the state found before
    // SetFactory replaces it. Asked after the replacement, the question would no longer be about
    // the earlier state.
    ScopedRenderingFactory() : mHadFactory(GovRenderedPaneFactory::GetNilFactory() != nullptr) {
        GovRenderedPaneFactory::SetFactory(new RenderingFactory());
    }
    ~ScopedRenderingFactory() {
        // What was installed before is remembered as a yes or no, not as a pointer, so a new nil
        // factory is set here rather than the earlier object put back.
        GovRenderedPaneFactory::SetFactory(mHadFactory ? new GovRenderedPaneNilFactory() : nullptr);
    }
    // A copy would run the destructor a second time and take the rendering factory away while the
    // other object still counts on it.
    ScopedRenderingFactory(const ScopedRenderingFactory&) = delete;
    ScopedRenderingFactory& operator=(const ScopedRenderingFactory&) = delete;

private:
    const bool mHadFactory;
};

// Gives the titles in tab order, so comparing the list checks order and number of tabs at once.
// The loop condition also tests the pointer: a pane without the tab widget yields an empty list
// instead of a crash.
QStringList TabTitles(const QWidget* pane) {
    QStringList titles;
    const auto* tabs = Find<QTabWidget>(pane, QStringLiteral("Tabs"));
    for (int i = 0; tabs && i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    return titles;
}

// Tests of the pane over a real action made from kArbitraryId. The sample PDFs are written once
// and shared through a static folder, while actions and panes belong to the single test.
class GMOvChangeAddArbitraryObjTest : public panetest::LandedPaneTest {
protected:
    void SetUp() override {
        // The folder is static, so the first test to get here runs the script and later ones find
        // the pointer set and skip it. After a failed attempt that left it null, the next test
        // tries again.
        if (!sFolder) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/ui/fix-action-panes/make_page_number_samples.py", sFolder));
        }
        // Guards against a helper that returned without a fatal failure and without a folder; the
        // grabbing test dereferences this pointer.
        ASSERT_TRUE(sFolder);
    }
    static void TearDownTestSuite() {
        // A static member would otherwise keep the folder until the program ends. This function
        // hides the one of the same name in the base class, so the base version has to be called
        // explicitly or its teardown would be lost.
        sFolder.reset();
        LandedPaneTest::TearDownTestSuite();
    }

    // Reads the setting as the enum type itself. The type matters: an int32_t under the same key
    // makes the pane refuse the action, as the test of wrongly typed keys shows.
    static Source SourceOf(const GOVisitorBase& visitor) {
        return panetest::SettingOf<Source>(visitor, "GraphicsSource");
    }

    // Declared before the actions of a test, so that the copies' documents outlive them.
    hostselection::SampleFiles mSamples;
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> GMOvChangeAddArbitraryObjTest::sFolder;

// The first pane is built before the rendering factory is installed and destroyed at the end of
// its block. The second is declared after the scoped factory, so it is gone again before the
// factory is replaced.
TEST_F(GMOvChangeAddArbitraryObjTest, TheGraphicsTabComesOnlyWithARenderingFactory) {
    const auto visitor = Create<GOVisitorBase>(kArbitraryId);
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        ASSERT_NE(pane, nullptr);
        // An action the pane refuses gets a GMOvUnknown from the factory instead of an error, so a
        // non-null result alone does not prove that the right pane was built.
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeAddArbitraryObj");
        EXPECT_EQ(TabTitles(pane.get()),
                  QStringList({"Attributes", "Region", "Repeat", "Position"}));
        EXPECT_TRUE(pane->findChildren<GMOvAddGraphicElementsPreviewTab*>().isEmpty());
        EXPECT_EQ(Find<QTabWidget>(pane.get(), QStringLiteral("Tabs"))->currentIndex(), 0);
    }
    ScopedRenderingFactory rendering;
    const auto pane = Build(visitor.get());
    EXPECT_EQ(TabTitles(pane.get()),
              QStringList({"Graphics", "Attributes", "Region", "Repeat", "Position"}));
    EXPECT_EQ(pane->findChildren<GMOvAddGraphicElementsPreviewTab*>().size(), 1);
    EXPECT_EQ(pane->findChild<QPushButton*>(QStringLiteral("GrabSelection")), nullptr)
        << "no host's selection, no grab";
}

TEST_F(GMOvChangeAddArbitraryObjTest, DefaultsShownAndEachBoundWidgetStoresItsValue) {
    ScopedRenderingFactory rendering;
    // A row holds the widget, the values to drive it with and the default as text. The default
    // serves twice: the first pass expects it in the action and in the widget, the second hands it
    // to Drive as the starting value. For Degrees that start is "d 0", and the row's own values
    // are -12.5 and its stored text "d -12.5".
    const struct {
        Bound bound;
        const char* stored;
    } bound[] = {
        {{"Foreground", Kind::kRadio, "Foreground", {"true", "false"}}, "true"},
        {{"UsePageRotation", Kind::kBox, "UsePageRotation", {}}, "true"},
        {{"UsePageScaling", Kind::kBox, "UsePageScaling", {}}, "true"},
        {{"EnsurePasteAsXObject", Kind::kBox, "EnsurePasteAsXObject", {}}, "false"},
        {{"Degrees", Kind::kField, "Degrees", {"-12.5", "d -12.5"}}, "d 0"},
    };
    {
        const auto visitor = Create<GOVisitorBase>(kArbitraryId);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        for (const auto& c : bound) {
            SCOPED_TRACE(c.bound.key);
            EXPECT_EQ(ValueText(*visitor, c.bound.key), c.stored);
            EXPECT_EQ(Shown(pane.get(), c.bound), c.stored);
        }
        EXPECT_EQ(SourceOf(*visitor), GOVAddArbitraryObject::kGrabbedSample);
        EXPECT_TRUE(
            Find<QRadioButton>(pane.get(), QStringLiteral("GraphicsSource#0"))->isChecked());
        EXPECT_TRUE(Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("SourceFilePath"))
                        ->text()
                        .isEmpty());
    }
    for (const auto& c : bound) {
        const Bound& b = c.bound;
        SCOPED_TRACE(b.key);
        // A new action for every row, so a value stored by an earlier row cannot make a later one
        // pass.
        const auto visitor = Create<GOVisitorBase>(kArbitraryId);
        ASSERT_NE(visitor, nullptr);
        std::string expected;
        {
            const auto pane = Build(visitor.get());
            // The string form of the signal is looked up in the meta-object at run time, so the
            // spy works whatever static type Build returns.
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            expected = Drive(pane.get(), b, c.stored);
            EXPECT_GE(changed.count(), 1);
            EXPECT_EQ(ValueText(*visitor, b.key), expected);
        }
        // The pane that was driven is already destroyed here. What the rebuilt one shows can
        // therefore come from the action alone, not from widget state left over; the read-back
        // copy then checks that the value also survives storing.
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(Shown(rebuilt.get(), b), expected);
        const auto read = ReadBack(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(ValueText(*read, b.key), expected);
    }
    // The source and the path, typed into its field.
    const auto visitor = Create<GOVisitorBase>(kArbitraryId);
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        // Button #0 stands for kGrabbedSample and #1 for kSourceFile, as the checks here and in
        // the first pass show. Source and path are set in one pane so that both must be kept
        // together.
        Find<QRadioButton>(pane.get(), QStringLiteral("GraphicsSource#1"))->click();
        Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("SourceFilePath"))
            ->setText(QStringLiteral("/data/logo.pdf"));
    }
    EXPECT_EQ(SourceOf(*visitor), GOVAddArbitraryObject::kSourceFile);
    const auto rebuilt = Build(visitor.get());
    EXPECT_TRUE(Find<QRadioButton>(rebuilt.get(), QStringLiteral("GraphicsSource#1"))->isChecked());
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(SourceOf(*read), GOVAddArbitraryObject::kSourceFile);
    EXPECT_EQ(QStringFromGPathName(panetest::SettingOf<GPathName>(*read, "SourceFilePath")),
              QStringLiteral("/data/logo.pdf"));
}

// Every key the pane hands to the shared pages names the widget bound to it.
TEST_F(GMOvChangeAddArbitraryObjTest, TheSharedPagesAreBoundToTheActionsKeys) {
    const auto visitor = Create<GOVisitorBase>(kArbitraryId);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    const char* const keys[] = {
        "RelativeToPageBox",
        "LeftMargin",
        "RightMargin",
        "BottomMargin",
        "TopMargin",
        "UseIgnoreRegion",
        "IgnorePageBox",
        "IgnoreLeftMargin",
        "IgnoreRightMargin",
        "IgnoreBottomMargin",
        "IgnoreTopMargin",
        "HorizontalFixedNumber",
        "VerticalFixedNumber",
        "HorizontalDistance",
        "VerticalDistance",
        "UseCenterForMarginHorizontal",
        "UseCenterForMarginVertical",
        "RelativeToObject",
        "RelativeToPage",
    };
    for (const char* key : keys) {
        SCOPED_TRACE(key);
        EXPECT_NE(pane->findChild<QWidget*>(QString::fromLatin1(key)), nullptr);
    }
    // The repeat modes and distance kinds are radio groups named after their keys.
    for (const char* key :
         {"HorizontalRepeatType", "VerticalRepeatType", "HorizontalDistanceType",
          "VerticalDistanceType", "HorizontalDistanceBetweenType", "VerticalDistanceBetweenType"}) {
        SCOPED_TRACE(key);
        bool found = false;
        // The buttons carry a suffix after the key, like the "#0" and "#1" of GraphicsSource, so
        // an exact name would miss them and the prefix is compared. Searching for QObject rather
        // than QWidget also admits a QButtonGroup, which is no widget.
        for (const QObject* child : pane->findChildren<QObject*>())
            found = found || child->objectName().startsWith(QString::fromLatin1(key));
        EXPECT_TRUE(found);
    }
    // No "move" switch on the position page.
    const auto* tabs = Find<QTabWidget>(pane.get(), QStringLiteral("Tabs"));
    ASSERT_NE(tabs, nullptr);
    // Index 3 is Position because this test installs no rendering factory: Attributes 0, Region 1,
    // Repeat 2, Position 3. With the Graphics tab in front, 3 would be Repeat and the check would
    // look at the wrong page.
    EXPECT_TRUE(tabs->widget(3)->findChildren<QCheckBox*>().isEmpty());
}

TEST_F(GMOvChangeAddArbitraryObjTest, TheSourceDecidesWhichControlsApply) {
    ScopedRenderingFactory rendering;
    // Source and hook are declared before the pane because locals are destroyed in reverse order.
    // The pane observes the source while it lives, so the source has to outlast it.
    TestSelectionSource source;
    ScopedPreviewHook hook(&source);
    const auto visitor = Create<GOVisitorBase>(kArbitraryId);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    auto* grab = Find<QPushButton>(pane.get(), QStringLiteral("GrabSelection"));
    auto* path = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("SourceFilePath"));
    auto* browse = Find<QPushButton>(pane.get(), QStringLiteral("Browse"));
    auto* grabbed = Find<QRadioButton>(pane.get(), QStringLiteral("GraphicsSource#0"));
    auto* file = Find<QRadioButton>(pane.get(), QStringLiteral("GraphicsSource#1"));
    ASSERT_TRUE(grab && path && browse && grabbed && file);
    EXPECT_EQ(grab->text(), QStringLiteral("Grab Selection"));
    // The steps build on one another in a single pane, so their order matters. In the fourth the
    // count rises from 1 to 3 while the file is chosen and grabbing stays disabled; the fifth goes
    // back to grabbed graphics and finds it enabled, the count still being 3.
    const struct {
        const char* name;
        QRadioButton* click; // null: the host's selection changes
        int32_t count;
        bool grabEnabled;
        bool fileEnabled;
    } steps[] = {
        {"no object selected", nullptr, 0, false, false},
        {"the host selects one", nullptr, 1, true, false},
        {"the file chosen", file, 1, false, true},
        {"the selection grows while the file is chosen", nullptr, 3, false, true},
        {"grabbed graphics again", grabbed, 3, true, false},
        {"the selection emptied", nullptr, 0, false, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.name);
        // The count is set before the click or the notification, so that the pane finds the new
        // number when it reacts. Rows with a click repeat the count of the row before, which keeps
        // the two kinds of change apart.
        source.mCount = s.count;
        if (s.click)
            s.click->click();
        else
            source.Tell();
        EXPECT_EQ(grab->isEnabled(), s.grabEnabled);
        EXPECT_EQ(path->isEnabled(), s.fileEnabled);
        EXPECT_EQ(browse->isEnabled(), s.fileEnabled);
        // The stored source must follow the radio buttons alone; a change of the host's selection
        // may enable or disable controls but not switch the source.
        EXPECT_EQ(SourceOf(*visitor), file->isChecked() ? GOVAddArbitraryObject::kSourceFile
                                                        : GOVAddArbitraryObject::kGrabbedSample);
    }
}

TEST_F(GMOvChangeAddArbitraryObjTest, GrabbingStoresTheSelectionAndShowsIt) {
    ScopedRenderingFactory rendering;
    TestSelectionSource source;
    ScopedPreviewHook hook(&source);
    // The count and the selection are separate members of the test source, and both are needed.
    // With a count of 0 the grab button stays disabled, and click() on a disabled button does
    // nothing.
    source.mCount = 1;
    source.mSelection = mSamples.Select(sFolder->Path("page-3-of-12.pdf"));
    ASSERT_EQ(source.mSelection->GetCount(), 1);
    const auto visitor = Create<GOVisitorBase>(kArbitraryId);
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        auto* preview = PreviewNamed(pane.get(), QStringLiteral("GraphicsPreview"));
        ASSERT_NE(preview, nullptr);
        // Establishes that the preview starts empty, so that the form found after the click must
        // come from the grab.
        EXPECT_EQ(preview->GetContents()->GetGraphicsForm(), nullptr) << "nothing grabbed yet";
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        Find<QPushButton>(pane.get(), QStringLiteral("GrabSelection"))->click();
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(source.mSelectionCopies, 1);
        EXPECT_EQ(source.mContext, GODocument::ScratchDocument());
        // Kept in a local because the pointer taken from it below points into this value and must
        // not outlive it.
        const GSharedObject<GValueImp> held = visitor->GetSetting(GBuffer("Objects"));
        const auto* stored = GetValueAs<GSmartPtr<GOObjectTable>>(held.Get());
        ASSERT_NE(stored, nullptr);
        // Compares addresses, not contents: the action has to hold the very table the source
        // handed out.
        EXPECT_EQ(stored->Get(), source.mSelection.Get());
        ASSERT_NE(preview->GetContents()->GetGraphicsForm(), nullptr);
        // Helvetica 10 at (45, 15).
        EXPECT_NEAR(preview->GetContents()->GetBounds().mX0, 45, 2);
    }
    // A later pane shows the grabbed objects again.
    const auto rebuilt = Build(visitor.get());
    auto* preview = PreviewNamed(rebuilt.get(), QStringLiteral("GraphicsPreview"));
    ASSERT_NE(preview, nullptr);
    EXPECT_NE(preview->GetContents()->GetGraphicsForm(), nullptr);
}

TEST_F(GMOvChangeAddArbitraryObjTest, BrowsingStoresTheChosenFile) {
    ScopedRenderingFactory rendering;
    const struct {
        const char* name;
        int32_t answer; // 0: chosen
        const char* stored;
    } cases[] = {
        {"chosen", 0, "/data/artwork/logo.pdf"},
        {"cancelled", 1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto visitor = Create<GOVisitorBase>(kArbitraryId);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        // Browse is enabled only while the file is the chosen source, so without this click the
        // button would ignore the one below and no dialog would be requested.
        Find<QRadioButton>(pane.get(), QStringLiteral("GraphicsSource#1"))->click();
        auto* path = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("SourceFilePath"));
        ASSERT_NE(path, nullptr);
        // Created after the radio button was clicked, so that the change of source is not counted.
        // Otherwise the cancelled case, which expects no signal, would fail.
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        {
            uitest::ScopedScriptedUserMessage messages;
            // The script offers the same path in both cases, even when the answer is 1 for
            // cancelled. An empty field afterwards thus shows that the pane goes by the answer and
            // not by whether a path came back.
            messages->Expect("ChooseFileToOpenOfType", c.answer,
                             QStringLiteral("/data/artwork/logo.pdf"));
            Find<QPushButton>(pane.get(), QStringLiteral("Browse"))->click();
            ASSERT_EQ(messages->Requests().size(), 1u);
            EXPECT_EQ(messages->Requests()[0].title, QStringLiteral("Select PDF document"));
        }
        EXPECT_EQ(path->text(), QString::fromLatin1(c.stored));
        EXPECT_EQ(QStringFromGPathName(panetest::SettingOf<GPathName>(*visitor, "SourceFilePath")),
                  QString::fromLatin1(c.stored));
        EXPECT_EQ(changed.count() > 0, c.answer == 0);
    }
}

TEST_F(GMOvChangeAddArbitraryObjTest, TheNextPaneOpensOnTheTabLastShown) {
    const auto visitor = Create<GOVisitorBase>(kArbitraryId);
    ASSERT_NE(visitor, nullptr);
    EXPECT_FALSE(visitor->HasPaneState());
    {
        const auto pane = Build(visitor.get());
        auto* tabs = Find<QTabWidget>(pane.get(), QStringLiteral("Tabs"));
        ASSERT_NE(tabs, nullptr);
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_FALSE(visitor->HasPaneState()) << "building writes no state";
        // Changing the tab is what writes the state, at once and not when the pane closes: the
        // next lines read an int32_t of 2 while the pane is still open.
        tabs->setCurrentIndex(2);
        ASSERT_TRUE(visitor->HasPaneState());
        const int32_t* index = GetValueAs<int32_t>(visitor->GetPaneState()->Get());
        ASSERT_NE(index, nullptr);
        EXPECT_EQ(*index, 2);
    }
    const auto pane = Build(visitor.get());
    auto* tabs = Find<QTabWidget>(pane.get(), QStringLiteral("Tabs"));
    ASSERT_NE(tabs, nullptr);
    // The state holds an index, not a title. No rendering factory is installed here, so 2 means
    // Repeat for both panes; with the Graphics tab present the same number would mean Region.
    EXPECT_EQ(tabs->tabText(tabs->currentIndex()), QStringLiteral("Repeat"));
}

TEST_F(GMOvChangeAddArbitraryObjTest, TheRotationTakesTwoDecimalsAndAnySign) {
    ScopedRenderingFactory rendering;
    const auto visitor = Create<GOVisitorBase>(kArbitraryId);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    auto* degrees = Find<GvvLineEditWithVariable>(pane.get(), QStringLiteral("Degrees"));
    ASSERT_NE(degrees, nullptr);
    ASSERT_NE(degrees->validator(), nullptr);
    EXPECT_EQ(degrees->maximumWidth(), 80);
    // Each limit is tried from both sides: two decimals pass and a third does not, and twelve
    // digits before the point pass while thirteen do not. A QLineEdit lets Intermediate text be
    // typed though it is not acceptable, whereas Invalid text is refused as it is entered.
    const struct {
        const char* text;
        QValidator::State state;
    } cases[] = {
        {"12.25", QValidator::Acceptable},           {"-12.25", QValidator::Acceptable},
        {"-999999999999", QValidator::Acceptable},   {"12.255", QValidator::Intermediate},
        {"1000000000000", QValidator::Intermediate}, {"twelve", QValidator::Invalid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString text = QString::fromLatin1(c.text);
        // validate() takes text and position by non-const reference, so both must be variables and
        // cannot be passed as temporaries.
        int position = text.size();
        EXPECT_EQ(degrees->validator()->validate(text, position), c.state);
    }
}

TEST_F(GMOvChangeAddArbitraryObjTest, AKeyOfAnotherTypeRefusesThePane) {
    ScopedRenderingFactory rendering;
    // Each value is an int32_t under a key that holds something else, including the enum of
    // GraphicsSource: the number would fit there, but the type decides.
    const struct {
        const char* key;
        GValueImp* wrong;
    } cases[] = {
        {"Objects", new GConcreteValueImp<int32_t>(1)},
        {"GraphicsSource", new GConcreteValueImp<int32_t>(1)},
        {"Foreground", new GConcreteValueImp<int32_t>(1)},
        {"UsePageScaling", new GConcreteValueImp<int32_t>(1)},
    };
    const auto action = Create<GOVisitorBase>(kArbitraryId);
    ASSERT_NE(action, nullptr);
    for (const auto& c : cases) {
        // Takes over the raw pointer of the row, so the value is shared by reference count from
        // here on. It may be wrapped this way once only; a second holder has to be copied from
        // this one.
        const GSharedObject<GValueImp> held(c.wrong);
        SCOPED_TRACE(c.key);
        // Works on a visitor of its own for the row, so a wrong value declared for one key is not
        // still there when the next key is tried.
        const auto visitor = Mimic(*action);
        visitor->DeclareValue(c.key, held);
        int32_t errorId = 0;
        try {
            // Built directly, since the exception is visible only this way. The factory call
            // further down meets the same refusal and answers with the unknown pane. If nothing
            // were thrown, errorId would stay 0 and the comparison would report it.
            GMOvChangeAddArbitraryObj pane(visitor.get(), nullptr);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        QWidget window;
        GMOvActionPane* shown =
            GMOvPaneFactory::Instance().CreateVisitorPane(visitor.get(), &window);
        auto* unknown = qobject_cast<GMOvUnknown*>(shown);
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
    // A pane state that is no tab index.
    const auto visitor = Create<GOVisitorBase>(kArbitraryId);
    ASSERT_NE(visitor, nullptr);
    // The keys of this action are left as created, so the bool in place of the int32_t tab index
    // is the one thing that can cause the refusal.
    visitor->SetPaneState(GSharedObject<GValueImp>(new GConcreteValueImp<bool>(true)));
    int32_t errorId = 0;
    try {
        GMOvChangeAddArbitraryObj pane(visitor.get(), nullptr);
    } catch (const GException& e) {
        errorId = e.GetErrorId();
    }
    EXPECT_EQ(errorId, 2450);
}

// A source the hook hands over dies with the pane; a lent one is only let go of.
TEST_F(GMOvChangeAddArbitraryObjTest, TheHooksSourceIsDeletedOnlyWhenTheTabOwnsIt) {
    ScopedRenderingFactory rendering;
    TestSelectionSource lent;
    ScopedPreviewHook hook(&lent);
    const auto visitor = Create<GOVisitorBase>(kArbitraryId);
    ASSERT_NE(visitor, nullptr);
    {
        auto pane = Build(visitor.get());
        EXPECT_EQ(lent.GetObservers().GetCount(), 1);
        pane.reset();
        // Counting the observers shows that the pane has withdrawn from the lent source. One left
        // registered would be a dangling pointer at the next Tell().
        EXPECT_EQ(lent.GetObservers().GetCount(), 0);
    }
    bool destroyed = false;
    // From here the hook hands over a source of its own instead of the lent one, so the next pane
    // has to delete it. The flag it reports to is declared before that pane and therefore outlives
    // it.
    hook.mHook.mMakeOwned = true;
    hook.mHook.mOwnedDestroyed = &destroyed;
    auto pane = Build(visitor.get());
    EXPECT_NE(pane->findChild<QPushButton*>(QStringLiteral("GrabSelection")), nullptr);
    // Checked before the reset as well, so that a source deleted too early, while the pane still
    // uses it, is not mistaken for one deleted with the pane.
    EXPECT_FALSE(destroyed);
    pane.reset();
    EXPECT_TRUE(destroyed);
}

} // namespace gmovchangeaddarbitraryobjtest
