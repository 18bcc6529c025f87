// Class records, the registry, casts by name and class initialisation.

#include "ZQPackingRecorder.h"

#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_ipacking.h"
#include "ZQTypes/zq_tany.h"
#include "ZQTypes/zq_tlist.h"
#include "ZQTypes/zq_tstring.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

namespace {

int zqClassRegistryTestActionRuns = 0;
bool zqClassRegistryTestActionResult = false;

bool ZQClassRegistryTestAction() {
    ++zqClassRegistryTestActionRuns;
    return zqClassRegistryTestActionResult;
}

} // namespace

TEST(ZQ_ClassRegistryTest, PrimitiveRecordsExistWithTheirKindsAndSizes) {
    struct Case {
        const char* name;
        ZQ_TUInt8 kind;
        ZQ_TUInt32 size;
    };
    const Case cases[] = {
        {"ILLEGAL", 1, 0},    {"NULL", 1, 0},       {"ZQ_TInt8", 0, 1},     {"ZQ_TInt16", 0, 2},
        {"ZQ_TInt32", 0, 4},  {"ZQ_TInt64", 0, 8},  {"ZQ_TUInt8", 0, 1},    {"ZQ_TUInt16", 0, 2},
        {"ZQ_TUInt32", 0, 4}, {"ZQ_TUInt64", 0, 8}, {"ZQ_TBool", 0, 1},     {"ZQ_TChar", 0, 1},
        {"ZQ_TFloat", 0, 4},  {"ZQ_TDouble", 0, 8}, {"ZQ_TPointer", 0, 8}, {"ZQ_TCPointer", 0, 8},
    };
    for (size_t code = 0; code < sizeof(cases) / sizeof(cases[0]); ++code) {
        const Case& c = cases[code];
        SCOPED_TRACE(c.name);
        ZQ_TClassInfo* record = ZQ_ClassRegistry::FindClass(c.name);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->kind, c.kind);
        EXPECT_EQ(record->instanceSize, c.size);
        EXPECT_EQ(record->CreateInstance(), nullptr);
        EXPECT_EQ(record->baseClass, nullptr);
        EXPECT_EQ(record->interfaceCount, 0U);
        EXPECT_EQ(ZQ_ClassRegistry::PrimitiveRecord(static_cast<ZQ_TInt32>(code)), record);
    }
}

TEST(ZQ_ClassRegistryTest, BucketsFollowTheNameHashWithSignedBytes) {
    // Expected buckets from tests/ZQTypes/zq_foundation_model.py.
    const struct {
        const char* name;
        ZQ_TUInt32 bucket;
    } cases[] = {{"ZQ_TString", 3925}, {"ZQ_TAny", 2038},     {"ZQ_EException", 30},
                 {"zq_tstring", 2005}, {"ZQ_T\xC3\xA9", 746}, {"ILLEGAL", 3834}};
    for (const auto& c : cases) {
        EXPECT_EQ(ZQ_ClassRegistry::BucketOf(c.name), c.bucket) << c.name;
    }
}

TEST(ZQ_ClassRegistryTest, FindOrAddClassReturnsAnExistingRecordUnchanged) {
    static const char name[] = "ZQClassRegistryTest_Once";
    ZQ_TClassInfo* first =
        ZQ_ClassRegistry::FindOrAddClass(0, name, 12, ZQ_TObject::StaticClassInfo(), nullptr, nullptr);
    ZQ_TClassInfo* again = ZQ_ClassRegistry::FindOrAddClass(1, name, 99, nullptr, nullptr,
                                                            &ZQClassRegistryTestAction);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->kind, 0);
    EXPECT_EQ(again->instanceSize, 12U);
    EXPECT_EQ(again->baseClass, ZQ_TObject::StaticClassInfo());
    EXPECT_EQ(again->initializer, nullptr);
    EXPECT_EQ(ZQ_ClassRegistry::FindClass(name), first);
    // Names differing in case are other classes; a name nobody registered finds nothing.
    EXPECT_EQ(ZQ_ClassRegistry::FindClass("zqclassregistrytest_once"), nullptr);
}

TEST(ZQ_ClassRegistryTest, LookupTakesTheNewestRecordOfABucket) {
    // Two names of one bucket: both are found, each as itself.
    ZQ_TClassInfo* a =
        ZQ_ClassRegistry::FindOrAddClass(0, "ZQClassRegistryTest_A", 1, nullptr, nullptr, nullptr);
    std::string other;
    for (char c = 'A'; c <= 'Z' && other.empty(); ++c) {
        for (char d = 'A'; d <= 'Z'; ++d) {
            std::string candidate = std::string("ZQClassRegistryTest_") + c + d;
            if (ZQ_ClassRegistry::BucketOf(candidate.c_str()) ==
                ZQ_ClassRegistry::BucketOf("ZQClassRegistryTest_A")) {
                other = candidate;
                break;
            }
        }
    }
    if (!other.empty()) {
        static std::string kept;
        kept = other;
        ZQ_TClassInfo* b =
            ZQ_ClassRegistry::FindOrAddClass(0, kept.c_str(), 2, nullptr, nullptr, nullptr);
        EXPECT_NE(a, b);
        EXPECT_EQ(ZQ_ClassRegistry::FindClass("ZQClassRegistryTest_A"), a);
        EXPECT_EQ(ZQ_ClassRegistry::FindClass(kept.c_str()), b);
    }
}

TEST(ZQ_ClassRegistryTest, RecordsOfTheFoundationClasses) {
    ZQ_TClassInfo* string = ZQ_TString::StaticClassInfo();
    EXPECT_STREQ(string->name, "ZQ_TString");
    EXPECT_EQ(string->kind, 0);
    EXPECT_EQ(string->baseClass, ZQ_TObject::StaticClassInfo());
    ASSERT_EQ(string->interfaceCount, 4U);
    const char* interfaces[] = {"ZQ_IHashable", "ZQ_IPrintable", "ZQ_IScanable",
                                "ZQ_IHumanReadable"};
    for (ZQ_TUInt32 i = 0; i < 4; ++i) {
        EXPECT_STREQ(string->interfaces[i]->name, interfaces[i]);
        EXPECT_EQ(string->interfaces[i]->kind, 1);
    }
    // The getter appends its interfaces once.
    EXPECT_EQ(ZQ_TString::StaticClassInfo()->interfaceCount, 4U);
    ZQ_TClassInfo* hashable = ZQ_IHashable::StaticClassInfo();
    ASSERT_EQ(hashable->interfaceCount, 1U);
    EXPECT_STREQ(hashable->interfaces[0]->name, "ZQ_IPackable");
    EXPECT_EQ(ZQ_IInterface::StaticClassInfo()->interfaceCount, 0U);
    EXPECT_EQ(ZQ_TObject::StaticClassInfo()->baseClass, nullptr);
    EXPECT_EQ(ZQ_TObject::StaticClassInfo()->factory, nullptr);
    ZQ_TClassInfo* exception = ZQ_EException::StaticClassInfo();
    ASSERT_EQ(exception->interfaceCount, 3U);
    EXPECT_STREQ(exception->interfaces[0]->name, "ZQ_IThrowable");
    EXPECT_STREQ(exception->interfaces[1]->name, "ZQ_IPackable");
    EXPECT_STREQ(exception->interfaces[2]->name, "ZQ_IPrintable");
    ZQ_TClassInfo* list = ZQ_TList::StaticClassInfo();
    ASSERT_EQ(list->interfaceCount, 4U);
    EXPECT_STREQ(list->interfaces[1]->name, "ZQ_IIteratable");
    // A factory makes a default object of the class.
    ZQ_TObject* made = string->CreateInstance();
    ASSERT_NE(made, nullptr);
    EXPECT_STREQ(made->GetClassName(), "ZQ_TString");
    delete made;
}

TEST(ZQ_ClassRegistryTest, KindTestsFollowTheBaseChainAndTheOwnInterfaceList) {
    ZQ_TString string("x");
    ZQ_EIllegalCast cast;
    ZQ_ESocketTimeOutException timeout;
    const struct {
        const ZQ_IInterface* object;
        const char* name;
        bool isKindOf;
        bool implements;
    } cases[] = {
        {&string, "ZQ_TString", true, false},
        {&string, "ZQ_TObject", true, false},
        {&string, "ZQ_IPackable", false, true},
        {&string, "ZQ_IInterface", false, true},
        {&string, "ZQ_IHumanReadable", false, true},
        {&string, "ZQ_IThrowable", false, false},
        {&string, "zq_tstring", false, false},
        {&cast, "ZQ_EException", true, false},
        {&cast, "ZQ_IThrowable", false, false},
        {&timeout, "ZQ_ECouldNotReadFromSocket", true, false},
        {&timeout, "ZQ_ESocketException", true, false},
        {&timeout, "ZQ_ESSLSocketException", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.object->GetClassName()) + " " + c.name);
        EXPECT_EQ(c.object->IsKindOf(c.name), c.isKindOf);
        EXPECT_EQ(c.object->Implements(c.name), c.implements);
    }
    EXPECT_TRUE(ZQ_EException().Implements("ZQ_IThrowable"));
}

TEST(ZQ_ClassRegistryTest, QueryInterfaceGivesTheAskedPart) {
    ZQ_TString string("abc");
    const ZQ_IInterface& root = string;
    EXPECT_EQ(root.QueryInterface(nullptr), ZQ_TString::StaticClassInfo());
    EXPECT_EQ(root.CastTo(nullptr), nullptr);
    EXPECT_EQ(root.CastTo("ZQ_TString"), static_cast<void*>(&string));
    EXPECT_EQ(root.CastTo("ZQ_TObject"), static_cast<void*>(static_cast<ZQ_TObject*>(&string)));
    EXPECT_EQ(root.CastTo("ZQ_IHashable"), static_cast<void*>(static_cast<ZQ_IHashable*>(&string)));
    EXPECT_EQ(root.CastTo("ZQ_IPackable"), static_cast<void*>(static_cast<ZQ_IPackable*>(&string)));
    EXPECT_EQ(root.CastTo("ZQ_IPrintable"),
              static_cast<void*>(static_cast<ZQ_IPrintable*>(&string)));
    EXPECT_EQ(root.CastTo("ZQ_IScanable"), static_cast<void*>(static_cast<ZQ_IScanable*>(&string)));
    EXPECT_EQ(root.CastTo("ZQ_IInterface"),
              static_cast<void*>(static_cast<ZQ_IInterface*>(&string)));
    EXPECT_EQ(root.CastTo("ZQ_TDict"), nullptr);
    EXPECT_EQ(root.CastTo("zq_tstring"), nullptr);
    // Through an interface part the answers are the complete object's.
    const ZQ_IPackable& packable = string;
    EXPECT_STREQ(packable.GetClassName(), "ZQ_TString");
    EXPECT_EQ(packable.CastTo("ZQ_TString"), static_cast<void*>(&string));
    EXPECT_EQ(packable.GetObject(), static_cast<void*>(&string));
    // A class whose chain declares no interface has no ZQ_IInterface part by name.
    ZQ_TConstIterator iterator;
    EXPECT_EQ(iterator.CastTo("ZQ_IInterface"), nullptr);
    EXPECT_THROW(ZQ_TObject::CastTo(&iterator, "ZQ_IInterface"), ZQ_EIllegalCast);
    // An exception answers the interface names through ZQ_EException.
    ZQ_EStreamEndReached end;
    EXPECT_EQ(end.CastTo("ZQ_EStreamException"), static_cast<void*>(&end));
    EXPECT_EQ(end.CastTo("ZQ_IPrintable"), static_cast<void*>(static_cast<ZQ_IPrintable*>(&end)));
    EXPECT_EQ(end.CastTo("ZQ_TObject"), static_cast<void*>(static_cast<ZQ_TObject*>(&end)));
    EXPECT_EQ(end.CastTo("ZQ_EURLException"), nullptr);
    EXPECT_EQ(end.CastTo("zq_estreamendreached"), nullptr);
}

TEST(ZQ_ClassRegistryTest, RaisingCastsNameBothClassesAndTheirLine) {
    ZQ_TString string("abc");
    const ZQ_TObject& constString = string;
    EXPECT_EQ(ZQ_TObject::CastTo(&constString, "ZQ_IHashable"),
              static_cast<void*>(static_cast<ZQ_IHashable*>(&string)));
    const struct {
        ZQ_TUInt32 line;
        std::function<void()> cast;
    } cases[] = {
        {52, [&] { ZQ_TObject::CastTo(&constString, "ZQ_TDict"); }},
        {40, [&] { ZQ_TObject::CastTo(static_cast<ZQ_TObject*>(&string), "ZQ_TDict"); }},
        {0, [&] { ZQ_IInterface::CastChecked(static_cast<const ZQ_IInterface*>(&string), "ZQ_TDict"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        try {
            c.cast();
            FAIL() << "no exception";
        } catch (const ZQ_EIllegalCast& e) {
            EXPECT_EQ(e.GetMessage(), "Illegal cast from \"ZQ_TString\" to \"ZQ_TDict\"");
            EXPECT_STREQ(e.GetClassName(), "ZQ_EIllegalCast");
            EXPECT_EQ(e.GetStack().GetCount(), 1U);
            EXPECT_EQ(e.GetLine(), c.line);
        }
    }
    try {
        ZQ_TObject::CastTo(&constString, "ZQ_TDict");
    } catch (const ZQ_EIllegalCast& e) {
        EXPECT_EQ(e.GetFile(), "ZQTypes/Private/Source/zq_tobject");
    }
}

TEST(ZQ_ClassRegistryTest, InitializeRunsBasesInterfacesAndRetriesAFailure) {
    zqClassRegistryTestActionRuns = 0;
    zqClassRegistryTestActionResult = false;
    ZQ_TClassInfo* record = ZQ_ClassRegistry::FindOrAddClass(
        0, "ZQClassRegistryTest_Init", 4, ZQ_TString::StaticClassInfo(), nullptr,
        &ZQClassRegistryTestAction);
    record->AddBase(ZQ_IPrintable::StaticClassInfo());
    EXPECT_FALSE(record->Initialize());
    EXPECT_EQ(record->isInitialized, 0);
    EXPECT_EQ(zqClassRegistryTestActionRuns, 1);
    EXPECT_TRUE(ZQ_ClassRegistry::HasInitialized());
    // The base was initialised on the way (entering the string's pack index).
    EXPECT_EQ(ZQ_TString::StaticClassInfo()->isInitialized, 1);
    EXPECT_EQ(ZQ_GetPackClass(65), ZQ_TString::StaticClassInfo());
    zqClassRegistryTestActionResult = true;
    EXPECT_TRUE(record->Initialize());
    EXPECT_EQ(zqClassRegistryTestActionRuns, 2);
    EXPECT_TRUE(record->Initialize());
    EXPECT_EQ(zqClassRegistryTestActionRuns, 2);
}

TEST(ZQ_ClassRegistryTest, InitializingTheAnyMakesTheNullConstant) {
    ASSERT_TRUE(ZQ_TAny::StaticClassInfo()->Initialize());
    EXPECT_EQ(ZQ_TAny::GetNull().GetTag(), 1);
    EXPECT_EQ(ZQ_TAny::GetIllegal().GetTag(), 0);
    EXPECT_EQ(ZQ_GetPackClass(64), ZQ_TAny::StaticClassInfo());
    ASSERT_TRUE(ZQ_TList::StaticClassInfo()->Initialize());
    EXPECT_EQ(ZQ_GetPackIndex(ZQ_TList::StaticClassInfo()), 71);
}

TEST(ZQ_ClassRegistryTest, EveryFoundationClassIsAnObjectAndNoObjectIsAnInterface) {
    // The any is left out: its class questions describe the value it holds.
    ZQ_TString string;
    ZQ_TList list;
    ZQ_TStackEntry entry;
    ZQ_EException exception;
    ZQ_TConstIterator constIterator;
    ZQ_TIterator iterator;
    ZQ_TListIterationInfo cursor;
    const ZQ_IInterface* objects[] = {&string,   &list,  &entry, &exception, &constIterator,
                                      &iterator, &cursor};
    for (const ZQ_IInterface* object : objects) {
        SCOPED_TRACE(object->GetClassName());
        EXPECT_TRUE(object->IsKindOf("ZQ_TObject"));
        EXPECT_FALSE(object->IsKindOf("ZQ_IPackable"));
        EXPECT_FALSE(object->IsKindOf("ZQ_IInterface"));
        EXPECT_EQ(object->CastTo(object->GetClassName()), object->GetObject());
    }
}

TEST(ZQ_ClassRegistryTest, WriteToPacksTheWholeObject) {
    ZQPackingRecorder packer;
    ZQ_TString text("a");
    EXPECT_EQ(text.WriteTo(packer), static_cast<ZQ_IPackable*>(&text));
    EXPECT_EQ(packer.lines,
              (std::vector<std::string>{"object ZQ_TString", "u32 1", "bytes 0061", "end object"}));
    ZQ_TStackEntry entry(ZQ_TString("f"), ZQ_TString("g"), 3);
    ZQPackingRecorder entryPacker;
    entry.Pack(entryPacker);
    ZQ_TStackEntry back;
    ZQPackingReplayer replayer(entryPacker.lines);
    back.Unpack(replayer);
    EXPECT_TRUE(back == entry);
    EXPECT_TRUE(back.IsEqual(&entry));
    EXPECT_FALSE(back.IsEqual(&text));
}
