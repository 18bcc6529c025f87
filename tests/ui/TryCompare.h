#pragma once

#include <gtest/gtest.h>

#include <QTest>

// QTest's waiting checks report to QTest's own log and leave the function on failure, which a
// gtest case would take for a pass. These wait the same way and fail the gtest case instead.
#define UI_EXPECT_TRY_COMPARE(expr, expected)                                                      \
    do {                                                                                           \
        bool uiReached = false;                                                                    \
        [&] {                                                                                      \
            QTRY_COMPARE(expr, expected);                                                          \
            uiReached = true;                                                                      \
        }();                                                                                       \
        EXPECT_TRUE(uiReached) << #expr " did not become " #expected " in time";                   \
    } while (false)

#define UI_EXPECT_TRY_VERIFY(expr, timeout)                                                        \
    do {                                                                                           \
        bool uiReached = false;                                                                    \
        [&] {                                                                                      \
            QTRY_VERIFY_WITH_TIMEOUT(expr, timeout);                                               \
            uiReached = true;                                                                      \
        }();                                                                                       \
        EXPECT_TRUE(uiReached) << #expr " did not hold in time";                                   \
    } while (false)
