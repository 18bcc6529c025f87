#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/GQUIWindow.h"
#include "ui/paneframework/widgets/GMOvAddGraphicElementsPositionTab.h"
#include "ui/paneframework/widgets/GMOvAddGraphicElementsPreviewTab.h"
#include "ui/paneframework/widgets/GMOvAddGraphicElementsRegionTab.h"
#include "ui/paneframework/widgets/GMOvAddGraphicElementsRepeatTab.h"
#include "ui/paneframework/widgets/GMOvCompressionOptionsWidget.h"
#include "ui/paneframework/widgets/GMOvGraphicsContentsPreviewPane.h"
#include "ui/paneframework/widgets/GMOvSelectAreaWidget.h"
#include "ui/paneframework/widgets/GQUIVariablePickerWindow.h"

#include <QByteArray>
#include <QFrame>
#include <QMetaMethod>
#include <QMetaObject>

#include <memory>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace graphicelementwidgetsmetaobjectstest {

class GraphicElementWidgetsMetaObjectsTest : public panetest::PaneModuleTest {};

// The Qt side of the graphic-element widgets, the grab and compression widgets and the picker as
// string-based connections see it: base, own signals and slots in declaration order, slots
// private.
TEST_F(GraphicElementWidgetsMetaObjectsTest, OwnSignalsAndSlotsInDeclarationOrder) {
    const struct {
        const QMetaObject* meta;
        const QMetaObject* base;
        const char* className;
        std::vector<const char*> signalList;
        std::vector<const char*> slotList;
    } rows[] = {
        {&GMOvAddGraphicElementsPreviewTab::staticMetaObject,
         &QWidget::staticMetaObject,
         "GMOvAddGraphicElementsPreviewTab",
         {"objectsChanged()"},
         {"TabPane1_GrabButtonClicked()", "TabPane1_BrowseButtonClicked()"}},
        {&GMOvSelectAreaWidget::staticMetaObject,
         &QWidget::staticMetaObject,
         "GMOvSelectAreaWidget",
         {"areaChanged()", "pageBoxChanged(GOPage::PageBoxType)"},
         {}},
        {&GMOvCompressionOptionsWidget::staticMetaObject,
         &QWidget::staticMetaObject,
         "GMOvCompressionOptionsWidget",
         {"DoWriteVisitor()"},
         {}},
        {&GMOvAddGraphicElementsRegionTab::staticMetaObject,
         &QWidget::staticMetaObject,
         "GMOvAddGraphicElementsRegionTab",
         {},
         {"PositionGrabActionClicked()", "PositionGrabIgnoreActionClicked()",
          "UpdateGrabPositionButton()"}},
        {&GMOvAddGraphicElementsRepeatTab::staticMetaObject,
         &QWidget::staticMetaObject,
         "GMOvAddGraphicElementsRepeatTab",
         {},
         {"DistanceTypeChanged()"}},
        {&GQUIVariablePickerWindow::staticMetaObject,
         &GQUIWindow::staticMetaObject,
         "GQUIVariablePickerWindow",
         {},
         {"DoSaveAndCloseDialog()", "ListOfVarsSelectionChanged(int)",
          "ListOfVarsDoubleClicked(QListWidgetItem*)", "PageNumberOffsetEditorTextChanged(QString)",
          "PaddingDigitsEditorTextChanged(QString)", "PageBoxPopupSelectionChanged(int)"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.className);
        EXPECT_STREQ(row.meta->className(), row.className);
        EXPECT_EQ(row.meta->superClass(), row.base);
        std::vector<QByteArray> signalList;
        std::vector<QByteArray> slotList;
        for (int i = row.meta->methodOffset(); i < row.meta->methodCount(); ++i) {
            const QMetaMethod method = row.meta->method(i);
            if (method.methodType() == QMetaMethod::Signal) {
                signalList.push_back(method.methodSignature());
                EXPECT_EQ(method.access(), QMetaMethod::Public);
            } else if (method.methodType() == QMetaMethod::Slot) {
                slotList.push_back(method.methodSignature());
                EXPECT_EQ(method.access(), QMetaMethod::Private) << method.methodSignature().data();
            } else {
                ADD_FAILURE() << "unexpected method " << method.methodSignature().data();
            }
        }
        ASSERT_EQ(signalList.size(), row.signalList.size());
        for (size_t i = 0; i < signalList.size(); ++i)
            EXPECT_EQ(signalList[i], QByteArray(row.signalList[i]));
        ASSERT_EQ(slotList.size(), row.slotList.size());
        for (size_t i = 0; i < slotList.size(); ++i)
            EXPECT_EQ(slotList[i], QByteArray(row.slotList[i]));
        EXPECT_EQ(row.meta->propertyCount(), row.base->propertyCount());
        EXPECT_EQ(row.meta->enumeratorCount(), row.base->enumeratorCount());
    }
    // The page-box signal names its argument.
    const QMetaObject& area = GMOvSelectAreaWidget::staticMetaObject;
    const QMetaMethod pageBox =
        area.method(area.indexOfSignal("pageBoxChanged(GOPage::PageBoxType)"));
    ASSERT_EQ(pageBox.parameterNames().size(), 1);
    EXPECT_EQ(pageBox.parameterNames()[0], QByteArray("inPageBoxType"));
    // The position tab and the preview pane have no meta-object of their own.
    EXPECT_EQ(&GMOvAddGraphicElementsPositionTab::staticMetaObject, &QWidget::staticMetaObject);
    EXPECT_EQ(&GMOvGraphicsContentsPreviewPane::staticMetaObject, &QFrame::staticMetaObject);
}

// A cast by name answers the class itself, then its observer part, else the widget base's
// answer.
TEST_F(GraphicElementWidgetsMetaObjectsTest, CastsByName) {
    GMOvAddGraphicElementsPreviewTab tab(nullptr, nullptr, nullptr);
    EXPECT_EQ(tab.qt_metacast("GMOvAddGraphicElementsPreviewTab"), static_cast<void*>(&tab));
    EXPECT_EQ(tab.qt_metacast("GObserver"), static_cast<void*>(static_cast<GObserver*>(&tab)));
    EXPECT_EQ(tab.qt_metacast("GotFontPickerClient"), nullptr);
    EXPECT_EQ(tab.qt_metacast("QWidget"), static_cast<void*>(static_cast<QWidget*>(&tab)));
    GMOvSelectAreaWidget area(false, nullptr);
    EXPECT_EQ(area.qt_metacast("GObserver"), static_cast<void*>(static_cast<GObserver*>(&area)));
    GMOvCompressionOptionsWidget compression(nullptr);
    EXPECT_EQ(compression.qt_metacast("GObserver"), nullptr);
}

} // namespace graphicelementwidgetsmetaobjectstest
