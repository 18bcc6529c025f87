#pragma once

#include <cstdint>

// Maps the page indices callers see to the file's page indices, for views that hide or reorder
// pages. The document neither makes nor deletes it.
class GOPageOrderMap {
public:
    virtual ~GOPageOrderMap() = default;
    // Negative when the visible index has no file page.
    virtual int32_t MapIndex(int32_t visibleIndex) const = 0;
    virtual int32_t UnmapIndex(int32_t fileIndex) const = 0;
    // File pages that are not visible.
    virtual int32_t HiddenCount() const = 0;
};
