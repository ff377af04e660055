// Random terminal bytes, arriving at random moments, through the key decoder; the keys it
// makes through the line-entry step, as the program reads every typed line.
#include <fuzzer/FuzzedDataProvider.h>
#include <cstdint>
#include <deque>
#include <stdexcept>
#include <vector>
#include "console/console.h"
#include "console/failure.h"
#include "console/key_decoder.h"

namespace {

struct KeysRunOut {};

// Hands out the decoded keys; when they run out, the run ends.
class DecodedKeys : public Terminal {
public:
    std::deque<Key> keys;

    void screen_changed(const Screen&) override {}
    std::optional<Key> read_key(const Screen&, int timeout_ms, bool typed_ahead) override {
        if (keys.empty()) {
            if (typed_ahead && timeout_ms == 0) return std::nullopt;
            throw KeysRunOut{};
        }
        Key key = keys.front();
        keys.pop_front();
        return key;
    }
    void discard_keys() override { keys.clear(); }
    void bell() override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    KeyDecoder decoder(input.ConsumeIntegralInRange<int>(0, 100));
    DecodedKeys terminal;
    std::int64_t now = 0;
    while (input.remaining_bytes() > 0) {
        // A read of up to 16 bytes, some milliseconds after the last one.
        now += input.ConsumeIntegralInRange<int>(0, 60);
        std::string bytes = input.ConsumeRandomLengthString(16);
        decoder.feed(bytes, now);
        while (std::optional<Key> key = decoder.next_key(now)) terminal.keys.push_back(*key);
        int decide = decoder.milliseconds_to_decide(now);
        if (decide < -1 || decide > 1000) throw std::logic_error("a decision beyond any delay");
    }
    while (std::optional<Key> key = decoder.next_key(now + 1000)) terminal.keys.push_back(*key);

    SilentSpeaker speaker;
    FixedClock clock;
    Console console(terminal, speaker, clock);
    try {
        for (int entry = 0;; ++entry) {
            if (entry % 2 == 0) {
                std::string text = console.input_text("? ", false);
                if (text.size() > 255) throw std::logic_error("a text past 255 characters");
            } else {
                console.input_integer("", true);
            }
        }
    } catch (const KeysRunOut&) {
    } catch (const ProgramEnd&) {  // Ctrl-C in the entry
    }
    return 0;
}
