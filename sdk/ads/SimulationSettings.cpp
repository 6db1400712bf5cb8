/*
 * Turns the settings' JSON into a SimulationSettings, starting from the struct's defaults and
 * overwriting just the fields that are present. A Fields wraps one JSON object: a read notes its
 * key, checks the value's type and writes through a reference, and done() then rejects keys that
 * no read named. Nested objects get a Fields of their own, which carries the dotted path for error
 * messages. The first bad value ends the read with an exception, so a caller never receives
 * half-read settings.
 */
#include "sdk/ads/SimulationSettings.h"

#include "engine/core/Codec.h"
#include "engine/scene/JsonFile.h"

#include <algorithm>
#include <cmath>

namespace sdk::ads {

namespace {

using engine::Json;
using engine::LoadError;

// Reads one object's fields by name; any other key is an error naming it.
class Fields {
public:
    // Keeps references to file and json, so both must outlive this object. Refusing anything but
    // an object here lets find() and items() below rely on having one.
    Fields(const std::filesystem::path& file, std::string where, const Json& json)
        : m_file(file), m_where(std::move(where)), m_json(json) {
        if (!json.is_object()) fail("", "is not an object");
    }
    // With m_where "consent" and field "delay" the message names 'consent.delay'. An empty field
    // names the object itself, and when both are empty it says "the file".
    [[noreturn]] void fail(const std::string& field, const std::string& why) const {
        std::string at = m_where.empty() ? field : field.empty() ? m_where : m_where + "." + field;
        throw LoadError(m_file.string() + ": " + (at.empty() ? "the file" : "'" + at + "'") + " " + why);
    }
    // A missing key never reaches read, so its target keeps the default. A key that is present
    // with null does reach it, and then fails the type checks of flag, text and delay.
    template <class F> void on(const std::string& key, F read) {
        m_known.push_back(key);
        if (auto it = m_json.find(key); it != m_json.end()) read(*it);
    }
    void flag(const std::string& key, bool& value) {
        on(key, [&](const Json& j) {
            if (!j.is_boolean()) fail(key, "is not true or false");
            value = j.get<bool>();
        });
    }
    void text(const std::string& key, std::string& value) {
        on(key, [&](const Json& j) {
            if (!j.is_string()) fail(key, "is not a string");
            value = j.get<std::string>();
        });
    }
    void delay(const std::string& key, double& value) {
        on(key, [&](const Json& j) {
            // The type test has to come first, since get<double>() on a string would throw the
            // JSON library's own error, without the file and field. Both ends are accepted. The
            // message spells out kMaxDelay, so change the two together.
            if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < 0.0 ||
                j.get<double>() > kMaxDelay)
                fail(key, "is not a number of seconds from 0 to 3600");
            value = j.get<double>();
        });
    }
    // Runs done() on the nested object itself, so the reader passed in must name every field that
    // object may have.
    template <class R> void record(const std::string& key, R read) {
        on(key, [&](const Json& j) {
            Fields inner(m_file, m_where.empty() ? key : m_where + "." + key, j);
            read(inner);
            inner.done();
        });
    }
    // Call it after the last read: a key whose read has not run yet would be reported as unknown.
    void done() const {
        for (auto& [key, value] : m_json.items()) {
            if (std::find(m_known.begin(), m_known.end(), key) == m_known.end())
                fail(key, "is not a known field");
        }
    }
    const std::filesystem::path& file() const { return m_file; }
    const std::string& where() const { return m_where; }

private:
    const std::filesystem::path& m_file;
    std::string m_where;
    const Json& m_json;
    std::vector<std::string> m_known;
};

// Matches the exact text that name() gives each status; a value that is not a string matches none
// and fails too. A new status needs adding to both the list and the message.
ConsentStatus consentStatus(const Fields& fields, const Json& j) {
    for (ConsentStatus s : {ConsentStatus::Unknown, ConsentStatus::NotRequired, ConsentStatus::Required,
                            ConsentStatus::Obtained}) {
        if (j.is_string() && j.get<std::string>() == name(s)) return s;
    }
    fields.fail("status", "is not one of \"unknown\", \"not required\", \"required\", \"obtained\"");
}

void readLoad(Fields& f, SimulationSettings::Load& load) {
    f.flag("fill", load.fill);
    f.delay("delay", load.delay);
    f.text("error", load.error);
}

void readAdapters(Fields& f, std::vector<AdapterStatus>& adapters) {
    f.on("adapters", [&](const Json& list) {
        if (!list.is_array()) f.fail("adapters", "is not a list");
        // A list in the file replaces the default adapter instead of adding to it, so an empty
        // list leaves none.
        adapters.clear();
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The index goes into the path: a bad name in the second entry is reported as
            // 'initialization.adapters[1].name'.
            Fields adapter(f.file(), f.where() + ".adapters[" + std::to_string(i) + "]", list[i]);
            AdapterStatus status;
            adapter.text("name", status.name);
            adapter.text("state", status.state);
            adapter.done();
            adapters.push_back(std::move(status));
        }
    });
}

} // namespace

SimulationSettings readSimulationSettings(const std::filesystem::path& file) {
    SimulationSettings s;
    if (!engine::fileExists(file)) return s;
    Json json = engine::readJsonFile(file);
    Fields top(file, "", json);
    top.flag("adsDisabled", s.adsDisabled);
    top.record("consent", [&](Fields& f) {
        f.flag("answers", s.consent.answers);
        f.delay("delay", s.consent.delay);
        f.on("status", [&](const Json& j) { s.consent.status = consentStatus(f, j); });
        f.flag("canRequestAds", s.consent.canRequestAds);
        f.flag("privacyOptionsRequired", s.consent.privacyOptionsRequired);
        f.text("updateError", s.consent.updateError);
        f.text("formError", s.consent.formError);
    });
    top.record("initialization", [&](Fields& f) {
        f.flag("answers", s.initialization.answers);
        f.delay("delay", s.initialization.delay);
        f.flag("succeeds", s.initialization.succeeds);
        readAdapters(f, s.initialization.adapters);
    });
    top.record("banner", [&](Fields& f) { readLoad(f, s.banner); });
    top.record("interstitial", [&](Fields& f) { readLoad(f, s.interstitial); });
    top.record("rewarded", [&](Fields& f) { readLoad(f, s.rewarded); });
    top.record("show", [&](Fields& f) {
        f.delay("closesAfter", s.show.closesAfter);
        f.text("error", s.show.error);
        f.flag("rewardEarned", s.show.rewardEarned);
    });
    // Checks the top level only; each record above has already checked its own keys.
    top.done();
    return s;
}

} // namespace sdk::ads
