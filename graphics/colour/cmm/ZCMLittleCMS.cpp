#include "graphics/colour/cmm/ZCMLittleCMS.h"

#include "graphics/colour/cmm/ZCMCodes.h"
#include "graphics/colour/cmm/ZCMException.h"
#include "graphics/colour/cmm/ZCMLittleCMSDLProfile.h"
#include "graphics/colour/cmm/ZCMLittleCMSLink.h"
#include "graphics/colour/cmm/ZCMLittleCMSProfile.h"

#include <lcms2.h>

#include <memory>

namespace {

ZCMLittleCMS* gZCMLittleCMSInstance = nullptr;

// Handed to Little CMS for an intent that is none of its own, so that it makes no transform.
constexpr cmsUInt32Number kNoIntent = 20;

[[noreturn]] void RaiseMismatch() {
    throw ZCMException("Profiles do not match");
}

[[noreturn]] void RaiseNoLink() {
    throw ZCMException("Error creating Link");
}

// The Little CMS handle behind a reference of this engine, profile or device link.
void* HandleOf(const ZCMProfileRef& ref) {
    ref.Check();
    if (ref.GetEngineType() != kZCMEngineLittleCMS)
        RaiseMismatch();
    const ZCMLittleCMSHandle* handle =
        ref.IsDeviceLink() ? dynamic_cast<const ZCMLittleCMSHandle*>(&ref.GetDeviceLink())
                           : dynamic_cast<const ZCMLittleCMSHandle*>(&ref.GetProfile());
    if (!handle)
        RaiseMismatch();
    return handle->GetHandle();
}

cmsUInt32Number IntentFor(int32_t intent, const ZCMProfileRef& intentProfile) {
    if (intent == kZCMIntentOfProfile)
        intent = intentProfile.GetRenderingIntent();
    if (intent < kZCMIntentPerceptual || intent > kZCMIntentAbsoluteColorimetric)
        return kNoIntent;
    return cmsUInt32Number(intent);
}

// Little CMS precalculates a 16-bit transform as a grid over the input words. XYZ and Lab
// input words do not put white on a node of that grid (XYZ white sits near the middle of its
// 1.15 fixed-point range, with the nodes above it clipped to the output's white), so the grid
// pulls white and the light colours off by up to 2 %: those transforms evaluate their pipeline
// for every colour instead. A device link is a table of its own and keeps Little CMS's handling,
// unless full precision is asked for: the grid is up to 8 % off the pipeline for dark colours
// into CMYK, and a link of full precision evaluates the pipeline for every colour too.
cmsUInt32Number FlagsFor(bool blackPointCompensation, uint32_t inputFormat = 0,
                         bool fullPrecision = false) {
    cmsUInt32Number flags =
        blackPointCompensation ? cmsUInt32Number(cmsFLAGS_BLACKPOINTCOMPENSATION) : 0;
    const cmsUInt32Number space = T_COLORSPACE(inputFormat);
    if (fullPrecision || space == PT_XYZ || space == PT_Lab)
        flags |= cmsFLAGS_NOOPTIMIZE;
    return flags;
}

// Little CMS makes a transform even when neither side has a pixel format, one that crashes
// the first time it converts; a side without a format therefore means no link.
void CheckFormats(uint32_t inputFormat, uint32_t outputFormat) {
    if (inputFormat == 0 || outputFormat == 0)
        RaiseNoLink();
}

// The flags a transform of the bits per sample adds to its own: a link of 16 bits converts each
// run of equal colours once itself (see ZCMLittleCMSLink), so Little CMS's cache of the last
// colour would only cost a comparison and a copy per colour there.
cmsUInt32Number CacheFlagsFor(int32_t bitsPerSample) {
    return bitsPerSample == 16 ? cmsUInt32Number(cmsFLAGS_NOCACHE) : 0;
}

// Takes the transform over, failing when there is none; with the place of its pipeline that
// the capture around its making kept.
std::unique_ptr<ZCMLittleCMSLink> MakeLink(cmsHTRANSFORM transform, int32_t bitsPerSample,
                                           const ZCMLittleCMSLink::PipelineCapture& capture) {
    if (!transform)
        RaiseNoLink();
    try {
        return std::make_unique<ZCMLittleCMSLink>(transform, bitsPerSample, capture.Place());
    } catch (...) {
        cmsDeleteTransform(transform);
        throw;
    }
}

bool WritePostScript(cmsUInt32Number (*write)(cmsContext, cmsHPROFILE, cmsUInt32Number,
                                              cmsUInt32Number, void*, cmsUInt32Number),
                     void* handle, cmsUInt32Number intent, cmsUInt32Number flags,
                     ZCMPostScriptSink sink, void* sinkData) {
    const cmsUInt32Number size = write(nullptr, handle, intent, flags, nullptr, 0);
    if (size == 0)
        throw ZCMException("Error Creating Postscript");
    std::vector<uint8_t> bytes(size);
    const cmsUInt32Number written = write(nullptr, handle, intent, flags, bytes.data(), size);
    if (written == 0)
        throw ZCMException("Error Creating Postscript");
    return sink(written, bytes.data(), sinkData) == written;
}

} // namespace

ZCMLittleCMS& ZCMLittleCMS::Instance() {
    if (!gZCMLittleCMSInstance)
        gZCMLittleCMSInstance = new ZCMLittleCMS();
    return *gZCMLittleCMSInstance;
}

ZCMLittleCMS::ZCMLittleCMS() : ZCMBaseEngine(kZCMEngineLittleCMS) {}

ZCMLittleCMS::~ZCMLittleCMS() = default;

void ZCMLittleCMS::ReleaseInstance() {
    ZCMLittleCMS* instance = gZCMLittleCMSInstance;
    gZCMLittleCMSInstance = nullptr;
    delete instance;
}

uint32_t ZCMLittleCMS::LittleCMSFormatOf(int32_t colorSpace, int32_t bitsPerSample) {
    if (bitsPerSample != 8 && bitsPerSample != 16)
        throw ZCMException("bitsPerSample not 8 or 16");
    const bool eight = bitsPerSample == 8;
    switch (colorSpace) {
    case kZCMSpaceXYZ:
        return eight ? COLORSPACE_SH(PT_XYZ) | CHANNELS_SH(3) | BYTES_SH(1) : TYPE_XYZ_16;
    case kZCMSpaceLab:
        return eight ? TYPE_Lab_8 : TYPE_Lab_16;
    case kZCMSpaceRGB:
        return eight ? TYPE_RGB_8 : TYPE_RGB_16;
    case kZCMSpaceGray:
        return eight ? TYPE_GRAY_8 : TYPE_GRAY_16;
    case kZCMSpaceCMYK:
        return eight ? TYPE_CMYK_8 : TYPE_CMYK_16;
    case kZCMSpace5Colour:
        return eight ? TYPE_CMYK5_8 : 0;
    case kZCMSpace6Colour:
        return eight ? TYPE_CMYK6_8 : 0;
    case kZCMSpace7Colour:
        return eight ? TYPE_CMYK7_8 : 0;
    case kZCMSpace8Colour:
        return eight ? TYPE_CMYK8_8 : 0;
    default:
        return 0;
    }
}

void ZCMLittleCMS::OpenProfile(ZCMProfileRef& out, const uint8_t* bytes, uint32_t size) {
    cmsHPROFILE handle = cmsOpenProfileFromMem(bytes, size);
    if (!handle)
        throw ZCMException("Could not open profile");
    ZCMLittleCMSProfile* profile;
    try {
        profile = new ZCMLittleCMSProfile(handle);
    } catch (...) {
        cmsCloseProfile(handle);
        throw;
    }
    out = ZCMProfileRef(profile, mEngineType);
}

void ZCMLittleCMS::OpenDeviceLinkProfile(ZCMProfileRef& out, const uint8_t* bytes, uint32_t size) {
    cmsHPROFILE handle = cmsOpenProfileFromMem(bytes, size);
    if (!handle)
        throw ZCMException("Could not open profile");
    ZCMLittleCMSDLProfile* deviceLink;
    try {
        deviceLink = new ZCMLittleCMSDLProfile(handle);
    } catch (...) {
        cmsCloseProfile(handle);
        throw;
    }
    out = ZCMProfileRef(deviceLink, mEngineType);
}

void ZCMLittleCMS::CreateLinkFromDeviceLink(ZCMLinkRef& out, const ZCMProfileRef& deviceLink,
                                            int32_t intent, int32_t bitsPerSample,
                                            bool blackPointCompensation, bool fullPrecision) {
    void* handle = HandleOf(deviceLink);
    const ZCMEngineDLProfile& link = deviceLink.GetDeviceLink();
    const cmsUInt32Number engineIntent = IntentFor(intent, deviceLink);
    const uint32_t inputFormat = LittleCMSFormatOf(link.GetInputColorSpace(), bitsPerSample);
    const uint32_t outputFormat = LittleCMSFormatOf(link.GetOutputColorSpace(), bitsPerSample);
    CheckFormats(inputFormat, outputFormat);
    const cmsUInt32Number cache = CacheFlagsFor(bitsPerSample);
    const ZCMLittleCMSLink::PipelineCapture capture;
    std::unique_ptr<ZCMLittleCMSLink> made =
        MakeLink(cmsCreateTransform(handle, inputFormat, nullptr, outputFormat, engineIntent,
                                    FlagsFor(blackPointCompensation, 0, fullPrecision) | cache),
                 bitsPerSample, capture);
    made->AddColorSpace(link.GetInputColorSpace());
    made->AddChannelCount(link.GetInputChannelCount());
    made->AddColorSpace(link.GetOutputColorSpace());
    made->AddChannelCount(link.GetOutputChannelCount());
    out = ZCMLinkRef(made.release());
}

void ZCMLittleCMS::CreateMultiProfileLink(ZCMLinkRef& out,
                                          const std::vector<ZCMProfileRef>& profiles,
                                          int32_t intent, int32_t bitsPerSample,
                                          bool blackPointCompensation) {
    // The intent of code 4 and the output side come from the last profile: there must be one.
    if (profiles.empty())
        throw ZCMException("profile invalid");
    std::vector<cmsHPROFILE> handles;
    handles.reserve(profiles.size());
    for (const ZCMProfileRef& profile : profiles)
        handles.push_back(HandleOf(profile));
    const cmsUInt32Number engineIntent = IntentFor(intent, profiles.back());
    const uint32_t inputFormat = LittleCMSFormatOf(profiles.front().GetColorSpace(), bitsPerSample);
    const uint32_t outputFormat = LittleCMSFormatOf(profiles.back().GetColorSpace(), bitsPerSample);
    CheckFormats(inputFormat, outputFormat);
    const cmsUInt32Number cache = CacheFlagsFor(bitsPerSample);
    const ZCMLittleCMSLink::PipelineCapture capture;
    std::unique_ptr<ZCMLittleCMSLink> made =
        MakeLink(cmsCreateMultiprofileTransform(
                     handles.data(), cmsUInt32Number(handles.size()), inputFormat, outputFormat,
                     engineIntent, FlagsFor(blackPointCompensation, inputFormat) | cache),
                 bitsPerSample, capture);
    for (const ZCMProfileRef& profile : profiles) {
        made->AddColorSpace(profile.GetColorSpace());
        made->AddChannelCount(profile.GetChannelCount());
    }
    out = ZCMLinkRef(made.release());
}

void ZCMLittleCMS::CreateLink(ZCMLinkRef& out, const ZCMProfileRef& source,
                              const ZCMProfileRef& destination, int32_t intent,
                              int32_t bitsPerSample, bool blackPointCompensation,
                              bool fullPrecision) {
    source.Check();
    destination.Check();
    if (!source.IsSameEngine(destination))
        RaiseMismatch();
    void* sourceHandle = HandleOf(source);
    void* destinationHandle = HandleOf(destination);
    const cmsUInt32Number engineIntent = IntentFor(intent, destination);
    const uint32_t inputFormat = LittleCMSFormatOf(source.GetColorSpace(), bitsPerSample);
    const uint32_t outputFormat = LittleCMSFormatOf(destination.GetColorSpace(), bitsPerSample);
    CheckFormats(inputFormat, outputFormat);
    const cmsUInt32Number cache = CacheFlagsFor(bitsPerSample);
    const ZCMLittleCMSLink::PipelineCapture capture;
    std::unique_ptr<ZCMLittleCMSLink> made = MakeLink(
        cmsCreateTransform(sourceHandle, inputFormat, destinationHandle, outputFormat, engineIntent,
                           FlagsFor(blackPointCompensation, inputFormat, fullPrecision) | cache),
        bitsPerSample, capture);
    made->AddColorSpace(source.GetColorSpace());
    made->AddColorSpace(destination.GetColorSpace());
    made->AddChannelCount(source.GetChannelCount());
    made->AddChannelCount(destination.GetChannelCount());
    out = ZCMLinkRef(made.release());
}

bool ZCMLittleCMS::CreatePostScriptCRD(const ZCMProfileRef& profile, int32_t intent,
                                       ZCMPostScriptSink sink, void* sinkData,
                                       bool blackPointCompensation) {
    void* handle = HandleOf(profile);
    const cmsUInt32Number engineIntent =
        intent >= kZCMIntentPerceptual && intent <= kZCMIntentAbsoluteColorimetric
            ? cmsUInt32Number(intent)
            : kNoIntent;
    return WritePostScript(cmsGetPostScriptCRD, handle, engineIntent,
                           FlagsFor(blackPointCompensation), sink, sinkData);
}

bool ZCMLittleCMS::CreatePostScriptCSA(const ZCMProfileRef& profile, int32_t intent,
                                       ZCMPostScriptSink sink, void* sinkData) {
    void* handle = HandleOf(profile);
    const cmsUInt32Number engineIntent =
        intent >= kZCMIntentPerceptual && intent <= kZCMIntentAbsoluteColorimetric
            ? cmsUInt32Number(intent)
            : kNoIntent;
    return WritePostScript(cmsGetPostScriptCSA, handle, engineIntent, 0, sink, sinkData);
}

int32_t ZCMLittleCMS::SelectCMM(int32_t) {
    return 1;
}
