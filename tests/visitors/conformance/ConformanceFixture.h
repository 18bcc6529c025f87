#pragma once

// What the tests of the conformance visitors share: the fixture files pikepdf writes once per
// test binary, an action run over every page of a file behind a select-all, the end of the
// document handed to a run entry as its select visitor decided it, the counts per page that the
// graphics-state probe reads from a file, and the save, check and render of a fixed file.

#include "core/memory/GSharedObject.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "report/database/GrRecordConfiguration.h"
#include "report/values/GrRecordContext.h"
#include "tests/TestRegex.h"
#include "tests/TestTools.h"
#include "tests/model/PikepdfFixtures.h"
#include "tests/pdf/native/ShellCommand.h"
#include "tests/report/database/FindingFixture.h"
#include "tests/visitors/document/RunListFixture.h"
#include "tests/visitors/output/OutputTestSupport.h"
#include "tests/visitors/output/PikepdfRunListTest.h"
#include "visitors/framework/GOVisitorBase.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace conformancefixture {

using runlistfixture::Entries;
using runlistfixture::EntryOf;

class ConformanceTest : public pikepdfrunlisttest::PikepdfRunListTest<ConformanceTest> {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("qpdf", "pdftoppm", pikepdffixtures::kPython);
        ASSERT_NO_FATAL_FAILURE(
            SetUpWithFixtures("tests/visitors/conformance/make_conformance_fixtures.py"));
    }

    // Per page of count pages, 1 where a page is reported and 0 elsewhere.
    static std::vector<int> Pages(int count, std::vector<int> reported) {
        std::vector<int> counts(size_t(count), 0);
        for (int page : reported)
            counts.at(size_t(page)) = 1;
        return counts;
    }

    // Per page, the painting operators that run while the graphics state sets the key, as
    // pikepdf reads the file.
    static std::vector<int> ProbeCounts(const std::string& file, const char* key) {
        std::istringstream lines(Shell(std::string(pikepdffixtures::kPython) +
                                       " " QZV_SOURCE_DIR
                                       "/tests/visitors/conformance/gstate_probe.py '" +
                                       file + "' " + key));
        std::vector<int> counts;
        for (int count = 0; lines >> count;)
            counts.push_back(count);
        return counts;
    }

    // The painting operations mutool traces, page by page: the element's tag (fill_path,
    // stroke_text, fill_image, ...) and its attributes.
    struct TracedOperation {
        std::string tag;
        std::map<std::string, std::string> attributes;
    };
    static std::vector<std::vector<TracedOperation>> MutoolOperations(const std::string& file) {
        std::istringstream trace(Shell("mutool trace '" + file + "'"));
        const testregex::Regex element("^\\s*<(fill|stroke)_(path|text|image|shade)\\b(.*)");
        const testregex::Regex attribute("(\\w+)=\"([^\"]*)\"");
        std::vector<std::vector<TracedOperation>> pages;
        for (std::string line; std::getline(trace, line);) {
            if (line.rfind("<page ", 0) == 0) {
                pages.emplace_back();
                continue;
            }
            testregex::Match m;
            if (pages.empty() || !element.Search(line, &m))
                continue;
            TracedOperation operation;
            operation.tag = m[1] + "_" + m[2];
            const std::string rest = m[3];
            for (const testregex::Match& matched : attribute.FindAll(rest))
                operation.attributes[matched[1]] = matched[2];
            pages.back().push_back(operation);
        }
        return pages;
    }

    // How often the name appears in the objects of the file as qpdf writes them out in JSON.
    static int QpdfJsonCount(const std::string& file, const std::string& name) {
        const std::string json = Shell("qpdf --json=2 --json-key=qpdf '" + file + "'");
        int count = 0;
        const std::string quoted = "\"" + name + "\"";
        for (size_t at = json.find(quoted); at != std::string::npos;
             at = json.find(quoted, at + quoted.size()))
            ++count;
        return count;
    }

    // The run's document-level instances of the configuration.
    int DocumentInstances(GODocument& document, GrRecordConfiguration* configuration) {
        const std::vector<const GrRecord*> records = RecordsOf(document, configuration);
        int total = Instances(document, configuration);
        for (int count : PageInstances(document, configuration))
            total -= count;
        return records.empty() ? 0 : total;
    }

    // The end of the document for one run entry, with the document selected as the answer its
    // select visitor gave there.
    static void LeaveDocument(GOVisitorBase& entry, GODocument& document, bool selected) {
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        document.PushSelection(selected);
        entry.LeaveDocument(&document);
        document.Pop();
    }

    static int32_t MessageOf(const GOVisitorBase& entry) {
        const GrRecordConfiguration* configuration = entry.GetRecordConfiguration();
        return configuration ? configuration->GetContext()->GetMessageID() : -1;
    }

    // Runs the fix over the file, saves the result, has qpdf check it and answers its path.
    std::string FixAndSave(const GOVisitorBase& fix, const std::string& input,
                           const std::string& output, std::vector<int>& pageCounts,
                           int& documentCount) {
        Entries entries;
        std::vector<GSharedObject<GOPage>> pages;
        {
            GODocument document(pikepdffixtures::PathOf(Fixture(input)));
            runlistfixture::Expand({&fix}, entries);
            Run(entries, document, pages);
            GOVisitorBase* run = entries.back().get();
            LeaveDocument(*run, document, true);
            pageCounts = PageInstances(document, run->GetRecordConfiguration());
            documentCount = DocumentInstances(document, run->GetRecordConfiguration());
            for (const GSharedObject<GOPage>& page : pages)
                page->CommitContent(true);
            pages.clear();
            document.SetSavePath(pikepdffixtures::PathOf(Fixture(output)));
            document.Save(nullptr);
        }
        Shell("qpdf --check '" + Fixture(output) + "'");
        return Fixture(output);
    }

    // Whether both files render to the same pixels at 36 dpi, page by page.
    static bool RendersAlike(const std::string& first, const std::string& second) {
        for (const std::string& file : {first, second})
            Shell("pdftoppm -r 36 '" + file + "' '" + file + "-page'");
        bool alike = true;
        // pdftoppm pads the page numbers to the width of the last one.
        for (int page = 1;; ++page) {
            std::string before;
            std::string suffix;
            for (const char* format : {"-page-%d.ppm", "-page-%02d.ppm"}) {
                char name[32];
                std::snprintf(name, sizeof name, format, page);
                before = outputtestsupport::Slurp(first + name);
                suffix = name;
                if (!before.empty())
                    break;
            }
            if (before.empty())
                return alike && page > 1;
            alike = alike && before == outputtestsupport::Slurp(second + suffix);
        }
    }
};

} // namespace conformancefixture
