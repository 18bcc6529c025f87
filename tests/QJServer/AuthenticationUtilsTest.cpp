#include "QJServer/AuthenticationUtils.h"

#include "ZQTypes/zq_eexception.h"
#include "ZQTypes/zq_exceptions.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <string>

// The parts of the authentication requests that need no server: the reply readers, the bodies
// and targets written, and the two encoders.

namespace {

ZQ_TAny Converted(const char* text) {
    return JsonToAny(nlohmann::json::parse(text));
}

TEST(JsonToAnyTest, NumbersAreCutToThirtyTwoBits) {
    struct Case {
        const char* json;
        const char* kind; // "u32", "i32" or "float"
        double value;
    };
    const Case cases[] = {
        {"5", "u32", 5},
        {"-5", "i32", -5},
        {"4294967301", "u32", 5},
        {"-4294967301", "i32", -5},
        {"4294967295", "u32", 4294967295.0},
        {"-2147483649", "i32", 2147483647},
        {"0.1", "float", static_cast<double>(0.1f)},
        {"1e3", "float", 1000},
        {"1e300", "float", HUGE_VAL},
        {"-1e300", "float", -HUGE_VAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        const ZQ_TAny value = Converted(c.json);
        const std::string kind = c.kind;
        if (kind == "u32") {
            EXPECT_EQ(value.ToUInt32(), static_cast<ZQ_TUInt32>(c.value));
            EXPECT_THROW(value.ToInt32(), ZQ_EIllegalCastFromAny);
        } else if (kind == "i32") {
            EXPECT_EQ(value.ToInt32(), static_cast<ZQ_TInt32>(c.value));
            EXPECT_THROW(value.ToUInt32(), ZQ_EIllegalCastFromAny);
        } else {
            EXPECT_EQ(value.ToFloat(), static_cast<ZQ_TFloat>(c.value));
            EXPECT_THROW(value.ToUInt32(), ZQ_EIllegalCastFromAny);
        }
    }
}

TEST(JsonToAnyTest, ObjectsArraysTextsBooleansAndNull) {
    const ZQ_TAny value =
        Converted(R"({"name":"caf\u00e9","list":[true,null,"x",[]],"empty":{},"no":false})");
    const auto& dict =
        *static_cast<const ZQ_TDict*>(ZQ_IInterface::CastChecked(&value, "ZQ_TDict"));
    EXPECT_EQ(dict.GetCount(), 4u);
    EXPECT_STREQ(dict.Get("name").ToUTF8(), "caf\xC3\xA9");
    EXPECT_FALSE(dict.Get("no").ToBool());
    const auto& list =
        *static_cast<const ZQ_TArray*>(ZQ_IInterface::CastChecked(&dict.Get("list"), "ZQ_TArray"));
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_TRUE(list.GetAt(list.GetLow()).ToBool());
    EXPECT_EQ(list.GetAt(list.GetLow() + 1).GetTag(), ZQ_TAny().GetTag());
    EXPECT_STREQ(list.GetAt(list.GetLow() + 2).ToUTF8(), "x");
    const auto& inner = *static_cast<const ZQ_TArray*>(
        ZQ_IInterface::CastChecked(&list.GetAt(list.GetLow() + 3), "ZQ_TArray"));
    EXPECT_EQ(inner.GetCount(), 0);
    const auto& empty =
        *static_cast<const ZQ_TDict*>(ZQ_IInterface::CastChecked(&dict.Get("empty"), "ZQ_TDict"));
    EXPECT_TRUE(empty.IsEmpty());
}

TEST(JsonToAnyTest, DeepNestingIsRefusedWithoutExhaustingTheStack) {
    const int depth = 100000;
    const std::string text = std::string(depth, '[') + std::string(depth, ']');
    EXPECT_THROW(Converted(text.c_str()), ZQ_EException);
    const int allowed = kJsonToAnyMaximumDepth;
    const std::string fits = std::string(allowed, '[') + std::string(allowed, ']');
    EXPECT_NO_THROW(Converted(fits.c_str()));
}

TEST(UrlEncodeComponentTest, KeepsTheUnreservedSetAndEncodesTheRest) {
    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"a b/c:d~e", "a%20b%2Fc:d~e"},
        {"\xC3\xA9", "%C3%A9"},
        {"A-Z_a.z@0~9", "A-Z_a.z@0~9"},
        {"*&=?#%+", "%2A%26%3D%3F%23%25%2B"},
        {"host.example&direction=UPLOAD", "host.example%26direction%3DUPLOAD"},
        {std::string("\0\x7F", 2), "%00%7F"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(UrlEncodeComponent(c.in), c.out);
    }
}

TEST(AuthenticationUtilsTest, LoginBodyEncodesWithTheUrlEncoder) {
    EXPECT_EQ(AuthenticationUtils::LoginBody(ZQ_TString("my user@x.org/a"), ZQ_TString("p&w *")),
              "user=my%20user@x.org/a&pw=p%26w%20*");
    EXPECT_EQ(AuthenticationUtils::LoginBody(ZQ_TString("\xC3\xA9"), ZQ_TString("a=b+c")),
              "user=%C3%A9&pw=a%3Db%2Bc");
}

TEST(AuthenticationUtilsTest, StartSessionStateJoinsNameKeyAndMode) {
    EXPECT_EQ(AuthenticationUtils::StartSessionTarget(ZQ_TString("My IdP"), ZQ_TString("k-1")),
              "/wj/auth/startsession.idp?state=My%20IdP,k-1,tnl");
    EXPECT_EQ(AuthenticationUtils::StartSessionTarget(ZQ_TString(), ZQ_TString("k-1")),
              "/wj/auth/startsession.idp?state=,k-1,tnl");
}

TEST(AuthenticationUtilsTest, LoginReplyByContentType) {
    struct Case {
        const char* contentType;
        const char* body;
        const char* session; // nullptr: throws with the message in error
        const char* error;
    };
    const Case cases[] = {
        {"application/json", R"({"QJ-Session":"abc"})", "abc", nullptr},
        {"application/json", R"({})", "", nullptr},
        {"application/json", R"({"Error":"EXC-LOGINFAILED","QJ-Session":"x"})", nullptr,
         "EXC-LOGINFAILED"},
        {"text/plain", R"({"QJ-Session":"abc"})", R"({"QJ-Session":"abc"})", nullptr},
        {"application/json; charset=utf-8", "s1", "s1", nullptr},
        {"Application/JSON", "s2", "s2", nullptr},
        {"", "s3", "s3", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.contentType) + " " + c.body);
        if (c.session != nullptr) {
            EXPECT_STREQ(AuthenticationUtils::ReadLoginReply(c.contentType, c.body).GetUTF8(),
                         c.session);
            continue;
        }
        try {
            AuthenticationUtils::ReadLoginReply(c.contentType, c.body);
            ADD_FAILURE() << "no exception";
        } catch (const ZQ_EException& failure) {
            EXPECT_STREQ(failure.GetMessage().GetUTF8(), c.error);
            EXPECT_EQ(failure.GetLine(), 346u);
        }
    }
}

TEST(AuthenticationUtilsTest, MalformedLoginRepliesFailCleanly) {
    // Not JSON: the reader's parse error; the wrong kinds: the illegal cast.
    EXPECT_THROW(AuthenticationUtils::ReadLoginReply("application/json", ""),
                 nlohmann::json::parse_error);
    EXPECT_THROW(AuthenticationUtils::ReadLoginReply("application/json", "{\"QJ"),
                 nlohmann::json::parse_error);
    EXPECT_THROW(AuthenticationUtils::ReadLoginReply("application/json", "[]"), ZQ_EIllegalCast);
    EXPECT_THROW(AuthenticationUtils::ReadLoginReply("application/json", R"({"QJ-Session":5})"),
                 ZQ_EIllegalCast);
    EXPECT_THROW(AuthenticationUtils::ReadLoginReply("application/json", R"({"Error":[]})"),
                 ZQ_EIllegalCast);
}

} // namespace
