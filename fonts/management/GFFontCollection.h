#pragma once

#include "fonts/management/GFParsedStream.h"

class GFFont;
class GFFontCollectionImp;

// A handle to a file of several fonts, which hands out one font handle per face.
class GFFontCollection : public GFParsedStream {
public:
    GFFontCollection() = default;
    // 700029 when the other is not empty and of another kind (the base's checks first).
    explicit GFFontCollection(const GFParsedStream& other);
    // Opens the file; 700029 when it is no collection.
    explicit GFFontCollection(const GPathName& path);

    using GFParsedStream::operator=;
    void Assign(const GFParsedStream& other) override;
    // 700010 when empty, 700029 when of another kind.
    GFFontCollectionImp* GetImp() const;

    int32_t GetFontCount() const;
    // The face with that index, opened on first request; 700021 outside [0, face count).
    GFFont& GetFont(GFFont& out, int32_t face) const;
};
