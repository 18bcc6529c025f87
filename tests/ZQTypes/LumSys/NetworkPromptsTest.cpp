#include "ZQTypes/LumSys/NetworkPrompts.h"

#include <gtest/gtest.h>

#include <thread>

// The test program's main thread is the one that made its static objects.
TEST(LumSysNetworkPrompts, OnlyOnceEnabledAndOnlyOnTheMainThread) {
    EXPECT_FALSE(LumSys::AreNetworkPromptsAllowed());
    LumSys::EnableNetworkPrompts();
    EXPECT_TRUE(LumSys::AreNetworkPromptsAllowed());
    bool elsewhere = true;
    std::thread other([&elsewhere] { elsewhere = LumSys::AreNetworkPromptsAllowed(); });
    other.join();
    EXPECT_FALSE(elsewhere);
}
