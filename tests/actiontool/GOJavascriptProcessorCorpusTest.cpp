// The JavaScript finder over the real-PDF corpus against a walk over the qpdf --json view of the
// same files (javascript_finds.py): the document's finds and its pages' additional actions.
// Files qpdf reports problems with, files the engine cannot open and files whose page trees the
// two read differently are left out; every other file must give the same finds in the same
// order, except that the entries of one additional-actions dictionary come in the dictionary's
// storage order, which qpdf's sorted keys do not show: runs of such finds are compared sorted.
#include "actiontool/GOJavascriptProcessor.h"

#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "pdf/objects/GADict.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gojavascriptprocessorcorpustest {

using pikepdffixtures::PathOf;
using Finds = std::vector<std::string>;

constexpr off_t kMaxCorpusFileSize = 1 << 20;

class CorpusRecorder : public GOJavascriptProcessor {
public:
    void FoundAction(const GADict& container, const GName& key, const GADict& action) override {
        mFinds.push_back("action " + std::to_string(NumberOf(container)) + " " +
                         GBuffer::ToStdString(key.Text()) + " " + std::to_string(NumberOf(action)));
    }
    void FoundNameTree(const GADict& names, const GName& key, const GADict&) override {
        mFinds.push_back("tree " + std::to_string(NumberOf(names)) + " " +
                         GBuffer::ToStdString(key.Text()));
    }
    Finds mFinds;

private:
    static uint32_t NumberOf(const GADict& dict) { return dict.IsDirect() ? 0 : dict.GetObjNum(); }
};

std::vector<std::string> CorpusPdfs() {
    return testtools::SmallCorpusPdfs(kMaxCorpusFileSize);
}

// Finds of additional actions ("action <container> <key> <action>" with a key other than "A" or
// "OpenAction") that follow each other with the same container, sorted within the run.
Finds SortedAdditionalActionRuns(Finds finds) {
    auto runKey = [](const std::string& find) {
        std::istringstream fields(find);
        std::string kind, container, key;
        fields >> kind >> container >> key;
        if (kind != "action" || key == "A" || key == "OpenAction")
            return std::string();
        return container;
    };
    size_t start = 0;
    while (start < finds.size()) {
        const std::string key = runKey(finds[start]);
        size_t end = start + 1;
        while (!key.empty() && end < finds.size() && runKey(finds[end]) == key)
            ++end;
        std::sort(finds.begin() + static_cast<std::ptrdiff_t>(start),
                  finds.begin() + static_cast<std::ptrdiff_t>(end));
        start = end;
    }
    return finds;
}

TEST(GOJavascriptProcessorCorpusTest, FindsEqualTheWalkOverTheQpdfView) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    const std::vector<std::string> files = CorpusPdfs();
    ASSERT_FALSE(files.empty());
    std::string command = std::string(pikepdffixtures::kPython) +
                          " " QZV_SOURCE_DIR
                          "/tests/actiontool/javascript_finds.py --no-annotations";
    for (const std::string& file : files)
        command += " '" + file + "'";
    std::string output;
    ASSERT_EQ(shellcommand::RunCommand(command + " 2>/dev/null", &output), 0);

    std::map<std::string, Finds> expected;
    std::istringstream lines(output);
    std::string current;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("=== ", 0) == 0) {
            current = line.substr(4);
            if (current.size() > 11 && current.compare(current.size() - 11, 11, " unreadable") == 0)
                current.clear();
            else
                expected[current];
            continue;
        }
        if (!current.empty())
            expected[current].push_back(line);
    }

    int compared = 0;
    size_t finds = 0;
    for (const auto& [path, reference] : expected) {
        SCOPED_TRACE(path);
        CorpusRecorder receiver;
        try {
            GODocument doc(PathOf(path));
            ProcessDocumentJavaScript(doc, receiver);
            const int32_t count = doc.GetPageCount();
            for (int32_t index = 0; index < count; ++index)
                ProcessPageJavaScript(*doc.GetPage(index), receiver);
            receiver.mFinds.push_back("pages " + std::to_string(count));
        } catch (const GException&) {
            continue;
        }
        if (reference.empty() || reference.back() != receiver.mFinds.back())
            continue;
        ++compared;
        finds += reference.size() - 1;
        EXPECT_EQ(SortedAdditionalActionRuns(receiver.mFinds),
                  SortedAdditionalActionRuns(reference));
    }
    EXPECT_GT(compared, 300);
    EXPECT_GT(finds, 5u);
    std::cout << compared << " files compared, " << finds << " finds\n";
}

} // namespace gojavascriptprocessorcorpustest
