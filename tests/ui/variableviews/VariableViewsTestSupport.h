#pragma once

// Variable-set files on disk opened in editor tools for the tests of the variable views, with
// the views' module started for each suite, and what xmllint says about saved files.

#include "core/files/GFileTypeTable.h"
#include "core/files/GPathName.h"
#include "core/memory/GSmartPtr.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "filemanager/GfmFileManagerSet.h"
#include "filemanager/GfmtAdditionalDatabases.h"
#include "tests/core/files/ScratchFolder.h"
#include "ui/GQUIStringConversion.h"
#include "ui/variableviews/GvvModule.h"
#include "variables/GvVariableSetEditorTool.h"

#include <gtest/gtest.h>

#include <QString>

#include <sys/stat.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace vvtest {

inline GString Text(const std::string& text) {
    return GStringFromQString(QString::fromStdString(text), false);
}

inline GPathName PathOf(const std::string& path) {
    return GPathNameFromQString(QString::fromStdString(path), false);
}

// One variable of a hand-written file: its operators are given as XML, the first of them (or
// rootId) being the root.
struct VariableXml {
    std::string name;
    std::string resultType; // "Number", "Length", "String", "Boolean", "Variant"
    std::string sourceType; // without "com.ostrivo.variabletype."
    int rootId;
    std::string operators;
};

inline std::string ConstantOperator(int id, const std::string& value, const std::string& valueType,
                                    const std::string& extra = std::string()) {
    std::string data = value.empty() && valueType.empty()
                           ? std::string()
                           : "<Value>" + value + "</Value><ValueType>" + valueType + "</ValueType>";
    return "<Operator><OperatorType>com.ostrivo.operator.constant</OperatorType><GUID>" +
           std::to_string(id) + "</GUID><OperatorData>" + data + extra +
           "</OperatorData><OperatorVersion>2</OperatorVersion></Operator>\n";
}

// An operator of the type over the children's ids.
inline std::string NodeOperator(int id, const std::string& type, const std::vector<int>& children) {
    std::string xml = "<Operator><OperatorType>com.ostrivo.operator." + type +
                      "</OperatorType><GUID>" + std::to_string(id) + "</GUID><Children>";
    for (int child : children)
        xml += "<OperatorID>" + std::to_string(child) + "</OperatorID>";
    return xml + "</Children></Operator>\n";
}

// A reference to another variable: the variable operator over a constant naming it.
inline std::string VariableReference(int id, const std::string& name) {
    return NodeOperator(id, "variable", {id + 1}) + ConstantOperator(id + 1, name, "String");
}

inline std::string SetXml(const std::string& name, const std::vector<VariableXml>& variables,
                          const std::string& version = "1") {
    std::string xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<VariableSet xmlns=\"http://www.ostrivo.com/variables/variableset\">\n"
                      "<Version>" +
                      version + "</Version><Name xml:lang=\"en-US\">" + name +
                      "</Name>\n<Variables>\n";
    std::string operators;
    for (const VariableXml& v : variables) {
        xml += "<Variable><Name>" + v.name + "</Name><ResultType>" + v.resultType +
               "</ResultType><SourceType>com.ostrivo.variabletype." + v.sourceType +
               "</SourceType><SourceVersion>1</SourceVersion>";
        if (v.rootId > 0)
            xml += "<OperatorID>" + std::to_string(v.rootId) + "</OperatorID>";
        xml += "</Variable>\n";
        operators += v.operators;
    }
    return xml + "</Variables>\n<Operators>\n" + operators + "</Operators>\n</VariableSet>\n";
}

inline std::string RunCommand(const std::string& command, int* status) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        size_t count = 0;
        while ((count = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, count);
        const int code = ::pclose(pipe);
        if (status)
            *status = WIFEXITED(code) ? WEXITSTATUS(code) : -1;
    } else if (status) {
        *status = -1;
    }
    return out;
}

// xmllint's exit status for the file (0: well-formed).
inline int XmlLintStatus(const std::string& path) {
    int status = 0;
    RunCommand("xmllint --noout '" + path + "' 2>&1", &status);
    return status;
}

// What xmllint finds at the XPath (single quotes only inside), without its final line end.
inline std::string XPath(const std::string& path, const std::string& expression) {
    int status = 0;
    std::string out =
        RunCommand("xmllint --xpath \"" + expression + "\" '" + path + "' 2>/dev/null", &status);
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

// The XPath of an element of the set's namespace, by local names: "Variables/Variable".
inline std::string LocalPath(const std::vector<std::string>& names) {
    std::string path;
    for (const std::string& name : names)
        path += "/*[local-name()='" + name + "']";
    return path;
}

// The views' module is started for each suite, as the editor starts it; sets live in a "Local"
// database folder of a file-manager set of variable sets.
class VariableViewsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(GvvModuleInit()); }
    static void TearDownTestSuite() { GvvModuleExit(); }

    void SetUp() override {
        mRoot = mFolder.Path("Local");
        ::mkdir(mRoot.c_str(), 0755);
        mSet = std::make_unique<GfmFileManagerSet>(FindFileType(42), 0, GBuffer());
        mSet->GetAdditionalDatabases()->InsertDatabase(0, PathOf(mRoot));
    }

    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = mRoot + "/" + name;
        scratch::WriteFile(path, bytes);
        return path;
    }

    GSmartPtr<GvVariableSetEditorTool> Open(const std::string& path, bool newFile = false) {
        return GSmartPtr<GvVariableSetEditorTool>(
            new GvVariableSetEditorTool(mSet.get(), PathOf(path), newFile));
    }

    GSmartPtr<GvVariableSetEditorTool> OpenXml(const std::string& name, const std::string& xml) {
        mLastPath = Write(name, xml);
        return Open(mLastPath);
    }

    // A set named after its file ("<stem>.ovs"), which a save keeps.
    GSmartPtr<GvVariableSetEditorTool> OpenSet(const std::string& stem,
                                               const std::vector<VariableXml>& variables) {
        return OpenXml(stem + ".ovs", SetXml(stem, variables));
    }

    scratch::ScratchFolder mFolder;
    std::string mRoot;
    std::string mLastPath;
    std::unique_ptr<GfmFileManagerSet> mSet;
};

} // namespace vvtest
