// Page signatures of the corpus compared: a page's signature, packed and read back as the
// report database keeps it, compares true with the signature of the same page in the file
// opened again, and false once one path is dropped from it or one more added; the page's
// content written back, saved and read again still compares true, and every content token of
// the new signature is paired with an old token of its code and operand.

#include "core/files/GPathName.h"
#include "core/streams/GException.h"
#include "model/GODocument.h"
#include "model/GOLibraryStartup.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/resources/GOPackedPageSignature.h"
#include "model/resources/GOPageSignature.h"
#include "tests/CorpusShard.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/pdf/native/CorpusFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

// This file's helpers and tests keep to a namespace of their own, so the files built with it in
// one unit never meet its names.
namespace gopagesignaturecomparisoncorpustest {

// Pages looked at per file: the corpus has files of thousands of pages.
constexpr int32_t kPagesPerFile = 4;

bool IsContentCode(int32_t code) {
    return (code >= 8 && code <= 19) || (code >= 21 && code <= 24) || (code >= 29 && code <= 32) ||
           code == 35;
}

GOPageSignature StoredAndReadBack(const GOPageSignature& signature) {
    GOPackedPageSignature packed;
    signature.Pack(packed);
    return GOPageSignature(packed);
}

// The signature without the token at index (or with a copy of it inserted there).
GOPageSignature Edited(const GOPageSignature& signature, int32_t index, bool add) {
    GOPageSignature edited;
    edited.SetVersion(signature.GetVersion());
    for (int32_t i = 0; i < signature.GetCount(); ++i) {
        const GOPageSignatureToken& token = signature.GetToken(i);
        if (i == index && !add)
            continue;
        edited.AppendToken(token.code, token.operand, nullptr);
        if (i == index && add)
            edited.AppendToken(token.code, token.operand, nullptr);
    }
    return edited;
}

// Every new content token is paired, with an old token of its code and operand.
std::string PairingFault(const GOPageSignature& oldSignature, const GOPageSignature& newSignature,
                         const std::multimap<int32_t, int32_t>& pairing) {
    std::vector<int32_t> counterpart(size_t(newSignature.GetCount()), -1);
    for (const auto& [oldIndex, newIndex] : pairing)
        counterpart[size_t(newIndex)] = oldIndex;
    for (int32_t i = 0; i < newSignature.GetCount(); ++i) {
        const GOPageSignatureToken& token = newSignature.GetToken(i);
        if (!IsContentCode(token.code))
            continue;
        const int32_t o = counterpart[size_t(i)];
        if (o < 0)
            return "content token " + std::to_string(i) + " unpaired";
        if (oldSignature.GetToken(o).code != token.code ||
            oldSignature.GetToken(o).operand != token.operand)
            return "content token " + std::to_string(i) + " paired with " + std::to_string(o);
    }
    return "";
}

int32_t FirstPathToken(const GOPageSignature& signature) {
    for (int32_t i = 0; i < signature.GetCount(); ++i) {
        if (signature.GetToken(i).code == GOPageSignatureToken::kPath)
            return i;
    }
    return -1;
}

void SignatureOf(GOPage& page, GOPageSignature& signature) {
    GOContent* content = page.GetContent();
    if (content == nullptr || !content->IsComplete())
        throw GException(GException::kGeneral);
    page.GenerateSignature(signature);
}

TEST(GOPageSignatureComparisonCorpusTest, SignaturesOfTheSamePageCompareTrue) {
    QZV_NEED_CORPUS();
    std::vector<std::string> files = corpusfiles::CorpusPdfFiles(testtools::CorpusDir(), false);
    if (const char* only = std::getenv("QZV_CORPUS_ONLY"))
        corpusfiles::KeepFilesNaming(files, only);
    ASSERT_TRUE(GOLibraryStartup());
    scratch::ScratchFolder folder;
    std::map<std::string, int32_t> outcomes;
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        std::unique_ptr<GODocument> doc;
        std::unique_ptr<GODocument> again;
        try {
            doc = std::make_unique<GODocument>(GPathName(file.c_str()));
            again = std::make_unique<GODocument>(GPathName(file.c_str()));
        } catch (const GException&) {
            ++outcomes["document refused"];
            continue;
        }
        const int32_t count = std::min(doc->GetPageCount(), kPagesPerFile);
        std::vector<std::pair<int32_t, GOPageSignature>> stored;
        for (int32_t p = 0; p < count; ++p) {
            SCOPED_TRACE("page " + std::to_string(p));
            GOPageSignature first;
            GOPageSignature second;
            try {
                SignatureOf(*doc->GetPage(p), first);
                SignatureOf(*again->GetPage(p), second);
            } catch (const GException&) {
                ++outcomes["page not read"];
                continue;
            }
            const GOPageSignature old = StoredAndReadBack(first);
            std::multimap<int32_t, int32_t> pairing;
            ASSERT_TRUE(old.Compare(second, pairing, false));
            EXPECT_EQ(PairingFault(old, second, pairing), "");
            ++outcomes["compared"];
            const int32_t path = FirstPathToken(second);
            if (path >= 0) {
                EXPECT_FALSE(old.Compare(Edited(second, path, false), pairing, false));
                EXPECT_FALSE(old.Compare(Edited(second, path, true), pairing, false));
                ++outcomes["path dropped and added"];
            }
            stored.emplace_back(p, old);
        }
        if (stored.empty())
            continue;
        // Written back: every page read is marked changed and its content generated anew.
        const std::string saved = folder.Path("saved.pdf");
        try {
            for (const auto& [p, signature] : stored) {
                const GSharedObject<GOPage> page = again->GetPage(p);
                page->GetContent()->SetChanged();
                page->CommitContent(true);
            }
            again->SetSavePath(GPathName(saved.c_str()));
            again->Save(nullptr);
        } catch (const GException& e) {
            ++outcomes["not saved " + std::to_string(e.GetErrorId())];
            continue;
        }
        again.reset();
        doc.reset();
        GODocument reread{GPathName(saved.c_str())};
        for (const auto& [p, old] : stored) {
            SCOPED_TRACE("written back page " + std::to_string(p));
            GOPageSignature current;
            try {
                SignatureOf(*reread.GetPage(p), current);
            } catch (const GException& e) {
                ADD_FAILURE() << "written back page not read: " << e.GetErrorId();
                continue;
            }
            std::multimap<int32_t, int32_t> pairing;
            EXPECT_TRUE(old.Compare(current, pairing, false));
            EXPECT_EQ(PairingFault(old, current, pairing), "");
            ++outcomes["written back and compared"];
        }
    }
    GOLibraryShutdown();
    for (const auto& [outcome, n] : outcomes)
        std::printf("%6d  %s\n", n, outcome.c_str());
    int32_t compared = outcomes["compared"];
    if (corpusshard::SumOverShards(compared)) {
        EXPECT_GT(compared, 0);
    }
}

} // namespace gopagesignaturecomparisoncorpustest
