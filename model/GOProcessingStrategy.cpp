/*
 * Holds three independent flags for offering colour spaces, and a stop test that answers false and
 * clears nothing. A subclass whose Stop records something has to override TestAndClearStop, or its
 * callers never learn of it.
 */
#include "model/GOProcessingStrategy.h"

GOProcessingStrategy::~GOProcessingStrategy() = default;

bool GOProcessingStrategy::TestAndClearStop() {
    return false;
}

bool GOProcessingStrategy::GetOfferFillColorSpaces() const {
    return mOfferFillColorSpaces;
}

bool GOProcessingStrategy::GetOfferStrokeColorSpaces() const {
    return mOfferStrokeColorSpaces;
}

bool GOProcessingStrategy::GetOfferGroupColorSpaces() const {
    return mOfferGroupColorSpaces;
}

void GOProcessingStrategy::SetOfferFillColorSpaces(bool offer) {
    mOfferFillColorSpaces = offer;
}

void GOProcessingStrategy::SetOfferStrokeColorSpaces(bool offer) {
    mOfferStrokeColorSpaces = offer;
}

void GOProcessingStrategy::SetOfferGroupColorSpaces(bool offer) {
    mOfferGroupColorSpaces = offer;
}
