// The page-number pane over its real action: the candidates a sample text gives, the defaults
// shown and each bound widget stored, rebuilt and read back; the sequence list over samples
// pikepdf wrote (blank, disabled, reset when out of range); the grab from a host's selection,
// the subset-font alert and the ownership of the host's source; the tab's rows with and without
// the optional services; offsets taken from a selected area; the sample preview; keys holding
// another type of value.
#include "ui/fix-action-panes/GMOvChangeAddPageNumber.h"

#include "core/geometry/GMatrix.h"
#include "core/geometry/GPositionSupport.h"
#include "core/geometry/GRectBase.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/ui/ScriptedUserMessage.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/HostSelectionSource.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/widgets/GraphicElementsHooks.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovRenderedPaneFactory.h"
#include "ui/GovRenderedPaneNilFactory.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/paneframework/widgets/GMOvGraphicsContentsPreviewPane.h"
#include "ui/paneframework/widgets/GMOvSelectAreaWidget.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "ui/variableviews/GvvUnitSpinBoxWithVariable.h"
#include "visitors/editing/GOVGrabbedTextInfo.h"
#include "visitors/framework/GOVSelectOperator.h"
#include "visitors/library/GOVLibraryStartup.h"
#include "visitors/services/GOGraphicsContents.h"
#include "visitors/services/GOGraphicsContentsMakers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovchangeaddpagenumbertest {

// The preview pane of that name (it has no meta-object of its own).
GMOvGraphicsContentsPreviewPane* PreviewNamed(const QWidget* pane, const QString& name) {
    // The search goes by QFrame and object name, and the dynamic_cast then narrows the result,
    // because findChild and qobject_cast can't tell this class from its base. A miss records a
    // failure but doesn't end the test: null is still returned, so a caller has to assert before
    // it dereferences.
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
using Sample = GSharedObject<GOVGrabbedTextInfo>;

constexpr int32_t kPageNumberId = 2015;

// The items come out in popup order, so comparing the result with an expected list checks the
// order and the number of entries as well as the texts.
QStringList ItemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// A preview widget from a factory that can render.
class RenderingFactory : public GovRenderedPaneFactory {
public:
    bool IsAvailable() override { return true; }
    // A blank widget is enough: the tests look at the preview's row and at the bounds of its
    // contents, not at anything drawn. The parent given here owns the widget.
    QWidget* CreatePane(QWidget* parent) override { return new QWidget(parent); }
};

// Installs the rendering factory for its lifetime; afterwards the editor's nil factory where a
// factory was before, and none where none was.
class ScopedRenderingFactory {
public:
    // The question whether a factory exists is asked in the initializer list, before the body
    // installs the new one; asked afterwards, it would be answered for the new factory.
    ScopedRenderingFactory() : mHadFactory(GovRenderedPaneFactory::GetNilFactory() != nullptr) {
        GovRenderedPaneFactory::SetFactory(new RenderingFactory());
    }
    ~ScopedRenderingFactory() {
        // What was installed before isn't kept, only whether there was something. Two of these
        // scopes therefore don't nest: the end of the inner one would take the rendering factory
        // away from the outer one.
        GovRenderedPaneFactory::SetFactory(mHadFactory ? new GovRenderedPaneNilFactory() : nullptr);
    }
    // A copy would run the destructor a second time and replace whatever factory had been
    // installed in between.
    ScopedRenderingFactory(const ScopedRenderingFactory&) = delete;
    ScopedRenderingFactory& operator=(const ScopedRenderingFactory&) = delete;

private:
    const bool mHadFactory;
};

// Shared ground for the page-number tests: the sample PDFs are written once for the suite, while
// the editing visitors are started and shut down around each test.
class GMOvChangeAddPageNumberTest : public panetest::LandedPaneTest {
protected:
    void SetUp() override {
        // The folder is static, so the script runs for the first test and later tests reuse its
        // files. Were the folder still null after a failed attempt, the next test would try again.
        if (!sFolder) {
            ASSERT_NO_FATAL_FAILURE(pikepdffixtures::WriteFixtures(
                "tests/ui/fix-action-panes/make_page_number_samples.py", sFolder));
        }
        ASSERT_TRUE(sFolder);
        // The preview moves its objects with the editing family's matrix change.
        ASSERT_TRUE(GOVEditVisitorsStartup());
    }
    // Undoes the startup made in SetUp, so that one test's registrations don't reach the next.
    void TearDown() override { GOVEditVisitorsShutdown(); }
    static void TearDownTestSuite() {
        // Being static, the folder would otherwise last until the program ends. The base class's
        // function is hidden by this one, and GoogleTest calls just the one it finds in the
        // fixture, so the base's has to be called by hand.
        sFolder.reset();
        LandedPaneTest::TearDownTestSuite();
    }

    // The name is resolved in the suite's folder, so it must be one the script writes. The matrix
    // goes with the sample, and the preview test uses that to shift the text.
    Sample Grab(const char* name, const GMatrix& matrix = GMatrix()) {
        return mSamples.Grab(sFolder->Path(name), matrix);
    }

    // A new action holding the sample and the sequence index.
    static std::unique_ptr<GOVisitorBase> ActionWith(const Sample& sample, int32_t sequence) {
        // Null comes back when the action can't be created, which is why the callers assert on the
        // result before using it.
        auto visitor = Create<GOVisitorBase>(kPageNumberId);
        if (!visitor)
            return visitor;
        // An empty Sample is stored as a value too: the key then holds the right type with a null
        // inside, which is how the tests express that nothing has been grabbed. A value of another
        // type would make the pane refuse to build.
        visitor->SetSetting(GBuffer("GrabbedText"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<Sample>(sample)));
        visitor->SetSetting(GBuffer("VariableNumberSequence"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(sequence)));
        // Loading comes after both settings are in place, so the action takes over the sample
        // together with its index.
        visitor->LoadSettings();
        return visitor;
    }

    // Calls the constructor directly instead of going through the factory, which would hide an
    // exception behind a GMOvUnknown pane. With no parent given, the unique_ptr is the sole owner,
    // so a test can end the pane's life with reset().
    static std::unique_ptr<GMOvChangeAddPageNumber> PaneOf(GOVisitorBase* visitor) {
        return std::make_unique<GMOvChangeAddPageNumber>(visitor, nullptr);
    }

    // Declared before the actions of a test, so that the samples' documents outlive them.
    hostselection::SampleFiles mSamples;
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
};

std::unique_ptr<scratch::ScratchFolder> GMOvChangeAddPageNumberTest::sFolder;

// The whole text comes first, then one entry per run of digits with just that run replaced, from
// left to right. "Page 3 of 12" has two runs and so gives three entries: 12 is replaced as a unit,
// not digit by digit. Empty text gives no entry at all, not one empty entry.
TEST_F(GMOvChangeAddPageNumberTest, EveryDigitRunGivesOneCandidate) {
    const struct {
        const char16_t* text;
        std::vector<const char16_t*> entries;
    } cases[] = {
        {u"Page 3 of 12", {u"Page 3 of 12", u"Page %pagenr% of 12", u"Page 3 of %pagenr%"}},
        {u"Page iv", {u"Page iv"}},
        {u"No. 7", {u"No. 7", u"No. %pagenr%"}},
        {u"", {}},
        {u"2024-12", {u"2024-12", u"%pagenr%-12", u"2024-%pagenr%"}},
        {u"7", {u"7", u"%pagenr%"}},
        {u"a1b22c", {u"a1b22c", u"a%pagenr%b22c", u"a1b%pagenr%c"}},
        // Only the ASCII digits count: Arabic-Indic and full-width digits are text.
        {u"\u0663 \uFF14 5", {u"\u0663 \uFF14 5", u"\u0663 \uFF14 %pagenr%"}},
        {u"p 1\nx 22", {u"p 1\nx 22", u"p %pagenr%\nx 22", u"p 1\nx %pagenr%"}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        // The function is static, so the candidates can be checked without an action or a pane.
        const GTable<GString> entries =
            GMOvChangeAddPageNumber::BuildNumberSequences(GStringFromQString(text, false));
        QStringList got;
        for (int32_t i = 0; i < entries.GetCount(); ++i)
            got << QStringFromGString(entries[i]);
        QStringList expected;
        for (const char16_t* entry : c.entries)
            expected << QString::fromUtf16(entry);
        EXPECT_EQ(got, expected);
    }
}

// The anchors as ValueText writes them, in popup order. Here the item's index and the anchor's
// number agree, which is not so for the page boxes.
const std::vector<std::string> kAnchors = {"anchor 0", "anchor 1", "anchor 2",
                                           "anchor 3", "anchor 4", "anchor 5",
                                           "anchor 6", "anchor 7", "anchor 8"};

// Two passes over one table: first a single pane shows all the defaults, then each row drives its
// own widget on a new action and follows the value through the setting, a rebuilt pane and the
// stored record.
TEST_F(GMOvChangeAddPageNumberTest, DefaultsShownAndEachBoundWidgetStoresItsValue) {
    // The defaults are the action's; the box popup lists trim, crop, media, bleed and art box.
    const struct {
        // For a popup the list holds the stored text of each item in turn, so the box row says
        // that item 0, the trim box, is stored as box 4 and item 2, the media box, as box 1. For a
        // typed field it holds what is entered and what is then stored: 25.5 in XOffset becomes "d
        // 25.5".
        Bound bound;
        const char* stored;
    } bound[] = {
        {{"UsePDFPageNumber", Kind::kRadio, "UsePDFPageNumber", {"true", "false"}}, "true"},
        {{"ReferenceBox",
          Kind::kCombo,
          "ReferenceBox",
          {"box 4", "box 2", "box 1", "box 5", "box 3"}},
         "box 2"},
        {{"ObjectsAnchor", Kind::kCombo, "ObjectsAnchor", kAnchors}, "anchor 1"},
        {{"ReferenceBoxAnchor", Kind::kCombo, "ReferenceBoxAnchor", kAnchors}, "anchor 1"},
        {{"PageNumberOffset", Kind::kText, "PageNumberOffset", {"-7", "-7"}}, "1"},
        {{"XOffset", Kind::kLength, "XOffset", {"25.5", "d 25.5"}}, "d 10"},
        {{"YOffset", Kind::kLength, "YOffset", {"-3", "d -3"}}, "d 10"},
        {{"RemoveOldNumber", Kind::kBox, "RemoveOldNumber", {}}, "false"},
        {{"RenumberOnly", Kind::kBox, "RenumberOnly", {}}, "false"},
        {{"AddBackground", Kind::kBox, "AddBackground", {}}, "false"},
    };
    {
        const auto visitor = Create<GOVisitorBase>(kPageNumberId);
        ASSERT_NE(visitor, nullptr);
        const auto pane = Build(visitor.get());
        ASSERT_NE(pane, nullptr);
        // The factory answers a failed build with a GMOvUnknown pane rather than with null, so a
        // non-null pane proves little until its class is checked.
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeAddPageNumber");
        auto* tabs = Find<QTabWidget>(pane.get(), QStringLiteral("Tabs"));
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->count(), 2);
        EXPECT_EQ(tabs->tabText(0), QStringLiteral("Page number"));
        EXPECT_EQ(tabs->tabText(1), QStringLiteral("Options"));
        auto* boxes = Find<QComboBox>(pane.get(), QStringLiteral("ReferenceBox"));
        ASSERT_NE(boxes, nullptr);
        // The popup's order is not the order of the stored numbers, so an index can't be used as a
        // box type without a mapping.
        EXPECT_EQ(ItemsOf(boxes),
                  QStringList({"trim box", "crop box", "media box", "bleed box", "art box"}));
        auto* anchors = Find<QComboBox>(pane.get(), QStringLiteral("ObjectsAnchor"));
        ASSERT_NE(anchors, nullptr);
        EXPECT_EQ(anchors->itemText(0), QStringLiteral("center"));
        EXPECT_EQ(anchors->itemText(8), QStringLiteral("center bottom"));
        for (const auto& c : bound) {
            SCOPED_TRACE(c.bound.key);
            // The setting is compared as well as the widget, which shows that building the pane
            // left the default as it was.
            EXPECT_EQ(ValueText(*visitor, c.bound.key), c.stored);
            EXPECT_EQ(Shown(pane.get(), c.bound), c.stored);
        }
    }
    for (const auto& c : bound) {
        const Bound& b = c.bound;
        SCOPED_TRACE(b.key);
        // A new action for each row keeps a value written through one widget from affecting the
        // check of another.
        const auto visitor = Create<GOVisitorBase>(kPageNumberId);
        ASSERT_NE(visitor, nullptr);
        std::string expected;
        {
            // This pane is gone before the next one is built, so what the rebuilt pane shows can
            // only have come from the action.
            const auto pane = Build(visitor.get());
            QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
            // Drive returns the text that the setting should now hold, and the setting, the
            // rebuilt pane and the record read back are all measured against it.
            expected = Drive(pane.get(), b, c.stored);
            EXPECT_GE(changed.count(), 1);
            EXPECT_EQ(ValueText(*visitor, b.key), expected);
        }
        const auto rebuilt = Build(visitor.get());
        EXPECT_EQ(Shown(rebuilt.get(), b), expected);
        const auto read = ReadBack(*visitor);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(ValueText(*read, b.key), expected);
    }
}

// A stored media box (1) selects the third item.
TEST_F(GMOvChangeAddPageNumberTest, AStoredMediaBoxSelectsItsItem) {
    const auto visitor = Create<GOVisitorBase>(kPageNumberId);
    ASSERT_NE(visitor, nullptr);
    // The value has to be of type GOPage::PageBoxType. A plain int32_t under this key makes the
    // pane throw, even when its number is that of a valid box.
    visitor->SetSetting(
        GBuffer("ReferenceBox"),
        GSharedObject<GValueImp>(new GConcreteValueImp<GOPage::PageBoxType>(GOPage::kMediaBox)));
    visitor->LoadSettings();
    const auto pane = PaneOf(visitor.get());
    auto* boxes = Find<QComboBox>(pane.get(), QStringLiteral("ReferenceBox"));
    ASSERT_NE(boxes, nullptr);
    // Box type 1 sits at index 2, after trim and crop. Taking the stored number for an index would
    // have selected the crop box.
    EXPECT_EQ(boxes->currentIndex(), 2);
    EXPECT_EQ(boxes->currentText(), QStringLiteral("media box"));
}

// An index is kept only while the list has an entry for it. With the three entries of "Page 3 of
// 12", a stored 2 stays, while 3 and 5 fall back to 0. Without a sample the list holds one blank
// entry, and text without digits gives one entry; both lists are disabled, and a stored 1 becomes
// 0.
TEST_F(GMOvChangeAddPageNumberTest, TheSequenceListFollowsTheSample) {
    const struct {
        const char* sample; // null: none grabbed
        int32_t stored;
        QStringList items;
        bool enabled;
        int current;
        int32_t storedAfter;
    } cases[] = {
        {nullptr, 1, {" "}, false, 0, 0},
        {nullptr, 0, {" "}, false, 0, 0},
        {"page-iv.pdf", 1, {"Page iv"}, false, 0, 0},
        {"no-7.pdf", 1, {"No. 7", "No. %pagenr%"}, true, 1, 1},
        {"no-7.pdf", 0, {"No. 7", "No. %pagenr%"}, true, 0, 0},
        {"page-3-of-12.pdf",
         5,
         {"Page 3 of 12", "Page %pagenr% of 12", "Page 3 of %pagenr%"},
         true,
         0,
         0},
        {"page-3-of-12.pdf",
         3,
         {"Page 3 of 12", "Page %pagenr% of 12", "Page 3 of %pagenr%"},
         true,
         0,
         0},
        {"page-3-of-12.pdf",
         2,
         {"Page 3 of 12", "Page %pagenr% of 12", "Page 3 of %pagenr%"},
         true,
         2,
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.sample ? c.sample : "none") << " " << c.stored);
        const auto visitor = ActionWith(c.sample ? Grab(c.sample) : Sample(), c.stored);
        ASSERT_NE(visitor, nullptr);
        {
            const auto pane = PaneOf(visitor.get());
            auto* sequence = Find<QComboBox>(pane.get(), QStringLiteral("VariableNumberSequence"));
            ASSERT_NE(sequence, nullptr);
            EXPECT_EQ(ItemsOf(sequence), c.items);
            EXPECT_EQ(sequence->isEnabled(), c.enabled);
            EXPECT_EQ(sequence->currentIndex(), c.current);
            // Nothing has been clicked yet, so a changed index here was written while the pane was
            // being built.
            EXPECT_EQ(ValueText(*visitor, "VariableNumberSequence"), std::to_string(c.storedAfter));
            // A reset is written back, so the stored list holds it too.
            const auto read = ReadBack(*visitor);
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(ValueText(*read, "VariableNumberSequence"), std::to_string(c.storedAfter));
            // An enabled list has at least two entries, so there is another one to pick: from 0
            // the last, otherwise the first. With three entries, 0 goes to 2 and 2 goes to 0.
            // Picking the current entry again would send no signal.
            if (c.enabled) {
                // Picking another entry stores its index.
                const int other = c.current == 0 ? int(c.items.size()) - 1 : 0;
                QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
                sequence->setCurrentIndex(other);
                // One pick makes exactly one commit; a second signal would mean that the write had
                // triggered another.
                EXPECT_EQ(changed.count(), 1);
                EXPECT_EQ(ValueText(*visitor, "VariableNumberSequence"), std::to_string(other));
            }
        }
    }
}

TEST_F(GMOvChangeAddPageNumberTest, GrabbingTakesTheSelectedTextAndChoosesItsFirstEntry) {
    // The source and the hook are declared before the pane, so they are destroyed after it. The
    // pane is registered as an observer of the source and has to be able to take itself off the
    // list when it goes.
    TestSelectionSource source;
    ScopedPreviewHook hook(&source);
    const auto visitor = ActionWith(Grab("page-3-of-12.pdf"), 2);
    ASSERT_NE(visitor, nullptr);
    const auto pane = PaneOf(visitor.get());
    auto* grab = Find<QPushButton>(pane.get(), QStringLiteral("GrabSample"));
    auto* sequence = Find<QComboBox>(pane.get(), QStringLiteral("VariableNumberSequence"));
    ASSERT_TRUE(grab && sequence);
    EXPECT_EQ(grab->text(), QStringLiteral("Grab Sample from Selection"));
    // The pane registered itself while being built; without that, Tell() would have nobody to
    // inform and the button's state would go stale.
    EXPECT_EQ(source.GetObservers().GetCount(), 1);

    // The button follows whether the host's selection holds text.
    EXPECT_FALSE(grab->isEnabled());
    // Setting the flag alone changes nothing on the pane. The button is updated when the source
    // tells its observers, so each change of the flag is followed by Tell().
    source.mHasText = true;
    source.Tell();
    EXPECT_TRUE(grab->isEnabled());
    source.mHasText = false;
    source.Tell();
    EXPECT_FALSE(grab->isEnabled());
    // The source is left with text for the grabs that follow, because click() does nothing on a
    // disabled button.
    source.mHasText = true;
    source.Tell();

    // The grabs run one after another on the same pane, so each starts from the list the one
    // before it left. The disabled single-entry list of "Page iv" is followed by a sample with
    // digits, which shows that the list is enabled again.
    const struct {
        const char* sample;
        QStringList items;
        bool enabled;
        bool alert;
    } grabs[] = {
        {"no-7.pdf", {"No. 7", "No. %pagenr%"}, true, false},
        {"page-iv.pdf", {"Page iv"}, false, false},
        {"subset.pdf", {"Page 7", "Page %pagenr%"}, true, true},
        {"page-3-of-12.pdf",
         {"Page 3 of 12", "Page %pagenr% of 12", "Page 3 of %pagenr%"},
         true,
         false},
    };
    for (const auto& g : grabs) {
        SCOPED_TRACE(g.sample);
        // The stored choice is always left on the first entry.
        sequence->setCurrentIndex(sequence->count() - 1);
        source.mSample = Grab(g.sample);
        // The scripted messages are in place before the click, since the alert is raised during
        // the grab. A new script for each round means that the requests counted below belong to
        // this grab alone.
        uitest::ScopedScriptedUserMessage messages;
        if (g.alert)
            messages->Expect("ShowInformation", 0);
        // The spy starts after the list was moved to its last entry, so the signal from that step
        // isn't counted as the grab's.
        QSignalSpy changed(pane.get(), SIGNAL(VisitorChanged()));
        grab->click();
        EXPECT_GE(changed.count(), 1);
        // The distance from the start of the table is the round's index, so the first grab expects
        // 1 copy and the fourth expects 4: one copy per click. This needs the loop variable to be
        // a reference into the table.
        EXPECT_EQ(source.mCopies, int32_t(&g - grabs) + 1);
        // The shared object is kept in a variable because the pointer taken from it on the next
        // line points into the value it holds.
        const GSharedObject<GValueImp> held = visitor->GetSetting(GBuffer("GrabbedText"));
        const Sample* stored = GetValueAs<Sample>(held.Get());
        ASSERT_NE(stored, nullptr);
        // The pointers are compared, not the texts: the action must hold the very sample that the
        // source handed over.
        EXPECT_EQ(stored->Get(), source.mSample.Get());
        EXPECT_EQ(ItemsOf(sequence), g.items);
        EXPECT_EQ(sequence->isEnabled(), g.enabled);
        EXPECT_EQ(sequence->currentIndex(), 0);
        EXPECT_EQ(ValueText(*visitor, "VariableNumberSequence"), "0");
        // The alert informs and doesn't stop the grab: the subset sample is stored and its
        // candidates are listed like those of the others.
        if (g.alert) {
            ASSERT_EQ(messages->Requests().size(), 1u);
            EXPECT_EQ(messages->Requests()[0].title, QStringLiteral("Subset font"));
            EXPECT_EQ(messages->Requests()[0].text,
                      QStringLiteral("The sample uses an embedded subset font; other digits may "
                                     "not display."));
        } else {
            EXPECT_TRUE(messages->Requests().empty());
        }
    }
    // A later pane of the same action shows the sample grabbed last.
    const auto rebuilt = PaneOf(visitor.get());
    auto* shown = Find<QComboBox>(rebuilt.get(), QStringLiteral("VariableNumberSequence"));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->itemText(1), QStringLiteral("Page %pagenr% of 12"));
}

// A source the hook hands over dies with the pane; a lent one is only let go of.
TEST_F(GMOvChangeAddPageNumberTest, TheHooksSourceIsDeletedOnlyWhenThePaneOwnsIt) {
    // This source lives on the stack, so a pane that deleted it would corrupt memory. Letting go
    // means leaving its list of observers, which is why the count has to return to 0.
    TestSelectionSource lent;
    ScopedPreviewHook hook(&lent);
    const auto visitor = Create<GOVisitorBase>(kPageNumberId);
    ASSERT_NE(visitor, nullptr);
    {
        auto pane = PaneOf(visitor.get());
        EXPECT_EQ(lent.GetObservers().GetCount(), 1);
        pane.reset();
        EXPECT_EQ(lent.GetObservers().GetCount(), 0);
    }
    // Declared before the owned source is made and outliving the pane, because the source's
    // destructor writes to it.
    bool destroyed = false;
    // The installed hook is switched over, so the next pane receives a source of its own instead
    // of the lent one.
    hook.mHook.mMakeOwned = true;
    hook.mHook.mOwnedDestroyed = &destroyed;
    auto pane = PaneOf(visitor.get());
    EXPECT_NE(pane->findChild<QPushButton*>(QStringLiteral("GrabSample")), nullptr);
    // Checked while the pane still stands, so that a source deleted too early, during building,
    // isn't mistaken for one deleted with its pane.
    EXPECT_FALSE(destroyed);
    pane.reset();
    EXPECT_TRUE(destroyed);
}

// The page-number tab's rows in order: a label's text, a bound widget's name in brackets, the
// grab button's and the radio buttons' texts, and the optional widgets by kind.
void CollectRows(QLayout* layout, QStringList& out) {
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        // Nested layouts are walked in place, so the widgets of a row appear in the output between
        // those of the rows above and below it.
        if (QLayout* inner = item->layout()) {
            CollectRows(inner, out);
            continue;
        }
        QWidget* widget = item->widget();
        // An item with neither a layout nor a widget is a spacer or stretch and doesn't belong to
        // the rows compared.
        if (!widget)
            continue;
        // The two optional widgets are recognised by class before the general cases; otherwise
        // they would fall through to the last branch and be listed by object name. The preview
        // needs a dynamic_cast, the others have a meta-object for qobject_cast.
        if (dynamic_cast<GMOvGraphicsContentsPreviewPane*>(widget))
            out << QStringLiteral("[preview]");
        else if (qobject_cast<GMOvSelectAreaWidget*>(widget))
            out << QStringLiteral("[area]");
        else if (auto* label = qobject_cast<QLabel*>(widget))
            out << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            out << button->text();
        else
            out << QLatin1Char('[') + widget->objectName() + QLatin1Char(']');
    }
}

// The complete tab is compared in each case, so a service that added a row in the wrong place, or
// moved one of the fixed rows, would show up. The preview and the grab button come before the box
// popup, the area widget directly after it.
TEST_F(GMOvChangeAddPageNumberTest, OptionalServicesAddTheirRowsAndTheRestKeepsItsOrder) {
    const QStringList rest = {"Position the",
                              "[ObjectsAnchor]",
                              "of the text",
                              "relative to the",
                              "[ReferenceBoxAnchor]",
                              "of the page box",
                              "with an offset of",
                              "X:",
                              "[XOffset]",
                              "Y:",
                              "[YOffset]",
                              "First page of document is page",
                              "[PageNumberOffset]",
                              "For generating page number sequence, use:",
                              "PDF pages",
                              "Selected pages",
                              "Variable number sequence",
                              "[VariableNumberSequence]"};
    const struct {
        bool rendering;
        bool source;
        bool area;
        QStringList head;
    } cases[] = {
        {false, false, false, {"Specify position relative to the", "[ReferenceBox]"}},
        {true,
         false,
         false,
         {"Sample", "[preview]", "Specify position relative to the", "[ReferenceBox]"}},
        {false,
         true,
         false,
         {"Grab Sample from Selection", "Specify position relative to the", "[ReferenceBox]"}},
        {false, false, true, {"Specify position relative to the", "[ReferenceBox]", "[area]"}},
        {true,
         true,
         true,
         {"Sample", "[preview]", "Grab Sample from Selection", "Specify position relative to the",
          "[ReferenceBox]", "[area]"}},
    };
    const auto visitor = Create<GOVisitorBase>(kPageNumberId);
    ASSERT_NE(visitor, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rendering << c.source << c.area);
        // The pointers serve as optional scopes: left null, the service isn't installed. They are
        // declared before the pane so that it is destroyed while the services are still in place.
        std::unique_ptr<ScopedRenderingFactory> rendering;
        if (c.rendering)
            rendering = std::make_unique<ScopedRenderingFactory>();
        TestSelectionSource source;
        std::unique_ptr<ScopedPreviewHook> hook;
        if (c.source)
            hook = std::make_unique<ScopedPreviewHook>(&source);
        std::unique_ptr<panetest::ScopedAreaHooks> area;
        if (c.area)
            area = std::make_unique<panetest::ScopedAreaHooks>();
        const auto pane = PaneOf(visitor.get());
        auto* tabs = Find<QTabWidget>(pane.get(), QStringLiteral("Tabs"));
        ASSERT_NE(tabs, nullptr);
        QStringList rows;
        CollectRows(tabs->widget(0)->layout(), rows);
        EXPECT_EQ(rows, c.head + rest);
        QStringList options;
        CollectRows(tabs->widget(1)->layout(), options);
        // The options tab has the same three rows whichever services are present.
        EXPECT_EQ(options, QStringList({"Remove any overlapping text",
                                        "Only number pages that already have a number",
                                        "Add white background"}));
    }
}

// The offsets that put the text's anchor on the selected area, measured from the box's anchor.
TEST_F(GMOvChangeAddPageNumberTest, ASelectedAreaSetsTheOffsets) {
    // Each offset is the area's anchor point minus the box's anchor point. Lower left on the trim
    // box: (120, 130) - (100, 100) gives 20 and 30. The area's centre on the media box's lower
    // left: (170, 145) - (0, 0) gives 170 and 145. In the last three cases there is nothing to
    // measure, and the offsets keep their default of 10.
    const struct {
        const char* name;
        int box;        // item of the box popup
        int textAnchor; // item of the text's anchor
        int boxAnchor;  // item of the box's anchor
        bool hasArea;
        bool throws;
        double x;
        double y;
    } cases[] = {
        {"trim box, lower lefts", 0, 1, 1, true, false, 20, 30},
        // The crop box is 50 wide and 60 high from (10, 20); the area 100 x 30 from (120, 130).
        {"crop box, upper rights", 1, 4, 4, true, false, 220 - 60, 160 - 80},
        {"media box, centre on lower left", 2, 0, 1, true, false, 170, 145},
        {"no area selected", 0, 1, 1, false, false, 10, 10},
        {"the host fails", 0, 1, 1, true, true, 10, 10},
        {"the page has no art box", 4, 1, 1, true, false, 10, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        panetest::ScopedAreaHooks hooks;
        // Rectangles are given as left, bottom, right, top. No art box is entered, which is what
        // the last case relies on.
        hooks.mArea.mBoxes[GOPage::kTrimBox] = GRectBase<double>(100, 100, 500, 400);
        hooks.mArea.mBoxes[GOPage::kCropBox] = GRectBase<double>(10, 20, 60, 80);
        hooks.mArea.mBoxes[GOPage::kMediaBox] = GRectBase<double>(0, 0, 600, 500);
        hooks.mArea.mHasArea = c.hasArea;
        hooks.mArea.mArea = GRectBase<double>(120, 130, 220, 160);
        const auto visitor = Create<GOVisitorBase>(kPageNumberId);
        ASSERT_NE(visitor, nullptr);
        const auto pane = PaneOf(visitor.get());
        // The host fails only when asked for the area.
        hooks.mArea.mThrow = c.throws;
        auto* area = Find<GMOvSelectAreaWidget>(pane.get(), QStringLiteral("AreaWidget"));
        auto* box = Find<QComboBox>(pane.get(), QStringLiteral("ReferenceBox"));
        auto* textAnchor = Find<QComboBox>(pane.get(), QStringLiteral("ObjectsAnchor"));
        auto* boxAnchor = Find<QComboBox>(pane.get(), QStringLiteral("ReferenceBoxAnchor"));
        ASSERT_TRUE(area && box && textAnchor && boxAnchor);
        // The three choices are made before the signal is sent, so the offsets are worked out from
        // them and not from the defaults, the crop box with both anchors at lower left.
        box->setCurrentIndex(c.box);
        textAnchor->setCurrentIndex(c.textAnchor);
        boxAnchor->setCurrentIndex(c.boxAnchor);
        // Sent from the test in place of a user selecting an area. In the failing case the host
        // throws during this call, and the test also shows that the exception doesn't get out of
        // it.
        emit area->areaChanged();
        // The expected offsets are whole numbers, so the conversion to int loses nothing and gives
        // the form that ValueText writes, such as "d 20".
        EXPECT_EQ(ValueText(*visitor, "XOffset"), "d " + std::to_string(int(c.x)));
        EXPECT_EQ(ValueText(*visitor, "YOffset"), "d " + std::to_string(int(c.y)));
    }
}

// The preview shows the sample's objects moved by its matrix.
TEST_F(GMOvChangeAddPageNumberTest, ThePreviewShowsTheSampleMovedByItsMatrix) {
    // Without a factory that can render, the pane has no preview to look at. It is declared first
    // so that it outlasts both panes.
    ScopedRenderingFactory rendering;
    // The contents are the preview's only objects: selecting them all stands in for selecting the
    // form's contents, which no family of this build registers.
    ASSERT_FALSE(GOGraphicsContentsMakers::HasSelectContentsFromFormMaker());
    GOGraphicsContentsMakers::SetSelectContentsFromFormMaker(
        [] { return std::make_unique<GOVSelectOperator>(GOVSelectOperator::kSelectAll); });
    // The maker is global, so it is removed by a destructor: a failed ASSERT returns from the test
    // early and would skip a plain call at the end.
    struct EmptyAfterwards {
        ~EmptyAfterwards() { GOGraphicsContentsMakers::SetSelectContentsFromFormMaker(nullptr); }
    } emptyAfterwards;
    // Kept outside the block, because the second half compares the moved sample with these bounds.
    GRectBase<double> plain;
    {
        const auto visitor = ActionWith(Grab("page-3-of-12.pdf"), 1);
        ASSERT_NE(visitor, nullptr);
        const auto pane = PaneOf(visitor.get());
        auto* preview = PreviewNamed(pane.get(), QStringLiteral("SamplePreview"));
        ASSERT_NE(preview, nullptr);
        ASSERT_NE(preview->GetContents(), nullptr);
        plain = preview->GetContents()->GetBounds();
        // Helvetica 10 at (45, 15): the glyphs start near the text's origin.
        EXPECT_NEAR(plain.mX0, 45, 2);
        // Rules out empty contents or a lone glyph: at 10 points a single character is far
        // narrower than 30, the whole text is wider.
        EXPECT_GT(plain.Width(), 30);
    }
    const auto visitor = ActionWith(Grab("page-3-of-12.pdf", GMatrix(1, 0, 0, 1, 100, 50)), 1);
    ASSERT_NE(visitor, nullptr);
    const auto pane = PaneOf(visitor.get());
    auto* preview = PreviewNamed(pane.get(), QStringLiteral("SamplePreview"));
    ASSERT_NE(preview, nullptr);
    // The matrix is a pure shift by 100 and 50. A left edge at 45 would move to 145, and the width
    // must not change, which would reveal a scaling or a matrix applied to only some of the
    // objects.
    const GRectBase<double> moved = preview->GetContents()->GetBounds();
    EXPECT_NEAR(moved.mX0, plain.mX0 + 100, 1e-6);
    EXPECT_NEAR(moved.mY0, plain.mY0 + 50, 1e-6);
    EXPECT_NEAR(moved.Width(), plain.Width(), 1e-6);
}

// The type decides, not the number: ReferenceBox is refused with an int32_t of 2, although the
// default box is type 2. One key is wrong in each case, so the error can be put down to that key.
TEST_F(GMOvChangeAddPageNumberTest, AKeyOfAnotherTypeRefusesThePane) {
    const struct {
        const char* key;
        GValueImp* wrong;
    } cases[] = {
        {"GrabbedText", new GConcreteValueImp<int32_t>(1)},
        {"VariableNumberSequence", new GConcreteValueImp<double>(1)},
        {"UsePDFPageNumber", new GConcreteValueImp<int32_t>(1)},
        {"ReferenceBox", new GConcreteValueImp<int32_t>(2)},
        {"ObjectsAnchor", new GConcreteValueImp<int32_t>(1)},
        {"ReferenceBoxAnchor", new GConcreteValueImp<int32_t>(1)},
        {"XOffset", new GConcreteValueImp<bool>(true)},
        {"AddBackground", new GConcreteValueImp<int32_t>(1)},
    };
    const auto action = Create<GOVisitorBase>(kPageNumberId);
    ASSERT_NE(action, nullptr);
    for (const auto& c : cases) {
        // Takes ownership of the raw pointer from the table and keeps the value alive through both
        // attempts to build the pane.
        const GSharedObject<GValueImp> held(c.wrong);
        SCOPED_TRACE(c.key);
        // A new mimic of the action's settings for each case, so the wrong value of the previous
        // one isn't carried over.
        const auto visitor = Mimic(*action);
        visitor->DeclareValue(c.key, held);
        // Stays 0 if the constructor doesn't throw, so a pane that accepts the wrong type fails
        // the comparison below.
        int32_t errorId = 0;
        try {
            GMOvChangeAddPageNumber pane(visitor.get(), nullptr);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        // The window is the parent of the pane made by the factory and deletes it at the end of
        // the round, before the visitor it was built for is destroyed.
        QWidget window;
        // The same settings go through the factory, which doesn't pass the exception on but
        // returns a pane saying that there is nothing to set.
        GMOvActionPane* shown =
            GMOvPaneFactory::Instance().CreateVisitorPane(visitor.get(), &window);
        auto* unknown = qobject_cast<GMOvUnknown*>(shown);
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovchangeaddpagenumbertest
