#include "query/formula.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include "query/text.h"

namespace {

// Counts past this are typing errors, and the sums stay finite: this holds for an element's
// count in the whole formula too, which brackets multiply.
constexpr double largest_count = 1e9;
// Deep enough for any compound; a deeper one is refused before it exhausts the stack.
constexpr int deepest_nesting = 64;

using Counts = std::vector<ElementCount>;

struct Digit {
    char plain;      // '0' to '9'
    bool subscript;  // written as U+2080 to U+2089
    std::size_t length;
};

bool is_superscript(char32_t c) {
    return c == U'\u00B9' || c == U'\u00B2' || c == U'\u00B3' || c == U'\u2070' || (c >= U'\u2074' && c <= U'\u207B');
}
bool is_superscript_sign(char32_t c) { return c == U'\u207A' || c == U'\u207B'; }

bool is_upper(char c) { return c >= 'A' && c <= 'Z'; }
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }

class Parser {
public:
    Parser(std::string_view text, const WeightTable& weights) : text_(text), weights_(weights) {
        for (std::size_t at = 0; at < text.size(); at += next_character(text, at).length)
            decimal_dots_ = decimal_dots_ || (dot_character_at(at) > 0 && text[at] != '.');
    }

    Counts formula() {
        if (text_.find_first_not_of(' ') == std::string_view::npos) fail("empty formula", 0);
        Counts counts;
        for (;;) {
            std::size_t start = pos_;
            double multiplier = number();
            // "CuSO4·5 H2O": the count that leads an adduct may stand apart from it.
            if (pos_ > start) pos_ = after_blanks(pos_);
            for (const ElementCount& c : sequence('\0', 0)) add(counts, c, multiplier, start);
            if (std::size_t dot = dot_at(pos_)) {
                pos_ += dot;
                continue;
            }
            if (!at_end()) fail(unexpected());
            return counts;
        }
    }

private:
    [[noreturn]] void fail(std::string message, std::size_t at) const {
        throw FormulaError{column_of(text_, at), std::move(message)};
    }
    [[noreturn]] void fail(std::string message) const { fail(std::move(message), pos_); }

    bool at_end() const { return pos_ >= text_.size(); }
    char peek() const { return at_end() ? '\0' : text_[pos_]; }
    std::string current() const {
        return std::string(text_.substr(pos_, next_character(text_, pos_).length));
    }
    static std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

    // Adds `times` the atoms to the counts; `at` is where the count that multiplies them
    // was written.
    void add(Counts& counts, const ElementCount& atoms, double times, std::size_t at) const {
        auto same = [&](const ElementCount& c) { return c.element == atoms.element; };
        auto found = std::find_if(counts.begin(), counts.end(), same);
        if (found == counts.end()) found = counts.insert(found, {atoms.element, 0});
        found->count += atoms.count * times;
        if (found->count > largest_count) fail("a count too large", at);
    }

    std::size_t after_blanks(std::size_t at) const {
        while (at < text_.size() && text_[at] == ' ') ++at;
        return at;
    }

    // The length of the hydrate dot character at `at`, 0 when there is none. A decimal point
    // is read by number(), so a "." seen here is a dot.
    std::size_t dot_character_at(std::size_t at) const {
        if (at >= text_.size()) return 0;
        Character c = next_character(text_, at);
        return is_hydrate_dot(c.code) ? c.length : 0;
    }

    // The length of the hydrate dot at `at` with the blanks either side of it, which are
    // written as often as not ("CuSO4 · 5H2O"); 0 when there is no dot. A blank anywhere
    // else changes what a reader sees ("H 2O", "Na Cl") and is refused.
    std::size_t dot_at(std::size_t at) const {
        std::size_t dot = after_blanks(at);
        std::size_t length = dot_character_at(dot);
        return length ? after_blanks(dot + length) - at : 0;
    }

    std::optional<Digit> digit_at(std::size_t at) const {
        if (at >= text_.size()) return std::nullopt;
        Character c = next_character(text_, at);
        if (c.code >= U'0' && c.code <= U'9') return Digit{static_cast<char>(c.code), false, 1};
        if (c.code >= U'\u2080' && c.code <= U'\u2089')
            return Digit{static_cast<char>('0' + (c.code - U'\u2080')), true, c.length};
        return std::nullopt;
    }

    // A count: 1 when none is written. Its digits are all plain or all subscript: "H₂2O" is
    // a slip, not 22.
    double number() {
        std::size_t start = pos_;
        std::optional<Digit> first = digit_at(pos_);
        if (!first) return 1;
        auto digit_of_its_kind = [&](std::size_t at) {
            std::optional<Digit> d = digit_at(at);
            return d && d->subscript == first->subscript ? d : std::nullopt;
        };
        std::string digits;  // in plain digits, for from_chars
        auto read_digits = [&] {
            while (std::optional<Digit> d = digit_of_its_kind(pos_)) {
                digits += d->plain;
                pos_ += d->length;
            }
        };
        read_digits();
        bool zero = digits.find_first_not_of('0') == std::string::npos;
        if (peek() == '.' && digit_of_its_kind(pos_ + 1) && (decimal_dots_ || zero)) {
            digits += '.';
            ++pos_;
            read_digits();
        }
        double count = 0;
        std::from_chars(digits.data(), digits.data() + digits.size(), count);
        if (count == 0) fail("a count of 0", start);
        if (count > largest_count) fail("a count too large", start);
        return count;
    }

    // Why the character here is not taken. A run of superscripts is a charge or, before a
    // symbol, an isotope's mass number; a formula of a compound has neither.
    std::string unexpected() const {
        std::size_t end = pos_;
        bool charge = false;
        for (Character c; end < text_.size() && is_superscript((c = next_character(text_, end)).code); end += c.length)
            charge = charge || is_superscript_sign(c.code);
        if (end == pos_) return quoted(current()) + " not expected here";
        std::string run = quoted(text_.substr(pos_, end - pos_));
        if (charge) return run + " is a charge: only neutral compounds are taken";
        return run + " is a superscript, not a count (isotopes are not taken)";
    }

    Counts sequence(char closing, int depth) {
        Counts counts;
        for (;;) {
            std::size_t start = pos_;
            char c = peek();
            Counts part;
            if (is_upper(c)) {
                ++pos_;
                if (is_lower(peek())) ++pos_;
                std::string_view symbol = text_.substr(start, pos_ - start);
                const ElementWeight* element = weights_.by_symbol(symbol);
                if (!element) fail("no element " + quoted(symbol), start);
                part.push_back({element, 1});
            } else if (c == '(' || c == '[') {
                if (depth == deepest_nesting) fail("brackets nested too deep");
                ++pos_;
                char wanted = c == '(' ? ')' : ']';
                part = sequence(wanted, depth + 1);
                if (at_end()) fail(quoted(std::string(1, c)) + " is not closed", start);
                if (peek() != wanted)
                    fail(quoted(current()) + " does not close " + quoted(std::string(1, c)));
                ++pos_;
            } else if (is_lower(c)) {
                fail("an element symbol begins with a capital letter");
            } else {
                break;
            }
            std::size_t count_at = pos_;
            double count = number();
            for (const ElementCount& e : part) add(counts, e, count, pos_ > count_at ? count_at : start);
        }
        if (counts.empty()) {
            if (at_end() || dot_at(pos_) || peek() == closing) fail("element or group expected");
            if (peek() == ')' || peek() == ']') fail(quoted(current()) + " without its opening bracket");
            fail(unexpected());
        }
        if (!closing && (peek() == ')' || peek() == ']'))
            fail(quoted(current()) + " without its opening bracket");
        if (peek() == ' ' && !dot_at(pos_)) fail(quoted(current()) + " not expected here");
        return counts;
    }

    std::string_view text_;
    const WeightTable& weights_;
    std::size_t pos_ = 0;
    bool decimal_dots_ = false;
};

}  // namespace

bool is_hydrate_dot(char32_t c) {
    return c == U'*' || c == U'.' || c == U'\u00B7' || c == U'\u2022' || c == U'\u2219' || c == U'\u22C5';
}

std::vector<ElementCount> parse_formula(std::string_view formula, const WeightTable& weights) {
    return Parser(formula, weights).formula();
}

MolarMass molar_mass(const std::vector<ElementCount>& counts) {
    MolarMass mass;
    double variance = 0;
    for (const ElementCount& c : counts) {
        double grams = c.count * c.element->weight;
        mass.grams += grams;
        mass.shares.push_back({c, grams});
        double u = c.count * c.element->uncertainty;
        variance += u * u;
    }
    mass.uncertainty = std::sqrt(variance);
    return mass;
}

bool MolarMass::approximate() const {
    return std::any_of(shares.begin(), shares.end(), [](const ElementShare& s) { return s.atoms.element->mass_number; });
}
