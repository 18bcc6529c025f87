// The profiles the model's tests build: made twice from one recipe they must be the same bytes,
// since tests take two such profiles as two objects of one definition.

#include "tests/model/ProfileBytes.h"

#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <functional>
#include <string>
#include <thread>

namespace {

TEST(ProfileBytesTest, ARecipeGivesTheSameBytesAcrossAClockSecond) {
    struct Case {
        const char* name;
        std::function<std::string()> make;
        std::string first;
    };
    Case cases[] = {
        {"sRGB", profilebytes::SRGB, {}},
        {"Lab", profilebytes::Lab, {}},
        {"gray with black point", profilebytes::GrayWithBlackPoint, {}},
    };
    const std::time_t before = std::time(nullptr);
    for (Case& c : cases)
        c.first = c.make();
    // Little CMS dates a profile by the clock's second: the second ones are made in the next.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::time(nullptr) == before && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_NE(std::time(nullptr), before);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.make(), c.first);

        // Little CMS still reads the profile, and reads the fixed date from its header.
        cmsHPROFILE profile =
            cmsOpenProfileFromMem(c.first.data(), cmsUInt32Number(c.first.size()));
        ASSERT_NE(profile, nullptr);
        struct tm created = {};
        EXPECT_TRUE(cmsGetHeaderCreationDateTime(profile, &created));
        cmsCloseProfile(profile);
        EXPECT_EQ(created.tm_year + 1900, 2000);
        EXPECT_EQ(created.tm_mon + 1, 1);
        EXPECT_EQ(created.tm_mday, 1);
        EXPECT_EQ(created.tm_hour * 3600 + created.tm_min * 60 + created.tm_sec, 0);
    }
}

} // namespace
