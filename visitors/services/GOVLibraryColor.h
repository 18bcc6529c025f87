#pragma once

#include "core/text/GString.h"

#include <cstdint>
#include <memory>

class GOColorPatchContents;
class GOColorSpaceResource;
class GOColorSpec;
class GOColorValue;
template <typename T>
class GTable;

// One named colour handed out by a colour library or a colour picker, with a complete colour
// value and space; it keeps no link back to where it came from.
class GOVLibraryColor {
public:
    // The kinds GetProcessComponents answers.
    enum ProcessKind : int32_t {
        kProcessRGB = 0,
        kProcessCMYK = 1,
        kProcessGray = 2,
        kProcessLab = 3,
        kProcessOther = 4,
    };

    // The colour is copied.
    GOVLibraryColor(const GString& name, const GOColorSpec& spec);
    GOVLibraryColor(const GOVLibraryColor&) = delete;
    GOVLibraryColor& operator=(const GOVLibraryColor&) = delete;

    virtual std::unique_ptr<GOVLibraryColor> Clone() const;
    virtual ~GOVLibraryColor();
    virtual const GString& GetName() const { return mName; }
    virtual const GOColorSpec& GetColorSpec() const { return *mSpec; }
    // A name and a colour space.
    virtual bool IsValid() const;
    // The shown description of the colour's space; unchanged for a space without one.
    virtual void DescribeColorSpace(GString& out) const;
    // The colour one step towards process colorants, its kind and components; without such a
    // colour the kind is kProcessOther and the components stay as they were.
    virtual void GetProcessComponents(int32_t& kind, GTable<double>& components) const;
    // A patch preview of the colour, without an inner square. Owned by the caller.
    virtual std::unique_ptr<GOColorPatchContents> CreatePreviewContents() const;

private:
    GString mName;
    std::unique_ptr<GOColorSpec> mSpec;
};

// The colour resolved through palettes, tint transforms (to the base or alternate space, not
// further), ICC profiles (to the device or Lab space of the profile's data colour space, else
// the profile's alternate) and uncoloured tilings (to the base); device and CIE colours as a
// copy. Null for any other space, without a value, or when the spaces lead deeper than any real
// file nests them.
std::unique_ptr<GOColorValue> ResolveToProcessValue(GOColorSpaceResource* space,
                                                    const GOColorValue* value);
// The shown name of the space's type; a Separation adds ": " and its alternate's. The text is
// left unchanged for a type without one.
void DescribeColorSpace(GOColorSpaceResource* space, GString& out);
