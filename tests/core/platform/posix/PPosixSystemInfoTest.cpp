#include "core/platform/posix/PPosixSystemInfo.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/files/GSpecialFolders.h"
#include "core/text/GString.h"
#include "tests/core/files/ScratchFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

std::string PPosixSystemInfoUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

GString PPosixSystemInfoFromUtf8(const std::string& text) {
    return GString::FromStdString(text, GUtf8EncodingGet());
}

struct Fact {
    std::string mLabel;
    std::string mValue;
};

// Splits a report into its facts, failing on a line that is not "label<TAB>value<LF>".
std::vector<Fact> Facts(const GString& report) {
    std::vector<Fact> facts;
    const std::string text = PPosixSystemInfoUtf8(report);
    size_t line = 0;
    while (line < text.size()) {
        const size_t end = text.find('\n', line);
        if (end == std::string::npos) {
            ADD_FAILURE() << "unterminated line: " << text.substr(line);
            break;
        }
        const size_t tab = text.find('\t', line);
        if (tab == std::string::npos || tab > end) {
            ADD_FAILURE() << "line without a tab: " << text.substr(line, end - line);
        } else {
            facts.push_back({text.substr(line, tab - line), text.substr(tab + 1, end - tab - 1)});
        }
        line = end + 1;
    }
    return facts;
}

std::vector<std::string> Labels(const std::vector<Fact>& facts) {
    std::vector<std::string> labels;
    for (const Fact& fact : facts)
        labels.push_back(fact.mLabel);
    return labels;
}

uint64_t Number(const std::string& text) {
    EXPECT_FALSE(text.empty());
    uint64_t number = 0;
    for (char c : text) {
        EXPECT_TRUE(c >= '0' && c <= '9') << text;
        number = number * 10 + uint64_t(c - '0');
    }
    return number;
}

class PPosixSystemInfoTest : public ::testing::Test {
protected:
    PPosixSystemInfo mInfo;
};

TEST_F(PPosixSystemInfoTest, ProcessorReportCountsTheProcessorsOnline) {
    EXPECT_EQ(mInfo.GetProcessorCount(), sysconf(_SC_NPROCESSORS_ONLN));

    GString report("before\t\n");
    mInfo.WriteProcessorReport(report);
    const std::vector<Fact> facts = Facts(report);
    ASSERT_EQ(Labels(facts),
              (std::vector<std::string>{"before", "Processor Name:", "Num Processors:", ""}));
    EXPECT_EQ(facts[2].mValue, std::to_string(sysconf(_SC_NPROCESSORS_ONLN)));
    EXPECT_EQ(facts[3].mValue, "");
}

TEST_F(PPosixSystemInfoTest, SystemReportDescribesTheKernel) {
    utsname system{};
    ASSERT_EQ(uname(&system), 0);

    GString report;
    mInfo.WriteSystemReport(report);
    const std::vector<Fact> facts = Facts(report);
    ASSERT_EQ(Labels(facts),
              (std::vector<std::string>{
                  "Windows Major Version:", "Windows Minor Version:", "Build number:",
                  "Platform ID:", "Service Pack Description:", ""}));
    // "6.8.0-45-generic" gives 6, 8 and 0.
    unsigned version[3] = {0, 0, 0};
    ASSERT_GE(std::sscanf(system.release, "%u.%u.%u", &version[0], &version[1], &version[2]), 2)
        << system.release;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(facts[size_t(i)].mValue, std::to_string(version[i])) << system.release;
    EXPECT_EQ(facts[3].mValue, "0");
    EXPECT_EQ(facts[4].mValue,
              std::string(system.sysname) + " " + system.release + " " + system.version);
}

TEST_F(PPosixSystemInfoTest, MemoryFiguresAreConsistent) {
    std::pair<int32_t, int32_t> megabytes{-1, -1};
    mInfo.GetMemoryMegabytes(megabytes);
    EXPECT_GT(megabytes.second, 0);
    EXPECT_GE(megabytes.first, 0);
    EXPECT_LE(megabytes.first, megabytes.second);
    const uint64_t pages = uint64_t(sysconf(_SC_PHYS_PAGES)) * uint64_t(sysconf(_SC_PAGESIZE));
    EXPECT_EQ(uint64_t(megabytes.second), pages >> 20);

    GString report;
    mInfo.WriteMemoryReport(report);
    const std::vector<Fact> facts = Facts(report);
    ASSERT_EQ(Labels(facts),
              (std::vector<std::string>{"Memory Total physical:", "Memory Available physical:",
                                        "Memory Total pagefile:", "Memory Available pagefile:",
                                        "Memory Total virtual:", "Memory Available virtual:", ""}));
    uint64_t values[6];
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(facts[size_t(i)].mLabel);
        const std::string& value = facts[size_t(i)].mValue;
        ASSERT_GT(value.size(), 3u);
        ASSERT_EQ(value.substr(value.size() - 3), " MB");
        values[i] = Number(value.substr(0, value.size() - 3));
    }
    EXPECT_EQ(values[0], uint64_t(megabytes.second));
    EXPECT_GT(values[0], 0u);
    for (int i = 0; i < 6; i += 2) {
        SCOPED_TRACE(facts[size_t(i)].mLabel);
        EXPECT_LE(values[i + 1], values[i]);
    }
    EXPECT_GE(values[2], values[0]);
    EXPECT_GT(values[4], 0u);
}

// The folder asked for first, then the system folder (-7, moved into the scratch folder here).
TEST_F(PPosixSystemInfoTest, FindLibraryLooksInTheFolderThenInTheSystemFolder) {
    scratch::ScratchFolder scratch;
    ASSERT_EQ(mkdir(scratch.Path("app").c_str(), 0755), 0);
    ASSERT_EQ(mkdir(scratch.Path("system").c_str(), 0755), 0);
    scratch::WriteFile(scratch.Path("app/libdemo.so"), "");
    scratch::WriteFile(scratch.Path("system/libdemo.so"), "");
    scratch::WriteFile(scratch.Path("system/libsys.so"), "");
    const GPathName folder(PPosixSystemInfoFromUtf8(scratch.Path("app")));
    const GPathName systemFolder(-7);
    RegisterSpecialFolder(-7, GPathName(PPosixSystemInfoFromUtf8(scratch.Path("system"))));

    struct Case {
        const char* mName;
        std::string mFound;
    };
    const Case cases[] = {
        {"libdemo", scratch.Path("app/libdemo.so")},
        {"libdemo.so", scratch.Path("app/libdemo.so")},
        {"libdemo.dll", scratch.Path("app/libdemo.so")},
        {"libsys", scratch.Path("system/libsys.so")},
        {"libqzv-missing-library", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mName);
        GPathName found("stale");
        EXPECT_EQ(&mInfo.FindLibrary(found, folder, GString(c.mName)), &found);
        EXPECT_EQ(PPosixSystemInfoUtf8(found.GetString()), c.mFound);
    }
    RegisterSpecialFolder(-7, systemFolder);
}

} // namespace
