#pragma once

#include <cstdint>
#include <memory>

class GOVLibraryColor;
class GString;
struct GOVCMYKColorEntry;
template <typename T>
class GTable;

// A small library of named colours that an action carries in its settings. Colours are found by
// name only: the whole name, compared exactly.
class GOVColorLibrary {
public:
    virtual ~GOVColorLibrary();
    virtual const GString& GetName() const = 0;
    // The names in library order; out is resized to the colour count.
    virtual void GetColorNames(GTable<GString>& out) const = 0;
    virtual int32_t GetColorCount() const = 0;
    // The index must lie in 0..count-1. Owned by the library.
    virtual const GOVCMYKColorEntry& GetColor(int32_t index) const = 0;
    // Owned by the caller.
    virtual std::unique_ptr<GOVLibraryColor> CreateLibraryColor(int32_t index) const = 0;
    // Base defaults no kind overrides: false, and nothing.
    virtual bool IsReadOnly() const;
    virtual void Refresh();

protected:
    GOVColorLibrary() = default;
    GOVColorLibrary(const GOVColorLibrary&) = default;
    GOVColorLibrary& operator=(const GOVColorLibrary&) = default;
};
