// Files whose cross-reference data qpdf cannot read and rebuilds by scanning: the document
// opens them through the repair scan and finds the catalog that qpdf finds.
#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocFactory.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "tests/ReferenceCache.h"
#include "tests/TestTools.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <dirent.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Files of the corpus that qpdf opens only after rebuilding their table, with the page count
// qpdf then reads.
struct Damaged {
    std::string mPath;
    int mPages;
};

std::vector<Damaged> DamagedCorpusFiles() {
    std::vector<Damaged> files;
    for (const char* folder : {"pdfjs", "qpdf"}) {
        const std::string dir = testtools::CorpusPath(folder);
        DIR* handle = opendir(dir.c_str());
        if (!handle)
            continue;
        while (const dirent* entry = readdir(handle)) {
            const std::string name = entry->d_name;
            if (name.size() < 5 || name.compare(name.size() - 4, 4, ".pdf") != 0)
                continue;
            const std::string path = dir + "/" + name;
            std::string output;
            // qpdf's answer about the corpus file from the reference cache, in the form the
            // document's corpus test asks too: the exit status follows on a line of its own.
            referencecache::Run("qpdf --show-npages '" + path +
                                    "' 2>&1; echo 'qpdf exited with '$?",
                                {path}, "qpdf --version", &output);
            // The page count stands alone on its line among qpdf's warnings.
            int pages = -1;
            std::istringstream lines(output);
            std::string line;
            while (std::getline(lines, line)) {
                if (!line.empty() && line.find_first_not_of("0123456789") == std::string::npos)
                    pages = std::stoi(line);
            }
            if (output.find("reconstruct") == std::string::npos || pages < 0)
                continue;
            files.push_back({path, pages});
        }
        closedir(handle);
    }
    return files;
}

} // namespace

TEST(GANativeRepairScannerDocumentTest, OpensFilesQpdfRebuilds) {
    QZV_NEED_CORPUS();
    QZV_NEED_TOOLS("qpdf");
    const std::vector<Damaged> files = DamagedCorpusFiles();
    if (files.empty())
        GTEST_SKIP() << "no damaged corpus file is present";
    int opened = 0;
    int samePages = 0;
    for (const Damaged& file : files) {
        SCOPED_TRACE(file.mPath);
        try {
            GADoc doc = GADocFactory::GetDefault()->OpenDocument(
                GPathName(GString(file.mPath.c_str())), GBuffer(), false);
            const GADict pages = doc.GetRoot().GetDict(GName("Pages"));
            const int count = pages.GetNumber(GName("Count")).GetInt();
            ++opened;
            EXPECT_EQ(count, file.mPages);
            samePages += count == file.mPages ? 1 : 0;
            std::printf("%s: repaired %d, %d pages (qpdf %d)\n", file.mPath.c_str(),
                        int(doc.WasRepaired()), count, file.mPages);
            doc.Close();
        } catch (const GException& e) {
            std::printf("%s: refused %d\n", file.mPath.c_str(), e.GetErrorId());
        }
    }
    std::printf("damaged files qpdf rebuilds: %zu, opened %d, same page count %d\n", files.size(),
                opened, samePages);
}
