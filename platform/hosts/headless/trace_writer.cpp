/*
 * Turns each engine report into one JSON line on the given stream. The event methods share one
 * path: begin writes the frame number and event name and leaves the object open, the method
 * appends its own fields, each led by a comma, and end closes the brace and the line. Text goes
 * through quote and fractional values through number. A begin without its end would run two events
 * together.
 */
#include "platform/hosts/headless/trace_writer.hpp"

#include <cstdio>

#include "platform/core/object.hpp"
#include "platform/render/renderer.hpp"
#include "platform/store/pref_store.hpp"

namespace rd {

std::string TraceWriter::quote(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out + "\"";
}

// Six significant digits hide the tail a float gains when widened to double: 0.1f prints as 0.1,
// while 1234567 prints as 1.23457e+06.
std::string TraceWriter::number(double value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", value);
    return buf;
}

// The frame is asked for at each event, so the line carries the number current at that moment. The
// stream is returned so that callers can chain their fields, the first of which must bring its own
// comma.
std::ostream& TraceWriter::begin(std::string_view event) {
    m_out << "{\"frame\":" << m_frame() << ",\"event\":" << quote(event);
    return m_out;
}

void TraceWriter::end() { m_out << "}\n"; }

void TraceWriter::writeStore(const PrefStore& store) {
    begin("store") << ",\"values\":{";
    bool first = true;
    // The comma goes before each entry but the first, so an empty store gives an empty object and
    // no comma trails. Values are printed bare, without quotes.
    for (auto& [key, value] : store.snapshot()) {
        m_out << (first ? "" : ",") << quote(key) << ":" << value;
        first = false;
    }
    // Closes the inner object of values; end closes the event's own.
    m_out << "}";
    end();
}

void TraceWriter::sceneLoaded(std::string_view name, int index) {
    begin("scene") << ",\"name\":" << quote(name) << ",\"index\":" << index;
    end();
}

void TraceWriter::storeWritten(std::string_view key, int32_t value) {
    // An empty key stands for clearing the whole store, so that line carries neither key nor
    // value.
    if (key.empty()) begin("clear-all");
    else begin("write") << ",\"key\":" << quote(key) << ",\"value\":" << value;
    end();
}

void TraceWriter::logLine(std::string_view text) {
    begin("log") << ",\"text\":" << quote(text);
    end();
}

void TraceWriter::soundPlayed(const Object& source, std::string_view clip) {
    begin("sound") << ",\"object\":" << quote(source.name()) << ",\"clip\":" << quote(clip);
    end();
}

void TraceWriter::clipPlayed(const Object& player, std::string_view clip, float speed, bool queued) {
    // A queued clip differs from one played at once in the event name alone; the fields are the
    // same.
    begin(queued ? "clip-queued" : "clip") << ",\"object\":" << quote(player.name()) << ",\"clip\":" << quote(clip)
                                           << ",\"speed\":" << number(speed);
    end();
}

void TraceWriter::animatorTrigger(const Object& animator, std::string_view trigger) {
    begin("trigger") << ",\"object\":" << quote(animator.name()) << ",\"trigger\":" << quote(trigger);
    end();
}

void TraceWriter::timeScaleChanged(float scale) {
    begin("time-scale") << ",\"value\":" << number(scale);
    end();
}

void TraceWriter::activeChanged(const Object& object, bool active) {
    begin(active ? "shown" : "hidden") << ",\"object\":" << quote(object.name());
    end();
}

void TraceWriter::textSet(const Object& label, std::string_view text) {
    begin("text") << ",\"object\":" << quote(label.name()) << ",\"text\":" << quote(text);
    end();
}

void TraceWriter::fillSet(const Object& image, float amount) {
    begin("fill") << ",\"object\":" << quote(image.name()) << ",\"value\":" << number(amount);
    end();
}

void TraceWriter::spriteSet(const Object& image, std::string_view sprite) {
    begin("sprite") << ",\"object\":" << quote(image.name()) << ",\"sprite\":" << quote(sprite);
    end();
}

void TraceWriter::particlesPlayed(const Object& system) {
    begin("particles") << ",\"object\":" << quote(system.name());
    end();
}

void TraceWriter::rendererChanged(const Object& object) {
    // An object may have no Renderer; its line then ends after the name.
    const Renderer* r = object.component<Renderer>();
    begin("renderer") << ",\"object\":" << quote(object.name());
    if (r) {
        const glm::vec4 c = r->material().color;
        m_out << ",\"enabled\":" << (r->enabled() ? "true" : "false") << ",\"texture\":"
              << quote(r->material().mainTexture) << ",\"color\":[" << number(c.r) << "," << number(c.g) << ","
              << number(c.b) << "," << number(c.a) << "]";
    }
    end();
}

void TraceWriter::impulseApplied(const Object& body, glm::vec3 impulse) {
    begin("impulse") << ",\"object\":" << quote(body.name()) << ",\"impulse\":[" << number(impulse.x) << ","
                     << number(impulse.y) << "," << number(impulse.z) << "]";
    end();
}

void TraceWriter::objectCreated(const Object& object) {
    begin("created") << ",\"object\":" << quote(object.name());
    end();
}

void TraceWriter::objectDestroyed(const Object& object) {
    begin("destroyed") << ",\"object\":" << quote(object.name());
    end();
}

void TraceWriter::buttonInteractable(const Object& button, bool usable) {
    begin("button") << ",\"object\":" << quote(button.name()) << ",\"usable\":" << (usable ? "true" : "false");
    end();
}

void TraceWriter::masterVolumeChanged(float volume) {
    begin("volume") << ",\"value\":" << number(volume);
    end();
}

void TraceWriter::mixVolumesChanged(float music, float sound) {
    begin("mix") << ",\"music\":" << number(music) << ",\"sound\":" << number(sound);
    end();
}

void TraceWriter::vibrated(int milliseconds) {
    begin("vibrate") << ",\"ms\":" << milliseconds;
    end();
}

void TraceWriter::adOnScreen(std::string_view ad, std::string_view unit, bool shown) {
    begin(shown ? "ad-shown" : "ad-hidden") << ",\"ad\":" << quote(ad) << ",\"unit\":" << quote(unit);
    end();
}

void TraceWriter::pausedChanged(bool paused) {
    begin(paused ? "pause" : "resume");
    end();
}

void TraceWriter::urlOpened(std::string_view url) {
    begin("open-url") << ",\"url\":" << quote(url);
    end();
}

void TraceWriter::toastShown(std::string_view text) {
    begin("toast") << ",\"text\":" << quote(text);
    end();
}

void TraceWriter::quitRequested() {
    begin("quit");
    end();
}

} // namespace rd
