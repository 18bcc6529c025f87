/*
 * Gives the base class GOVOutputIntentKeyCheck a visitor ID, the GOOutputIntent member function to
 * ask and three message numbers, and leaves the examination and the reporting to it; the class
 * adds no test of its own.
 */
#include "visitors/conformance/GOVCheckPresenceOfSpectralData.h"

#include "model/resources/GOOutputIntent.h"
#include "visitors/framework/GOVisitorRegistration.h"

GOVCheckPresenceOfSpectralData::GOVCheckPresenceOfSpectralData()
    : GOVOutputIntentKeyCheck(kVisitorID, &GOOutputIntent::HasSpectralData,
                              Messages{476640, 4312980, 4312981}) {}

GOVCheckPresenceOfSpectralData::GOVCheckPresenceOfSpectralData(
    const GOVCheckPresenceOfSpectralData& other) = default;

GOVCheckPresenceOfSpectralData::~GOVCheckPresenceOfSpectralData() = default;

GOVisitorBase* GOVCheckPresenceOfSpectralData::Clone() const {
    return new GOVCheckPresenceOfSpectralData(*this);
}

void CreateCheckPresenceOfSpectralData(GOVisitorRegistration&) {
    Register(new GOVCheckPresenceOfSpectralData);
}
