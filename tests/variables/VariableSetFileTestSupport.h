#pragma once

// Variable-set files on disk for the tests of the file objects, the editor tool and the applied
// set, and what xmllint says about them.

#include "core/files/GPathName.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/variables/VariablesTestSupport.h"

#include <string>

namespace vtest {

inline std::string SetFile(const std::string& version, const std::string& variables) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<VariableSet xmlns=\"http://www.ostrivo.com/variables/variableset\">\n"
           "  <Version>" +
           version + "</Version>\n  <Name xml:lang=\"en-US\">Job</Name>\n" + variables +
           "</VariableSet>\n";
}

// One constant variable of the inline type, yielding the value as a Number.
inline std::string Constants(const std::string& name, const std::string& value) {
    return "  <Variables>\n    <Variable>\n      <Name>" + name +
           "</Name>\n      <ResultType>Number</ResultType>\n"
           "      <SourceType>com.ostrivo.variabletype.inline</SourceType>\n"
           "      <SourceVersion>1</SourceVersion>\n      <OperatorID>1</OperatorID>\n"
           "    </Variable>\n  </Variables>\n"
           "  <Operators>\n    <Operator>\n"
           "      <OperatorType>com.ostrivo.operator.constant</OperatorType>\n"
           "      <GUID>1</GUID>\n      <OperatorData>\n        <Value>" +
           value +
           "</Value>\n        <ValueType>Number</ValueType>\n      </OperatorData>\n"
           "    </Operator>\n  </Operators>\n";
}

inline GPathName PathOf(const std::string& path) {
    return GPathName(Text(path.c_str()));
}

inline std::string Quoted(const std::string& text) {
    return "'" + text + "'";
}

// xmllint's exit status for the file (0: well-formed).
inline int XmlLintStatus(const std::string& path) {
    int status = 0;
    RunCommand("xmllint --noout " + Quoted(path) + " 2>&1", &status);
    return status;
}

// The text xmllint finds at the XPath in the file (an expression with single quotes only),
// without the line end xmllint adds.
inline std::string XPath(const std::string& path, const std::string& expression) {
    int status = 0;
    std::string out = RunCommand(
        "xmllint --xpath \"" + expression + "\" " + Quoted(path) + " 2>/dev/null", &status);
    if (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

} // namespace vtest
