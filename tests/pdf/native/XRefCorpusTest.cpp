// The cross-reference tables we read from the corpus files against the tables qpdf reads from
// the same files (qpdf --show-xref): the same in-use objects at the same offsets, or in the same
// object streams. Files qpdf rejects are skipped; files it had to repair are only counted,
// since there the repair scan, not this reader, decides the table.
#include "core/streams/GException.h"
#include "pdf/native/GANativePDFFile.h"
#include "pdf/native/GANativeXRefParser.h"
#include "pdf/objects/GAXRefOriginal.h"
#include "tests/TestTools.h"
#include "tests/pdf/native/CorpusFiles.h"
#include "tests/pdf/native/GADefaultDocFactoryScope.h"
#include "tests/pdf/native/QpdfXRefListing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// (object number, generation) -> (compressed, offset or object stream number)
using XRefCorpusTable = std::map<std::pair<uint32_t, uint32_t>, std::pair<bool, int64_t>>;

// Runs qpdf on the file; false when it rejects the file (exit status other than 0 and 3).
bool XRefCorpusQpdfTable(const std::string& path, XRefCorpusTable& table, bool& warned) {
    // qpdf's warnings among the lines match none of the entries' forms.
    std::string output;
    const int status = qpdfxref::ShowXref(path, output);
    if (status != 0 && status != 3)
        return false;
    warned = status == 3;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        unsigned number = 0;
        unsigned generation = 0;
        long long value = 0;
        unsigned index = 0;
        if (std::sscanf(line.c_str(), "%u/%u: uncompressed; offset = %lld", &number, &generation,
                        &value) == 3)
            table[{number, generation}] = {false, value};
        else if (std::sscanf(line.c_str(), "%u/%u: compressed; stream = %lld, index = %u", &number,
                             &generation, &value, &index) == 4)
            table[{number, generation}] = {true, value};
    }
    return !table.empty();
}

// Our table, or the error that ended the reading. streams gets the cross-reference stream
// objects, which the reader records as objects of their own.
std::string OurTable(const std::string& path, XRefCorpusTable& table, XRefCorpusTable& streams) {
    try {
        GANativePDFFile file(path.c_str());
        GAXRefOriginal xref(&file, -1);
        GANativeXRefParser parser(nullptr, xref);
        parser.ReadAllSections();
        GTable<GAObjectId> xrefStreams;
        xref.GetXRefStreams(xrefStreams);
        for (int32_t i = 0; i < xrefStreams.GetCount(); ++i)
            streams[{xrefStreams[i].GetNumber(), xrefStreams[i].mGeneration}] = {false, 0};
        const GDict<GAObjectId, GAXRefOriginal::Entry>& entries = xref.GetEntries();
        for (int32_t i = entries.Next(0); i >= 0; i = entries.Next(i + 1)) {
            const GAObjectId& id = entries.KeyAt(i);
            const GAXRefOriginal::Entry& entry = entries.ValueAt(i);
            if (!xref.IsInUse(id))
                continue;
            const bool compressed = (entry.mFlags & GAXRefOriginal::Entry::kCompressed) != 0;
            table[{id.GetNumber(), id.mGeneration}] = {compressed, entry.mValue};
        }
    } catch (const GException& e) {
        return "error " + std::to_string(e.GetErrorId());
    }
    return std::string();
}

// What differs; a cross-reference stream object listed by us alone is told apart, as qpdf does
// not list it when another generation of its number is in use.
std::string Difference(const XRefCorpusTable& qpdf, const XRefCorpusTable& ours,
                       const XRefCorpusTable& streams, bool& onlyStreams) {
    int onlyQpdf = 0;
    int onlyOurs = 0;
    int onlyOursStreams = 0;
    int differ = 0;
    std::string example;
    for (const auto& [id, where] : qpdf) {
        const auto found = ours.find(id);
        if (found == ours.end())
            ++onlyQpdf;
        else if (found->second != where)
            ++differ;
        else
            continue;
        if (example.empty())
            example = " (e.g. " + std::to_string(id.first) + "/" + std::to_string(id.second) + ")";
    }
    for (const auto& [id, where] : ours) {
        if (qpdf.find(id) != qpdf.end())
            continue;
        if (streams.count(id) != 0) {
            ++onlyOursStreams;
            continue;
        }
        ++onlyOurs;
        if (example.empty())
            example = " (e.g. " + std::to_string(id.first) + "/" + std::to_string(id.second) + ")";
    }
    onlyStreams = onlyQpdf + onlyOurs + differ == 0;
    if (onlyStreams && onlyOursStreams == 0)
        return std::string();
    return std::to_string(onlyQpdf) + " only qpdf, " + std::to_string(onlyOurs) + " only ours, " +
           std::to_string(differ) + " differ, " + std::to_string(onlyOursStreams) +
           " cross-reference stream objects only ours" + example;
}

} // namespace

TEST(XRefCorpusTest, TablesAgreeWithQpdf) {
    QZV_NEED_CORPUS();
    const std::filesystem::path corpus(testtools::CorpusDir());
    QZV_NEED_TOOLS("qpdf");

    const GADefaultDocFactoryScope factory;
    std::vector<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(corpus)) {
        if (entry.is_regular_file() && entry.path().extension() == ".pdf")
            paths.push_back(entry.path().string());
    }
    std::sort(paths.begin(), paths.end());

    int compared = 0;
    int agreed = 0;
    int cleanCompared = 0;
    int cleanAgreed = 0;
    std::vector<std::string> cleanDisagreements;
    for (const std::string& path : paths) {
        XRefCorpusTable qpdf;
        bool warned = false;
        if (!XRefCorpusQpdfTable(path, qpdf, warned))
            continue;
        XRefCorpusTable ours;
        XRefCorpusTable streams;
        bool onlyStreams = false;
        std::string problem = OurTable(path, ours, streams);
        if (problem.empty())
            problem = Difference(qpdf, ours, streams, onlyStreams);
        ++compared;
        cleanCompared += warned ? 0 : 1;
        if (problem.empty()) {
            ++agreed;
            cleanAgreed += warned ? 0 : 1;
            continue;
        }
        const std::string name = std::filesystem::path(path).lexically_relative(corpus).string();
        std::printf("  %s %s: %s\n", warned ? "repaired by qpdf" : "clean", name.c_str(),
                    problem.c_str());
        if (!warned && !onlyStreams)
            cleanDisagreements.push_back(name + ": " + problem);
    }
    std::printf("cross-reference tables agreeing with qpdf: %d of %d files (%d of %d that qpdf "
                "read without warnings)\n",
                agreed, compared, cleanAgreed, cleanCompared);
    if (compared == 0)
        GTEST_SKIP() << "qpdf read none of the corpus files";
    // Where qpdf needed no repair, the tables must be the same.
    for (const std::string& disagreement : cleanDisagreements)
        ADD_FAILURE() << disagreement;
}
