#pragma once

// What the pane tests share: the pane module started once for the suite, and the text of the
// label a text pane shows.

#include "ui/paneframework/GMOvModuleInit.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QString>
#include <QWidget>

namespace panetest {

class PaneModuleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(GMOvModuleInit()); }
    static void TearDownTestSuite() { GMOvModuleTerm(); }
};

inline QString FirstLabelText(const QWidget* widget) {
    const QLabel* label = widget ? widget->findChild<QLabel*>() : nullptr;
    return label ? label->text() : QString();
}

} // namespace panetest
