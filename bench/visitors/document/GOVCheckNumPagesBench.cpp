// The page-count check over a document of 10 000 pages, opened, walked and judged with a report
// database current, against qpdf printing the page count of the same file as a process in the
// same run. The file is written here as plain text, not by our writer.
#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "report/database/GrReportDatabase.h"
#include "report/values/GrLibraryStartup.h"
#include "visitors/document/GOVCheckNumPages.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Used for both the file and the check, so the second argument given to the check, 9999, stays one
// below the real page count.
constexpr int32_t kPages = 10000;

// Object numbers are implicit in the call order: offsets gains one entry per object, so objects
// must be written as 1, 2, 3 and upwards without a gap, or the cross-reference entries would point
// at the wrong objects.
std::string WriteFlatDocument() {
    std::ostringstream out;
    out << "%PDF-1.4\n";
    std::vector<long> offsets;
    auto object = [&](int32_t number, const std::string& body) {
        offsets.push_back(static_cast<long>(out.tellp()));
        out << number << " 0 obj\n" << body << "\nendobj\n";
    };
    object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    std::string kids;
    // Page i becomes object 3 + i, so the kids run from 3 to 10002 and must match the numbers used
    // when the pages are written below.
    for (int32_t i = 0; i < kPages; ++i)
        kids += std::to_string(3 + i) + " 0 R ";
    object(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(kPages) + " >>");
    for (int32_t i = 0; i < kPages; ++i)
        object(3 + i, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>");
    // Taken before the keyword is written, because startxref has to give the offset of the keyword
    // itself.
    const long xref = static_cast<long>(out.tellp());
    // The extra one is the free entry for object 0: 10002 objects give a table of 10003 entries.
    out << "xref\n0 " << offsets.size() + 1 << "\n0000000000 65535 f \n";
    for (long offset : offsets) {
        char line[32];
        // An entry must be exactly 20 bytes, which the space before the newline completes: 10 + 1
        // + 5 + 1 + 1 + 2.
        std::snprintf(line, sizeof line, "%010ld 00000 n \n", offset);
        out << line;
    }
    out << "trailer\n<< /Size " << offsets.size() + 1 << " /Root 1 0 R >>\nstartxref\n"
        << xref << "\n%%EOF\n";
    const std::string path = "/tmp/qzv-bench-pages-" + std::to_string(::getpid()) + ".pdf";
    // Binary mode keeps newlines from being translated, which would shift the offsets; the
    // temporary stream closes the file at the end of this statement.
    std::ofstream(path, std::ios::binary) << out.str();
    return path;
}

class Setup {
public:
    Setup() : mPath(WriteFlatDocument()) {
        if (!GrLibraryInit())
            std::abort();
    }
    ~Setup() {
        GrLibraryExit();
        std::remove(mPath.c_str());
    }
    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};

const Setup& Files() {
    // Built on the first call, before either timed loop starts, and destroyed at program exit,
    // which removes the file.
    static Setup setup;
    return setup;
}

void BM_CheckNumPages_10000Pages(benchmark::State& state) {
    GPathName path;
    path.SetNativePath(GString(Files().Path().c_str()));
    GrReportDatabase database;
    GrReportDatabaseScope scope;
    GrReportDatabase::Push(&database, scope);
    GOVCheckNumPages check(3, kPages - 1);
    check.SetSeverity(GrDefaultLogging::kWarning);
    for (auto _ : state) {
        // Opened inside the loop so that parsing is part of the measured time.
        GODocument document(path);
        check.PrepareRun();
        check.PrepareRecordConfiguration();
        const GOContextStack::Token token = GOContextStack::SetCurrentDocument(&document);
        document.PushSelection(true);
        document.Process(check);
        check.LeaveDocument(&document);
        document.Pop();
        // Popped while the document is still alive, as it is destroyed at the end of the
        // iteration.
        GOContextStack::Pop(token);
        benchmark::DoNotOptimize(check.GetRecordConfiguration());
    }
    scope.End();
}

void BM_Qpdf_ShowNPages_10000Pages(benchmark::State& state) {
    const std::string command = "qpdf --show-npages '" + Files().Path() + "' >/dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("qpdf failed");
    }
}

} // namespace

BENCHMARK(BM_CheckNumPages_10000Pages)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Qpdf_ShowNPages_10000Pages)->Unit(benchmark::kMillisecond)->UseRealTime();
