#pragma once

// Shared by the report value tests: a fresh in-memory document to build stored forms in, the
// texts the values show (copied from the report library's table, plus a few test ids with a
// German text), and a scope that makes a user-interface language current.

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/localization/GLanguageList.h"
#include "core/localization/GStringTable.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GABool.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GADoc.h"
#include "pdf/objects/GADocSaveParams.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAString.h"
#include "report/values/GrValue.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace reportvalues {

inline GPathName PathOf(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

// Test ids: one known in English and German, one in English only, one in no table.
constexpr int32_t kBothLanguagesId = 5209901;
constexpr int32_t kEnglishOnlyId = 5209902;
constexpr int32_t kUnknownId = 5209999;

inline void RegisterTestTexts() {
    // The report library's texts that the values show; a text already registered stays.
    static const GStringTableBuiltInEntry kReportTexts[] = {
        {5201014, "true"},
        {5201015, "false"},
        {5201060, "less than"},
        {5201061, "less than or equal to"},
        {5201062, "equal to"},
        {5201063, "not equal to"},
        {5201064, "more than or equal to"},
        {5201065, "more than"},
        {kBothLanguagesId, "Test message"},
        {kEnglishOnlyId, "English only"},
    };
    static const GStringTableBuiltInEntry kGermanTexts[] = {
        {kBothLanguagesId, "Testmeldung"},
    };
    RegisterStringTable(kDefaultLanguageCode, "WinAnsiEncoding", kReportTexts,
                        sizeof kReportTexts / sizeof kReportTexts[0], false);
    RegisterStringTable("deDE", "UTF8Encoding", kGermanTexts,
                        sizeof kGermanTexts / sizeof kGermanTexts[0], false);
    // The list is built once; it must see the German table.
    ForgetLanguageList();
}

// Makes a language current for the life of the scope.
class LanguageScope {
public:
    explicit LanguageScope(const char* code) : mSaved(GetCurrentLanguage()) {
        EXPECT_TRUE(SetCurrentLanguage(GString(code))) << code;
    }
    ~LanguageScope() { SetCurrentLanguage(mSaved); }
    LanguageScope(const LanguageScope&) = delete;
    LanguageScope& operator=(const LanguageScope&) = delete;

private:
    GString mSaved;
};

class ReportValueTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestTexts();
        mDoc.CreateNew();
    }
    void TearDown() override { mDoc.Close(); }

    GADict Dict() const { return GADict(mDoc, 0); }
    GAArray Array() const { return GAArray(mDoc, 0); }
    GAName Name(const char* bytes) const { return GAName(mDoc, GBuffer(bytes), 0); }
    GANumber Number(double value) const { return GANumber(mDoc, value, 0); }
    GAString Text(const char* text) const {
        return GAString(mDoc, GString::FromStdString(text, GUtf8EncodingGet()), 0);
    }
    GABool Bool(bool value) const { return GABool(mDoc, value, 0); }
    // A dictionary with "Type" of the given name.
    GADict Typed(const char* type) const {
        const GADict dict = Dict();
        dict.Put("Type", Name(type));
        return dict;
    }

    // Saves the stored forms under the root's "ReportValues" into the file and gives, one line
    // per form, how an independent reader (qpdf's JSON, through describe_report_values.py) sees
    // them.
    std::vector<std::string> SaveAndDescribe(const GAArray& stored, const std::string& file) {
        mDoc.GetRoot().Put("ReportValues", stored);
        mDoc.Save(GADocSaveParams(PathOf(file), 0, 0, 0));
        std::string output;
        const int status = shellcommand::RunCommand(
            "/usr/bin/python3 " QZV_SOURCE_DIR "/tests/report/values/describe_report_values.py '" +
                file + "'",
            &output);
        std::vector<std::string> described;
        if (status != 0) {
            ADD_FAILURE() << output;
            return described;
        }
        std::istringstream lines(output);
        for (std::string line; std::getline(lines, line);)
            described.push_back(line);
        return described;
    }

    GADoc mDoc;
};

inline std::string Utf8(const GString& text) {
    return GString::ToStdString(text, GUtf8EncodingGet());
}

} // namespace reportvalues
