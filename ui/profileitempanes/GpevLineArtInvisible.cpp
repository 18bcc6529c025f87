/*
 * Passes four numeric ids, the flag true and its fix key to GpevSentenceFixPane.
 */
#include "ui/profileitempanes/GpevLineArtInvisible.h"

GpevLineArtInvisible::GpevLineArtInvisible(GpetProfileItem& item, QWidget* parent)
    : GpevSentenceFixPane(item, parent, {202528, 202562, 203685, 203694}, true, kFixKey) {}

GpevLineArtInvisible::~GpevLineArtInvisible() = default;
