#pragma once

#include "core/containers/GTable.h"
#include "core/text/GString.h"
#include "visitors/services/GOVCMYKColorEntry.h"
#include "visitors/services/GOVColorLibrary.h"

class GBin2TextStream;

// A library of named DeviceCMYK colours, kept as text inside a setting: a dictionary-text block
// of "LibraryName" and "LibraryData", the data a table text of one entry block per colour. Names
// need not be unique; every lookup takes the first entry of a name.
class GOVCMYKColorLibrary : public GOVColorLibrary {
public:
    // The message of the default name ("CMYK Color Library").
    static constexpr int32_t kDefaultNameMessage = 494051;

    // The default name and no colours.
    GOVCMYKColorLibrary();
    // Reads a library block: the default name without "LibraryName", no colours without
    // "LibraryData" or with a table text that does not begin with "#BEGINTABLE". A token longer
    // than the text reader's limit throws.
    explicit GOVCMYKColorLibrary(const GString& block);
    ~GOVCMYKColorLibrary() override;

    // The library block; the table text is ASCII, with the characters outside ASCII of the
    // entry blocks written as \uXXXX escapes of their UTF-16 units.
    void ToText(GString& out) const;
    // Index of the first entry of the name, or -1.
    int32_t IndexOf(const GString& name) const;
    bool FindColor(const GString& name, GOVCMYKColorEntry& out) const;
    // Adds the colour (true) or replaces the first entry of its name in place (false).
    bool SetColor(const GString& name, double cyan, double magenta, double yellow, double black);
    bool SetColor(const GOVCMYKColorEntry& entry);
    // Overwrites the entry at the index, unless the index is out of range or another entry
    // holds the new name; refused silently.
    void ReplaceAt(int32_t index, const GOVCMYKColorEntry& entry);
    // An index out of range changes nothing.
    void RemoveAt(int32_t index);
    void RemoveAll();
    // Replaces the colours with those of a table text ("#BEGINTABLE", one quoted entry block
    // per line, "#ENDTABLE"); a first line other than "#BEGINTABLE" leaves the library empty.
    void ReadTable(GBin2TextStream& reader);

    const GString& GetName() const override { return mName; }
    void GetColorNames(GTable<GString>& out) const override;
    int32_t GetColorCount() const override { return mEntries.GetCount(); }
    const GOVCMYKColorEntry& GetColor(int32_t index) const override { return mEntries[index]; }
    // Named like the entry, in the factory's DeviceCMYK space with the entry's components.
    std::unique_ptr<GOVLibraryColor> CreateLibraryColor(int32_t index) const override;
    // An invalid library colour (empty name, empty colour spec) for an absent name.
    std::unique_ptr<GOVLibraryColor> FindLibraryColor(const GString& name) const;
    bool HasColor(const GString& name) const { return IndexOf(name) != -1; }

private:
    GString mName;
    GTable<GOVCMYKColorEntry> mEntries;
};
