// The add-background pane over the real action: the colour and the size shown, driven, rebuilt
// and read back; the size written by the pane's own slots in the action's numbering of the boxes,
// the box list enabled only for "page box:"; stored sizes outside the list; settings of another
// type refuse the pane.
#include "ui/fix-action-panes/GMOvChangeAddBackground.h"

#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "model/GOObjectFactory.h"
#include "model/elements/GOCMYKValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/elements/GOColorSpecValue.h"
#include "model/elements/GOColorValue.h"
#include "model/resources/GOColorSpaceResource.h"
#include "tests/ui/paneframework/BoundWidgets.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/widgets/GMOvMutatorColorPane.h"
#include "ui/select-action-panes/GMOvUnknown.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>

#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovchangeaddbackgroundtest {

using boundwidgets::Build;
using boundwidgets::Find;
using boundwidgets::Mimic;
using boundwidgets::ReadBackStored;
using panetest::SettingOf;

constexpr int32_t kAddBackgroundId = 4306;

class GMOvChangeAddBackgroundTest : public panetest::LandedPaneTest {};

struct SizeWidgets {
    QRadioButton* bounds;
    QRadioButton* pageBox;
    QComboBox* boxes;
};

SizeWidgets SizeOf(const QWidget* pane) {
    return {Find<QRadioButton>(pane, QStringLiteral("BoxSizeBounds")),
            Find<QRadioButton>(pane, QStringLiteral("BoxSizePageBox")),
            Find<QComboBox>(pane, QStringLiteral("BoxSize"))};
}

std::vector<double> Components(const GOColorSpec& color) {
    std::vector<double> out;
    if (const GOColorValue* value = color.GetValue()) {
        GTable<double> components;
        value->GetComponents(components);
        for (int32_t i = 0; i < components.GetCount(); ++i)
            out.push_back(components[i]);
    }
    return out;
}

GOColorSpec Cmyk(double c, double m, double y, double k) {
    return GOColorSpec(GOObjectFactory::Instance()->GetDeviceCMYKSpace(),
                       std::make_unique<GOCMYKValue>(c, m, y, k));
}

bool HasText(const QWidget* pane, const QString& text) {
    for (const QLabel* label : pane->findChildren<QLabel*>())
        if (label->text() == text)
            return true;
    for (const QAbstractButton* button : pane->findChildren<QAbstractButton*>())
        if (button->text() == text)
            return true;
    return false;
}

// The action's defaults: white on the bounds of all objects, the list of the five boxes in the
// action's order and disabled. Each control driven once is held, shown by a rebuilt pane and, for
// the size, read back from the stored record.
TEST_F(GMOvChangeAddBackgroundTest, DefaultsShownAndEachControlStoresItsValue) {
    const auto visitor = Create<GOVisitorBase>(kAddBackgroundId);
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        ASSERT_NE(pane, nullptr);
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeAddBackground");
        for (const char* text : {"Background Color:", "Add background with the same size as:",
                                 "the bounding box of all objects", "page box:"})
            EXPECT_TRUE(HasText(pane.get(), QString::fromLatin1(text))) << text;
        const SizeWidgets size = SizeOf(pane.get());
        ASSERT_TRUE(size.bounds && size.pageBox && size.boxes);
        EXPECT_TRUE(size.bounds->isChecked());
        EXPECT_FALSE(size.pageBox->isChecked());
        EXPECT_FALSE(size.boxes->isEnabled());
        ASSERT_EQ(size.boxes->count(), 5);
        const char* boxes[] = {"media box", "crop box", "trim box", "bleed box", "art box"};
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(size.boxes->itemText(i), QString::fromLatin1(boxes[i]));
        EXPECT_EQ(size.boxes->currentIndex(), 0);
        auto* color = Find<GMOvMutatorColorPane>(pane.get(), QStringLiteral("BackgroundColor"));
        ASSERT_NE(color, nullptr);
        ASSERT_NE(color->GetValue().GetColorSpace(), nullptr);
        EXPECT_EQ(color->GetValue().GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceGray);
        EXPECT_EQ(Components(color->GetValue()), std::vector<double>({1.0}));

        size.pageBox->click();
        size.boxes->setCurrentIndex(3);
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "BoxSize"), 4);
        color->SetValue(Cmyk(0.1, 0.2, 0.3, 0.4));
        const GOColorSpec held = SettingOf<GOColorSpec>(*visitor, "BackgroundColor");
        ASSERT_NE(held.GetColorSpace(), nullptr);
        EXPECT_EQ(held.GetColorSpace()->GetType(), GOColorSpaceResource::kDeviceCMYK);
        EXPECT_EQ(Components(held), std::vector<double>({0.1, 0.2, 0.3, 0.4}));
    }
    const auto rebuilt = Build(visitor.get());
    const SizeWidgets size = SizeOf(rebuilt.get());
    ASSERT_TRUE(size.pageBox && size.boxes);
    EXPECT_TRUE(size.pageBox->isChecked());
    EXPECT_TRUE(size.boxes->isEnabled());
    EXPECT_EQ(size.boxes->currentText(), QStringLiteral("bleed box"));
    auto* color = Find<GMOvMutatorColorPane>(rebuilt.get(), QStringLiteral("BackgroundColor"));
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(Components(color->GetValue()), std::vector<double>({0.1, 0.2, 0.3, 0.4}));
    // The colour itself lives in the document's object repository, which a record read alone
    // does not have: the editor's round trip reads it back.
    const auto read = ReadBackStored(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(SettingOf<int32_t>(*read, "BoxSize"), 4);
}

// The stored sizes the pane opens with, and what its slots write from there.
TEST_F(GMOvChangeAddBackgroundTest, StoredSizesAndTheSlotsThatWriteThem) {
    enum Step { kNone, kPickArt, kBoundsThenBack, kNothing };
    const struct {
        const char* name;
        int32_t stored;
        bool pageBoxChecked;
        int shownIndex;
        int32_t afterBuild;
        Step step;
        std::vector<int32_t> afterSteps;
    } cases[] = {
        // The bounds: "media box" shown, disabled.
        {"bounds", 0, false, 0, 0, kNone, {}},
        // The trim box; picking "art box" writes 5.
        {"trim box, then art", 3, true, 2, 3, kPickArt, {5}},
        // To the bounds writes 0; back to "page box:" writes the item the list kept.
        {"bleed box, bounds, back", 4, true, 3, 4, kBoundsThenBack, {0, 4}},
        // No item for 9: checking "page box:" with item 0 current wrote 1, and the index -1 that
        // follows writes nothing.
        {"outside the list", 9, true, -1, 1, kNothing, {}},
        {"below the list", -2, true, -1, 1, kNothing, {}},
    };
    const auto action = Create<GOVisitorBase>(kAddBackgroundId);
    ASSERT_NE(action, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto visitor = Mimic(*action);
        visitor->Declare<int32_t>("BoxSize", c.stored);
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeAddBackground");
        const SizeWidgets size = SizeOf(pane.get());
        ASSERT_TRUE(size.bounds && size.pageBox && size.boxes);
        EXPECT_EQ(size.pageBox->isChecked(), c.pageBoxChecked);
        EXPECT_EQ(size.bounds->isChecked(), !c.pageBoxChecked);
        EXPECT_EQ(size.boxes->isEnabled(), c.pageBoxChecked);
        EXPECT_EQ(size.boxes->currentIndex(), c.shownIndex);
        EXPECT_EQ(visitor->Get<int32_t>("BoxSize"), c.afterBuild);

        auto* visitorPane = qobject_cast<GMOvVisitorPane*>(pane.get());
        ASSERT_NE(visitorPane, nullptr);
        QSignalSpy changed(visitorPane, SIGNAL(VisitorChanged()));
        const int32_t loadsBefore = visitor->mLoadCount;
        std::vector<int32_t> written;
        switch (c.step) {
        case kPickArt:
            size.boxes->setCurrentIndex(4);
            written.push_back(visitor->Get<int32_t>("BoxSize"));
            break;
        case kBoundsThenBack:
            size.bounds->click();
            EXPECT_FALSE(size.boxes->isEnabled());
            EXPECT_EQ(size.boxes->currentIndex(), c.shownIndex);
            written.push_back(visitor->Get<int32_t>("BoxSize"));
            size.pageBox->click();
            EXPECT_TRUE(size.boxes->isEnabled());
            written.push_back(visitor->Get<int32_t>("BoxSize"));
            break;
        case kNone:
        case kNothing:
            break;
        }
        EXPECT_EQ(written, c.afterSteps);
        if (c.step != kNone && c.step != kNothing) {
            EXPECT_GT(changed.count(), 0) << "each write is committed";
            EXPECT_GT(visitor->mLoadCount, loadsBefore);
        }
    }
}

// Building shows the stored size through the slots, so it commits; the real action holds what
// the pane wrote.
TEST_F(GMOvChangeAddBackgroundTest, BuildingCommitsTheSizeShown) {
    for (const int32_t stored : {0, 1, 2, 3, 4, 5}) {
        SCOPED_TRACE(stored);
        const auto action = Create<GOVisitorBase>(kAddBackgroundId);
        ASSERT_NE(action, nullptr);
        action->SetSetting(GBuffer("BoxSize"),
                           GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(stored)));
        action->LoadSettings();
        const auto pane = Build(action.get());
        EXPECT_EQ(SettingOf<int32_t>(*action, "BoxSize"), stored);
        const auto read = ReadBackStored(*action);
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(SettingOf<int32_t>(*read, "BoxSize"), stored);
    }
}

// A size or colour of another type makes the build throw 2450; the factory then shows that the
// action has no options to offer.
TEST_F(GMOvChangeAddBackgroundTest, WrongTypesRefuseThePane) {
    const auto action = Create<GOVisitorBase>(kAddBackgroundId);
    ASSERT_NE(action, nullptr);
    const struct {
        const char* key;
        bool asLong; // else as a bool
    } cases[] = {{"BoxSize", false}, {"BackgroundColor", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const auto visitor = Mimic(*action);
        if (c.asLong)
            visitor->Declare<int32_t>(c.key, 1);
        else
            visitor->Declare<bool>(c.key, true);
        int32_t errorId = 0;
        try {
            GMOvChangeAddBackground(visitor.get(), nullptr);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        const auto pane = Build(visitor.get());
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovchangeaddbackgroundtest
