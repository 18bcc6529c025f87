#pragma once

// A variable-set file saved by the variables model in a scratch folder, and the program-wide
// applied set pointed at it for the life of the fixture (made for the test when the suite has no
// variables module running, and removed again).

#include "tests/core/files/ScratchFolder.h"

#include "core/text/GName.h"
#include "core/text/GString.h"
#include "variables/GvAppliedVariableSet.h"
#include "variables/GvVariableSet.h"

#include <string>
#include <vector>

namespace variableviewstest {

struct VariableRow {
    const char* name;
    int resultType;
    const char* readableName;
    const char* description;
};

// The set the binding tests use: every result type, names and readable names ordered
// differently, one Variant that every filter offers.
inline std::vector<VariableRow> StandardRows() {
    return {
        {"bleed", 1, "Bleed", "Bleed beyond the trim box."},
        {"alpha", 4, "Any value", ""},
        {"copies", 0, "Copies", ""},
        {"jobName", 2, "Job name", ""},
        {"useBleed", 3, "Add bleed", "Whether to add bleed."},
        {"margin", 1, "", ""},
    };
}

class AppliedSetFixture {
public:
    explicit AppliedSetFixture(const std::vector<VariableRow>& rows = StandardRows(),
                               const char* setName = "Print shop") {
        mPath = mFolder.Path("Print shop.ovs");
        Save(mPath, rows, setName);
        mCreated = GvAppliedVariableSet::GetGlobal() == nullptr;
        CreateAppliedVariableSet();
        GvAppliedVariableSet::GetGlobal()->SetPath(GPathName(mPath.c_str()));
    }
    ~AppliedSetFixture() {
        GvAppliedVariableSet::GetGlobal()->Clear();
        if (mCreated)
            DeleteAppliedVariableSet();
    }
    AppliedSetFixture(const AppliedSetFixture&) = delete;
    AppliedSetFixture& operator=(const AppliedSetFixture&) = delete;

    // Writes the rows as the variables model stores a set.
    static void Save(const std::string& path, const std::vector<VariableRow>& rows,
                     const char* setName) {
        GvVariableSet set;
        set.SetName(GString(setName));
        for (const VariableRow& row : rows) {
            set.AddVariable(GString(row.name), GName("com.ostrivo.variabletype.inline"),
                            row.resultType);
            set.SetUserReadableName(GString(row.name), GString(row.readableName));
            set.SetDescription(GString(row.name), GString(row.description));
        }
        set.WritePresetFile(GString(path.c_str()));
    }

    const std::string& Path() const { return mPath; }
    std::string Folder(const std::string& name) const { return mFolder.Path(name); }

private:
    scratch::ScratchFolder mFolder;
    std::string mPath;
    bool mCreated = false;
};

} // namespace variableviewstest
