#pragma once

// Legacy profiles written by legacy_profile.py (pikepdf), opened as profile files and converted
// into a run table, whose visitors are described as text for tables of expected runs.
//
// A description is the visitor's id, then for each "Key=value" word the expected text asks for
// the setting of that key as text (bool 1/0, numbers as written, texts as they are), "s<n>" its
// severity, "o<0|1>" whether it allows sign-off, "v<0|1|->" and "c<0|1|->" the violation and
// change states its compliance parts read ("-" without the part). Visitors are separated by " | ".

#include "core/encodings/GEncoding.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCICCProfile.h"
#include "model/GOPage.h"
#include "model/GOPageBoxTypeValue.h"
#include "pdf/objects/GAFilter.h"
#include "profiles/GmLegacyChecks.h"
#include "profiles/GmProfile.h"
#include "profiles/GmProfileFile.h"
#include "profiles/items/legacy/GmLegacyConversion.h"
#include "tests/TestTools.h"
#include "tests/profiles/LegacyProfileFixture.h"
#include "tests/profiles/items/ColourRuleText.h"
#include "visitors/colour/GOVChangeColorRemap.h"
#include "visitors/colour/GOVChangeDefaultColors.h"
#include "visitors/colour/GOVCheckColorType.h"
#include "visitors/colour/GOVCheckNumSeparations.h"
#include "visitors/colour/GOVSelectColorType.h"
#include "visitors/document/GOVCheckEmptyPages.h"
#include "visitors/document/GOVCheckModernCompression.h"
#include "visitors/document/GOVCheckPageOrientation.h"
#include "visitors/document/GOVRemoveEmptyPages.h"
#include "visitors/document/GOVSetReportContext.h"
#include "visitors/fontsimages/GOVChangeImageCompression.h"
#include "visitors/fontsimages/GOVCheckImageCompression.h"
#include "visitors/framework/GOVTable.h"
#include "visitors/framework/GOVisitorBase.h"
#include "visitors/library/GOVKitStartup.h"
#include "visitors/output/GOVChangePDFXOutputIntent.h"
#include "visitors/services/GOPartialPDFXCheck.h"
#include "visitors/services/GOPartialPDFXVersionChange.h"
#include "visitors/structure/GOVChangeBinding.h"
#include "visitors/structure/GOVCheckBinding.h"
#include "visitors/structure/GOVCheckMetaData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace legacyconversion {

// Settings as "id=value" words (a value "-" stands for the empty text, "_" inside a value for a
// space) into the script's JSON, with the version and extra JSON members (", \"lists\": ...").
inline std::string Json(const std::string& words, const std::string& version = "2.015",
                        const std::string& extra = std::string()) {
    std::string settings;
    std::istringstream in(words);
    std::string word;
    while (in >> word) {
        const size_t equals = word.find('=');
        std::string value = word.substr(equals + 1);
        if (value == "-")
            value.clear();
        for (char& ch : value)
            if (ch == '_')
                ch = ' ';
        settings +=
            (settings.empty() ? "\"" : ", \"") + word.substr(0, equals) + "\": \"" + value + "\"";
    }
    return "{\"version\": \"" + version + "\", \"settings\": {" + settings + "}" + extra + "}";
}

// ICC profiles for the settings: files of the system's profile folder.
inline const std::string kIccSRGB = "/usr/share/color/icc/sRGB.icc";
inline const std::string kIccAdobeRGB = "/usr/share/color/icc/compatibleWithAdobeRGB1998.icc";
inline const std::string kIccGray = "/usr/share/color/icc/Gray.icc";
inline const std::string kIccCMYK = "/usr/share/color/icc/ghostscript/default_cmyk.icc";
// Their descriptions.
inline constexpr const char* kSRGBName = "sRGB";
inline constexpr const char* kAdobeRGBName = "Compatible with Adobe RGB (1998)";
inline constexpr const char* kGrayName = "Gray";
inline constexpr const char* kCMYKName = "Artifex CMYK SWOP Profile";

// The ICC member of the script's JSON: setting id -> profile file.
inline std::string Icc(const std::map<int, std::string>& profiles) {
    std::string out;
    for (const auto& entry : profiles)
        out += std::string(out.empty() ? "" : ", ") + "\"" + std::to_string(entry.first) +
               "\": [\"P" + std::to_string(entry.first) + "\", \"" + entry.second + "\"]";
    return ", \"icc\": {" + out + "}";
}

// The severity and sign-off settings of legacy check N as words: "sev(N)=v" -> "id=v".
inline std::string Severity(int32_t check, int value) {
    return std::to_string(GetLegacySeveritySettingID(check)) + "=" + std::to_string(value);
}
inline std::string SignOff(int32_t check, int value) {
    return std::to_string(GetLegacySignOffSettingID(check)) + "=" + std::to_string(value);
}

inline std::string ValueText(const GValueImp* value) {
    if (!value)
        return "<none>";
    if (const bool* b = GetValueAs<bool>(value))
        return *b ? "1" : "0";
    if (const int32_t* i = GetValueAs<int32_t>(value))
        return std::to_string(*i);
    if (const double* d = GetValueAs<double>(value)) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", *d);
        return text;
    }
    if (const auto* box = GetValueAs<GOPage::PageBoxType>(value))
        return std::to_string(int32_t(*box));
    if (const auto* purpose = GetValueAs<GOVCheckPageOrientation::CheckAction>(value))
        return std::to_string(int32_t(*purpose));
    if (const GString* s = GetValueAs<GString>(value))
        return GString::ToStdString(*s, GUtf8EncodingGet());
    if (const GBuffer* b = GetValueAs<GBuffer>(value))
        return std::string(b->Data(), size_t(b->Length()));
    return "<type " + std::to_string(value->GetType()) + ">";
}

// A recompression filter: "none", or its kind with the JPEG quality or the fax K.
inline std::string FilterText(const GAFilter& filter) {
    if (!filter.IsValid())
        return "none";
    switch (filter.GetFilterType()) {
    case GAFilterImp::kDCT:
        return "DCT:q" + std::to_string(filter.GetDCTFilterQuality());
    case GAFilterImp::kCCITT:
        return "CCITT:K" + std::to_string(filter.GetCCITTFilterK());
    case GAFilterImp::kFlate:
        return "Flate:" + std::to_string(filter.GetFlateFilterBitsPerComponent());
    case GAFilterImp::kASCII85:
        return "ASCII85";
    default:
        return "type" + std::to_string(filter.GetFilterType());
    }
}

inline bool CompressionFilterText(const GOVisitorBase& visitor, const std::string& key,
                                  std::string& out) {
    const auto* change = dynamic_cast<const GOVChangeImageCompression*>(&visitor);
    if (!change)
        return false;
    if (key == "ColorFilter")
        out = FilterText(change->GetColorFilter());
    else if (key == "GrayFilter")
        out = FilterText(change->GetGrayFilter());
    else if (key == "SingleBitFilter")
        out = FilterText(change->GetSingleBitFilter());
    else if (key == "SoftMaskFilter")
        out = FilterText(change->GetSoftMaskFilter());
    else if (key == "ASCIIFilter")
        out = FilterText(change->GetASCIIFilter());
    else
        return false;
    return true;
}

// Settings kept in types of their own, read through the visitor.
inline bool GetterText(const GOVisitorBase& visitor, const std::string& key, std::string& out) {
    if (CompressionFilterText(visitor, key, out))
        return true;
    if (const auto* change = dynamic_cast<const GOVChangeDefaultColors*>(&visitor)) {
        const GOVChangeDefaultColors::Space* space = key == "GraySpace"   ? &change->GetGray()
                                                     : key == "RGBSpace"  ? &change->GetRGB()
                                                     : key == "CMYKSpace" ? &change->GetCMYK()
                                                                          : nullptr;
        if (space) {
            out = space->IsNull() ? "none" : "icc";
            return true;
        }
    }
    if (const auto* remap = dynamic_cast<const GOVChangeColorRemap*>(&visitor)) {
        if (key == "Rules") {
            // One word: the rules joined by ";", blanks as "_".
            out.clear();
            for (int32_t i = 0; i < remap->GetRuleCount(); ++i)
                out += (i ? ";" : "") + colourruletext::ColourItemsRule(remap->GetRule(i));
            for (char& ch : out)
                if (ch == ' ')
                    ch = '_';
            return true;
        }
    }
    if (const auto* check = dynamic_cast<const GOVCheckColorType*>(&visitor)) {
        if (key == "Colour") {
            const GOVSelectColorType* select = check->Select();
            out = std::to_string(select->GetElementType()) + "," +
                  std::to_string(select->GetColorType()) +
                  (select->GetSpecialColorRangeIncludesICC() ? ",icc" : "");
            return true;
        }
    }
    if (const auto* context = dynamic_cast<const GOVSetReportContext*>(&visitor)) {
        if (key == "Context") {
            out = std::to_string(context->GetContextID());
            return true;
        }
    }
    if (const auto* separations = dynamic_cast<const GOVCheckNumSeparations*>(&visitor)) {
        if (key == "SpecialSpot") {
            // One word: the names joined by ",", blanks as "_".
            out.clear();
            const GTable<GBuffer>& names = separations->GetSpecialSpot();
            for (int32_t i = 0; i < names.GetCount(); ++i)
                out += (i ? "," : "") + GBuffer::ToStdString(names[i]);
            for (char& ch : out)
                if (ch == ' ')
                    ch = '_';
            return true;
        }
    }
    if (key == "IgnoreOutside" || key == "EmptyBox") {
        bool ignore = false;
        int32_t box = 0;
        if (const auto* check = dynamic_cast<const GOVCheckEmptyPages*>(&visitor)) {
            ignore = check->GetIgnoreObjectsOutsidePageBox();
            box = check->GetPageBox();
        } else if (const auto* remove = dynamic_cast<const GOVRemoveEmptyPages*>(&visitor)) {
            ignore = remove->GetIgnoreObjectsOutsidePageBox();
            box = remove->GetPageBox();
        } else {
            return false;
        }
        out = key == "EmptyBox" ? std::to_string(box) : (ignore ? "1" : "0");
        return true;
    }
    if (const auto* change = dynamic_cast<const GOVChangePDFXOutputIntent*>(&visitor)) {
        if (key == "Profile") {
            out = change->GetICCProfile().IsNull() ? "none" : "icc";
            return true;
        }
    }
    if (const auto* check = dynamic_cast<const GOVCheckImageCompression*>(&visitor)) {
        if (key == "CompareOperator") {
            out = std::to_string(check->GetComparison());
            return true;
        }
        if (key == "ReferenceRatio") {
            char text[32];
            std::snprintf(text, sizeof text, "%g", check->GetReferenceRatio());
            out = text;
            return true;
        }
    }
    if (key == "Binding") {
        if (const auto* change = dynamic_cast<const GOVChangeBinding*>(&visitor))
            out = std::to_string(int(change->GetBinding()));
        else if (const auto* check = dynamic_cast<const GOVCheckBinding*>(&visitor))
            out = std::to_string(int(check->GetBinding()));
        else
            return false;
        return true;
    }
    if (key == "DataToCheck") {
        if (const auto* check = dynamic_cast<const GOVCheckMetaData*>(&visitor)) {
            out = std::to_string(check->GetCheckWhat());
            return true;
        }
    }
    if (key == "IgnoreNonCompressed") {
        if (const auto* check = dynamic_cast<const GOVCheckModernCompression*>(&visitor)) {
            out = check->GetIgnoreUncompressed() ? "1" : "0";
            return true;
        }
    }
    return false;
}

// The visitor as the expected description asks for it.
inline std::string Describe(GOVisitorBase& visitor, const std::string& expected) {
    visitor.PublishValues();
    std::string out = std::to_string(visitor.GetID());
    std::istringstream words(expected);
    std::string word;
    words >> word;
    while (words >> word) {
        const size_t equals = word.find('=');
        if (equals != std::string::npos) {
            const std::string key = word.substr(0, equals);
            std::string text;
            if (!GetterText(visitor, key, text))
                text = ValueText(visitor.GetSetting(GBuffer(key.c_str())).Get());
            out += " " + key + "=" + text;
        } else if (word[0] == 's') {
            out += " s" + std::to_string(visitor.GetSeverity());
        } else if (word[0] == 'o') {
            out += std::string(" o") + (visitor.IsSignOffAllowed() ? "1" : "0");
        } else if (word.size() == 2 && word[0] == 'v') {
            // The violation state as the visitor's compliance part reads it; "-" without one.
            const auto* part = dynamic_cast<const GOPDFXSupport::GOPartialPDFXCheck*>(&visitor);
            out += std::string(" v") + (!part ? "-" : part->IsViolated() ? "1" : "0");
        } else if (word.size() == 2 && word[0] == 'c') {
            // The change state of the version-change part; "-" without one.
            const auto* part =
                dynamic_cast<const GOPDFXVersionSupport::GOPartialPDFXVersionChange*>(&visitor);
            out += std::string(" c") + (!part ? "-" : part->GetFlag() ? "1" : "0");
        }
    }
    return out;
}

inline std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= text.size()) {
        size_t bar = text.find(" | ", start);
        if (bar == std::string::npos)
            bar = text.size();
        if (bar > start)
            parts.push_back(text.substr(start, bar - start));
        start = bar + 3;
    }
    return parts;
}

// The table's visitors from the first, described as the expected ones ask; visitors beyond the
// expected ones are described by id alone.
inline std::string DescribeTable(const GOVTable& table, const std::string& expected,
                                 int32_t first = 0, int32_t dropLast = 0) {
    const std::vector<std::string> wanted = Split(expected);
    const GTable<GOVisitorBase*>& visitors = table.Visitors();
    std::string out;
    for (int32_t i = first; i < visitors.GetCount() - dropLast; ++i) {
        const size_t k = size_t(i - first);
        out += (out.empty() ? "" : " | ") +
               Describe(*visitors[i], k < wanted.size() ? wanted[k] : std::string());
    }
    return out;
}

// The three inventories every conversion ends with.
constexpr const char* kInventories = "1215 | 1213 | 1208";

// A scratch folder with profiles written by the script.
class LegacyConversionTest : public ::testing::Test {
protected:
    void SetUp() override {
        QZV_NEED_TOOLS("python3");
        // Embedded action lists make their visitors through the kit's registry.
        ASSERT_TRUE(GOVKitStartup());
        mKitStarted = true;
    }
    void TearDown() override {
        if (mKitStarted)
            GOVKitShutdown();
    }

    // Writes the profile and opens it; null (with a failure) when either went wrong.
    std::unique_ptr<GmProfileFile> Open(const std::string& json,
                                        const std::string& name = "legacy.vpp") {
        std::string failure;
        if (!legacyprofile::Make(mFolder.Native(name), json, &failure)) {
            ADD_FAILURE() << failure;
            return nullptr;
        }
        auto file = std::make_unique<GmProfileFile>(mFolder.PathOf(name), false);
        if (!file->IsValid()) {
            ADD_FAILURE() << "profile does not open";
            return nullptr;
        }
        return file;
    }

    profilefixture::ProfileFolder mFolder;
    bool mKitStarted = false;
};

} // namespace legacyconversion
