// Libraries loaded at run time: test modules compiled by the C compiler at test time, their
// initialisation functions, symbols and references.

#include "ZQTypes/zq_exceptions.h"
#include "ZQTypes/zq_tdynamicobject.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Three modules: one whose initialisation succeeds and counts its runs, one whose
// initialisation fails, one without any.
class ZQDynamicObjectTestModules : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        char folder[] = "/tmp/zq-dynamic-test-XXXXXX";
        s_folder = new std::string(mkdtemp(folder) != nullptr ? folder : "");
        const char* sources[][2] = {
            {"zqgood", "int zqgood_runs = 0;\n"
                       "_Bool __ZQ_INITIALIZATION_FUNCTION_zqgood__(void) {"
                       " ++zqgood_runs; return 1; }\n"},
            {"zqbad", "_Bool __ZQ_INITIALIZATION_FUNCTION_zqbad__(void) { return 0; }\n"},
            {"zqnone", "int zqnone_value = 5;\n"},
        };
        s_built = !s_folder->empty();
        for (const auto& source : sources) {
            const std::string c = *s_folder + "/" + source[0] + ".c";
            if (FILE* file = std::fopen(c.c_str(), "w")) {
                std::fputs(source[1], file);
                std::fclose(file);
            }
            const std::string command = "cc -shared -fPIC -o " + *s_folder + "/" + source[0] +
                                        ".so " + c + " >/dev/null 2>&1";
            s_built = s_built && std::system(command.c_str()) == 0;
        }
    }
    static void TearDownTestSuite() {
        std::system(("rm -rf " + *s_folder).c_str());
        delete s_folder;
    }
    static ZQ_TString Library(const char* name) {
        return ZQ_TString((*s_folder + "/" + name + ".so").c_str());
    }
    static std::string* s_folder;
    static bool s_built;
};

std::string* ZQDynamicObjectTestModules::s_folder = nullptr;
bool ZQDynamicObjectTestModules::s_built = false;

using ZQ_TDynamicObjectTest = ZQDynamicObjectTestModules;

} // namespace

TEST_F(ZQ_TDynamicObjectTest, ALibraryGivenWithItsFolderRunsItsModuleFunction) {
    ASSERT_TRUE(s_built);
    ZQ_TDynamicObject module;
    module.Load(Library("zqgood"));
    EXPECT_TRUE(module.IsLoaded());
    const auto* runs = static_cast<const int*>(module.GetSymbol(ZQ_TString("zqgood_runs")));
    EXPECT_EQ(*runs, 1);
    EXPECT_STREQ(ZQ_TDynamicObject::ModuleName(Library("zqgood")).GetUTF8(), "zqgood");

    // A copy holds its own reference, loaded without running the function again.
    auto* copy = new ZQ_TDynamicObject(module);
    EXPECT_EQ(copy->GetSymbol(ZQ_TString("zqgood_runs")), runs);
    module.Unload();
    EXPECT_EQ(*static_cast<const int*>(copy->GetSymbol(ZQ_TString("zqgood_runs"))), 1);
    ZQ_TDynamicObject& same = *copy;
    *copy = same; // self-assignment changes nothing
    EXPECT_TRUE(copy->IsLoaded());
    delete copy;
}

TEST_F(ZQ_TDynamicObjectTest, FailuresNameWhatWasAsked) {
    ASSERT_TRUE(s_built);
    const struct {
        const char* library;
        const char* message;
    } cases[] = {
        {"zqbad", "Initialization Failed"},
        {"zqnone", "Initialization Failed"},
        {"zqmissing", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.library);
        ZQ_TDynamicObject module;
        try {
            module.Load(Library(c.library));
            ADD_FAILURE() << "loaded";
        } catch (const ZQ_ECouldNotLoadDynamicObject& failure) {
            EXPECT_STREQ(failure.GetDetail().ToUTF8(), Library(c.library).GetUTF8());
            if (c.message != nullptr) {
                EXPECT_STREQ(failure.GetMessage().GetUTF8(), c.message);
            } else {
                EXPECT_STRNE(failure.GetMessage().GetUTF8(), "Initialization Failed");
            }
        }
        EXPECT_FALSE(module.IsLoaded());
        EXPECT_STREQ(module.GetName().GetUTF8(), Library(c.library).GetUTF8());
    }
    ZQ_TDynamicObject empty;
    try {
        empty.GetSymbol(ZQ_TString("anything"));
        ADD_FAILURE() << "found";
    } catch (const ZQ_EDynamicObjectIsNotLoaded& failure) {
        EXPECT_STREQ(failure.GetDetail().ToUTF8(), "anything");
    }
    empty.Load(Library("zqgood"));
    try {
        empty.GetSymbol(ZQ_TString("no_such_export"));
        ADD_FAILURE() << "found";
    } catch (const ZQ_EDynamicObjectSymbolNotFound& failure) {
        EXPECT_STREQ(failure.GetDetail().ToUTF8(), "no_such_export");
    }
}
