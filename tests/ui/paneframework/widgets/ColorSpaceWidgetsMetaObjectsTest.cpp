/*
 * Compares the static meta-objects of five colour-space classes with a table of expected bases,
 * signals and slots, then checks casts by name on a real rename window. The table test reads only
 * static data and builds no widget, so one loop covers widgets, a model and a delegate alike. The
 * cast test needs an instance, because the result depends on where the further bases lie inside
 * the object.
 */
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/GQUIWindow.h"
#include "ui/paneframework/widgets/GMOvBlendingColorSpacePane.h"
#include "ui/paneframework/widgets/GMOvRemapAlternateListDelegate.h"
#include "ui/paneframework/widgets/GMOvRemapAlternateListModel.h"
#include "ui/paneframework/widgets/GMOvRenameSpotSubRule.h"
#include "ui/paneframework/widgets/GovTaggingPane.h"

#include <QAbstractTableModel>
#include <QByteArray>
#include <QMetaMethod>
#include <QMetaObject>
#include <QStyledItemDelegate>

#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace colorspacewidgetsmetaobjectstest {

class ColorSpaceWidgetsMetaObjectsTest : public panetest::PaneModuleTest {};

// The Qt side of the colour-space widgets as string-based connections see it: base, own signals
// and slots in declaration order, slots private.
TEST_F(ColorSpaceWidgetsMetaObjectsTest, OwnSignalsAndSlotsInDeclarationOrder) {
    // Signatures are compared in Qt's normalized form, in which a const QString& parameter reads
    // QString. A string-based connection looks a method up by this text, so a changed name or
    // parameter type breaks it only at run time.
    const struct {
        const QMetaObject* meta;
        const QMetaObject* base;
        const char* className;
        std::vector<const char*> signalList;
        std::vector<const char*> slotList;
    } rows[] = {
        {&GovTaggingPane::staticMetaObject,
         &QWidget::staticMetaObject,
         "GovTaggingPane",
         {"ValueChanged()"},
         {"ProfileChanged()"}},
        {&GMOvBlendingColorSpacePane::staticMetaObject,
         &QWidget::staticMetaObject,
         "GMOvBlendingColorSpacePane",
         {"BlendingColorSpaceChanged(GOUniformColorSpaceP)"},
         {}},
        {&GMOvRenameSpotSubRule::staticMetaObject,
         &GQUIWindow::staticMetaObject,
         "GMOvRenameSpotSubRule",
         {},
         {"FromSpotNameFieldTextChanged(QString)", "ToSpotNameFieldTextChanged(QString)",
          "FromGrab_FillActionClicked()", "FromGrab_StrokeActionClicked()",
          "ToGrab_FillActionClicked()", "ToGrab_StrokeActionClicked()",
          "FromColor_PickButtonClicked()", "ToColor_PickButtonClicked()", "OKButtonClicked()",
          "CancelButtonClicked()"}},
        {&GMOvRemapAlternateListModel::staticMetaObject,
         &QAbstractTableModel::staticMetaObject,
         "GMOvRemapAlternateListModel",
         {},
         {}},
        {&GMOvRemapAlternateListDelegate::staticMetaObject,
         &QStyledItemDelegate::staticMetaObject,
         "GMOvRemapAlternateListDelegate",
         {},
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.className);
        EXPECT_STREQ(row.meta->className(), row.className);
        EXPECT_EQ(row.meta->superClass(), row.base);
        std::vector<QByteArray> signalList;
        std::vector<QByteArray> slotList;
        // Signals and slots go into separate lists, each in index order, so the order within a
        // kind is checked but not how the kinds mix; a method of another kind is passed over.
        for (int i = row.meta->methodOffset(); i < row.meta->methodCount(); ++i) {
            const QMetaMethod method = row.meta->method(i);
            if (method.methodType() == QMetaMethod::Signal) {
                signalList.push_back(method.methodSignature());
            } else if (method.methodType() == QMetaMethod::Slot) {
                EXPECT_EQ(method.access(), QMetaMethod::Private) << method.methodSignature().data();
                slotList.push_back(method.methodSignature());
            }
        }
        // An empty expected list is a check too: the model and the delegate must add no signal or
        // slot of their own.
        ASSERT_EQ(signalList.size(), row.signalList.size());
        for (size_t i = 0; i < signalList.size(); ++i)
            EXPECT_EQ(signalList[i], QByteArray(row.signalList[i]));
        ASSERT_EQ(slotList.size(), row.slotList.size());
        for (size_t i = 0; i < slotList.size(); ++i)
            EXPECT_EQ(slotList[i], QByteArray(row.slotList[i]));
        // propertyOffset is the index of the first own property, so it equals propertyCount just
        // when the class declares none.
        EXPECT_EQ(row.meta->propertyOffset(), row.meta->propertyCount());
    }
}

// Casts by name reach the dialog's subject and observer parts.
TEST_F(ColorSpaceWidgetsMetaObjectsTest, TheRenameWindowAnswersForItsFurtherBases) {
    GMOvRenameSpotSubRule window{GMOvRenameSpotRule()};
    // The address of a further base can differ from the window's own. The inner static_cast makes
    // that adjustment, and qt_metacast must return the same adjusted address, or a caller casting
    // the void* back would use the wrong part of the object.
    EXPECT_EQ(window.qt_metacast("GSubject"), static_cast<void*>(static_cast<GSubject*>(&window)));
    EXPECT_EQ(window.qt_metacast("GObserver"),
              static_cast<void*>(static_cast<GObserver*>(&window)));
    EXPECT_EQ(window.qt_metacast("GotFontPickerClient"), nullptr);
}

} // namespace colorspacewidgetsmetaobjectstest
