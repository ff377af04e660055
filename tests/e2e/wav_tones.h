// The tones in a WAV recording of the speaker (ALMANAC_SPEAKER), found from the zero
// crossings of the signal: a tone is a stretch of sound whose half-waves keep one length.
// Header-only: the speaker's unit tests and the end-to-end tests both read recordings.
#pragma once
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

struct WavRecording {
    int rate = 0;
    std::vector<std::int16_t> samples;
};

struct HeardTone {
    double hertz = 0;
    double start = 0;    // seconds into the recording
    double seconds = 0;  // how long it sounds
};

// A mono 16-bit PCM WAV file; none when the file is missing or of another kind.
inline std::optional<WavRecording> read_wav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto u = [&bytes](std::size_t at, int n) {
        std::uint32_t v = 0;
        for (int i = n - 1; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    if (bytes.size() < 44 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
        return std::nullopt;
    WavRecording wav;
    bool pcm16_mono = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        std::string id = bytes.substr(at, 4);
        std::size_t size = u(at + 4, 4);
        if (id == "fmt " && at + 24 <= bytes.size()) {
            pcm16_mono = u(at + 8, 2) == 1 && u(at + 10, 2) == 1 && u(at + 22, 2) == 16;
            wav.rate = static_cast<int>(u(at + 12, 4));
        } else if (id == "data") {
            if (!pcm16_mono || at + 8 + size > bytes.size()) return std::nullopt;
            for (std::size_t i = 0; i + 1 < size; i += 2)
                wav.samples.push_back(static_cast<std::int16_t>(u(at + 8 + i, 2)));
            return wav;
        }
        at += 8 + size + (size & 1);
    }
    return std::nullopt;
}

inline std::vector<HeardTone> tones_in(const WavRecording& wav) {
    std::vector<HeardTone> tones;
    const std::size_t least_pause = static_cast<std::size_t>(wav.rate * 0.002);

    // One stretch of sound, by its crossings, and where it ends: split where the half-wave
    // length changes by more than a third.
    auto split = [&](const std::vector<std::size_t>& crossings, std::size_t end) {
        std::size_t start = crossings[0];
        double sum = 0;
        int halves = 0;
        auto emit = [&](std::size_t until) {
            HeardTone t;
            t.hertz = halves ? wav.rate * halves / (2 * sum) : 0;
            t.start = static_cast<double>(start) / wav.rate;
            t.seconds = static_cast<double>(until - start) / wav.rate;
            tones.push_back(t);
        };
        for (std::size_t k = 0; k + 1 < crossings.size(); ++k) {
            double half = static_cast<double>(crossings[k + 1] - crossings[k]);
            if (halves > 0 && std::abs(half - sum / halves) > sum / halves / 3) {
                // A lone odd half-wave is the seam where one tone gave way to the next (its
                // last half, a moment's silence, the next one's first): it goes with the next.
                if (halves > 1) {
                    emit(crossings[k]);
                    start = crossings[k];
                }
                sum = 0;
                halves = 0;
            }
            sum += half;
            ++halves;
        }
        emit(end);
    };

    std::vector<std::size_t> crossings;
    int sign = 0;
    std::size_t zeros = 0, last_sound = 0;
    for (std::size_t i = 0; i < wav.samples.size(); ++i) {
        int s = wav.samples[i];
        if (s == 0) {
            if (!crossings.empty() && ++zeros >= least_pause) {
                split(crossings, last_sound + 1);
                crossings.clear();
            }
            continue;
        }
        zeros = 0;
        last_sound = i;
        int now = s > 0 ? 1 : -1;
        if (crossings.empty() || now != sign) crossings.push_back(i);
        sign = now;
    }
    if (!crossings.empty()) split(crossings, last_sound + 1);
    return tones;
}
