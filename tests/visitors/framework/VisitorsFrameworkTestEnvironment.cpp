#include "core/localization/GStringTable.h"
#include "report/values/GrLibraryStartup.h"
#include "tests/ScratchUserFolders.h"
#include "variables/GvMessages.h"
#include "visitors/framework/GOVFrameworkMessages.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The one text of the visitor library's tables that the base itself shows.
const GStringTableBuiltInEntry kVisitorLibraryTexts[] = {
    {410330, "Unknown action"},
};

// The layers below the visitor framework are process-wide, as in the program: the report
// library's counted start brings up the document model and the layers beneath it, once for the
// whole test binary, with the user's folders redirected into a scratch folder first. The texts
// the visitor library's start would register are registered here until it has one.
class VisitorsFrameworkTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        mFolders = std::make_unique<ScratchUserFolders>();
        ASSERT_TRUE(GrLibraryInit());
        RegisterVariableMessages();
        RegisterVisitorFrameworkMessages();
        RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kVisitorLibraryTexts, 1,
                            false);
    }
    void TearDown() override {
        GrLibraryExit();
        mFolders.reset();
    }

private:
    std::unique_ptr<ScratchUserFolders> mFolders;
};

[[maybe_unused]] ::testing::Environment* const gVisitorsFrameworkEnvironment =
    ::testing::AddGlobalTestEnvironment(new VisitorsFrameworkTestEnvironment);

} // namespace
