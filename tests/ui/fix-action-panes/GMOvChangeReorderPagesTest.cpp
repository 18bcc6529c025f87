// The page-reordering pane over its real action: the ordering, the page-label switch and the
// preview count each write their key, presets are matched byte for byte, and the preview shows
// the order the action computes, one-based and separated by commas.
#include "ui/fix-action-panes/GMOvChangeReorderPages.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "tests/ui/paneframework/LandedPaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "tests/ui/paneframework/PaneTestVisitor.h"
#include "ui/paneframework/GMOvPaneFactory.h"
#include "ui/select-action-panes/GMOvUnknown.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"
#include "ui/variableviews/GvvLineEditWithVariable.h"
#include "visitors/document/GOVChangeReorderPages.h"

#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QValidator>

#include <memory>
#include <string>

using panetest::PaneTestVisitor;
using panetest::SettingOf;

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gmovchangereorderpagestest {

class GMOvChangeReorderPagesTest : public panetest::LandedPaneTest {};

std::unique_ptr<GMOvActionPane> Build(GOVisitorBase* visitor) {
    return std::unique_ptr<GMOvActionPane>(
        GMOvPaneFactory::Instance().CreateVisitorPane(visitor, nullptr));
}

struct Parts {
    explicit Parts(const QWidget* pane)
        : presets(pane->findChild<QComboBox*>(QStringLiteral("Presets"))),
          ordering(pane->findChild<GvvLineEditWithVariable*>(QStringLiteral("NewPageOrdering"))),
          moveLabels(pane->findChild<GvvCheckBoxWithVariable*>(QStringLiteral("MovePageLabels"))),
          pageCount(pane->findChild<GvvLineEditWithVariable*>(QStringLiteral("NumPreviewPages"))),
          preview(pane->findChild<QLabel*>(QStringLiteral("Preview"))),
          area(pane->findChild<QScrollArea*>(QStringLiteral("PreviewArea"))) {}
    bool Complete() const {
        return presets && ordering && moveLabels && pageCount && preview && area;
    }

    QComboBox* presets;
    GvvLineEditWithVariable* ordering;
    GvvCheckBoxWithVariable* moveLabels;
    GvvLineEditWithVariable* pageCount;
    QLabel* preview;
    QScrollArea* area;
};

QString OrderingOf(const GOVisitorBase& visitor) {
    const GBuffer bytes = SettingOf<GBuffer>(visitor, "NewPageOrdering");
    return QString::fromUtf8(bytes.Data(), bytes.Length());
}

TEST_F(GMOvChangeReorderPagesTest, DefaultsShownEachWidgetWritesAndTheRecordReadsBack) {
    const auto visitor = Create<GOVChangeReorderPages>(4862);
    ASSERT_NE(visitor, nullptr);
    {
        const auto pane = Build(visitor.get());
        ASSERT_STREQ(pane->metaObject()->className(), "GMOvChangeReorderPages");
        EXPECT_EQ(panetest::FirstLabelText(pane.get()), QStringLiteral("New page ordering:"));
        const Parts parts(pane.get());
        ASSERT_TRUE(parts.Complete());
        QStringList items;
        for (int i = 0; i < parts.presets->count(); ++i)
            items << parts.presets->itemText(i);
        EXPECT_EQ(items,
                  (QStringList{"Reverse pages", "Swap first and last page",
                               "Swap even and odd pages", "Move first page to back", "Custom..."}));
        EXPECT_EQ(parts.ordering->text(), QString());
        EXPECT_EQ(parts.presets->currentText(), QStringLiteral("Custom..."));
        EXPECT_TRUE(parts.moveLabels->isChecked());
        EXPECT_EQ(parts.moveLabels->text(), QStringLiteral("Move page labels"));
        EXPECT_EQ(parts.pageCount->text(), QStringLiteral("20"));
        EXPECT_EQ(parts.pageCount->width(), 50);
        // An empty ordering names no page: every page keeps its place.
        EXPECT_EQ(parts.preview->text(), QStringLiteral("1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, "
                                                        "13, 14, 15, 16, 17, 18, 19, 20"));

        parts.ordering->setText(QStringLiteral("(2, 1)..."));
        EXPECT_EQ(OrderingOf(*visitor), QStringLiteral("(2, 1)..."));
        EXPECT_EQ(parts.presets->currentText(), QStringLiteral("Swap even and odd pages"));
        parts.pageCount->setText(QStringLiteral("7"));
        EXPECT_EQ(SettingOf<int32_t>(*visitor, "NumPreviewPages"), 7);
        EXPECT_EQ(parts.preview->text(), QStringLiteral("2, 1, 4, 3, 6, 5, 7"))
            << "refreshed with the count just written";
        parts.moveLabels->setChecked(false);
        EXPECT_FALSE(SettingOf<bool>(*visitor, "MovePageLabels"));
    }
    {
        const auto rebuilt = Build(visitor.get());
        const Parts parts(rebuilt.get());
        ASSERT_TRUE(parts.Complete());
        EXPECT_EQ(parts.ordering->text(), QStringLiteral("(2, 1)..."));
        EXPECT_EQ(parts.presets->currentIndex(), 2);
        EXPECT_FALSE(parts.moveLabels->isChecked());
        EXPECT_EQ(parts.pageCount->text(), QStringLiteral("7"));
        EXPECT_EQ(parts.preview->text(), QStringLiteral("2, 1, 4, 3, 6, 5, 7"));
    }
    const auto read = ReadBack(*visitor);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(OrderingOf(*read), QStringLiteral("(2, 1)..."));
    EXPECT_EQ(SettingOf<int32_t>(*read, "NumPreviewPages"), 7);
    EXPECT_FALSE(SettingOf<bool>(*read, "MovePageLabels"));
}

TEST_F(GMOvChangeReorderPagesTest, TypedOrderingsSelectTheirPresetByteForByte) {
    const struct {
        const char* typed;
        int preset;
    } cases[] = {
        {"R1...", 0},       {"R1... ", 4},    {" R1...", 4},    {"r1...", 4},
        {"R1, 2..., 1", 1}, {"R1,2...,1", 4}, {"(2, 1)...", 2}, {"(2,1)...", 4},
        {"2..., 1", 3},     {"2..., 1\t", 4}, {"", 4},          {"R1\xE2\x80\xA6", 4},
    };
    const auto visitor = Create<GOVChangeReorderPages>(4862);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    const Parts parts(pane.get());
    ASSERT_TRUE(parts.Complete());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        parts.ordering->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(parts.presets->currentIndex(), c.preset);
        // Beyond ASCII the bytes stored follow the field's encoding; the match is on the text.
        if (QString::fromUtf8(c.typed) == QString::fromLatin1(c.typed)) {
            EXPECT_EQ(OrderingOf(*visitor), QString::fromLatin1(c.typed))
                << "selecting the preset wrote nothing back";
        }
    }
}

TEST_F(GMOvChangeReorderPagesTest, ChosenPresetsWriteTheirOrderingAndCustomKeepsIt) {
    const char* const expressions[] = {"R1...", "R1, 2..., 1", "(2, 1)...", "2..., 1"};
    const auto visitor = Create<GOVChangeReorderPages>(4862);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    const Parts parts(pane.get());
    ASSERT_TRUE(parts.Complete());
    parts.pageCount->setText(QStringLiteral("4"));
    for (int preset = 0; preset < 4; ++preset) {
        SCOPED_TRACE(preset);
        parts.presets->setCurrentIndex(preset);
        EXPECT_EQ(parts.ordering->text(), QString::fromLatin1(expressions[preset]));
        EXPECT_EQ(OrderingOf(*visitor), QString::fromLatin1(expressions[preset]));
        EXPECT_EQ(parts.presets->currentIndex(), preset);
    }
    EXPECT_EQ(parts.preview->text(), QStringLiteral("2, 3, 4, 1"));
    parts.presets->setCurrentIndex(4);
    EXPECT_EQ(parts.ordering->text(), QStringLiteral("2..., 1")) << "\"Custom...\" changes nothing";
    EXPECT_EQ(OrderingOf(*visitor), QStringLiteral("2..., 1"));
    EXPECT_EQ(parts.presets->currentIndex(), 4);
}

// Each preset on one to twelve pages, as the syntax reads: "R" counts from the last page, "..."
// repeats the expression before it with its numbers increased until the document is used up,
// parentheses group and pages not named keep their order.
TEST_F(GMOvChangeReorderPagesTest, PreviewOfEachPresetOnOneToTwelvePages) {
    const struct {
        const char* expression;
        const char* orders[12];
    } cases[] = {
        {"R1...",
         {"1", "2, 1", "3, 2, 1", "4, 3, 2, 1", "5, 4, 3, 2, 1", "6, 5, 4, 3, 2, 1",
          "7, 6, 5, 4, 3, 2, 1", "8, 7, 6, 5, 4, 3, 2, 1", "9, 8, 7, 6, 5, 4, 3, 2, 1",
          "10, 9, 8, 7, 6, 5, 4, 3, 2, 1", "11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1",
          "12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1"}},
        {"R1, 2..., 1",
         {"1", "2, 1", "3, 2, 1", "4, 2, 3, 1", "5, 2, 3, 4, 1", "6, 2, 3, 4, 5, 1",
          "7, 2, 3, 4, 5, 6, 1", "8, 2, 3, 4, 5, 6, 7, 1", "9, 2, 3, 4, 5, 6, 7, 8, 1",
          "10, 2, 3, 4, 5, 6, 7, 8, 9, 1", "11, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1",
          "12, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1"}},
        {"(2, 1)...",
         {"1", "2, 1", "2, 1, 3", "2, 1, 4, 3", "2, 1, 4, 3, 5", "2, 1, 4, 3, 6, 5",
          "2, 1, 4, 3, 6, 5, 7", "2, 1, 4, 3, 6, 5, 8, 7", "2, 1, 4, 3, 6, 5, 8, 7, 9",
          "2, 1, 4, 3, 6, 5, 8, 7, 10, 9", "2, 1, 4, 3, 6, 5, 8, 7, 10, 9, 11",
          "2, 1, 4, 3, 6, 5, 8, 7, 10, 9, 12, 11"}},
        {"2..., 1",
         {"1", "2, 1", "2, 3, 1", "2, 3, 4, 1", "2, 3, 4, 5, 1", "2, 3, 4, 5, 6, 1",
          "2, 3, 4, 5, 6, 7, 1", "2, 3, 4, 5, 6, 7, 8, 1", "2, 3, 4, 5, 6, 7, 8, 9, 1",
          "2, 3, 4, 5, 6, 7, 8, 9, 10, 1", "2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1",
          "2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1"}},
    };
    const auto visitor = Create<GOVChangeReorderPages>(4862);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    const Parts parts(pane.get());
    ASSERT_TRUE(parts.Complete());
    for (const auto& c : cases) {
        parts.ordering->setText(QString::fromLatin1(c.expression));
        for (int pages = 1; pages <= 12; ++pages) {
            SCOPED_TRACE(std::string(c.expression) + " on " + std::to_string(pages));
            parts.pageCount->setText(QString::number(pages));
            EXPECT_EQ(parts.preview->text(), QString::fromLatin1(c.orders[pages - 1]));
        }
    }
}

TEST_F(GMOvChangeReorderPagesTest, PageCountAcceptsOneToAThousand) {
    const struct {
        const char* text;
        bool acceptable;
    } cases[] = {
        {"1", true},   {"20", true},    {"1000", true}, {"0", false},
        {"-1", false}, {"1001", false}, {"", false},    {"x", false},
    };
    const auto visitor = Create<GOVChangeReorderPages>(4862);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    const Parts parts(pane.get());
    ASSERT_TRUE(parts.Complete());
    const QValidator* validator = parts.pageCount->validator();
    ASSERT_NE(validator, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        QString text = QString::fromLatin1(c.text);
        int position = 0;
        EXPECT_EQ(validator->validate(text, position) == QValidator::Acceptable, c.acceptable);
    }
}

// A stored count the field would not accept: the preview stays within its thousand pages and an
// empty or negative count shows no pages.
TEST_F(GMOvChangeReorderPagesTest, StoredCountsOutsideTheFieldKeepThePreviewBounded) {
    const struct {
        int32_t stored;
        int shown;
    } cases[] = {{2000000000, 1000}, {1001, 1000}, {0, 0}, {-5, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const auto visitor = Create<GOVChangeReorderPages>(4862);
        ASSERT_NE(visitor, nullptr);
        visitor->SetSetting(
            GBuffer("NewPageOrdering"),
            GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(GBuffer("R1..."))));
        visitor->SetSetting(GBuffer("NumPreviewPages"),
                            GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(c.stored)));
        visitor->LoadSettings();
        const auto pane = Build(visitor.get());
        const Parts parts(pane.get());
        ASSERT_TRUE(parts.Complete());
        const QString text = parts.preview->text();
        EXPECT_EQ(text.isEmpty() ? 0 : text.split(QStringLiteral(", ")).size(), c.shown);
        if (c.shown > 0) {
            EXPECT_TRUE(text.startsWith(QStringLiteral("1000, 999, ")));
        }
    }
}

TEST_F(GMOvChangeReorderPagesTest, PreviewWrapsAndScrollsVerticallyOnly) {
    const auto visitor = Create<GOVChangeReorderPages>(4862);
    ASSERT_NE(visitor, nullptr);
    const auto pane = Build(visitor.get());
    const Parts parts(pane.get());
    ASSERT_TRUE(parts.Complete());
    EXPECT_TRUE(parts.preview->wordWrap());
    EXPECT_EQ(parts.area->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(parts.area->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    EXPECT_TRUE(parts.area->widgetResizable());
    parts.pageCount->setText(QStringLiteral("1000"));
    pane->resize(300, 400);
    pane->show();
    QApplication::processEvents();
    EXPECT_LE(parts.preview->width(), parts.area->viewport()->width()) << "the list wraps";
    EXPECT_GT(parts.area->verticalScrollBar()->maximum(), 0);
}

// Keys of another type stop the build with the general exception; the factory shows the action
// without its options.
TEST_F(GMOvChangeReorderPagesTest, KeysOfAnotherTypeStopTheBuild) {
    const struct {
        const char* name;
        GSharedObject<GValueImp> moveLabels;
    } cases[] = {
        {"a number", GSharedObject<GValueImp>(new GConcreteValueImp<int32_t>(1))},
        {"bytes", GSharedObject<GValueImp>(new GConcreteValueImp<GBuffer>(GBuffer("yes")))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PaneTestVisitor visitor(4862);
        visitor.Declare("NewPageOrdering", GBuffer("R1..."));
        visitor.Declare("NumPreviewPages", int32_t(20));
        visitor.DeclareValue("MovePageLabels", c.moveLabels);
        int32_t errorId = 0;
        try {
            GMOvChangeReorderPages pane(&visitor, nullptr);
        } catch (const GException& e) {
            errorId = e.GetErrorId();
        }
        EXPECT_EQ(errorId, 2450);
        const auto pane = Build(&visitor);
        auto* unknown = qobject_cast<GMOvUnknown*>(pane.get());
        ASSERT_NE(unknown, nullptr);
        EXPECT_EQ(panetest::FirstLabelText(unknown), QStringLiteral("No attributes available"));
    }
}

} // namespace gmovchangereorderpagestest
