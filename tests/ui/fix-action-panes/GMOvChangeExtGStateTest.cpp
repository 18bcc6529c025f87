// The rendering-parameter change's pane over its real action: the part popup and the line that
// tells whether the part was grabbed; with a selection source the tests install through the
// preview-widget hook, the grab button, enabled by the grab test over the selected paths, and
// the grab that writes the example's part.
#include "ui/fix-action-panes/GMOvChangeExtGState.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOGraphicsState.h"
#include "model/elements/GOPath.h"
#include "model/resources/GOFunction.h"
#include "model/resources/GOFunctionValues.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectValue.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/paneframework/GMOvSelectionSource.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "visitors/services/GOVExtensionSchemaPaneHooks.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>
#include <vector>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovchangeextgstatetest {

using Functions = GTable<GSharedObject<GOFunction>>;

// A selection of paths, one per graphics state given; an entry without a state is empty.
class TestSelectionSource : public GMOvSelectionSource {
public:
    std::vector<std::unique_ptr<GOGraphicsState>> states;

    int32_t GetCount() const override { return static_cast<int32_t>(states.size()); }
    void CopySelection(GSmartPtr<GOObjectTable>& out, bool& owned, GODocument*) override {
        out = GSmartPtr<GOObjectTable>(new GOObjectTable);
        for (const auto& state : states) {
            GOPath* path = nullptr;
            if (state) {
                path = new GOPath();
                path->SetFromGraphicsState(*state);
            }
            out->Append(path);
        }
        owned = true;
    }
    bool HasText() const override { return false; }
    void CopyText(GSharedObject<GOVGrabbedTextInfo>&) override {}
    void Changed() { Notify(); }
};

// The hook that hands the pane the test's source, which the test keeps.
class TestPreviewHook : public GOVPaneObjectHook {
public:
    explicit TestPreviewHook(GMOvSelectionSource* source) : mSource(source) {}
    void* MakeObject(bool& owned) override {
        owned = false;
        return mSource;
    }

private:
    GMOvSelectionSource* mSource;
};

class GMOvChangeExtGStateTest : public panetest::LandedPaneTest {
protected:
    void SetUp() override {
        // Functions and halftones are read through the object factory.
        if (!GOObjectFactory::Instance()) {
            GOObjectFactory::SetInstance(new GOObjectFactory);
            mOwnFactory = true;
        }
        mDoc.CreateNew();
        mHook = std::make_unique<TestPreviewHook>(&mSource);
    }
    void TearDown() override {
        SetPreviewWidgetHook(nullptr);
        mSource.states.clear();
        mHook.reset();
        mDoc.Close();
        if (mOwnFactory)
            GOObjectFactory::SetInstance(nullptr);
    }

    GANumber Num(double value) { return GANumber(mDoc, value, GAObjectImp::kCreateDirect); }
    GAArray Numbers(std::initializer_list<double> values) {
        GAArray array(mDoc, GAObjectImp::kCreateDirect);
        for (const double v : values)
            array.Append(Num(v));
        return array;
    }
    // An exponential transfer function of exponent n.
    GOFunction* Transfer(double n) {
        GADict dict(mDoc, GAObjectImp::kCreateDirect);
        dict.Put(GName("FunctionType"), Num(2));
        dict.Put(GName("Domain"), Numbers({0, 1}));
        dict.Put(GName("C0"), Numbers({0}));
        dict.Put(GName("C1"), Numbers({1}));
        dict.Put(GName("N"), Num(n));
        return GOObjectFactory::Instance()->GetFunction(dict);
    }
    GADict Halftone(double frequency) {
        GADict dict(mDoc, GAObjectImp::kCreateDirect);
        dict.Put(GName("Type"), GAName(mDoc, GBuffer("Halftone"), GAObjectImp::kCreateDirect));
        dict.Put(GName("HalftoneType"), Num(1));
        dict.Put(GName("Frequency"), Num(frequency));
        dict.Put(GName("Angle"), Num(45));
        dict.Put(GName("SpotFunction"), GAName(mDoc, GBuffer("Round"), GAObjectImp::kCreateDirect));
        return dict;
    }
    // A path's state with a transfer function of exponent n and a halftone of the frequency.
    void AddPath(double n, double frequency) {
        auto state = std::make_unique<GOGraphicsState>();
        Functions transfers;
        transfers.Append(GSharedObject<GOFunction>(Transfer(n)));
        state->SetTransferFunctions(transfers);
        state->SetHalftone(Halftone(frequency));
        mSource.states.push_back(std::move(state));
    }
    static std::unique_ptr<GOVisitorBase> WithType(int32_t type) {
        std::unique_ptr<GOVisitorBase> visitor = Create<GOVisitorBase>(2073);
        visitor->SetSetting(GBuffer("Type"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(type)));
        visitor->LoadSettings();
        return visitor;
    }

    GADoc mDoc;
    TestSelectionSource mSource;
    std::unique_ptr<TestPreviewHook> mHook;
    bool mOwnFactory = false;
};

// Without a selection source: the part popup and the state line, no grab button.
TEST_F(GMOvChangeExtGStateTest, FreshHalftoneStateLineWithoutSource) {
    const std::unique_ptr<GOVisitorBase> visitor = WithType(1);
    ASSERT_FALSE(SettingOf<bool>(*visitor, "HasHT"));
    GMOvChangeExtGState pane(visitor.get(), nullptr);
    EXPECT_EQ(panetest::FirstLabelText(&pane), QStringLiteral("Change"));
    auto* type = pane.findChild<QComboBox*>("Type");
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(type->count(), 4);
    EXPECT_EQ(type->itemText(3), QStringLiteral("undercolor removal"));
    EXPECT_EQ(type->currentText(), QStringLiteral("halftone"));
    EXPECT_EQ(pane.findChild<QLabel*>("State")->text(), QStringLiteral("No halftone grabbed"));
    EXPECT_EQ(pane.findChild<QPushButton*>(), nullptr);
    // The popup writes the part and the state line follows it.
    QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
    type->setCurrentIndex(2);
    EXPECT_EQ(SettingOf<int32_t>(*visitor, "Type"), 2);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(pane.findChild<QLabel*>("State")->text(), QStringLiteral("No transfer grabbed"));
    const std::unique_ptr<GOVisitorBase> back = ReadBack(*visitor);
    EXPECT_EQ(SettingOf<int32_t>(*back, "Type"), 2);
    GMOvChangeExtGState rebuilt(visitor.get(), nullptr);
    EXPECT_EQ(rebuilt.findChild<QComboBox*>("Type")->currentIndex(), 2);
}

// Two paths with different transfer functions and the same halftone: the grab test passes for
// the halftone and fails for the transfer; a selection change reruns it.
TEST_F(GMOvChangeExtGStateTest, GrabTestComparesThePartOfEverySelectedPath) {
    AddPath(1, 60);
    AddPath(2, 60);
    SetPreviewWidgetHook(mHook.get());
    const struct {
        int32_t type;
        bool enabled;
        const char* text;
    } cases[] = {{1, true, "Grab halftone from selection"},
                 {2, false, "Grab transfer from selection"},
                 // Neither path has a black generation: the missing functions are equal.
                 {0, true, "Grab black generation from selection"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        const std::unique_ptr<GOVisitorBase> visitor = WithType(c.type);
        GMOvChangeExtGState pane(visitor.get(), nullptr);
        auto* grab = pane.findChild<QPushButton*>("Grab");
        ASSERT_NE(grab, nullptr);
        EXPECT_EQ(grab->text(), QString::fromLatin1(c.text));
        EXPECT_EQ(grab->isEnabled(), c.enabled);
    }
    // A second halftone in the selection fails the halftone's test once the source tells.
    const std::unique_ptr<GOVisitorBase> visitor = WithType(1);
    GMOvChangeExtGState pane(visitor.get(), nullptr);
    auto* grab = pane.findChild<QPushButton*>("Grab");
    ASSERT_TRUE(grab->isEnabled());
    AddPath(1, 75);
    mSource.Changed();
    EXPECT_FALSE(grab->isEnabled());
    // Paths with equal transfer lists pass the transfer's test.
    mSource.states.clear();
    AddPath(3, 60);
    AddPath(3, 60);
    pane.findChild<QComboBox*>("Type")->setCurrentIndex(2);
    mSource.Changed();
    EXPECT_TRUE(grab->isEnabled());
}

// A selection without graphic elements disables the button whatever the part.
TEST_F(GMOvChangeExtGStateTest, SelectionWithoutGraphicElementsDisablesTheButton) {
    mSource.states.push_back(nullptr);
    mSource.states.push_back(nullptr);
    SetPreviewWidgetHook(mHook.get());
    for (int32_t type = 0; type < 4; ++type) {
        SCOPED_TRACE(type);
        const std::unique_ptr<GOVisitorBase> visitor = WithType(type);
        GMOvChangeExtGState pane(visitor.get(), nullptr);
        EXPECT_FALSE(pane.findChild<QPushButton*>("Grab")->isEnabled());
    }
}

// The grab writes the example's part and its flag, commits and shows the part as grabbed.
TEST_F(GMOvChangeExtGStateTest, GrabWritesTheExamplesPart) {
    AddPath(2, 60);
    AddPath(2, 60);
    SetPreviewWidgetHook(mHook.get());
    {
        const std::unique_ptr<GOVisitorBase> visitor = WithType(1);
        GMOvChangeExtGState pane(visitor.get(), nullptr);
        QSignalSpy changed(&pane, SIGNAL(VisitorChanged()));
        pane.findChild<QPushButton*>("Grab")->click();
        EXPECT_EQ(changed.count(), 1);
        EXPECT_TRUE(SettingOf<bool>(*visitor, "HasHT"));
        EXPECT_TRUE(SettingOf<GAObject>(*visitor, "ObjHT").IsEquivalent(Halftone(60)));
        EXPECT_FALSE(SettingOf<GAObject>(*visitor, "ObjHT").IsEquivalent(Halftone(75)));
        EXPECT_EQ(pane.findChild<QLabel*>("State")->text(), QStringLiteral("to grabbed halftone"));
        // Only the halftone's flag is set.
        EXPECT_FALSE(SettingOf<bool>(*visitor, "HasTR"));
    }
    {
        const std::unique_ptr<GOVisitorBase> visitor = WithType(2);
        GMOvChangeExtGState pane(visitor.get(), nullptr);
        pane.findChild<QPushButton*>("Grab")->click();
        EXPECT_TRUE(SettingOf<bool>(*visitor, "HasTR"));
        const Functions transfers = SettingOf<Functions>(*visitor, "ObjTR");
        ASSERT_EQ(transfers.GetCount(), 1);
        const GSharedObject<GOFunction> expected(Transfer(2));
        EXPECT_TRUE(transfers[0]->GetPDFObject().IsEquivalent(expected->GetPDFObject()));
        EXPECT_EQ(pane.findChild<QLabel*>("State")->text(), QStringLiteral("to grabbed transfer"));
    }
}

// The black generation grabbed is a copy of the example's function; an example without one
// gives an empty function.
TEST_F(GMOvChangeExtGStateTest, GrabCopiesTheBlackGeneration) {
    AddPath(1, 60);
    mSource.states[0]->SetBlackGeneration(Transfer(1.5));
    SetPreviewWidgetHook(mHook.get());
    {
        const std::unique_ptr<GOVisitorBase> visitor = WithType(0);
        GMOvChangeExtGState pane(visitor.get(), nullptr);
        auto* grab = pane.findChild<QPushButton*>("Grab");
        ASSERT_TRUE(grab->isEnabled());
        grab->click();
        EXPECT_TRUE(SettingOf<bool>(*visitor, "HasBG"));
        const GSharedObject<GOFunction> grabbed =
            SettingOf<GSharedObject<GOFunction>>(*visitor, "ObjBG");
        ASSERT_NE(grabbed.Get(), nullptr);
        const GSharedObject<GOFunction> expected(Transfer(1.5));
        EXPECT_TRUE(grabbed->GetPDFObject().IsEquivalent(expected->GetPDFObject()));
    }
    // A second path without black generation fails the test; alone it grabs an empty function.
    AddPath(1, 60);
    {
        const std::unique_ptr<GOVisitorBase> visitor = WithType(0);
        GMOvChangeExtGState pane(visitor.get(), nullptr);
        EXPECT_FALSE(pane.findChild<QPushButton*>("Grab")->isEnabled());
    }
    mSource.states.erase(mSource.states.begin());
    {
        const std::unique_ptr<GOVisitorBase> visitor = WithType(3);
        GMOvChangeExtGState pane(visitor.get(), nullptr);
        pane.findChild<QPushButton*>("Grab")->click();
        EXPECT_TRUE(SettingOf<bool>(*visitor, "HasUCR"));
        EXPECT_EQ(SettingOf<GSharedObject<GOFunction>>(*visitor, "ObjUCR").Get(), nullptr);
    }
}

// A flag of another type stops the pane with 2450; the factory then shows the action without
// its options.
TEST_F(GMOvChangeExtGStateTest, FlagOfWrongTypeStopsThePane) {
    const std::unique_ptr<GOVisitorBase> real = WithType(1);
    PaneTestVisitor visitor(2073);
    for (const char* key : {"Type", "HasBG", "HasTR", "HasUCR"})
        visitor.DeclareValue(key, real->GetSetting(GBuffer(key)));
    visitor.Declare("HasHT", int32_t(1));
    int32_t errorId = 0;
    try {
        GMOvChangeExtGState pane(&visitor, nullptr);
    } catch (const GException& e) {
        errorId = e.GetErrorId();
    }
    EXPECT_EQ(errorId, 2450);
    QWidget window;
    auto* unknown = qobject_cast<GMOvUnknown*>(
        GMOvPaneFactory::Instance().CreateVisitorPane(&visitor, &window));
    ASSERT_NE(unknown, nullptr);
    EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
}

} // namespace gmovchangeextgstatetest
