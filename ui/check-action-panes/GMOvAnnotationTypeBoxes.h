#pragma once

#include "core/text/GBuffer.h"

#include <cstdint>
#include <functional>
#include <vector>

class GMOvVisitorPane;
class GvvCheckBoxWithVariable;

// The annotation-type boxes of the type check and the type selection: one box per annotation
// type, together editing one long bit set. Bits without a box (268435456, 536870912 and the sign
// bit) are dropped by the first write.
class GMOvAnnotationTypeBoxes {
public:
    struct Entry {
        int32_t bit;
        GvvCheckBoxWithVariable* box;
    };

    // Lays the caption and the boxes out on the pane in two columns; every box's state change
    // calls `changed`. Each box is named after the key and its bit ("Type#65536").
    GMOvAnnotationTypeBoxes(GMOvVisitorPane* pane, int32_t captionText, const GBuffer& key,
                            const std::function<void()>& changed);
    ~GMOvAnnotationTypeBoxes();

    // Checks each box whose bit the stored long holds; the general exception when the key holds
    // no long. Each box that turns on calls `changed`, as the user's click would.
    void Show() const;
    // Stores the bits of the checked boxes and commits the pane.
    void Write() const;

    const std::vector<Entry>& GetEntries() const { return mEntries; }

private:
    GMOvVisitorPane* mPane;
    GBuffer mKey;
    std::vector<Entry> mEntries;
};
