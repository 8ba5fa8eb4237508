/*
 * Fills one request held in the builder, each setter returning the builder so that calls chain.
 * build() hands out a copy, so later calls leave earlier requests alone.
 */
#include "platform/ads/ad_request.hpp"

#include <cassert>
#include <utility>

namespace rd::ads {

AdRequestBuilder& AdRequestBuilder::addKeyword(std::string keyword) {
    m_request.m_keywords.push_back(std::move(keyword));
    return *this;
}

AdRequestBuilder& AdRequestBuilder::setGender(Gender gender) {
    m_request.m_gender = gender;
    return *this;
}

AdRequestBuilder& AdRequestBuilder::setBirthday(int year, int month, int day, int hour, int minute) {
    // The asserts vanish in builds with NDEBUG, so callers must keep to the ranges themselves.
    assert(month >= 1 && month <= 12);
    assert(day >= 1 && day <= 31);
    assert(hour >= 0 && hour <= 23);
    assert(minute >= 0 && minute <= 59);
    m_request.m_birthday = Birthday{year, month, day, hour, minute};
    return *this;
}

AdRequestBuilder& AdRequestBuilder::tagForChildDirectedTreatment(bool childDirected) {
    // Passing false is still a tag and differs from never calling this, which leaves the value
    // empty.
    m_request.m_childDirected = childDirected;
    return *this;
}

AdRequestBuilder& AdRequestBuilder::addExtra(std::string key, std::string value) {
    m_request.m_extras.insert_or_assign(std::move(key), std::move(value));
    return *this;
}

} // namespace rd::ads
