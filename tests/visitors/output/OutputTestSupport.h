#pragma once

// Helpers the output and conformance visitor tests share: what a select picks of a page's content
// objects, records written to an in-memory document, and a file's bytes.
#include "core/containers/GTable.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/content/GOContent.h"
#include "model/content/GOContentObject.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GANewDocumentMaker.h"
#include "pdf/objects/GAObjectImp.h"
#include "tests/model/PikepdfFixtures.h"
#include "visitors/framework/GOTaggedRecord.h"
#include "visitors/framework/GOVSelect.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace outputtestsupport {

// What the select picks of the page's content objects, in content order, walked with the
// document, the page and its content on the context stack.
inline std::vector<bool> PicksOnPage(const std::string& file, int32_t pageIndex,
                                     GOVSelect& select) {
    GODocument document(pikepdffixtures::PathOf(file));
    const GSharedObject<GOPage> page = document.GetPage(pageIndex);
    GOContent* content = page->GetContent();
    std::vector<bool> picks;
    if (!content) {
        ADD_FAILURE() << "no content";
        return picks;
    }
    const GOContextStack::Token documentToken = GOContextStack::SetCurrentDocument(&document);
    const GOContextStack::Token pageToken = GOContextStack::PushPage(page.Get());
    const GOContextStack::Token contentToken = GOContextStack::PushContent(content);
    for (int32_t i = 0; i < content->GetCount(); ++i) {
        GOContentObject* object = content->GetAt(i);
        object->PushSelection(false);
        object->Process(select);
        picks.push_back(object->IsSelected());
        object->Pop();
        object->Pop();
    }
    GOContextStack::Pop(contentToken);
    GOContextStack::Pop(pageToken);
    GOContextStack::Pop(documentToken);
    return picks;
}

// The file's bytes; empty where it cannot be read.
inline std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Records written to an in-memory document and read back.
class InMemoryRecordsTest : public ::testing::Test {
protected:
    void SetUp() override { mDoc = GADoc(GAMakeInMemoryDocument()); }
    void TearDown() override { mDoc.Close(); }
    GOTaggedRecord NewRecord() const {
        return GOTaggedRecord(GADict(mDoc, GAObjectImp::kCreateIndirect), false, false);
    }
    // The record's version list, in stored order.
    static std::vector<int32_t> Versions(const GOTaggedRecord& record) {
        GTable<int32_t> versions;
        record.ReadLongTable(GOTaggedRecord::kTagVersions, versions);
        std::vector<int32_t> out;
        for (int32_t i = 0; i < versions.GetCount(); ++i)
            out.push_back(versions[i]);
        return out;
    }
    GADoc mDoc;
};

} // namespace outputtestsupport
