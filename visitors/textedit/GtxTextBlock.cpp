/*
 * Collects borrowed line pointers by source index; Finish then settles the alignment and drops the
 * source, so no line may be added after it.
 */
#include "visitors/textedit/GtxTextBlock.h"

#include "visitors/textedit/GtxTextRecognitionLine.h"

void GtxTextBlock::AddLine(int32_t index) {
    mLines.Append((*mSource)[index]);
}

// Both ends are included; first above last adds nothing.
void GtxTextBlock::AddLines(int32_t first, int32_t last) {
    for (int32_t i = first; i <= last; ++i)
        AddLine(i);
}

void GtxTextBlock::Finish() {
    if (mLines.GetCount() > 0) {
        GtxTextRecognitionLine* last = mLines[mLines.GetCount() - 1];
        last->SetParagraphState(GtxTextRecognitionLine::kLastOfBlock);
        mAlignment = last->GetAlignment() == -1 ? 0 : last->GetAlignment();
    }
    mSource = nullptr;
}
