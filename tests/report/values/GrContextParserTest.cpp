/*
 * Checks the parser that splits a message text into literal runs and percent-delimited
 * placeholders and reports them to a client. One test records the callbacks as a single trace
 * string, so their order counts as well as their content. The other passes a client that collects
 * variables into a dictionary by key.
 */
#include "core/encodings/GEncoding.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "report/values/GrContextParserClient.h"
#include "report/values/GrVariableInfo.h"
#include "report/values/GrVariableInfoParser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string GrContextParserUtf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

const char* GroupName(GrGroupKind kind) {
    switch (kind) {
    case kGroupAll:
        return "all";
    case kGroupInstances:
        return "instances";
    case kGroupOne:
        return "one";
    case kGroupRange:
        return "range";
    }
    // Reached only by a value that is none of the enumerators handled above.
    return "?";
}

// Writes what the parser reports as one line: T(text) for a literal run, V(key:group) for a
// variable, E(code) for an error.
class RecordingClient : public GrContextParserClient {
public:
    // The client receives ownership of info, which is freed when this call returns; the trace
    // keeps just the key and the group.
    void OnVariable(const GName& key, std::unique_ptr<GrVariableInfo> info) override {
        mTrace +=
            "V(" + GBuffer::ToStdString(key.Text()) + ":" + GroupName(info->GetGroupKind()) + ")";
    }
    void OnText(const GString& text) override { mTrace += "T(" + GrContextParserUtf8(text) + ")"; }
    void OnError(int32_t code) override { mTrace += "E(" + std::to_string(code) + ")"; }

    std::string mTrace;
};

std::string Parse(const char* utf8) {
    RecordingClient client;
    ParseMessagePlaceholders(GString::FromStdString(utf8, GUtf8EncodingGet()), client);
    return client.mTrace;
}

TEST(GrContextParserTest, ReportsLiteralsVariablesAndErrorsInTextOrder) {
    struct Case {
        const char* text;
        const char* trace;
    };
    // An error does not end the parse. In "%Name text" the missing close gives E(0), then the
    // variable and the remaining text still follow; at the end of the text the code is 1. With two
    // groups, E(2) is reported and the later group counts.
    const Case cases[] = {
        {"100%% coverage", "T(100% coverage)"},
        {"%Name", "E(1)V(Name:one)"},
        {"%Name text", "E(0)V(Name:one)T( text)"},
        {"%[...]Pages%", "V(Pages:range)"},
        {"%[]Pages%", "V(Pages:all)"},
        {"%[x]Pages%", "E(3)V(Pages:one)"},
        {"%[][...]Pages%", "E(2)V(Pages:range)"},
        {"%[..]Pages%", "E(3)V(Pages:range)"},
        {"%[.x.]Pages%", "E(3)V(Pages:range)"},
        {"Found %Count% fonts on %[...]Pages%.",
         "T(Found )V(Count:one)T( fonts on )V(Pages:range)T(.)"},
        // The closing "%" of one placeholder is not the first half of a "%%".
        {"%A_1%%B%", "V(A_1:one)V(B:one)"},
        {"50%", "T(50)E(1)"},
        {"%[", "E(1)"},
        {"%% %", "T(% )E(1)"},
        {"%\xC3\x9C"
         "ber% x",
         "E(0)T(\xC3\x9C"
         "ber)E(0)T( x)"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Parse(c.text), c.trace);
    }
}

TEST(GrContextParserTest, TheVariableParserKeepsTheFirstGroupOfARepeatedKey) {
    GDict<GName, GrVariableInfo*> variables;
    GrVariableInfoParser parser(variables);
    // Pages comes first without a group and then with "[]", and the first form must stay. Bad
    // lacks its closing percent sign but is still collected.
    ParseMessagePlaceholders("%Pages% on %[]Pages% and %[...]Range% %Bad", parser);
    ASSERT_EQ(variables.Count(), 3);
    const struct {
        const char* key;
        GrGroupKind kind;
    } expected[] = {{"Pages", kGroupOne}, {"Range", kGroupRange}, {"Bad", kGroupOne}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.key);
        GrVariableInfo* const* info = variables.Find(GName(e.key));
        ASSERT_NE(info, nullptr);
        EXPECT_EQ((*info)->GetGroupKind(), e.kind);
    }
    // The dictionary holds plain pointers, so the test has to delete the infos itself. Next gives
    // a negative index once no entry is left.
    for (int32_t i = variables.Next(0); i >= 0; i = variables.Next(i + 1))
        delete variables.ValueAt(i);
}

} // namespace
