#pragma once

// The inventory tests' fixture files, a run of one inventory behind a select-all over every
// page of a model document, and the findings of a record configuration as rows of text: one
// row per reported object, key by key.

#include "core/containers/GDict.h"
#include "core/encodings/GEncoding.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GName.h"
#include "core/text/GString.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOPage.h"
#include "model/resources/GOColorSpaceResource.h"
#include "report/database/GrRecord.h"
#include "report/values/GrObjectID.h"
#include "report/values/GrValueBool.h"
#include "report/values/GrValueColorSpace.h"
#include "report/values/GrValueEmpty.h"
#include "report/values/GrValueNumber.h"
#include "report/values/GrValueRect.h"
#include "report/values/GrValueSize.h"
#include "report/values/GrValueString.h"
#include "report/values/GrValueStringID.h"
#include "report/values/GrValueTable.h"
#include "tests/visitors/document/RunListFixture.h"
#include "visitors/framework/GOVSelectOperator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace inventoryfixture {

inline void NeedInventoryFixtures(std::string& folder) {
    static std::unique_ptr<scratch::ScratchFolder> sFolder;
    QZV_NEED_TOOLS(pikepdffixtures::kPython);
    if (!sFolder)
        pikepdffixtures::WriteFixtures("tests/visitors/document/make_inventory_fixtures.py",
                                       sFolder);
    ASSERT_TRUE(sFolder);
    folder = sFolder->Path();
}

inline std::string Utf8(const GString& text) {
    const GBuffer bytes = text.Encode(GUtf8EncodingGet());
    return std::string(bytes.Data(), size_t(bytes.Length()));
}

inline std::string NumberText(double value) {
    char text[32];
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        std::snprintf(text, sizeof text, "%.0f", value);
        return text;
    }
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

// A value as the tests write it: numbers with four digits, 'texts' quoted, #message ids, true
// and false, WxH sizes, [l b r t] rectangles, colour spaces by family, (tables,).
inline std::string ValueText(const GrValue* value) {
    if (!value)
        return "null";
    if (const auto* number = dynamic_cast<const GrValueNumber*>(value))
        return NumberText(number->GetValue());
    if (const auto* text = dynamic_cast<const GrValueString*>(value))
        return "'" + Utf8(text->GetText()) + "'";
    if (const auto* id = dynamic_cast<const GrValueStringID*>(value))
        return "#" + std::to_string(id->GetID());
    if (const auto* flag = dynamic_cast<const GrValueBool*>(value))
        return flag->GetValue() ? "true" : "false";
    if (const auto* size = dynamic_cast<const GrValueSize*>(value))
        return NumberText(size->GetWidth()) + "x" + NumberText(size->GetHeight());
    if (const auto* rect = dynamic_cast<const GrValueRect*>(value)) {
        const GRectBase<double>& r = rect->GetRect();
        return "[" + NumberText(r.mX0) + " " + NumberText(r.mY0) + " " + NumberText(r.mX1) + " " +
               NumberText(r.mY1) + "]";
    }
    if (const auto* space = dynamic_cast<const GrValueColorSpace*>(value)) {
        if (!space->GetColorSpace())
            return "space?";
        GBuffer family;
        space->GetColorSpace()->GetFamilyName(family);
        return std::string(family.Data(), size_t(family.Length()));
    }
    if (const auto* table = dynamic_cast<const GrValueTable*>(value)) {
        std::string out = "(";
        for (int32_t i = 0; i < table->GetCount(); ++i)
            out += (i ? "," : "") + ValueText(table->GetAt(i));
        return out + ")";
    }
    if (dynamic_cast<const GrValueEmpty*>(value))
        return "empty";
    return "?";
}

using Row = std::map<std::string, std::string>;

class InventoryRunTest : public runlistfixture::RunListTest {
protected:
    void SetUp() override {
        runlistfixture::RunListTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(NeedInventoryFixtures(mFolder));
    }

    std::string Fixture(const std::string& name) const { return mFolder + "/" + name; }

    std::unique_ptr<GODocument> Open(const std::string& name) {
        return std::make_unique<GODocument>(pikepdffixtures::PathOf(Fixture(name)));
    }

    // A select-all, then the inventory into the document, over its pages and out of it, as
    // an action list runs it; everything is logged.
    void RunInventory(GOVisitorBase& inventory, GODocument& document) {
        GOVSelectOperator selectAll(GOVSelectOperator::kSelectAll);
        inventory.SetSeverity(GrDefaultLogging::kWarning);
        std::vector<GSharedObject<GOPage>> pages;
        for (int32_t page = 0; page < document.GetPageCount(); ++page)
            pages.push_back(document.GetPage(page));
        finding::ContextScope scope;
        scope.Add(GOContextStack::SetCurrentDocument(&document));
        document.PushSelection(true);
        for (GOVisitorBase* entry : {static_cast<GOVisitorBase*>(&selectAll), &inventory}) {
            entry->PrepareRun();
            entry->PrepareRecordConfiguration();
        }
        for (const GSharedObject<GOPage>& page : pages)
            page->Process(selectAll);
        document.Process(inventory);
        for (const GSharedObject<GOPage>& page : pages)
            page->Process(inventory);
        inventory.LeaveDocument(&document);
        inventory.FinishRun();
        document.Pop();
        mHeldPages = pages;
    }

    // One row per object of the configuration's records (the document's, then each page's),
    // holding the text of every key it has a value under.
    std::vector<Row> Rows(GODocument& document, GrRecordConfiguration* configuration) {
        return RowsOfRecords(RecordsOf(document, configuration));
    }

    // The rows of the configuration's record on the page (an index).
    std::vector<Row> PageRows(GODocument& document, GrRecordConfiguration* configuration,
                              int32_t page) {
        GrRDBSliceDoc* slice = mDatabase->FindDocSlice(document.GetPDFDoc());
        if (!slice || !configuration)
            return {};
        const GSharedObject<GrRDBSlicePage> pageSlice =
            slice->GetPageSlice(document.GetPage(page).Get());
        if (pageSlice.IsNull())
            return {};
        mHeldSlices.push_back(pageSlice);
        const GrRecord* record = pageSlice->GetRecord(configuration);
        if (!record)
            return {};
        return RowsOfRecords({record});
    }

    static std::vector<Row> RowsOfRecords(const std::vector<const GrRecord*>& records) {
        std::vector<Row> rows;
        for (const GrRecord* record : records) {
            // The rows in the order their objects first appear, found through the objects'
            // hashes: records of many instances would otherwise compare each with all before.
            std::unordered_multimap<uint32_t, size_t> rowsByHash;
            std::vector<const GrObjectID*> ids;
            std::vector<Row> recordRows;
            const auto rowOf = [&](const GrObjectID* id) -> Row& {
                const uint32_t hash = id->Hash();
                const auto range = rowsByHash.equal_range(hash);
                for (auto it = range.first; it != range.second; ++it)
                    if (ids[it->second]->IsEqual(*id))
                        return recordRows[it->second];
                rowsByHash.emplace(hash, ids.size());
                ids.push_back(id);
                recordRows.emplace_back();
                return recordRows.back();
            };
            for (const GrObjectID* id : finding::IDsUnder(record, "Instances"))
                rowOf(id);
            const GDict<GName, GrRecord::ValueTable*>& values = record->GetValues();
            for (int32_t k = values.Next(0); k >= 0; k = values.Next(k + 1)) {
                const GBuffer& name = values.KeyAt(k).Text();
                const std::string key(name.Data(), size_t(name.Length()));
                if (key == "Instances")
                    continue;
                const GrRecord::ValueTable& table = *values.ValueAt(k);
                for (int32_t v = table.Next(0); v >= 0; v = table.Next(v + 1)) {
                    const GrRecord::IDList& list = *table.ValueAt(v);
                    const std::string text = ValueText(table.KeyAt(v).Get());
                    for (int32_t i = 0; i < list.GetCount(); ++i)
                        rowOf(list[i])[key] = text;
                }
            }
            rows.insert(rows.end(), recordRows.begin(), recordRows.end());
        }
        return rows;
    }

    // The row's values of the keys, in order, joined by " | "; "-" for a key it lacks.
    static std::string Pick(const Row& row, const std::vector<std::string>& keys) {
        std::string out;
        for (const std::string& key : keys) {
            const auto found = row.find(key);
            out += (out.empty() ? "" : " | ") + (found == row.end() ? "-" : found->second);
        }
        return out;
    }

    std::vector<GSharedObject<GOPage>> mHeldPages;
    std::string mFolder;
};

} // namespace inventoryfixture
