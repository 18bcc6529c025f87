/*
 * Copies the matrix state, giving a holder one to change alone.
 */
#include "model/content/GOMatrixState.h"

GOMatrixState::~GOMatrixState() = default;

GSharedObject<GOMatrixState> GOMatrixState::Clone() const {
    return GSharedObject<GOMatrixState>(new GOMatrixState(*this));
}
