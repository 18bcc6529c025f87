#pragma once

#include "pdf/objects/GAFilterImp.h"

#include <cstdint>

// The CCITT fax filter with its eight parameters.
class GACCITTFilterImp : public GAFilterImp {
public:
    // The defaults (K 0, 1728 columns, EndOfBlock true, the rest 0 or false), then the
    // dictionary's parameters.
    explicit GACCITTFilterImp(const GADict& parms);
    GACCITTFilterImp(int32_t k = 0, bool endOfLine = false, bool encodedByteAlign = false,
                     int32_t columns = 1728, int32_t rows = 0, bool endOfBlock = true,
                     bool blackIs1 = false, int32_t damagedRowsBeforeError = 0);
    ~GACCITTFilterImp() override;

    GInStream* CreateEncoder(GInStream& source) override;
    GInStream* CreateEncoder(GInStream* source) override;
    GInStream* CreateDecoder(GInStream& source) override;
    GInStream* CreateDecoder(GInStream* source) override;
    int32_t GetFilterType() const override;
    void WriteDecodeParms(const GADict& dict) override;
    void ReadDecodeParms(const GADict& dict) override;
    GACCITTFilterImp* AsCCITT() override;

    int32_t GetK() const { return mK; }
    bool GetEndOfLine() const { return mEndOfLine; }
    bool GetEncodedByteAlign() const { return mEncodedByteAlign; }
    int32_t GetColumns() const { return mColumns; }
    int32_t GetRows() const { return mRows; }
    bool GetEndOfBlock() const { return mEndOfBlock; }
    bool GetBlackIs1() const { return mBlackIs1; }
    int32_t GetDamagedRowsBeforeError() const { return mDamagedRowsBeforeError; }
    void SetColumns(int32_t columns) { mColumns = columns; }
    void SetRows(int32_t rows) { mRows = rows; }

private:
    GInStream* Create(GInStream& source, bool encode);
    GInStream* Create(GInStream* source, bool encode);

    int32_t mK;
    bool mEndOfLine;
    bool mEncodedByteAlign;
    int32_t mColumns;
    int32_t mRows;
    bool mEndOfBlock;
    bool mBlackIs1;
    int32_t mDamagedRowsBeforeError;
};
