#pragma once

#include "core/containers/GTable.h"
#include "core/memory/GConcreteValueImp.h"
#include "core/text/GBuffer.h"
#include "core/text/GString.h"
#include "visitors/framework/GOVDefaultChange.h"
#include "visitors/services/GOVCMYKColorLibrary.h"

#include <cstdint>

class GOColorSpaceResource;
class GOVisitorRegistration;

QZV_VALUE_TYPE_CODE(1030, GTable<GOVCMYKColorLibrary>);

// "Remap alternate color space to CMYK": Separation and DeviceN spaces get DeviceCMYK as their
// alternate, with tint transforms built from named CMYK colours: a type 2 function for a
// Separation, a PostScript calculator program for a DeviceN. The colours are looked up by
// colorant name in the user's libraries, in order, and then in the built-in library of the
// process colorants. A space with a colorant found nowhere stays.
//
// The record keeps the user's libraries as one table text: "#BEGINTABLE", one escaped, quoted
// library block per line, "#ENDTABLE"; each library block holds its colour table as text, so
// that a colour's text is escaped three times.
class GOVChangeRemapAltCS : public GOVDefaultChange {
public:
    static constexpr int32_t kVisitorID = 4338;
    enum : int32_t { kTableTag = 0 };

    GOVChangeRemapAltCS();
    GOVChangeRemapAltCS(const GOVChangeRemapAltCS& other);
    ~GOVChangeRemapAltCS() override;

    const GTable<GOVCMYKColorLibrary>& GetLibraries() const { return mLibraries; }
    void SetLibraries(const GTable<GOVCMYKColorLibrary>& libraries);

    // The user libraries, then the built-in one; false when no library holds the name.
    bool FindColor(const GString& name, GOVCMYKColorEntry& out) const;
    // The table text of the user libraries, lines ended by CR LF.
    void WriteTable(GString& out) const;
    // Replaces the user libraries with those of a table text; a text whose first word is not
    // "#BEGINTABLE" leaves none, and reading stops at the first line that is no quoted text.
    void ReadTable(const GString& text);
    // The calculator program from the n tints to C, M, Y and K, one colour per colorant.
    static GBuffer DeviceNProgram(const GTable<GOVCMYKColorEntry>& colours);
    // The process colorants with their full-tint CMYK values, "None" and "All".
    static const GOVCMYKColorLibrary& BuiltInLibrary();
    // Made again by the creator.
    static void BuildBuiltInLibrary();

    GOVisitorBase* Clone() const override;
    void GetName(GString& out) const override;
    void GetDescription(GString& out) const override;
    bool Validate(GString& why) const override;
    void WriteSettings(const GOTaggedRecord& record) const override;
    bool ReadSettings(const GOTaggedRecord& record) override;
    void PublishDefaults() override;
    void PublishValues() override;
    void LoadSettings() override;
    void ConfigurationCreated() override;

    int32_t ChangeColorSpaceResource(GOColorSpaceResource* space) override;

private:
    int32_t RemapSeparation(GOColorSpaceResource& space);
    int32_t RemapDeviceN(GOColorSpaceResource& space);
    // The colorant name as text for the look-up.
    static GString NameText(const GBuffer& name);

    GTable<GOVCMYKColorLibrary> mLibraries;
};

// Registers the prototype: 92.
void CreateChangeRemapAltCS(GOVisitorRegistration&);
