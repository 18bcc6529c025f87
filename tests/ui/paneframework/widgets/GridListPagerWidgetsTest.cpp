#include "ui/paneframework/widgets/GQUIArrowButtonView.h"
#include "ui/paneframework/widgets/GQUIEditPositionGrid.h"
#include "ui/paneframework/widgets/GQUIListBuilder.h"
#include "ui/paneframework/widgets/GQUIPositionGrid.h"
#include "ui/paneframework/widgets/GQUISliderGrid.h"
#include "ui/paneframework/widgets/GQUISliderSynchronizer.h"

#include "ui/GQUIHelpers.h"
#include "ui/GQUIWidgetUtilities.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>
#include <QLineEdit>
#include <QMetaMethod>
#include <QSlider>
#include <QToolButton>

#include <functional>
#include <memory>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gridlistpagerwidgetstest {

struct Method {
    const char* signature;
    QMetaMethod::MethodType type;
    QMetaMethod::Access access;
    std::vector<const char*> parameterNames;
};

constexpr QMetaMethod::MethodType kSignal = QMetaMethod::Signal;
constexpr QMetaMethod::MethodType kSlot = QMetaMethod::Slot;
constexpr QMetaMethod::Access kPublic = QMetaMethod::Public;
constexpr QMetaMethod::Access kPrivate = QMetaMethod::Private;

// The Qt side of the grids, lists and pagers as the panes connect them by name: the Qt base,
// then the class's own signals and slots in declaration order, and nothing else.
TEST(GridListPagerWidgetsTest, MetaObjectsDeclareTheirSignalsAndSlotsInOrder) {
    const struct {
        const QMetaObject* meta;
        const QMetaObject* base;
        const char* className;
        std::vector<Method> methods;
    } rows[] = {
        {&GQUIPositionGrid::staticMetaObject,
         &QWidget::staticMetaObject,
         "GQUIPositionGrid",
         {{"PositionGridChanged()", kSignal, kPublic, {}},
          {"AnchorPointsChanged()", kSlot, kPrivate, {}}}},
        {&GQUIEditPositionGrid::staticMetaObject,
         &QWidget::staticMetaObject,
         "GQUIEditPositionGrid",
         {{"PositionGridChanged()", kSignal, kPublic, {}},
          {"AnchorPointsChanged()", kSlot, kPrivate, {}},
          {"RectChanged()", kSlot, kPrivate, {}},
          {"SizeXChanged()", kSlot, kPrivate, {}},
          {"SizeYChanged()", kSlot, kPrivate, {}},
          {"LockChanged()", kSlot, kPrivate, {}}}},
        {&GQUISliderSynchronizer::staticMetaObject,
         &QObject::staticMetaObject,
         "GQUISliderSynchronizer",
         {{"valueChanged()", kSignal, kPublic, {}},
          {"valueFinished()", kSignal, kPublic, {}},
          {"SliderChanged()", kSlot, kPrivate, {}},
          {"EntryChanged()", kSlot, kPrivate, {}},
          {"CheckFinished()", kSlot, kPrivate, {}}}},
        {&GQUISliderGrid::staticMetaObject,
         &QWidget::staticMetaObject,
         "GQUISliderGrid",
         {{"SliderGridChanged(int)", kSignal, kPublic, {"row"}},
          {"SliderChanged(int)", kSlot, kPrivate, {"inValue"}},
          {"EntryChanged()", kSlot, kPrivate, {}}}},
        {&GQUIListBuilder::staticMetaObject,
         &QWidget::staticMetaObject,
         "GQUIListBuilder",
         {{"ValueChanged(QStringList&)", kSignal, kPublic, {"outDestinationItems"}}}},
        {&GQUIArrowButtonView::staticMetaObject,
         &QWidget::staticMetaObject,
         "GQUIArrowButtonView",
         {{"ValueChanged()", kSignal, kPublic, {}},
          {"FirstButtonClicked()", kSlot, kPrivate, {}},
          {"LastButtonClicked()", kSlot, kPrivate, {}},
          {"NextButtonClicked()", kSlot, kPrivate, {}},
          {"PrevButtonClicked()", kSlot, kPrivate, {}},
          {"PositionChanged()", kSlot, kPrivate, {}}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.className);
        EXPECT_STREQ(row.meta->className(), row.className);
        EXPECT_EQ(row.meta->superClass(), row.base);
        ASSERT_EQ(row.meta->methodCount() - row.meta->methodOffset(), int(row.methods.size()));
        for (size_t i = 0; i < row.methods.size(); ++i) {
            const Method& expected = row.methods[i];
            SCOPED_TRACE(expected.signature);
            const QMetaMethod method = row.meta->method(row.meta->methodOffset() + int(i));
            EXPECT_EQ(method.methodSignature(), QByteArray(expected.signature));
            EXPECT_EQ(method.methodType(), expected.type);
            EXPECT_EQ(method.access(), expected.access);
            EXPECT_EQ(QByteArray(method.typeName()), QByteArray("void"));
            ASSERT_EQ(method.parameterNames().size(), int(expected.parameterNames.size()));
            for (size_t p = 0; p < expected.parameterNames.size(); ++p)
                EXPECT_EQ(method.parameterNames()[int(p)], QByteArray(expected.parameterNames[p]));
        }
        EXPECT_EQ(row.meta->propertyCount(), row.base->propertyCount());
        EXPECT_EQ(row.meta->enumeratorCount(), row.base->enumeratorCount());
        EXPECT_EQ(row.meta->classInfoCount(), row.base->classInfoCount());
    }
}

// The sizes the artwork generator gives these pictures; a position-grid button is only as large
// as its picture, so a missing one leaves nothing to click.
TEST(GridListPagerWidgetsTest, EveryPictureOfTheWidgetsIsThereAtItsSize) {
    const struct {
        const char* name;
        int side;
    } pictures[] = {
        {"LumEditUI_AncTopLef.png", 16},
        {"LumEditUI_AncTopLef_On.png", 16},
        {"LumEditUI_AncTop.png", 16},
        {"LumEditUI_AncTop_On.png", 16},
        {"LumEditUI_AncTopRig.png", 16},
        {"LumEditUI_AncTopRig_On.png", 16},
        {"LumEditUI_AncLef.png", 16},
        {"LumEditUI_AncLef_On.png", 16},
        {"LumEditUI_AncCen.png", 16},
        {"LumEditUI_AncCen_On.png", 16},
        {"LumEditUI_AncRig.png", 16},
        {"LumEditUI_AncRig_On.png", 16},
        {"LumEditUI_AncBotLef.png", 16},
        {"LumEditUI_AncBotLef_On.png", 16},
        {"LumEditUI_AncBot.png", 16},
        {"LumEditUI_AncBot_On.png", 16},
        {"LumEditUI_AncBotRig.png", 16},
        {"LumEditUI_AncBotRig_On.png", 16},
        {"Gau_Lock20x20.png", 20},
        {"Gau_Unlock20x20.png", 20},
        {"Gau_Right.png", 16},
        {"Gau_Swap.png", 16},
        {"Gau_Left.png", 16},
        {"Gau_Up.png", 16},
        {"Gau_down.png", 16},
        {"Gau_first.png", 16},
        {"Gau_prev.png", 16},
        {"Gau_next.png", 16},
        {"Gau_last.png", 16},
        {"LumUI_Add.png", 16},
        {"LumUI_Remove.png", 16},
    };
    for (const auto& picture : pictures) {
        SCOPED_TRACE(picture.name);
        const QImage image(ResolveArtworkPath(QLatin1String(picture.name)));
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(image.size(), QSize(picture.side, picture.side));
        const QIcon icon = GetArtworkIcon(QLatin1String(picture.name));
        ASSERT_FALSE(icon.availableSizes().isEmpty());
        EXPECT_EQ(icon.availableSizes().first(), QSize(picture.side, picture.side));
    }

    // The buttons take their size from the pictures, the anchors in both grids.
    GQUIPositionGrid grid(nullptr);
    GQUIEditPositionGrid editGrid(nullptr);
    for (QWidget* widget : {static_cast<QWidget*>(&grid), static_cast<QWidget*>(&editGrid)}) {
        const QList<QToolButton*> buttons = widget->findChildren<QToolButton*>();
        int anchors = 0;
        for (const QToolButton* button : buttons) {
            if (!button->objectName().startsWith(QLatin1String("Anchor")))
                continue;
            ++anchors;
            EXPECT_EQ(button->maximumSize(), QSize(16, 16));
            EXPECT_FALSE(button->icon().pixmap(QSize(16, 16), QIcon::Normal, QIcon::On).isNull());
        }
        EXPECT_EQ(anchors, 9);
    }
    const auto* lock = editGrid.findChild<QToolButton*>(QStringLiteral("LockButton"));
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->maximumSize(), QSize(20, 20));
    EXPECT_EQ(lock->iconSize(), QSize(20, 20));
}

} // namespace gridlistpagerwidgetstest
