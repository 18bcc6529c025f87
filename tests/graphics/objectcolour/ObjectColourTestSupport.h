#pragma once

// What the object colour conversion tests share: a document with a page on the processing
// context, colour settings with known working profiles, and builders of the colour spaces the
// conversions meet, made with the object layer as files carry them.

#include "core/encodings/GEncoding.h"
#include "core/files/GPathName.h"
#include "core/memory/GSharedObject.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "graphics/colour/GCColorManipulation.h"
#include "graphics/colour/GCColorSettingsLayer.h"
#include "graphics/colour/GCConverter.h"
#include "graphics/colour/GCDeviceLinkMapping.h"
#include "graphics/colour/GCICCProfile.h"
#include "graphics/colour/GCICCProfileCache.h"
#include "model/GOContextStack.h"
#include "model/GODocument.h"
#include "model/GOObjectFactory.h"
#include "model/GOPage.h"
#include "model/content/GOColorNValue.h"
#include "model/elements/GOColorSpec.h"
#include "model/resources/GOColorSpaceResource.h"
#include "model/resources/GOFunction.h"
#include "pdf/objects/GAArray.h"
#include "pdf/objects/GADict.h"
#include "pdf/objects/GAFilter.h"
#include "pdf/objects/GAName.h"
#include "pdf/objects/GANumber.h"
#include "pdf/objects/GAObjectImp.h"
#include "pdf/objects/GAStream.h"
#include "tests/FileBytes.h"
#include "tests/TestTools.h"
#include "tests/pdf/native/ShellCommand.h"

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace objectcolourtest {

using ProfileHandle = GSharedObject<GCICCProfile>;

const std::string kResourceICC = QZV_SOURCE_DIR "/Resources/ICC/";
const std::string kFreeICC = "/usr/share/color/icc/";
const std::string kCMYKProfile = kResourceICC + "WAN-IFRA/ISOcoated_v2_eci.icc";
const std::string kRGBProfile = kFreeICC + "sRGB.icc";
const std::string kOtherRGBProfile = kResourceICC + "AdobeRGB1998.icc";
const std::string kGrayProfile = kFreeICC + "Gray.icc";
const std::string kLabProfile = kResourceICC + "Generic Ostrivo Lab.icm";
const std::string kXYZProfile = kResourceICC + "Ostrivo XYZ Profile.icc";

inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return filebytes::ReadStream(in);
}

inline GBuffer BufferOf(const std::string& bytes) {
    return GBuffer(reinterpret_cast<const uint8_t*>(bytes.data()), int32_t(bytes.size()));
}

inline GPathName NativePath(const std::string& native) {
    GPathName path;
    path.SetNativePath(GString::FromStdString(native, GUtf8EncodingGet()));
    return path;
}

inline ProfileHandle ProfileAt(const std::string& path) {
    return GCICCProfileCache::Instance()->GetProfile(NativePath(path));
}

inline std::vector<double> ComponentsOf(const GOColorSpec& spec) {
    std::vector<double> out;
    if (!spec.GetValue())
        return out;
    GTable<double> components;
    spec.GetValue()->GetComponents(components);
    for (int32_t i = 0; i < components.GetCount(); ++i)
        out.push_back(components[i]);
    return out;
}

inline GOColorNValue* NValue(std::initializer_list<double> components) {
    GTable<double> table;
    for (double c : components)
        table.Append(c);
    return new GOColorNValue(table);
}

// transicc's units per colour space: RGB and gray 0..255, CMYK and XYZ 0..100, Lab as it is.
enum class ToolSpace { kGray, kRGB, kCMYK, kLab, kXYZ };

inline double ToolUnit(ToolSpace space) {
    switch (space) {
    case ToolSpace::kGray:
    case ToolSpace::kRGB:
        return 255;
    case ToolSpace::kCMYK:
    case ToolSpace::kXYZ:
        return 100;
    default:
        return 1;
    }
}

// Little CMS's transicc on the colours (given and answered in our units: 0..1, Lab as it is, D50
// XYZ with white Y 1), computed in floating point; empty when the tool cannot be run. Profiles
// are paths or transicc's built-in names ("*XYZ", "*Lab"); intents are Little CMS's
// (0 perceptual, 1 relative colorimetric, 2 saturation, 3 absolute).
inline std::vector<std::vector<double>> Transicc(const std::string& input, ToolSpace from,
                                                 const std::string& output, ToolSpace to,
                                                 int intent, bool blackPoint,
                                                 const std::vector<std::vector<double>>& colours) {
    std::ostringstream lines;
    lines.precision(12);
    for (const auto& colour : colours) {
        for (double v : colour)
            lines << v * ToolUnit(from) << ' ';
        lines << '\n';
    }
    const std::string command = "printf '%s' '" + lines.str() + "' | transicc -n -t" +
                                std::to_string(intent) + (blackPoint ? " -b" : "") + " '-i" +
                                input + "' '-o" + output + "' 2>/dev/null";
    std::string text;
    if (shellcommand::RunCommand(command, &text) != 0)
        return {};
    std::istringstream words(text);
    const size_t count = to == ToolSpace::kGray ? 1 : to == ToolSpace::kCMYK ? 4 : 3;
    std::vector<std::vector<double>> out;
    std::vector<double> colour;
    double v;
    while (words >> v) {
        colour.push_back(v / ToolUnit(to));
        if (colour.size() == count) {
            out.push_back(colour);
            colour.clear();
        }
    }
    if (out.size() != colours.size())
        return {};
    return out;
}

// Puts the settings' XYZ profile back as it found it. The XYZ profile belongs to no settings
// layer, so a test that sets it would otherwise leave it to every later test of the process.
class XYZProfileScope {
public:
    XYZProfileScope() : mPrevious(Current()) {}
    ~XYZProfileScope() {
        if (GCColorManipulation* settings = GCColorManipulation::Instance())
            settings->SetXYZProfile(mPrevious);
    }
    XYZProfileScope(const XYZProfileScope&) = delete;
    XYZProfileScope& operator=(const XYZProfileScope&) = delete;

    // The settings' XYZ profile; a null handle when none is set.
    static ProfileHandle Current() {
        const GCColorManipulation* settings = GCColorManipulation::Instance();
        if (!settings)
            return ProfileHandle();
        try {
            return settings->GetXYZProfile();
        } catch (const GCSimpleException&) {
            return ProfileHandle();
        }
    }

private:
    ProfileHandle mPrevious;
};

// A fresh in-memory document with one page, made the current document and page of the
// processing context, and a settings layer of the test's own over the program's base layer.
class ObjectColourTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const std::string& path :
             {kCMYKProfile, kRGBProfile, kGrayProfile, kLabProfile, kXYZProfile, kOtherRGBProfile})
            QZV_NEED(!ReadFileBytes(path).empty(), path);
        mDocument = std::make_unique<GODocument>(true);
        mDocument->InsertNewPage(0, GRectBase<double>(0, 0, 100, 100));
        mPage = mDocument->GetPage(0);
        mPdf = mDocument->GetPDFDoc();
        mDocumentToken = GOContextStack::SetCurrentDocument(mDocument.get());
        mPageToken = GOContextStack::PushPage(mPage.Get());
        mPushedPage = true;
        Settings().PushLayer();
    }
    void TearDown() override {
        if (!mDocument)
            return;
        Settings().PopLayer();
        if (mPushedPage)
            GOContextStack::Pop(mPageToken);
        GOContextStack::Pop(mDocumentToken);
        mPage = GSharedObject<GOPage>();
        mDocument.reset();
    }

    static GCColorManipulation& Settings() { return *GCColorManipulation::Instance(); }

    // Takes the page off the processing context, leaving the document.
    void PopPage() {
        if (mPushedPage)
            GOContextStack::Pop(mPageToken);
        mPushedPage = false;
    }

    // Colour management on for both lists, with the working profiles of the tests for both sides
    // and the XYZ profile of the calibrated spaces.
    void ManageColours() {
        for (const bool general : {true, false}) {
            Settings().SetCMMMode(GCColorSettingsLayer::kModeOn, general);
            SetWorkingProfile(GCICCProfile::kKindGray, kGrayProfile, general);
            SetWorkingProfile(GCICCProfile::kKindRGB, kRGBProfile, general);
            SetWorkingProfile(GCICCProfile::kKindCMYK, kCMYKProfile, general);
            SetWorkingProfile(GCICCProfile::kKindLab, kLabProfile, general);
        }
        Settings().SetXYZProfile(ProfileAt(kXYZProfile));
    }
    void Unmanaged() {
        for (const bool general : {true, false})
            Settings().SetCMMMode(GCColorSettingsLayer::kModeOff, general);
    }
    static void SetWorkingProfile(int32_t kind, const std::string& path, bool general) {
        for (const bool source : {true, false}) {
            Settings().SetWorkingProfile(kind, ProfileAt(path), source, general);
            Settings().SetWorkingProfileState(kind, source, GCColorSettingsLayer::kProfile,
                                              general);
        }
    }
    static void SetNoWorkingProfile(int32_t kind, bool source) {
        for (const bool general : {true, false})
            Settings().SetWorkingProfileState(kind, source, GCColorSettingsLayer::kNoProfile,
                                              general);
    }

    // Makes a device link from the tests' CMYK profile to their RGB profile at path with Little
    // CMS's linkicc and installs it as the settings' link of DeviceCMYK to DeviceRGB for both
    // lists; false when the tool fails.
    static bool InstallCMYKToRGBLink(const std::string& path) {
        if (shellcommand::RunCommand("linkicc -o '" + path + "' -t1 '" + kCMYKProfile + "' '" +
                                     kRGBProfile + "' >/dev/null 2>&1") != 0)
            return false;
        GCDeviceLinkKey key;
        key.SetSource(4, nullptr);
        key.SetTarget(3, nullptr);
        for (const bool general : {true, false}) {
            Settings().SetDeviceLinkProfile(key, ProfileAt(path), general);
            Settings().SetDeviceLinkState(key, GCColorSettingsLayer::kProfile, general);
        }
        return true;
    }

    GOColorSpaceResource* Space(const GAObject& object) const {
        return GOObjectFactory::Instance()->GetColorSpaceResource(object, false);
    }
    GAName Name(const char* name) const {
        return GAName(mPdf, GBuffer(name), GAObjectImp::kCreateDirect);
    }
    GANumber Number(double value) const {
        return GANumber(mPdf, value, GAObjectImp::kCreateDirect);
    }
    GAArray Numbers(std::initializer_list<double> values) const {
        const GAArray array(mPdf, GAObjectImp::kCreateDirect);
        for (double v : values)
            array.Append(Number(v));
        return array;
    }
    GOColorSpaceResource* DeviceSpace(const char* name) const { return Space(Name(name)); }

    // [/ICCBased stream] over the bytes, with N and an optional /Alternate.
    GAArray ICCBasedArray(const std::string& bytes, int32_t n, const char* alternate = nullptr) {
        const GADict dict(mPdf, GAObjectImp::kCreateDirect);
        dict.Put("N", Number(n));
        if (alternate)
            dict.Put("Alternate", Name(alternate));
        const GAStream stream(mPdf, dict, BufferOf(bytes), false, GTable<GAFilter>());
        const GAArray space(mPdf, GAObjectImp::kCreateIndirect);
        space.Append(Name("ICCBased"));
        space.Append(stream);
        return space;
    }
    GOColorSpaceResource* ICCBased(const std::string& path, int32_t n) {
        return Space(ICCBasedArray(ReadFileBytes(path), n));
    }

    // [/Separation /name [/Lab <<...>>] tint] from paper white to (L, a, b).
    GOColorSpaceResource* LabSpot(const char* name, double l, double a, double b) {
        return GOObjectFactory::CreateLabSeparationSpace(mPdf, GBuffer(name), l, a, b);
    }
    GOColorSpaceResource* CMYKSpot(const char* name, double c, double m, double y, double k) {
        return GOObjectFactory::CreateSeparationSpace(mPdf, GBuffer(name), c, m, y, k);
    }

    // [/DeviceN [names] /DeviceCMYK tint << /Colorants << name sep ... >> >>]; the tint
    // transform puts the first colorant on black (it is only used where mixing is not).
    GOColorSpaceResource*
    DeviceN(std::initializer_list<const char*> names,
            std::initializer_list<std::pair<const char*, GOColorSpaceResource*>> colorants,
            bool withAttributes = true) {
        const GAArray array(mPdf, GAObjectImp::kCreateIndirect);
        array.Append(Name("DeviceN"));
        const GAArray nameArray(mPdf, GAObjectImp::kCreateDirect);
        for (const char* n : names)
            nameArray.Append(Name(n));
        array.Append(nameArray);
        array.Append(Name("DeviceCMYK"));
        std::string program = "{";
        for (size_t i = 1; i < names.size(); ++i)
            program += " pop";
        program += " 0 0 0 4 -1 roll }";
        GOFunction* tint = GOObjectFactory::CreateCalculatorFunction(mPdf, int32_t(names.size()), 4,
                                                                     GBuffer(program.c_str()));
        array.Append(tint->GetPDFObject());
        if (withAttributes) {
            const GADict attributes(mPdf, GAObjectImp::kCreateDirect);
            const GADict colorantDict(mPdf, GAObjectImp::kCreateDirect);
            for (const auto& entry : colorants)
                colorantDict.Put(entry.first, entry.second->GetPDFObject());
            attributes.Put("Colorants", colorantDict);
            array.Append(attributes);
        }
        return Space(array);
    }

    std::unique_ptr<GODocument> mDocument;
    GSharedObject<GOPage> mPage;
    GADoc mPdf;
    GOContextStack::Token mDocumentToken{};
    GOContextStack::Token mPageToken{};
    bool mPushedPage = false;
    // ManageColours sets the XYZ profile; it is put back once the test has ended.
    XYZProfileScope mXYZProfile;
};

} // namespace objectcolourtest
