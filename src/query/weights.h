// The atomic weights the data files are computed from (WEIGHTS.TSV of the shipped data), and
// the elements looked up by symbol, atomic number or name.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ElementWeight {
    int z = 0;
    std::string symbol;
    std::string name;      // IUPAC name, lower case
    std::vector<std::string> names;  // its other names, as the elements file's index lists
                                     // them: Latin, spellings, former ("ferrum", "aluminum")
    double weight = 0;     // g/mol, the abridged standard atomic weight or the mass number
    double uncertainty = 0;
    int mass_number = 0;   // only for an element without a standard atomic weight
};

class WeightTable {
public:
    // Reads a WEIGHTS.TSV; a missing or malformed file throws std::runtime_error.
    static WeightTable read(const std::string& path);

    const std::vector<ElementWeight>& elements() const { return elements_; }
    // Exactly as written: "Fe", not "fe" or "FE".
    const ElementWeight* by_symbol(std::string_view symbol) const;
    // The elements a key names: a symbol in any case, an atomic number, or a name in any
    // case. A name may stand for two ("didymium", once taken for one element, is Pr and Nd).
    std::vector<const ElementWeight*> find(std::string_view key) const;

private:
    std::vector<ElementWeight> elements_;
};

// The shipped data file that holds an element: Fe.DTA, and !H.DTA for one-letter symbols,
// as the element lookup asks for them.
std::string element_file_name(const ElementWeight& element);
