#pragma once

// What the colour-library fuzz targets share: the input written to a scratch file of the given
// extension, opened as a colour library and read through every operation. A damaged file may
// raise the library's error 1200011 or the stream's own exception (a text token beyond the
// reader's limit); anything else, a crash, a hang or a table larger than the file can hold
// stops the run.
#include "core/files/GPathName.h"
#include "core/platform/GFoundationStart.h"
#include "core/streams/GException.h"
#include "fuzz/FuzzSupport.h"
#include "graphics/colour/GCColorLibraryImp.h"
#include "graphics/colour/GCConverter.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>

namespace colourlibfuzz {

inline const std::string& ScratchFile(const char* name) {
    static const std::string folder = [] {
        UseOwnScratchFolder();
        Check(FoundationStart());
        return fuzzscratch::Folder();
    }();
    static std::string path;
    path = folder + "/" + name;
    return path;
}

inline void ReadColors(GCColorLibraryImp& library, int32_t mostColours) {
    const GTable<GCColorLibInfo>& colours = library.GetColors();
    Check(colours.GetCount() <= mostColours);
    // A second request answers from what the first one kept, or fails again from the start.
    Check(library.GetColors().GetCount() == colours.GetCount());
}

inline void Exercise(const char* name, const uint8_t* data, size_t size, int32_t bytesPerColour) {
    if (size > (1u << 20))
        return;
    const std::string& file = ScratchFile(name);
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    const int32_t mostColours = int32_t(size) / bytesPerColour;
    try {
        GCColorLibraryHandle library = OpenColorLibrary(GPathName(file.c_str()));
        library->GetName();
        library->GetLicenseText();
        try {
            ReadColors(*library, mostColours);
        } catch (const GCSimpleException& e) {
            Check(e.GetErrorId() == GCException::kInvalidColorLibrary);
            // Nothing half read stays behind.
            try {
                ReadColors(*library, mostColours);
                Check(false);
            } catch (const GCSimpleException& again) {
                Check(again.GetErrorId() == GCException::kInvalidColorLibrary);
            }
            return;
        }
        GCColorLibraryHandle copy = library->Clone();
        const int32_t before = library->GetColors().GetCount();
        library->RemoveColors([](const GCColorLibInfo& info) { return !info.IsCMYKDefined(); });
        Check(library->GetColors().GetCount() <= before);
        Check(copy->GetColors().GetCount() == before);
        for (int32_t i = 0; i < library->GetColors().GetCount(); ++i)
            Check(library->GetColors()[i].IsCMYKDefined());
        Check(library->GetColorCount() >= 0);
    } catch (const GCSimpleException& e) {
        Check(e.GetErrorId() == GCException::kInvalidColorLibrary);
    } catch (const GException&) {
        // The stream's own failure.
    }
}

} // namespace colourlibfuzz
