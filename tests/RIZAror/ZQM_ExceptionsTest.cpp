#include "RIZAror/zqm_exceptions.h"

#include "RIZAror/zqm_rpctransport.h"
#include "ZQTypes/zq_tdatastream.h"
#include "ZQTypes/zq_tdict.h"
#include "ZQTypes/zq_tmemorystream.h"
#include "ZQTypes/zq_tzipstream.h"
#include "tests/RIZAror/ZQMTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using hub::Bytes;

const char* const kExceptionClasses[] = {
    "ZQM_EException",          "ZQM_EServerNotFound",           "ZQM_ECFSIsNotRunning",
    "ZQM_EZQMDIsNotRunning",   "ZQM_EServerStartFailed",        "ZQM_EServerCouldNotStart",
    "ZQM_EWrongConfiguration", "ZQM_ENoServerImplementation",   "ZQM_ENotAnAsyncRequest",
    "ZQM_EConnectionDropped",  "ZQM_EAsyncHandlingNotPossible", "ZQM_ENoSuchServerMethod",
    "ZQM_EShutdownInProgress", "ZQM_EDuplicateInstance",        "ZQM_ETryAgain",
    "ZQM_EVersionConflict",    "ZQM_EIllegalArgument",          "ZQM_ECannotChangePassword",
    "ZQM_ECannotQueryService", "ZQM_ECannotChangeService",      "ZQM_EServiceDoesNotExist",
};

Bytes ExceptionsPacked(const ZQ_IPackable& object) {
    ZQ_TMemoryStream memory;
    memory.SetGrowable(true);
    ZQ_TDataStream data(&memory);
    data.PackObject(object);
    return zqmtest::Contents(memory);
}

Bytes ExceptionsSection(std::uint8_t first, const std::string& name) {
    Bytes head = {first, 0, 0, 0, static_cast<std::uint8_t>(name.size())};
    head.insert(head.end(), name.begin(), name.end());
    return head;
}

// What a server packs (made by the hub's own codec) arrives as its own class, caught by every
// base of it, with its message.
TEST(ZQM_ExceptionsTest, ServerPackedFailuresAreThrownAgainAsTheirOwnClass) {
    for (const char* name : kExceptionClasses) {
        SCOPED_TRACE(name);
        ZQ_TMemoryStream buffer;
        buffer.SetGrowable(true);
        zqmtest::Fill(buffer, hub::FailureBody(name, std::string("from the server: ") + name));
        ZQ_TDataStream data(&buffer);
        ZQ_TZipStream unzip;
        ZQ_TAny reply;
        bool ok = true;
        DecodeReplyBody(buffer, unzip, data, reply, ok);
        ASSERT_FALSE(ok);
        const auto* failure =
            static_cast<const ZQ_EException*>(ZQ_TObject::CastTo(&reply, "ZQ_EException"));
        try {
            failure->Throw();
        } catch (const ZQM_EServerCouldNotStart& caught) {
            EXPECT_TRUE(std::string(name) == "ZQM_EServerCouldNotStart" ||
                        std::string(name) == "ZQM_EWrongConfiguration" ||
                        std::string(name) == "ZQM_ENoServerImplementation");
            EXPECT_STREQ(caught.GetClassName(), name);
        } catch (const ZQM_EException& caught) {
            EXPECT_STREQ(caught.GetClassName(), name);
            EXPECT_EQ(std::string(caught.GetMessage().GetUTF8()),
                      std::string("from the server: ") + name);
        }
    }
}

struct NestingCase {
    const char* name;
    std::vector<std::string> sections;
};

// Packed by this end: the class by name, then one section per base from the direct one out.
TEST(ZQM_ExceptionsTest, PackingNestsOneSectionPerBase) {
    const NestingCase cases[] = {
        {"ZQM_EException", {"ZQ_EException"}},
        {"ZQM_ETryAgain", {"ZQM_EException", "ZQ_EException"}},
        {"ZQM_EWrongConfiguration",
         {"ZQM_EServerCouldNotStart", "ZQM_EException", "ZQ_EException"}},
    };
    for (const NestingCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ZQ_TObject> object(ZQ_ClassRegistry::FindClass(c.name)->CreateInstance());
        const auto* packable =
            static_cast<const ZQ_IPackable*>(ZQ_TObject::CastTo(object.get(), "ZQ_IPackable"));
        const Bytes packed = ExceptionsPacked(*packable);
        Bytes expected = ExceptionsSection(hub::tag::kNamed, c.name);
        for (const std::string& section : c.sections) {
            const Bytes head = ExceptionsSection(hub::tag::kSection, section);
            expected.insert(expected.end(), head.begin(), head.end());
        }
        ASSERT_GE(packed.size(), expected.size() + c.sections.size() + 1);
        EXPECT_EQ(Bytes(packed.begin(), packed.begin() + static_cast<long>(expected.size())),
                  expected);
        // The sections and the object close with their end bytes.
        EXPECT_EQ(Bytes(packed.end() - static_cast<long>(c.sections.size() + 1), packed.end()),
                  Bytes(c.sections.size() + 1, hub::tag::kEnd));
        // The hub's reader finds one object of the class.
        const hub::Item item = hub::DecodeObject(packed);
        EXPECT_EQ(item.kind, hub::Item::Kind::kObject);
        EXPECT_EQ(item.text, c.name);
    }
}

TEST(ZQM_ExceptionsTest, UnpackingWithoutTheBaseSectionFails) {
    // A ZQM_ETryAgain whose body lacks the "ZQM_EException" section.
    const Bytes packed = hub::Writer().AnyException("ZQM_ETryAgain", {"ZQ_EException"}, "x").Get();
    ZQ_TMemoryStream memory;
    zqmtest::Fill(memory, Bytes(packed.begin() + 3, packed.end()));
    ZQ_TDataStream data(&memory);
    ZQM_ETryAgain target;
    EXPECT_THROW(data.UnpackObject(target), ZQ_EWrongPackedType);
}

TEST(ZQM_ExceptionsTest, QueryByNameAnswersForTheClassAndItsAncestors) {
    ZQM_EServerNotFound failure(ZQ_TString("gone"));
    for (const char* name : {"ZQM_EServerNotFound", "ZQM_EException", "ZQ_EException", "ZQ_TObject",
                             "ZQ_IThrowable", "ZQ_IPackable"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(failure.QueryInterface(name), nullptr);
    }
    EXPECT_EQ(failure.QueryInterface("ZQM_ETryAgain"), nullptr);
    EXPECT_EQ(failure.QueryInterface(nullptr), ZQM_EServerNotFound::StaticClassInfo());
}

TEST(ZQM_ExceptionsTest, CloneKeepsClassMessageAndDetail) {
    ZQ_TDict versions;
    versions.Set("Server Version", ZQ_TAny(ZQ_TString("2.0")));
    const ZQM_EVersionConflict conflict(ZQ_TString("Version Conflict"), ZQ_TAny(versions));
    std::unique_ptr<ZQ_IPackable> clone(conflict.Clone());
    const auto* copy = static_cast<const ZQM_EVersionConflict*>(
        ZQ_TObject::CastTo(dynamic_cast<ZQ_TObject*>(clone.get()), "ZQM_EVersionConflict"));
    ASSERT_NE(copy, nullptr);
    EXPECT_STREQ(copy->GetMessage().GetUTF8(), "Version Conflict");
    EXPECT_TRUE(copy->GetDetail() == conflict.GetDetail());
    EXPECT_THROW(copy->Throw(), ZQM_EVersionConflict);
}

} // namespace
