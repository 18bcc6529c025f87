/*
 * Passes four numeric ids, the flag false and its fix key to GpevSentenceFixPane.
 */
#include "ui/profileitempanes/GpevLineArtWhiteKnockout.h"

GpevLineArtWhiteKnockout::GpevLineArtWhiteKnockout(GpetProfileItem& item, QWidget* parent)
    : GpevSentenceFixPane(item, parent, {202575, 202576, 203686, 203695}, false, kFixKey) {}

GpevLineArtWhiteKnockout::~GpevLineArtWhiteKnockout() = default;
