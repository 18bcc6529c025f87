#pragma once

// The fixtures of the document-structure visitor tests (make_structure_fixtures.py, written by
// pikepdf), made once for the test binary, and what the independent tools say about files.

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace structurefixtures {

inline GPathName PathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

// The folder of the fixtures; skips the test without pikepdf or qpdf. Call from SetUp through
// ASSERT_NO_FATAL_FAILURE; the folder lives until the binary ends.
inline void NeedFixtures(std::string& folder) {
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
    QZV_NEED_TOOLS("qpdf", pikepdffixtures::kPython);
    if (!sFolder)
        pikepdffixtures::WriteFixtures("tests/visitors/document/make_structure_fixtures.py",
                                       sFolder);
    ASSERT_TRUE(sFolder);
    folder = sFolder->Path();
}

// Runs the command of qpdf (or of a script asking qpdf) about file; its exit status, what it
// printed into output. For a file of the corpus (original) the answer comes from the reference
// cache, keyed by the file, the command and qpdf's version; a file our code wrote is asked anew.
inline int QpdfRun(const std::string& command, const std::string& file, bool original,
                   std::string& output) {
    if (original)
        return referencecache::Run(command, {file}, "qpdf --version", &output);
    return shellcommand::RunCommand(command, &output);
}

// What qpdf prints for the file, or an empty text when it fails.
inline std::string QpdfOutput(const std::string& arguments, const std::string& file,
                              bool original = false) {
    std::string output;
    if (QpdfRun("qpdf " + arguments + " '" + file + "' 2>/dev/null", file, original, output) != 0)
        return std::string();
    return output;
}

inline bool QpdfChecks(const std::string& file, std::string& output, bool original = false) {
    // Exit status 3 means warnings only; a rewritten file must have none.
    return QpdfRun("qpdf --check '" + file + "' 2>&1", file, original, output) == 0;
}

// The filter names of each stream object as qpdf reads them: "N:/F1/F2" per line, in object
// order ("N:" for a stream without filters).
inline std::string QpdfStreamFilters(const std::string& file, bool original = false) {
    std::string output;
    QpdfRun(
        std::string(pikepdffixtures::kPython) +
            " -c 'import json,subprocess,sys\n"
            "d=json.loads(subprocess.run([\"qpdf\",\"--json=2\",\"--json-key=qpdf\",sys.argv[1]],"
            "capture_output=True).stdout.decode(\"latin-1\"))\n"
            "o=d[\"qpdf\"][1]\n"
            "def r(x):\n"
            "  if isinstance(x,str) and x.endswith(\" R\"):\n"
            "    return o.get(\"obj:\"+x,{}).get(\"value\",x)\n"
            "  return x\n"
            "for k,v in sorted(d[\"qpdf\"][1].items(),key=lambda e:int(e[0].split()[0][4:]) "
            "if e[0].startswith(\"obj:\") else -1):\n"
            "  if k.startswith(\"obj:\") and \"stream\" in v:\n"
            "    f=v[\"stream\"][\"dict\"].get(\"/Filter\")\n"
            "    f=r(f)\n"
            "    f=[] if f is None else ([f] if isinstance(f,str) else [r(e) for e in f])\n"
            "    f=[e for e in f if isinstance(e,str)]\n"
            "    print(k.split()[0][4:]+\":\"+\"\".join(f))\n"
            "' '" +
            file + "'",
        file, original, output);
    return output;
}

// The decoded data of an object as qpdf gives it; empty when qpdf cannot decode it.
inline std::string QpdfDecodedStream(const std::string& file, int object) {
    return QpdfOutput("--show-object=" + std::to_string(object) + " --filtered-stream-data", file);
}

} // namespace structurefixtures
