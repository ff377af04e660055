// Chemical formulas as chemists write them, and their molar mass with its uncertainty.
#pragma once
#include <string>
#include <string_view>
#include <vector>
#include "query/weights.h"

// Symbols with counts, groups in parentheses or square brackets with a count after them, and
// adducts joined by a hydrate dot, each with a leading count: "CuSO4·5H2O", "K4[Fe(CN)6]".
// Counts are plain or subscript digits, as formulas copied from typeset text have them
// ("H₂O"), the digits of one count all of one kind.
// A "." between digits is a decimal point after a count of 0 ("Fe0.95O") and in a formula
// that also holds another dot ("CaSO4·0.5H2O"), as the data generator reads it. Blanks may
// stand around the dot and after the count that leads an adduct ("CuSO4 · 5 H2O"), nowhere
// else. A charge or an isotope's mass number (superscripts: "SO₄²⁻", "¹³C") is refused: it
// is no formula of a compound.
struct ElementCount {
    const ElementWeight* element;  // in the WeightTable the formula was read with
    double count;
};

// A formula that cannot be read: where (the column of the character, from 1) and why.
struct FormulaError {
    int column;
    std::string message;
};

// The hydrate dot: a middle dot (U+00B7, or the byte B7 of Latin-1), a bullet (U+2022), a
// bullet operator (U+2219), a dot operator (U+22C5), "*" or ".".
bool is_hydrate_dot(char32_t c);

// Element counts in order of first appearance; throws FormulaError.
std::vector<ElementCount> parse_formula(std::string_view formula, const WeightTable& weights);

struct ElementShare {
    ElementCount atoms;
    double grams;   // per mole of the compound
};

struct MolarMass {
    double grams = 0;        // g/mol
    double uncertainty = 0;  // g/mol, from the standard atomic weights alone
    std::vector<ElementShare> shares;

    // An element without a standard atomic weight counts at its mass number, which is no
    // mass: the isotope in hand may be another, and none weighs its mass number. The mass is
    // then good to about a gram per mole, whatever the uncertainty says.
    bool approximate() const;
};

// The sum of the weights; the uncertainty takes the atoms of one element together (n times
// the weight's uncertainty) and different elements as independent (root sum of squares).
MolarMass molar_mass(const std::vector<ElementCount>& counts);
