#pragma once

// ICC profile files for the profile popup and colour-management pane tests: the profiles that
// colord-data and libgs-common install, a device link that Little CMS's linkicc makes from two of
// them, a named-colour profile written through the Little CMS API, and damaged copies. What a
// file is (class, colour space, description) is read with exiftool, not with our own reader.

#include "core/files/GPathName.h"
#include "core/text/GString.h"
#include "tests/TestTools.h"
#include "tests/core/files/ScratchFolder.h"
#include "tests/ui/ModalDriver.h"
#include "ui/GQUIStringConversion.h"
#include "ui/GovInitialize.h"
#include "visitors/services/GotSelectICCProfileMgr.h"

#include <lcms2.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFileDialog>
#include <QMetaObject>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace icctest {

const std::string kSRGB = "/usr/share/color/icc/colord/sRGB.icc";
const std::string kDefaultCMYK = "/usr/share/color/icc/ghostscript/default_cmyk.icc";
const std::string kDefaultGray = "/usr/share/color/icc/ghostscript/default_gray.icc";
const std::string kLab = "/usr/share/color/icc/ghostscript/lab.icc";

inline std::string RunAndRead(const std::string& command) {
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[512];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            out.append(buffer, got);
        ::pclose(pipe);
    }
    return out;
}

// One header field as exiftool names it ("ProfileClass", "ColorSpaceData",
// "ProfileDescription"); empty when exiftool has none.
inline std::string ExifField(const std::string& path, const std::string& field) {
    std::string value = RunAndRead("exiftool -s3 -" + field + " '" + path + "' 2>/dev/null");
    while (!value.empty() && (value.back() == '\n' || value.back() == '\r'))
        value.pop_back();
    return value;
}

// Several header fields of one exiftool run, one line each in the order given ("-" for a field
// exiftool has none of).
inline std::vector<std::string> ExifFields(const std::string& path,
                                           const std::vector<std::string>& fields) {
    std::string command = "exiftool -s3 -f";
    for (const std::string& field : fields)
        command += " -" + field;
    const std::string out = RunAndRead(command + " '" + path + "' 2>/dev/null");
    std::vector<std::string> values;
    size_t start = 0;
    for (size_t end; (end = out.find('\n', start)) != std::string::npos; start = end + 1) {
        std::string value = out.substr(start, end - start);
        if (!value.empty() && value.back() == '\r')
            value.pop_back();
        values.push_back(value);
    }
    return values;
}

inline std::vector<char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::string& path, const std::vector<char>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

inline void CopyFile(const std::string& from, const std::string& to) {
    WriteBytes(to, ReadBytes(from));
}

// A device link from sRGB to the ghostscript CMYK profile, made by linkicc.
inline std::string MakeDeviceLink(const scratch::ScratchFolder& folder) {
    const std::string path = folder.Path("rgb-to-cmyk-link.icc");
    RunAndRead("linkicc -d'RGB to CMYK link' -o'" + path + "' '" + kSRGB + "' '" + kDefaultCMYK +
               "' >/dev/null 2>&1");
    return path;
}

// A gray or RGB profile written by Little CMS with a description of its own.
inline std::string MakeScratchProfile(const scratch::ScratchFolder& folder, bool gray,
                                      const char* description) {
    const std::string path = folder.Path(std::string(description) + ".icc");
    cmsToneCurve* gamma = cmsBuildGamma(nullptr, 2.2);
    cmsHPROFILE profile = nullptr;
    if (gray) {
        profile = cmsCreateGrayProfile(cmsD50_xyY(), gamma);
    } else {
        cmsToneCurve* curves[3] = {gamma, gamma, gamma};
        const cmsCIExyYTRIPLE primaries = {{0.64, 0.33, 1}, {0.30, 0.60, 1}, {0.15, 0.06, 1}};
        cmsCIExyY white;
        cmsWhitePointFromTemp(&white, 6504);
        profile = cmsCreateRGBProfile(&white, &primaries, curves);
    }
    cmsMLU* text = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(text, "en", "US", description);
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, text);
    cmsMLUfree(text);
    cmsSaveProfileToFile(profile, path.c_str());
    cmsCloseProfile(profile);
    cmsFreeToneCurve(gamma);
    return path;
}

// A named-colour profile with one CMYK spot colour, written by Little CMS.
inline std::string MakeNamedColorProfile(const scratch::ScratchFolder& folder) {
    const std::string path = folder.Path("spot-colours.icc");
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    cmsSetProfileVersion(profile, 4.3);
    cmsSetDeviceClass(profile, cmsSigNamedColorClass);
    cmsSetColorSpace(profile, cmsSigCmykData);
    cmsSetPCS(profile, cmsSigLabData);
    cmsMLU* description = cmsMLUalloc(nullptr, 1);
    cmsMLUsetASCII(description, "en", "US", "Spot Colours");
    cmsWriteTag(profile, cmsSigProfileDescriptionTag, description);
    cmsMLUfree(description);
    cmsNAMEDCOLORLIST* list = cmsAllocNamedColorList(nullptr, 1, 4, "", "");
    cmsUInt16Number pcs[3] = {0x8000, 0x8000, 0x8000};
    cmsUInt16Number colorant[cmsMAXCHANNELS] = {0xFFFF, 0x8000, 0, 0};
    cmsAppendNamedColor(list, "Spot Orange", pcs, colorant);
    cmsWriteTag(profile, cmsSigNamedColor2Tag, list);
    cmsFreeNamedColorList(list);
    cmsSaveProfileToFile(profile, path.c_str());
    cmsCloseProfile(profile);
    return path;
}

// Answers the next open-file dialog with the file, or cancels it for an empty path; with
// expectedFolder set, the dialog must start there.
class FileDialogAnswer {
public:
    explicit FileDialogAnswer(const std::string& path, const std::string& expectedFolder = {})
        : mDriver([path, expectedFolder](QFileDialog* dialog) {
              if (!expectedFolder.empty()) {
                  EXPECT_EQ(QDir(QString::fromStdString(expectedFolder)).absolutePath(),
                            dialog->directory().absolutePath());
              }
              if (path.empty()) {
                  QMetaObject::invokeMethod(dialog, "reject", Qt::QueuedConnection);
                  return;
              }
              dialog->selectFile(QString::fromStdString(path));
              QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
          }) {}

private:
    uitest::ModalDriver<QFileDialog> mDriver;
};

// The shared-widgets module (which brings up the colour engine and the profile cache) for the
// whole suite; the browsed profiles are forgotten before each test.
class IccPaneTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { ASSERT_TRUE(GovInitialize()); }
    static void TearDownTestSuite() {
        GotSelectICCProfileMgr::Instance().ForgetProfiles();
        GovTerminate();
    }
    void SetUp() override {
        QZV_NEED_TOOLS("exiftool", "linkicc");
        GotSelectICCProfileMgr::Instance().ForgetProfiles();
    }

    scratch::ScratchFolder mFolder;
};

} // namespace icctest
