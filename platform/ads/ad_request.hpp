#pragma once
// AdRequest: the targeting and extras sent with one ad load. Built by AdRequestBuilder and immutable
// afterwards, so a request handed to the SDK cannot change under a load in flight.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace rd::ads {

enum class Gender { Unknown, Male, Female };

/// The user's birthday in local time; months and days count from 1.
struct Birthday {
    int year = 0;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;

    bool operator==(const Birthday&) const = default;
};

class AdRequest {
public:
    /// Keywords in the order they were added.
    const std::vector<std::string>& keywords() const { return m_keywords; }
    Gender gender() const { return m_gender; }
    /// Empty when no birthday was set.
    const std::optional<Birthday>& birthday() const { return m_birthday; }
    /// Empty when the request was not tagged either way, which leaves the choice to the SDK's default.
    std::optional<bool> childDirectedTreatment() const { return m_childDirected; }
    /// Extra parameters by key.
    const std::map<std::string, std::string>& extras() const { return m_extras; }

    bool operator==(const AdRequest&) const = default;

private:
    friend class AdRequestBuilder;
    AdRequest() = default;

    std::vector<std::string> m_keywords;
    Gender m_gender = Gender::Unknown;
    std::optional<Birthday> m_birthday;
    std::optional<bool> m_childDirected;
    std::map<std::string, std::string> m_extras;
};

class AdRequestBuilder {
public:
    /// Adds a keyword after those already added.
    AdRequestBuilder& addKeyword(std::string keyword);
    AdRequestBuilder& setGender(Gender gender);
    /// Month 1-12, day 1-31, hour 0-23, minute 0-59 (asserted).
    AdRequestBuilder& setBirthday(int year, int month, int day, int hour, int minute);
    AdRequestBuilder& tagForChildDirectedTreatment(bool childDirected);
    /// Sets an extra parameter; a key added again takes the newer value.
    AdRequestBuilder& addExtra(std::string key, std::string value);
    /// A request holding everything set so far; the builder may go on and build more.
    AdRequest build() const { return m_request; }

private:
    AdRequest m_request;
};

} // namespace rd::ads
