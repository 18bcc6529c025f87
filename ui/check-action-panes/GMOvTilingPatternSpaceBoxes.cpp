/*
 * Gives the pane one check box for each suffix of a fixed table and binds it to the setting named
 * by prefix and suffix.
 */
#include "ui/check-action-panes/GMOvTilingPatternSpaceBoxes.h"

#include "core/text/GBuffer.h"
#include "ui/GQUIStringConversion.h"
#include "ui/paneframework/GMOvVisitorPane.h"
#include "ui/paneframework/GalvCheckBoxHandler.h"
#include "ui/variableviews/GvvCheckBoxWithVariable.h"

#include <QFrame>
#include <QVBoxLayout>

#include <string>

namespace {

// The position in this table also selects the text, so reordering it means reordering the text
// ids. With a firstTextId of 500, "ByColored" at index 3 shows text 503.
const char* const kGMOvTilingPatternSpaceBoxKeys[] = {"Fill", "Stroke", "Image", "ByColored",
                                                       "ByUncolored"};

} // namespace

void BuildTilingPatternSpaceBoxes(GMOvVisitorPane* pane, int32_t firstTextId,
                                  const char* keyPrefix) {
    auto* column = new QVBoxLayout(pane);
    column->setContentsMargins(0, 0, 0, 0);
    int32_t index = 0;
    for (const char* suffix : kGMOvTilingPatternSpaceBoxKeys) {
        // Index 3 is the first kind of pattern, so the line falls between "Image" and "ByColored";
        // a suffix inserted earlier would need this number raised.
        if (index == 3) {
            auto* line = new QFrame(pane);
            line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
            column->addWidget(line);
        }
        const std::string key = std::string(keyPrefix) + suffix;
        auto* box = new GvvCheckBoxWithVariable(GetLocalizedQString(firstTextId + index), pane);
        box->setObjectName(QString::fromLatin1(key.c_str()));
        column->addWidget(box);
        pane->AddHandler(new GalvCheckBoxHandler(GBuffer(key.c_str()), box));
        ++index;
    }
    column->addStretch(1);
}
