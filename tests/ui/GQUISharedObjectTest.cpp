/*
 * Checks a reference count that is kept on a QObject as a dynamic property and deletes the object
 * on the last release, and a guard that silences an object's signals for a scope.
 */
#include "ui/GQUISharedObject.h"
#include "ui/GQUISignalBlocker.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QPointer>
#include <QSignalSpy>
#include <QVariant>

namespace {

TEST(GQUISharedObjectTest, LastReleaseDeletes) {
    // QPointer turns null when its object dies. No event loop runs before the check, so the
    // deletion has to happen inside the release and not later.
    QPointer<QObject> object(new QObject);
    AddSharedObjectRef(object, 2);
    EXPECT_EQ(2, SharedObjectRefCount(object));
    ReleaseSharedObjectRef(object, 1);
    ASSERT_FALSE(object.isNull());
    EXPECT_EQ(1, SharedObjectRefCount(object));
    ReleaseSharedObjectRef(object, 1);
    EXPECT_TRUE(object.isNull());
}

TEST(GQUISharedObjectTest, CountsAndTheirAbsence) {
    QObject plain;
    EXPECT_EQ(0, SharedObjectRefCount(&plain));
    EXPECT_FALSE(HasSharedObjectRef(&plain));
    EXPECT_EQ(0, SharedObjectRefCount(nullptr));
    EXPECT_FALSE(HasSharedObjectRef(nullptr));
    AddSharedObjectRef(nullptr, 1);
    ReleaseSharedObjectRef(nullptr, 1);

    // This object lives on the stack, so its count is raised but never released: the last release
    // would delete it.
    QObject zero;
    AddSharedObjectRef(&zero, 0);
    EXPECT_FALSE(HasSharedObjectRef(&zero));
    AddSharedObjectRef(&zero, 3);
    EXPECT_TRUE(HasSharedObjectRef(&zero));
    EXPECT_EQ(3, SharedObjectRefCount(&zero));

    // A property that is no number is no count: adding starts afresh.
    QObject odd;
    // The name must be the very key the counting functions use; under another one the object would
    // merely look uncounted.
    odd.setProperty("TOLK:Ostrivo_GBQCSharedObject_RefCount", QStringLiteral("many"));
    EXPECT_FALSE(HasSharedObjectRef(&odd));
    AddSharedObjectRef(&odd, 2);
    EXPECT_EQ(2, SharedObjectRefCount(&odd));

    // Releasing an object that nobody counted deletes it.
    QPointer<QObject> uncounted(new QObject);
    ReleaseSharedObjectRef(uncounted, 1);
    EXPECT_TRUE(uncounted.isNull());
}

TEST(GQUISignalBlockerTest, SilencesTheScopeAndRestoresTheOldState) {
    // The second row matters most: a guard that simply unblocked at the end would let the later
    // "typed" change through.
    struct Case {
        const char* name;
        bool blockedBefore;
    } cases[] = {{"unblocked", false}, {"already blocked", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QObject object;
        object.blockSignals(c.blockedBefore);
        QSignalSpy spy(&object, &QObject::objectNameChanged);
        {
            GQUISignalBlocker blocker(&object);
            object.setObjectName(QStringLiteral("set from code"));
            EXPECT_TRUE(object.signalsBlocked());
        }
        EXPECT_EQ(0, spy.count());
        EXPECT_EQ(c.blockedBefore, object.signalsBlocked());
        // QObject emits objectNameChanged just for a different name, so this text must differ from
        // the one set inside the scope.
        object.setObjectName(QStringLiteral("typed"));
        EXPECT_EQ(c.blockedBefore ? 0 : 1, spy.count());
    }
}

} // namespace
