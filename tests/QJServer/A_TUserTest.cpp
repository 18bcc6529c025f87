#include "QJServer/A_TUser.h"

#include "QJServer/qj_module.h"
#include "ZQTypes/zq_eexception.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_tmemorystream.h"
#include "tests/QJServer/QJTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

std::unique_ptr<ZQ_IPackable> Read(const hub::Bytes& bytes) {
    ZQ_TMemoryStream stream;
    stream.SetGrowable(true);
    stream.Write(bytes.data(), static_cast<ZQ_TUInt32>(bytes.size()));
    stream.Seek(0);
    ZQ_TDataStream in(&stream);
    return std::unique_ptr<ZQ_IPackable>(in.UnpackNewObject(false));
}

TEST(A_TUserTest, ModuleRegistersTheRecordOnce) {
    ASSERT_TRUE(__ZQ_INITIALIZATION_FUNCTION_qjserver_c__());
    EXPECT_TRUE(__ZQ_INITIALIZATION_FUNCTION_qjserver_c__());
    const std::unique_ptr<ZQ_TObject> made(A_TUser::StaticClassInfo()->CreateInstance());
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetClassName(), "A_TUser");
    EXPECT_NE(made->QueryInterface("ZQ_IPackable"), nullptr);
    EXPECT_EQ(made->QueryInterface("ZQ_TString"), nullptr);
}

TEST(A_TUserTest, VersionsOneAndTwoReadTheSameFields) {
    ASSERT_TRUE(__ZQ_INITIALIZATION_FUNCTION_qjserver_c__());
    const qjtest::UserFields fields;
    const struct {
        ZQ_TInt16 version;
        bool extras;
    } cases[] = {{1, false}, {2, false}, {2, true}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.version * 10 + c.extras);
        const std::unique_ptr<ZQ_IPackable> read =
            Read(qjtest::PackedUser(fields, c.version, c.extras));
        ASSERT_NE(read, nullptr);
        const auto* user = static_cast<const A_TUser*>(read->CastTo("A_TUser"));
        ASSERT_NE(user, nullptr);
        EXPECT_STREQ(user->GetID().GetUTF8(), "u-1");
        EXPECT_EQ(user->GetFlags(), 7);
        EXPECT_STREQ(user->GetType().GetUTF8(), "person");
        EXPECT_STREQ(user->GetName().GetUTF8(), "ann");
        EXPECT_STREQ(user->GetEMail().GetUTF8(), "ann@example.org");
        EXPECT_STREQ(user->GetAdmin().GetUTF8(), "no");
        EXPECT_STREQ(user->GetDisplayName().GetUTF8(), "Ann Example");
        EXPECT_STREQ(user->GetDescription().GetUTF8(), "desk");
        EXPECT_STREQ(user->GetLanguage().GetUTF8(), "de");
        EXPECT_TRUE(user->GetCreated() == ZQ_TTime(static_cast<ZQ_TInt64>(1700000000)));
        EXPECT_TRUE(user->GetLastLogon() == ZQ_TTime(static_cast<ZQ_TInt64>(1700000100)));
    }
    // Version 1 has no end search: an extra item is the stream's fault.
    EXPECT_THROW(Read(qjtest::PackedUser(fields, 1, true)), ZQ_EException);
}

TEST(A_TUserTest, TimesPastThirtyTwoBitsComeInTheLongForm) {
    ASSERT_TRUE(__ZQ_INITIALIZATION_FUNCTION_qjserver_c__());
    qjtest::UserFields fields;
    fields.created = 0x100000005ull;
    fields.lastLogon = 0xFFFFFFFFull;
    const std::unique_ptr<ZQ_IPackable> read = Read(qjtest::PackedUser(fields, 2));
    ASSERT_NE(read, nullptr);
    const auto* user = static_cast<const A_TUser*>(read->CastTo("A_TUser"));
    ASSERT_NE(user, nullptr);
    EXPECT_TRUE(user->GetCreated() == ZQ_TTime(static_cast<ZQ_TInt64>(0x100000005ll)));
    EXPECT_TRUE(user->GetLastLogon() == ZQ_TTime(static_cast<ZQ_TInt64>(0xFFFFFFFFll)));
}

TEST(A_TUserTest, TruncatedRecordsFailCleanly) {
    ASSERT_TRUE(__ZQ_INITIALIZATION_FUNCTION_qjserver_c__());
    const hub::Bytes whole = qjtest::PackedUser(qjtest::UserFields(), 2, true);
    for (std::size_t size = 0; size + 1 < whole.size(); size += 7) {
        SCOPED_TRACE(size);
        EXPECT_THROW(Read(hub::Bytes(whole.begin(), whole.begin() + size)), ZQ_EException);
    }
}

TEST(A_TUserTest, PrintEndsWithTheLanguageOrEnglish) {
    ASSERT_TRUE(__ZQ_INITIALIZATION_FUNCTION_qjserver_c__());
    qjtest::UserFields fields;
    fields.language = "";
    const std::unique_ptr<ZQ_IPackable> read = Read(qjtest::PackedUser(fields, 2));
    const auto* user = static_cast<const A_TUser*>(read->CastTo("A_TUser"));
    std::ostringstream text;
    user->Print(text);
    const std::string printed = text.str();
    EXPECT_EQ(printed.rfind("ID:u-1 Name:ann Type:person Created:", 0), 0u) << printed;
    EXPECT_NE(printed.find(" EMail:ann@example.org Admin:no DisplayName:Ann Example LastLogon:"),
              std::string::npos);
    EXPECT_NE(printed.find(" Description:desk Language:en"), std::string::npos);
    EXPECT_EQ(printed.substr(printed.size() - 12), " Language:en");
    std::ostringstream empty;
    A_TUser().Print(empty);
    EXPECT_EQ(empty.str().substr(empty.str().size() - 12), " Language:en");
}

TEST(A_TUserTest, PackIsNotImplementedAndNothingIsEqual) {
    A_TUser user;
    ZQ_TMemoryStream stream;
    stream.SetGrowable(true);
    ZQ_TDataStream out(&stream);
    try {
        user.Pack(out);
        ADD_FAILURE() << "no exception";
    } catch (const ZQ_EException& failure) {
        EXPECT_STREQ(failure.GetMessage().GetUTF8(), "Not implemented");
        EXPECT_EQ(failure.GetLine(), 116u);
    }
    EXPECT_FALSE(user.IsEqual(&user));
    const std::unique_ptr<ZQ_IPackable> copy(user.Clone());
    EXPECT_NE(copy->CastTo("A_TUser"), nullptr);
}

} // namespace
