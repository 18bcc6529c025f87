/*
 * Checks what Qt's meta-object system reports for five choice widgets. A table row for each widget
 * gives a factory, the expected signal signatures and the interface names, and a single loop
 * builds the widget and compares its meta-object and its casts by name with the row. The shared
 * fixture base starts the pane module before the first widget is built.
 */
#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "tests/ui/paneframework/PaneTestSupport.h"
#include "ui/GQUINinePointControl.h"
#include "ui/paneframework/widgets/GMOvHTOValuePane.h"
#include "ui/paneframework/widgets/GMOvMutatorComboBoxWithCustomValue.h"
#include "ui/paneframework/widgets/GMOvProcStepsGroup.h"
#include "ui/paneframework/widgets/GMOvProcStepsType.h"

#include <QByteArray>
#include <QMetaMethod>
#include <QMetaObject>

#include <functional>
#include <memory>
#include <vector>

namespace {

class ChoiceWidgetsMetaObjectsTest : public panetest::PaneModuleTest {};

// The Qt side of the choice widgets as the panes connect them: the widget base, the class's own
// signals in declaration order, no slots, and the interfaces a cast by name answers for.
TEST_F(ChoiceWidgetsMetaObjectsTest, SignalsAndCastsOfEachWidget) {
    const struct {
        const char* className;
        // Each widget is built only when its row is reached, and each factory's own pointer type
        // converts to QWidget*, so one loop can serve all the classes.
        std::function<QWidget*()> make;
        std::vector<const char*> signalList;
        std::vector<const char*> interfaces;
    } rows[] = {
        {"GMOvMutatorComboBoxWithCustomValue",
         [] { return new GMOvMutatorComboBoxWithCustomValue(GTable<GString>(), nullptr); },
         {"currentIndexChanged(int)", "textChanged(QString)", "VariableChanged(QString)"},
         {"GvvVariablesEnablerClient", "GvvVariableChooser"}},
        {"GMOvProcStepsGroup",
         [] { return new GMOvProcStepsGroup(nullptr); },
         {"GroupChanged()", "VariableChanged(QString)"},
         {"GvvVariableChooser", "GvvVariablesEnablerClient"}},
        {"GMOvProcStepsType",
         [] { return new GMOvProcStepsType(nullptr); },
         {"TypeChanged()", "VariableChanged(QString)"},
         {"GvvVariableChooser", "GvvVariablesEnablerClient"}},
        {"GMOvHTOValuePane", [] { return new GMOvHTOValuePane(nullptr); }, {"ValueChanged()"}, {}},
        {"GQUINinePointControl",
         [] { return new GQUINinePointControl(nullptr, 91, 91, 16, 16, true); },
         {"ValueChanged()"},
         {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.className);
        std::unique_ptr<QWidget> widget(row.make());
        const QMetaObject* meta = widget->metaObject();
        EXPECT_STREQ(meta->className(), row.className);
        EXPECT_EQ(meta->superClass(), &QWidget::staticMetaObject);
        std::vector<QByteArray> signalList;
        // methodOffset skips the methods inherited from QWidget and QObject, so only the class's
        // own are read, and an own slot or invokable method fails the type check.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            EXPECT_EQ(method.methodType(), QMetaMethod::Signal) << method.methodSignature().data();
            if (method.methodType() == QMetaMethod::Signal)
                signalList.push_back(method.methodSignature());
        }
        // The sizes must agree first: the loop below indexes both lists, and the fatal assertion
        // stops the test before a shorter list is read past its end.
        ASSERT_EQ(signalList.size(), row.signalList.size());
        for (size_t i = 0; i < signalList.size(); ++i)
            EXPECT_EQ(signalList[i], QByteArray(row.signalList[i]));
        EXPECT_EQ(widget->qt_metacast(row.className), static_cast<void*>(widget.get()));
        for (const char* name : row.interfaces)
            EXPECT_NE(widget->qt_metacast(name), nullptr) << name;
        EXPECT_EQ(widget->qt_metacast("GObserver"), nullptr);
        // The count includes inherited properties, so equality with QWidget means that the class
        // adds none.
        EXPECT_EQ(meta->propertyCount(), QWidget::staticMetaObject.propertyCount());
    }
}

} // namespace
