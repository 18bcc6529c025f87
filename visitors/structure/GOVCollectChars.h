#pragma once

#include "core/containers/GTable.h"
#include "core/text/GShortString.h"
#include "model/GODefaultExHandler.h"
#include "model/GOProcessingStrategyDefault.h"
#include "model/GOVDefault.h"

class GOFontResource;
class GOTextBase;

// The artificial-style select's glyph collector: for every text of what it is run over, the
// box of each glyph in the page's user space with its code, appended to a table the caller
// owns. Made on the caller's stack; not registered. Every content kind is shown to it.
class GOVCollectChars : public GOVDefault {
public:
    struct GlyphItem {
        double mLeft = 0;
        double mRight = 0;
        double mTop = 0;
        double mBottom = 0;
        // One byte for simple fonts, the code's bytes for composite fonts.
        GShortString mCode;
    };
    struct TextRecord {
        // Both borrowed from the walk.
        GOTextBase* mText = nullptr;
        GOFontResource* mFont = nullptr;
        GTable<GlyphItem> mGlyphs;
    };

    // The table is borrowed and outlives the visitor.
    explicit GOVCollectChars(GTable<TextRecord>* records);
    ~GOVCollectChars() override;

    GOProcessingStrategy& GetProcessingStrategy() override { return mStrategy; }
    GExceptionHandler& GetExceptionHandler() override { return mHandler; }
    // Every text, selected or not, measured as stroking (a text that does not stroke is made
    // to for the measurement, without its content noting a change); clip texts are left out.
    void VisitText(GOText* text) override;

    GTable<TextRecord>* GetRecords() const { return mRecords; }

private:
    GOProcessingStrategyDefault mStrategy;
    GODefaultExHandler mHandler;
    GTable<TextRecord>* mRecords;
};
