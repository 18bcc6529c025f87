#include "ZQTypes/LumSys/Package.h"
#include "ZQTypes/LumSys/PackageRegistry.h"

#include "tests/ZQTypes/LumSys/ScratchFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using LumSys::FileSpec;
using namespace LumSys::Packages;
using lumsystest::ScratchFolder;

namespace {

std::string PackageFullPath(const FileSpec& spec) {
    std::string out;
    spec.GetFullPath(out);
    return out;
}

std::vector<std::string> Paths(const std::set<FileSpec>& specs) {
    std::vector<std::string> paths;
    for (const FileSpec& spec : specs)
        paths.push_back(PackageFullPath(spec));
    return paths;
}

class LumSysPackages : public ::testing::Test {
protected:
    // A package with its program and resources, as it is laid out on disk.
    void MakePackage(const std::string& root, const std::string& programFolder = "Contents/linux") {
        scratch.MakeFolder(root + "/" + programFolder);
        scratch.MakeFile(root + "/" + programFolder + "/app", "");
        scratch.MakeFolder(root + "/Contents/Resources/VariableSets");
        scratch.MakeFile(root + "/Contents/Resources/Version.txt", "22.1.0 - Build 158\n");
        scratch.MakeFile(root + "/Contents/Resources/SplashScreen.png", "png");
    }
    std::unique_ptr<Package> PackageAt(const std::string& root) {
        auto package = std::make_unique<Package>();
        package->SetRoot(FileSpec(scratch.WidePath(root)));
        return package;
    }
    ScratchFolder scratch;
};

} // namespace

TEST_F(LumSysPackages, ProgramFolderInsideContents) {
    struct Case {
        const char* label;
        std::string programFolder;
        bool fromPackage;
    };
    const Case cases[] = {
        {"as laid out", "Contents/linux", true},
        {"upper case", "CONTENTS/LINUX", true},
        {"mixed case", "contents/Linux", true},
        {"no Contents", "Other/linux", false},
        {"another platform's folder", "Contents/windows", false},
        {"program beside Contents", "Contents", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string root = std::string("Pkg-") + std::to_string(&c - cases);
        MakePackage(root, c.programFolder);
        const std::u16string program = scratch.WidePath(root + "/" + c.programFolder + "/app");
        EXPECT_EQ(RunsFromPackage(program), c.fromPackage);
        FileSpec spec;
        EXPECT_TRUE(ToPackageRoot(program, spec));
        EXPECT_EQ(PackageFullPath(spec), c.fromPackage
                                             ? scratch.Path(root) + "/"
                                             : scratch.Path(root + "/" + c.programFolder + "/app"));
        EXPECT_EQ(CreateRegistry(program)->GetCount(), c.fromPackage ? 1u : 0u);
    }
}

TEST_F(LumSysPackages, ResourcesOfTheProgramsPackage) {
    MakePackage("Pkg");
    auto registry = CreateRegistry(scratch.WidePath("Pkg/Contents/linux/app"));
    struct Case {
        const char* name;
        std::vector<std::string> found;
        bool folder;
    };
    const Case cases[] = {
        {"Version.txt", {scratch.Path("Pkg/Contents/Resources/Version.txt")}, false},
        {"SplashScreen.png", {scratch.Path("Pkg/Contents/Resources/SplashScreen.png")}, false},
        {"VariableSets", {scratch.Path("Pkg/Contents/Resources/VariableSets/")}, true},
        {"Missing.txt", {}, false},
        {"a?b", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::set<FileSpec> found = FindResources(*registry, c.name, kUntilStopped);
        EXPECT_EQ(Paths(found), c.found);
        if (!found.empty()) {
            FileSpec first = *found.begin();
            EXPECT_EQ(first.IsFolder(), c.folder);
        }
    }
    // A name the name check refuses finds no file even when one of that name is there.
    scratch.MakeFile("Pkg/Contents/Resources/a?b", "");
    EXPECT_TRUE(FindResources(*registry, "a?b", kUntilStopped).empty());
}

TEST_F(LumSysPackages, MissingResourcesFolderIsLookedForAgain) {
    scratch.MakeFolder("Pkg/Contents/linux");
    Registry registry;
    registry.Append(PackageAt("Pkg"));
    EXPECT_TRUE(FindResources(registry, "Version.txt", kEveryPackage).empty());
    scratch.MakeFolder("Pkg/Contents/Resources");
    scratch.MakeFile("Pkg/Contents/Resources/Version.txt", "1");
    EXPECT_EQ(Paths(FindResources(registry, "Version.txt", kEveryPackage)),
              std::vector<std::string>{scratch.Path("Pkg/Contents/Resources/Version.txt")});

    Package package;
    package.SetRoot(FileSpec(scratch.WidePath("Made")));
    FileSpec folder;
    package.GetResourcesFolder(folder, true);
    // The root itself is not there: the answer is the root as it is, and nothing is made.
    EXPECT_EQ(PackageFullPath(folder), scratch.Path("Made"));
    EXPECT_FALSE(scratch.Exists("Made"));
    scratch.MakeFolder("Made");
    package.SetRoot(FileSpec(scratch.WidePath("Made")));
    package.GetResourcesFolder(folder, true);
    EXPECT_EQ(PackageFullPath(folder), scratch.Path("Made/Contents/Resources/"));
    EXPECT_TRUE(scratch.Exists("Made/Contents/Resources"));
}

TEST_F(LumSysPackages, SearchModes) {
    MakePackage("First");
    MakePackage("Second");
    const std::string first = scratch.Path("First/Contents/Resources/Version.txt");
    const std::string second = scratch.Path("Second/Contents/Resources/Version.txt");
    struct Case {
        const char* label;
        std::int32_t mode;
        std::int32_t searchFurther;
        std::vector<std::string> found;
    };
    const Case cases[] = {
        {"newest only", kFirstPackage, 1, {second}},
        {"stops where a package says so", kUntilStopped, 0, {second}},
        {"goes on where a package allows it", kUntilStopped, 1, {first, second}},
        {"every package", kEveryPackage, 0, {first, second}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Registry registry;
        registry.Append(PackageAt("First"));
        auto newest = PackageAt("Second");
        newest->SetSearchFurther(c.searchFurther);
        registry.Append(std::move(newest));
        EXPECT_EQ(Paths(FindResources(registry, u"Version.txt", c.mode)), c.found);
    }
}

TEST_F(LumSysPackages, TestProgramRunsFromNoPackage) {
    std::u16string program;
    ASSERT_TRUE(GetExecutablePath(program));
    EXPECT_EQ(program.front(), u'/');
    EXPECT_FALSE(RunsFromPackage());
    EXPECT_EQ(GetPackageRegistry().GetCount(), 0u);
    FileSpec found(scratch.WidePath("untouched"));
    EXPECT_FALSE(FindResource("Version.txt", found));
    EXPECT_EQ(PackageFullPath(found), scratch.Path("untouched"));
    FileSpec own;
    EXPECT_TRUE(ToOwnPackageRoot(own));
    std::u16string ownPath;
    own.GetFullPath(ownPath);
    EXPECT_EQ(ownPath, program);
}
