#pragma once

#include "core/containers/GTable.h"
#include "core/text/GString.h"

#include <cstdint>
#include <utility>

// What the document workflow that records changes needs of a visitor: the areas of the
// document the action looks at or changes (one bit per area), whether it changes the document,
// and its description in every language.
class GOVisitorVeriformate {
public:
    using Descriptions = GTable<std::pair<GString, GString>>;

    GOVisitorVeriformate() : mFlags(0xFFFFFFFFu) {}
    GOVisitorVeriformate(const GOVisitorVeriformate& other) = default;
    GOVisitorVeriformate& operator=(const GOVisitorVeriformate&) = delete;

    virtual ~GOVisitorVeriformate();
    // Appends (language code, description) for each known language.
    virtual void CollectDescriptions(Descriptions& out) const = 0;
    virtual bool ModifiesDocument() const = 0;
    virtual uint32_t GetFlags() const;
    void SetFlags(uint32_t flags) { mFlags = flags; }

private:
    uint32_t mFlags;
};
