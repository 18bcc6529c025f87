#include "core/platform/GSystemFunctions.h"

#include "core/encodings/GEncoding.h"
#include "core/text/GString.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

std::string SystemFunctionsUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

TEST(GSystemFunctionsTest, ReportLinesAreLabelTabValueSuffix) {
    GString report;
    AppendReportLine(report, GString("Memory Total physical:"), GString(16384), GString(" MB"));
    AppendReportLine(report, GString("Processor Name:"),
                     GString("Intel\xC2\xAE Core\xE2\x84\xA2", GUtf8EncodingGet(), false),
                     GString());
    AppendReportLine(report, GString(), GString(), GString());
    EXPECT_EQ(SystemFunctionsUtf8(report), "Memory Total physical:\t16384 MB\n"
                                           "Processor Name:\tIntel\xC2\xAE Core\xE2\x84\xA2\n"
                                           "\t\n");
}

// The Windows version facts have no meaning on this system: they answer as for a system that
// is not Windows, and the language table shows every script.
TEST(GSystemFunctionsTest, WindowsVersionFactsAnswerUnknown) {
    EXPECT_EQ(GetWindowsVersionCode(), kWindowsVersionUnknown);
    EXPECT_EQ(GetWindowsVersionCode(), kWindowsVersionUnknown);
    EXPECT_FALSE(IsWindowsServer());
    EXPECT_FALSE(IsWindowsVersion(10, 0));
    EXPECT_FALSE(IsWindowsVersion(6, 1));
    EXPECT_FALSE(IsRunningUnderWow64());
    EXPECT_TRUE(HasFullLanguageSupport());
}

TEST(GSystemFunctionsTest, SerialNumbersCountUp) {
    int first = -1;
    EXPECT_EQ(&NextSerialNumber(first), &first);
    int second = -1;
    int third = -1;
    NextSerialNumber(second);
    NextSerialNumber(third);
    EXPECT_GE(first, 0);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, first + 2);
}

TEST(GSystemFunctionsTest, ThreadSleepWaitsAtLeastTheTimeAsked) {
    const auto start = std::chrono::steady_clock::now();
    ThreadSleep(30);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}

TEST(GSystemFunctionsTest, ProcessorNameIsOneLine) {
    GString name("stale");
    EXPECT_EQ(&ReadProcessorName(name), &name);
    const std::string text = SystemFunctionsUtf8(name);
    EXPECT_NE(text, "stale");
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_LE(text.size(), 256u);
}

} // namespace
