#pragma once

#include "visitors/services/GOInkChannelSelection.h"

#include <cstdint>

template <typename T>
class GTable;

// Reads the ink values of an image or a rendered page row after row, top row first.
class GOVImageInksRowIterator {
public:
    explicit GOVImageInksRowIterator(const GOInkChannelSelection& selection)
        : mSelection(selection) {}
    virtual ~GOVImageInksRowIterator();
    GOVImageInksRowIterator(const GOVImageInksRowIterator&) = delete;
    GOVImageInksRowIterator& operator=(const GOVImageInksRowIterator&) = delete;

    // The next row's values replace the table's contents (RowLength x the selection's values per
    // pixel); false at the end or when the row cannot be read.
    virtual bool NextRow(GTable<double>& row) = 0;
    // Pixels per row.
    virtual int32_t RowLength() const = 0;
    // Back to the top row.
    virtual void Rewind() = 0;

    const GOInkChannelSelection& GetSelection() const { return mSelection; }

    // Per pixel of the values (channelCount values each), the sum of the counted channels
    // appended to the table.
    static void SumSelectedChannels(const GOInkChannelSelection& selection, const double* values,
                                    int32_t pixels, GTable<double>& sums);

protected:
    GOInkChannelSelection mSelection;
};
