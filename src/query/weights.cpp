#include "query/weights.h"

#include <charconv>
#include <fstream>
#include <stdexcept>

namespace {

std::vector<std::string_view> split(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    for (;;) {
        std::size_t end = line.find(separator);
        fields.push_back(line.substr(0, end));
        if (end == std::string_view::npos) return fields;
        line.remove_prefix(end + 1);
    }
}

template <typename Number>
bool parse(std::string_view text, Number& value) {
    if (text.empty()) return true;  // an empty field is 0
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

bool same_letters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// A capital letter and at most one small one, as formulas write them.
bool is_symbol(std::string_view s) {
    return (s.size() == 1 || s.size() == 2) && s[0] >= 'A' && s[0] <= 'Z' &&
           (s.size() == 1 || (s[1] >= 'a' && s[1] <= 'z'));
}

constexpr std::string_view columns = "z\tsymbol\tname\tnames\tweight\tuncertainty\tmass_number";

}  // namespace

WeightTable WeightTable::read(const std::string& path) {
    std::ifstream file(path);
    if (!file) throw std::runtime_error("cannot read the atomic weights " + path);
    WeightTable table;
    std::string line;
    bool header = false;
    for (int number = 1; std::getline(file, line); ++number) {
        if (line.starts_with('#')) continue;
        if (!header) {
            if (line != columns) throw std::runtime_error(path + ": not a table of atomic weights");
            header = true;
            continue;
        }
        std::vector<std::string_view> f = split(line, '\t');
        ElementWeight e;
        bool good = f.size() == 7 && parse(f[0], e.z) && parse(f[4], e.weight) &&
                    parse(f[5], e.uncertainty) && parse(f[6], e.mass_number) &&
                    is_symbol(f[1]) && e.weight > 0;
        if (!good) throw std::runtime_error(path + ": line " + std::to_string(number) + " unreadable");
        e.symbol = f[1];
        e.name = f[2];
        if (!f[3].empty())
            for (std::string_view name : split(f[3], '|')) e.names.emplace_back(name);
        table.elements_.push_back(std::move(e));
    }
    if (table.elements_.empty()) throw std::runtime_error(path + ": no atomic weights");
    return table;
}

const ElementWeight* WeightTable::by_symbol(std::string_view symbol) const {
    for (const ElementWeight& e : elements_)
        if (e.symbol == symbol) return &e;
    return nullptr;
}

std::vector<const ElementWeight*> WeightTable::find(std::string_view key) const {
    int z = 0;
    bool number = !key.empty() && parse(key, z);
    auto named = [&](const ElementWeight& e) {
        if (same_letters(key, e.symbol) || same_letters(key, e.name)) return true;
        for (const std::string& name : e.names)
            if (same_letters(key, name)) return true;
        return false;
    };
    std::vector<const ElementWeight*> found;
    for (const ElementWeight& e : elements_)
        if (number ? e.z == z : named(e)) found.push_back(&e);
    return found;
}

std::string element_file_name(const ElementWeight& element) {
    return (element.symbol.size() == 1 ? "!" : "") + element.symbol + ".DTA";
}
