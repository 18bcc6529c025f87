// Every file of the corpus that opens: its /Info values as pdfinfo reads them and its XMP values
// as exiftool reads them; then synchronised and saved, after which exiftool reads the same
// values from both places, qpdf checks the file without complaint and the dates of the save are
// the present time. Files run in child processes, a few in each, one after the other, so that a
// crash or a hang is reported with the file's name.
#include "model/GODocument.h"

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOLibraryStartup.h"
#include "pdf/objects/GAException.h"
#include "tests/CorpusShard.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"
#include "tests/pdf/native/CorpusChildren.h"
#include "tests/pdf/native/CorpusFiles.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace godocumentmetadatacorpustest {

namespace {

constexpr unsigned kSecondsPerFile = 120;
constexpr size_t kParallelChildren = 3;
constexpr const char* kNone = "-";

// The keys compared, with pdfinfo's field for the /Info value and exiftool's tag for the XMP
// value.
struct CorpusKey {
    const char* key;
    const char* pdfinfo;
    const char* xmpTag;
};
const CorpusKey kCorpusKeys[] = {
    {"Title", "Title", "XMP-dc:Title"},
    {"Subject", "Subject", "XMP-dc:Description"},
    {"Keywords", "Keywords", "XMP-pdf:Keywords"},
    {"Author", "Author", "XMP-dc:Creator"},
    {"Creator", "Creator", "XMP-xmp:CreatorTool"},
    {"Producer", "Producer", "XMP-pdf:Producer"},
};
constexpr size_t kKeyCount = std::size(kCorpusKeys);

// Files whose packet exiftool does not reach, with the reason; poppler's pdfinfo -meta is their
// witness instead.
const char* const kPacketReadOtherwise[] = {
    // A damaged Flate stream and an invalid cross-reference stream stop exiftool's reader.
    "pdfjs/highlights.pdf",
    // exiftool refuses the damaged cross-reference table.
    "pdfjs/issue17147.pdf",
    // exiftool reports "Empty XMP" for the packet written on one line with blanks before ">".
    "pdfjs/issue18529.pdf",
};

// Files whose /Trapped is no Trapped value of /Info (neither a name nor a string): it stays as
// it is, and XMP gets none.
const char* const kTrappedOfOtherKind[] = {
    // /Trapped false, a boolean.
    "pdfjs/issue12823.pdf",
};

bool NamedIn(const std::string& file, const char* const* names, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (file.size() >= std::strlen(names[i]) &&
            file.compare(file.size() - std::strlen(names[i]), std::string::npos, names[i]) == 0)
            return true;
    }
    return false;
}

// exiftool shows an empty list or text as "" and a missing entry as "-": neither has a value.
std::string ValueOrNone(const std::string& value) {
    return value.empty() ? "-" : value;
}

// Values that the tools cannot show as they are (line ends, tabs, other controls) are left
// out of the comparison.
bool IsPlainValue(const std::string& value) {
    for (const char c : value) {
        if (static_cast<unsigned char>(c) < 0x20)
            return false;
    }
    return true;
}

std::string Str(const GString& text) {
    return GBuffer::ToStdString(text.Encode(GUtf8EncodingGet()));
}

// One report line per value: "i<index>\t<value>" or "x<index>\t<value>", values with controls
// as kNone; "changes <0 or 1>", whether the document may be changed; then "saved <qpdf status>"
// (with " inherited" when qpdf finds the original damaged as well) or "unsaved <error id>". The
// test looks at the saved file of a document with metadata only (a value other than kNone): of
// the others it reports "saved -", without asking qpdf.
std::string ChildReport(const std::string& file, const std::string& saved) {
    std::string report;
    bool found = false;
    GODocument doc{GPathName(file.c_str())};
    for (size_t i = 0; i < kKeyCount; ++i) {
        const CorpusKey& k = kCorpusKeys[i];
        GString text;
        const std::string info = doc.ReadInfoValues(k.key, text) ? Str(text) : kNone;
        std::string xmp = kNone;
        if (std::string(k.key) == "Author") {
            GTable<GString> creators;
            if (doc.GetXMPValueList(k.key, creators) == 0) {
                xmp.clear();
                for (int32_t c = 0; c < creators.GetCount(); ++c)
                    xmp += (c > 0 ? "|" : "") + Str(creators[c]);
            }
        } else {
            text.Clear();
            if (doc.ReadXMPValues(k.key, text) == 0)
                xmp = Str(text);
        }
        const std::string infoShown = IsPlainValue(info) ? info : kNone;
        const std::string xmpShown = IsPlainValue(xmp) ? xmp : kNone;
        found = found || infoShown != kNone || xmpShown != kNone;
        report += "i" + std::to_string(i) + "\t" + infoShown + "\n";
        report += "x" + std::to_string(i) + "\t" + xmpShown + "\n";
    }
    const uint32_t permissions = doc.GetPDFDoc().GetPermissions();
    report += std::string("changes ") + ((permissions & 0x104) != 0 ? "1" : "0") + "\n";
    try {
        doc.SynchronizeMetadata(false);
        doc.SetSavePath(GPathName(saved.c_str()));
        doc.Save(nullptr);
    } catch (const GException& e) {
        return report + "unsaved " + std::to_string(e.GetErrorId()) + "\n";
    }
    if (!found)
        return report + "saved -\n";
    std::string output;
    const int status = shellcommand::RunCommand("qpdf --check '" + saved + "' 2>&1", &output);
    // Stream data that the original's filters cannot decode is copied as it is.
    const bool inherited =
        status == 2 && referencecache::Run("qpdf --check '" + file + "' 2>&1", {file},
                                           "qpdf --version", &output) == 2;
    return report + "saved " + std::to_string(status) + (inherited ? " inherited" : "") + "\n";
}

// The report of one file, made in a child process; "refused <error id>" when it does not open.
std::string FileReportOf(const std::string& file, const std::string& saved) {
    try {
        return ChildReport(file, saved);
    } catch (const GException& e) {
        return "refused " + std::to_string(e.GetErrorId()) + "\n";
    }
}

struct FileReport {
    std::vector<std::string> info;
    std::vector<std::string> xmp;
    std::string saved;
    bool changes = false;
};

bool ParseReport(const std::string& text, FileReport& out) {
    out.info.assign(kKeyCount, kNone);
    out.xmp.assign(kKeyCount, kNone);
    std::istringstream lines(text);
    bool any = false;
    for (std::string line; std::getline(lines, line);) {
        if (line.rfind("refused", 0) == 0)
            return false;
        if (line.rfind("saved ", 0) == 0 || line.rfind("unsaved ", 0) == 0) {
            out.saved = line;
            continue;
        }
        if (line.rfind("changes ", 0) == 0) {
            out.changes = line == "changes 1";
            continue;
        }
        const size_t tab = line.find('\t');
        if (tab == std::string::npos || tab < 2)
            continue;
        const size_t index = static_cast<size_t>(std::atoi(line.c_str() + 1));
        if (index >= kKeyCount)
            continue;
        (line[0] == 'i' ? out.info : out.xmp)[index] = line.substr(tab + 1);
        any = true;
    }
    return any;
}

// pdfinfo's /Info fields ("Title:", padded to 16 columns, a blank, the value), as UTF-8; kNone
// for a field it does not print. False when pdfinfo cannot read the file.
bool PdfinfoValues(const std::string& file, std::vector<std::string>& values) {
    constexpr size_t kValueColumn = 17;
    std::string output;
    const int status = referencecache::Run("pdfinfo -enc UTF-8 '" + file + "' 2>/dev/null", {file},
                                           "pdfinfo -v", &output);
    values.assign(kKeyCount, kNone);
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        for (size_t i = 0; i < kKeyCount; ++i) {
            const std::string field = std::string(kCorpusKeys[i].pdfinfo) + ":";
            if (line.rfind(field, 0) == 0)
                values[i] = line.size() > kValueColumn ? line.substr(kValueColumn) : "";
        }
    }
    return status == 0;
}

// qpdf's text of the trailer's /Info dictionary, for files that pdfinfo cannot read.
std::string QpdfInfoText(const std::string& file) {
    std::string trailer;
    referencecache::Run("qpdf --show-object=trailer '" + file + "' 2>/dev/null", {file},
                        "qpdf --version", &trailer);
    const size_t info = trailer.find("/Info ");
    if (info == std::string::npos)
        return "";
    const int number = std::atoi(trailer.c_str() + info + 6);
    std::string text;
    referencecache::Run("qpdf --show-object=" + std::to_string(number) + " '" + file +
                            "' 2>/dev/null",
                        {file}, "qpdf --version", &text);
    return text;
}

// exiftool's values of the tags for each of the files, by path ("-" for a missing tag, list
// items joined by "|").
std::map<std::string, std::vector<std::string>> ExiftoolRows(const std::vector<std::string>& files,
                                                             const std::vector<std::string>& tags,
                                                             const std::string& options) {
    std::map<std::string, std::vector<std::string>> rows;
    if (files.empty())
        return rows;
    std::string command = "exiftool -q -q -T -sep '|' " + options + " -Directory -FileName";
    for (const std::string& tag : tags)
        command += " -" + tag;
    for (const std::string& file : files)
        command += " '" + file + "'";
    std::string output;
    shellcommand::RunCommand(command + " 2>/dev/null", &output);
    std::istringstream lines(output);
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields;
        std::istringstream row(line);
        for (std::string field; std::getline(row, field, '\t');)
            fields.push_back(field);
        if (fields.size() != tags.size() + 2)
            continue;
        rows[fields[0] + "/" + fields[1]] =
            std::vector<std::string>(fields.begin() + 2, fields.end());
    }
    return rows;
}

// The same for files of the corpus, one exiftool command per file whose answer comes from the
// reference cache (keyed by the file, not its path: the rows do not name the files); those the
// cache does not hold yet are answered by a few exiftool runs over several files each
// (tests/exiftool_answers.py), each file's answer kept as its own command's.
std::map<std::string, std::vector<std::string>>
OriginalExiftoolRows(const std::vector<std::string>& files, const std::vector<std::string>& tags) {
    std::map<std::string, std::vector<std::string>> rows;
    std::vector<std::string> options = {"-q", "-q", "-T", "-sep", "|"};
    for (const std::string& tag : tags)
        options.push_back("-" + tag);
    std::string command = "exiftool -q -q -T -sep '|'";
    for (const std::string& tag : tags)
        command += " -" + tag;
    std::vector<referencecache::Request> requests;
    for (const std::string& file : files)
        requests.push_back({command + " '" + file + "' 2>/dev/null", {file}});
    const std::string answers = QZV_SOURCE_DIR "/tests/exiftool_answers.py";
    std::vector<std::string> outputs;
    referencecache::RunEach(
        requests, "exiftool -ver",
        [&](const std::vector<size_t>& indices) {
            std::string batch = "/usr/bin/python3 " + referencecache::ShellQuoted(answers);
            for (const std::string& option : options)
                batch += " " + referencecache::ShellQuoted(option);
            batch += " --";
            for (const size_t i : indices)
                batch += " " + referencecache::ShellQuoted(files[i]);
            return batch + " 2>/dev/null";
        },
        4, outputs);
    for (size_t i = 0; i < files.size(); ++i) {
        std::istringstream lines(outputs[i]);
        std::string line;
        if (!std::getline(lines, line))
            continue;
        std::vector<std::string> fields;
        std::istringstream row(line);
        for (std::string field; std::getline(row, field, '\t');)
            fields.push_back(field);
        if (fields.size() == tags.size())
            rows[files[i]] = fields;
    }
    return rows;
}

} // namespace

TEST(GODocumentMetadataCorpusTest, EveryFileReadsAsTheToolsReadItAndAgreesOnceSynchronised) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf", "pdfinfo", "exiftool");
    const std::string corpus = testtools::CorpusDir();
    std::vector<std::string> files = corpusfiles::CorpusPdfFiles(corpus, true);
    if (const char* only = std::getenv("QZV_CORPUS_ONLY"))
        corpusfiles::KeepFilesNaming(files, only);
    const std::string scratch = corpusfiles::MakeTempFolder("qzv-metadata-corpus");
    ASSERT_FALSE(scratch.empty());
    const auto savedPath = [&](size_t i) { return scratch + "/" + std::to_string(i) + ".pdf"; };

    ASSERT_TRUE(GOLibraryStartup());
    const std::time_t before = std::time(nullptr);
    std::vector<corpuschildren::ChildEnd> ends;
    // A worker child reads one file after another, each within its time.
    ASSERT_TRUE(corpuschildren::RunInWorkers(
        files.size(), kParallelChildren,
        [&](size_t i) {
            alarm(kSecondsPerFile);
            return FileReportOf(files[i], savedPath(i));
        },
        ends));
    const std::time_t after = std::time(nullptr);
    GOLibraryShutdown();

    std::vector<std::string> xmpTags;
    for (const CorpusKey& k : kCorpusKeys)
        xmpTags.push_back(k.xmpTag);
    std::map<size_t, FileReport> reports;
    // Files that opened but did not save, with the error id.
    std::string unsaved;
    std::vector<std::string> withMetadata;
    std::vector<std::string> saved;
    // The saved files of documents that may be changed: the dates of the save are in them.
    std::map<std::string, bool> dated;
    for (size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(files[i]);
        EXPECT_FALSE(ends[i].crashed);
        EXPECT_FALSE(ends[i].timedOut);
        FileReport report;
        if (!ParseReport(ends[i].report, report))
            continue;
        if (report.saved.rfind("unsaved ", 0) == 0)
            unsaved +=
                " " + files[i].substr(corpus.size() + 1) + " (" + report.saved.substr(8) + ")";
        bool found = false;
        for (size_t k = 0; k < kKeyCount; ++k)
            found = found || report.info[k] != kNone || report.xmp[k] != kNone;
        if (!found)
            continue;
        reports[i] = report;
        withMetadata.push_back(files[i]);
        if (report.saved.rfind("saved ", 0) == 0) {
            // The child asked qpdf about every document with metadata.
            EXPECT_NE(report.saved, "saved -");
            saved.push_back(savedPath(i));
            dated[savedPath(i)] = report.changes;
            // Exit status 3: warnings only, of a file qpdf could still read fully.
            const int status = std::atoi(report.saved.c_str() + 6);
            const bool inherited = report.saved.find(" inherited") != std::string::npos;
            EXPECT_TRUE(status == 0 || status == 3 || inherited)
                << "qpdf --check of the saved file: " << status;
        }
    }
    // The whole corpus holds well over a hundred files with metadata (summed over the corpus
    // shards).
    if (std::getenv("QZV_CORPUS_ONLY") == nullptr) {
        size_t withMetadataCount = reports.size();
        if (corpusshard::SumOverShards(withMetadataCount)) {
            ASSERT_GT(withMetadataCount, 100u);
        }
    }

    // The values read, against pdfinfo for /Info and exiftool for XMP.
    const auto xmpRows = OriginalExiftoolRows(withMetadata, xmpTags);
    size_t compared = 0;
    for (const auto& [index, report] : reports) {
        const std::string& file = files[index];
        SCOPED_TRACE(file);
        std::vector<std::string> info;
        const bool pdfinfoRead = PdfinfoValues(file, info);
        const std::string qpdfInfo = pdfinfoRead ? "" : QpdfInfoText(file);
        const bool packetOtherwise =
            NamedIn(file, kPacketReadOtherwise, std::size(kPacketReadOtherwise));
        std::string meta;
        if (packetOtherwise)
            referencecache::Run("pdfinfo -meta '" + file + "' 2>/dev/null", {file}, "pdfinfo -v",
                                &meta);
        const auto xmp = xmpRows.find(file);
        for (size_t k = 0; k < kKeyCount; ++k) {
            SCOPED_TRACE(kCorpusKeys[k].key);
            if (!pdfinfoRead) {
                // qpdf writes the string between parentheses, parentheses and backslashes
                // escaped.
                if (report.info[k] != kNone) {
                    std::string escaped;
                    for (const char c : report.info[k])
                        escaped += (c == '(' || c == ')' || c == '\\') ? std::string("\\") + c
                                                                       : std::string(1, c);
                    EXPECT_NE(qpdfInfo.find("(" + escaped + ")"), std::string::npos)
                        << report.info[k] << " in " << qpdfInfo;
                }
            } else if (report.info[k] != kNone && IsPlainValue(info[k])) {
                EXPECT_EQ(report.info[k], info[k]);
            } else if (report.info[k] == kNone) {
                EXPECT_EQ(info[k], kNone);
            }
            if (packetOtherwise) {
                if (report.xmp[k] != kNone && std::string(kCorpusKeys[k].key) != "Author") {
                    EXPECT_TRUE(meta.find(">" + report.xmp[k] + "<") != std::string::npos ||
                                meta.find("=\"" + report.xmp[k] + "\"") != std::string::npos)
                        << report.xmp[k];
                }
            } else if (xmp != xmpRows.end() && report.xmp[k] != kNone) {
                EXPECT_EQ(report.xmp[k], xmp->second[k]);
            }
        }
        ++compared;
    }

    // Once synchronised and saved, both places say the same.
    const std::vector<std::string> pairs = {
        "PDF:Title",    "XMP-dc:Title",       "PDF:Author",  "XMP-dc:Creator",
        "PDF:Subject",  "XMP-dc:Description", "PDF:Creator", "XMP-xmp:CreatorTool",
        "PDF:Producer", "XMP-pdf:Producer",   "PDF:Trapped", "XMP-pdf:Trapped"};
    std::map<std::string, std::string> originals;
    for (const auto& [index, report] : reports)
        originals[savedPath(index)] = files[index];
    // One exiftool run reads both: "-d %s" writes the dates as seconds and leaves the other
    // tags as they are.
    const std::vector<std::string> dateTags = {"PDF:ModifyDate", "XMP-xmp:ModifyDate",
                                               "XMP-xmp:MetadataDate"};
    std::vector<std::string> tags = pairs;
    tags.insert(tags.end(), dateTags.begin(), dateTags.end());
    std::map<std::string, std::vector<std::string>> savedRows, dateRows;
    for (const auto& [file, row] : ExiftoolRows(saved, tags, "-d %s")) {
        savedRows[file].assign(row.begin(), row.begin() + std::ptrdiff_t(pairs.size()));
        dateRows[file].assign(row.begin() + std::ptrdiff_t(pairs.size()), row.end());
    }
    for (const std::string& file : saved) {
        SCOPED_TRACE(file);
        const auto row = savedRows.find(file);
        const auto dates = dateRows.find(file);
        if (row == savedRows.end() || dates == dateRows.end()) {
            ADD_FAILURE() << "exiftool does not read the saved file";
            continue;
        }
        SCOPED_TRACE(originals[file]);
        for (size_t i = 0; i < pairs.size(); i += 2) {
            SCOPED_TRACE(pairs[i]);
            if (pairs[i] == "PDF:Trapped" &&
                NamedIn(originals[file], kTrappedOfOtherKind, std::size(kTrappedOfOtherKind)))
                continue;
            if (IsPlainValue(row->second[i]) && IsPlainValue(row->second[i + 1])) {
                EXPECT_EQ(ValueOrNone(row->second[i]), ValueOrNone(row->second[i + 1]));
            }
        }
        // Without the right to change the document the save leaves the dates to the file layer.
        if (!dated[file])
            continue;
        for (const std::string& date : dates->second) {
            const long long seconds = std::atoll(date.c_str());
            EXPECT_GE(seconds, static_cast<long long>(before) - 1) << date;
            EXPECT_LE(seconds, static_cast<long long>(after) + 1) << date;
        }
    }
    std::printf("[metadata corpus] files %zu with metadata %zu compared %zu saved %zu; not "
                "saved:%s\n",
                files.size(), reports.size(), compared, saved.size(),
                unsaved.empty() ? " none" : unsaved.c_str());
    std::string ignored;
    shellcommand::RunCommand("rm -rf '" + scratch + "'", &ignored);
}

} // namespace godocumentmetadatacorpustest
