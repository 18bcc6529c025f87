// Account descriptions resolved from the account database, checked against getent passwd.

#include "ZQTypes/zq_tuserinfo.h"
#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_thumanreadablestream.h"
#include "ZQTypes/zq_tmemorystream.h"
#include "ZQTypes/zq_tsocket.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> ZQUserInfoTestPasswd() {
    std::vector<std::string> lines;
    if (FILE* pipe = popen("getent passwd", "r")) {
        char buffer[1024];
        while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr) {
            std::string line = buffer;
            if (!line.empty() && line.back() == '\n') {
                line.pop_back();
            }
            lines.push_back(line);
        }
        pclose(pipe);
    }
    return lines;
}

std::vector<std::string> ZQUserInfoTestFields(const std::string& line) {
    std::vector<std::string> fields;
    size_t start = 0;
    for (;;) {
        const size_t colon = line.find(':', start);
        fields.push_back(line.substr(start, colon - start));
        if (colon == std::string::npos) {
            return fields;
        }
        start = colon + 1;
    }
}

} // namespace

TEST(ZQ_TUserInfoTest, EveryAccountResolvesAsGetentListsIt) {
    const std::vector<std::string> lines = ZQUserInfoTestPasswd();
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const std::vector<std::string> fields = ZQUserInfoTestFields(line);
        ASSERT_GE(fields.size(), 5U);
        const std::string& gecos = fields[4];
        const size_t comma = gecos.find(',');
        ZQ_TUserInfo user(ZQ_TString(fields[0].c_str()), ZQ_TString());
        user.Resolve();
        EXPECT_STREQ(user.GetDomain().GetUTF8(), ZQ_TSocket::GetHostName().GetUTF8());
        EXPECT_EQ(std::string(user.GetFullName().GetUTF8()), gecos.substr(0, comma));
        EXPECT_EQ(std::string(user.GetComment().GetUTF8()),
                  comma == std::string::npos ? std::string() : gecos.substr(comma + 1));
    }
}

TEST(ZQ_TUserInfoTest, UnknownAccountsAndOtherDomainsAreRefused) {
    const struct {
        const char* name;
        const char* domain;
        const char* expected; // the domain after Resolve, or nullptr: ZQ_ENoSuchUser
    } cases[] = {
        {"", "", nullptr},
        {"no-such-account-zq", "", nullptr},
        {"root", "SOME-OTHER-DOMAIN", nullptr},
        {"Administrators", "builtin", "upper"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ZQ_TUserInfo user{ZQ_TString(c.name), ZQ_TString(c.domain)};
        if (c.expected == nullptr) {
            EXPECT_THROW(user.Resolve(), ZQ_ENoSuchUser);
            EXPECT_STREQ(user.GetAccountName().GetUTF8(), c.name);
        } else {
            user.Resolve();
            EXPECT_STREQ(user.GetDomain().GetUTF8(), ZQ_TSocket::GetHostName().ToUpper().GetUTF8());
            EXPECT_EQ(user.GetFullName().GetLength(), 0U);
        }
    }
}

TEST(ZQ_TUserInfoTest, EqualityAndHashIgnoreCaseAndPackingKeepsAllFour) {
    const ZQ_TUserInfo a{ZQ_TString("user1"), ZQ_TString("CORP")};
    const ZQ_TUserInfo b{ZQ_TString("USER1"), ZQ_TString("corp")};
    const ZQ_TUserInfo c{ZQ_TString("user1"), ZQ_TString("OTHER")};
    EXPECT_TRUE(a.IsEqual(b));
    EXPECT_EQ(a.Hash(5), b.Hash(5));
    EXPECT_TRUE(a.IsNotEqual(c));
    EXPECT_FALSE(b.IsEqual(static_cast<const ZQ_IPackable*>(&c)));

    ZQ_TUserInfo root{ZQ_TString("root"), ZQ_TString()};
    root.Resolve();
    ZQ_TMemoryStream buffer;
    ZQ_TDataStream packer(&buffer);
    root.Pack(packer);
    buffer.Seek(0);
    ZQ_TUserInfo read;
    read.Unpack(packer);
    EXPECT_TRUE(read.IsEqual(root));
    EXPECT_STREQ(read.GetFullName().GetUTF8(), root.GetFullName().GetUTF8());
    std::ostringstream printed;
    a.Print(printed);
    EXPECT_EQ(printed.str(), "user1@CORP");
}

TEST(ZQ_TUserInfoTest, TheTextFormIsNameAtDomainSplitAtTheFirstSign) {
    struct Case {
        const char* name;
        const char* domain;
        const char* text;
    } written[] = {
        {"user1", "CORP", "ZQ_TUserInfo { \"user1@CORP\" }"},
        {"user2", "", "ZQ_TUserInfo { \"user2\" }"},
        {"", "", "ZQ_TUserInfo { \"\" }"},
    };
    for (const Case& c : written) {
        SCOPED_TRACE(c.text);
        ZQ_TMemoryStream memory;
        ZQ_THumanReadableStream stream(&memory);
        stream.WriteObject(ZQ_TUserInfo(ZQ_TString(c.name), ZQ_TString(c.domain)));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(memory.GetBuffer()), memory.GetSize()),
                  c.text);
    }
    const Case read[] = {
        {"user2", "", "ZQ_TUserInfo { \"user2\" }"},
        {"a", "b@c", "ZQ_TUserInfo {\n  \"a@b@c\"\n}"},
        {"", "corp", "ZQ_TUserInfo { \"@corp\" }"},
    };
    for (const Case& c : read) {
        SCOPED_TRACE(c.text);
        ZQ_TMemoryStream memory;
        memory.Write(c.text, static_cast<ZQ_TUInt32>(std::strlen(c.text)));
        memory.Seek(0);
        ZQ_THumanReadableStream stream(&memory);
        ZQ_TUserInfo user{ZQ_TString("root"), ZQ_TString()};
        user.Resolve();
        stream.ReadObject(user);
        EXPECT_STREQ(user.GetAccountName().GetUTF8(), c.name);
        EXPECT_STREQ(user.GetDomain().GetUTF8(), c.domain);
        EXPECT_STREQ(user.GetFullName().GetUTF8(), "");
        EXPECT_STREQ(user.GetComment().GetUTF8(), "");
    }
}
