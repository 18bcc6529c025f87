/*
 * Forwards attaching and detaching to GSubjectT<>; the qualified calls bypass virtual dispatch, so
 * these overrides don't call themselves.
 */
#include "ui/paneframework/GMOvSelectionSource.h"

GMOvSelectionSource::GMOvSelectionSource() = default;

GMOvSelectionSource::~GMOvSelectionSource() = default;

void GMOvSelectionSource::Attach(Observer* observer, int32_t priority) {
    GSubjectT<>::Attach(observer, priority);
}

void GMOvSelectionSource::Detach(Observer* observer) {
    GSubjectT<>::Detach(observer);
}
