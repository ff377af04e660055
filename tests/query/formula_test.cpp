// Formulas read and weighed with the shipped atomic weights, against sums done by hand.
#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include "console/cp437.h"
#include "query/formula.h"

namespace {

const WeightTable& shipped_weights() {
    static const WeightTable table = WeightTable::read(std::string(ALMANAC_DATA_DIR) + "/WEIGHTS.TSV");
    return table;
}

MolarMass mass_of(std::string_view formula) { return molar_mass(parse_formula(formula, shipped_weights())); }

struct MassCase {
    const char* formula;
    double grams;
    double uncertainty;
};

// By hand from H 1.0080(2), C 12.011(2), N 14.007(1), O 15.999(1), P 30.974(1), S 32.06(2),
// K 39.098(1), Ca 40.078(4), Fe 55.845(2), Cu 63.546(3), Tc [97]:
// the sum of count x weight, and the root of the sum of (count x uncertainty) squared.
const MassCase mass_cases[] = {
    {"H2O", 2 * 1.0080 + 15.999, std::sqrt(std::pow(2 * 0.0002, 2) + std::pow(0.001, 2))},
    {"H2SO4", 98.072, std::sqrt(std::pow(2 * 0.0002, 2) + std::pow(0.02, 2) + std::pow(4 * 0.001, 2))},
    {"Ca(OH)2", 74.092, std::sqrt(std::pow(0.004, 2) + std::pow(2 * 0.001, 2) + std::pow(2 * 0.0002, 2))},
    // 63.546 + 32.06 + 9 x 15.999 + 10 x 1.0080
    {"CuSO4·5H2O", 249.677, std::sqrt(9e-6 + 4e-4 + std::pow(9 * 0.001, 2) + std::pow(10 * 0.0002, 2))},
    {"CuSO4*5H2O", 249.677, std::sqrt(9e-6 + 4e-4 + std::pow(9 * 0.001, 2) + std::pow(10 * 0.0002, 2))},
    {"CuSO4.5H2O", 249.677, std::sqrt(9e-6 + 4e-4 + std::pow(9 * 0.001, 2) + std::pow(10 * 0.0002, 2))},
    {"CuSO4\xB7" "5H2O", 249.677, std::sqrt(9e-6 + 4e-4 + std::pow(9 * 0.001, 2) + std::pow(10 * 0.0002, 2))},
    // Blanks around the dot and after the adduct's count, as typeset formulas have them.
    {"CuSO4 · 5 H2O", 249.677, std::sqrt(9e-6 + 4e-4 + std::pow(9 * 0.001, 2) + std::pow(10 * 0.0002, 2))},
    {"CuSO4  *5H2O", 249.677, std::sqrt(9e-6 + 4e-4 + std::pow(9 * 0.001, 2) + std::pow(10 * 0.0002, 2))},
    {"CuSO4. 5H2O", 249.677, std::sqrt(9e-6 + 4e-4 + std::pow(9 * 0.001, 2) + std::pow(10 * 0.0002, 2))},
    // As pasted from typeset text: the bullet and the dot operator for the dot, subscript digits.
    {"CuSO4•5H2O", 249.677, std::sqrt(9e-6 + 4e-4 + std::pow(9 * 0.001, 2) + std::pow(10 * 0.0002, 2))},
    {"CuSO₄⋅5H₂O", 249.677, std::sqrt(9e-6 + 4e-4 + std::pow(9 * 0.001, 2) + std::pow(10 * 0.0002, 2))},
    {"H₂O", 2 * 1.0080 + 15.999, std::sqrt(std::pow(2 * 0.0002, 2) + std::pow(0.001, 2))},
    {"C₆H₁₂O₆", 180.156, std::sqrt(std::pow(6 * 0.002, 2) + std::pow(12 * 0.0002, 2) + std::pow(6 * 0.001, 2))},
    {"Fe₀.₉₅O", 0.95 * 55.845 + 15.999, std::sqrt(std::pow(0.95 * 0.002, 2) + std::pow(0.001, 2))},
    // 4 x 39.098 + 55.845 + 6 x 12.011 + 6 x 14.007
    {"K₄[Fe(CN)₆]", 368.345, std::sqrt(std::pow(4 * 0.001, 2) + std::pow(0.002, 2) + std::pow(6 * 0.002, 2) + std::pow(6 * 0.001, 2))},
    {"K4[Fe(CN)6]", 368.345, std::sqrt(std::pow(4 * 0.001, 2) + std::pow(0.002, 2) + std::pow(6 * 0.002, 2) + std::pow(6 * 0.001, 2))},
    // 2 x 14.007 + 8 x 1.0080 + 32.06 + 4 x 15.999
    {"(NH4)2SO4", 132.134, std::sqrt(std::pow(2 * 0.001, 2) + std::pow(8 * 0.0002, 2) + std::pow(0.02, 2) + std::pow(4 * 0.001, 2))},
    {"C6H12O6", 180.156, std::sqrt(std::pow(6 * 0.002, 2) + std::pow(12 * 0.0002, 2) + std::pow(6 * 0.001, 2))},
    // 3 x 40.078 + 2 x 30.974 + 8 x 15.999
    {"Ca3(PO4)2", 310.174, std::sqrt(std::pow(3 * 0.004, 2) + std::pow(2 * 0.001, 2) + std::pow(8 * 0.001, 2))},
    // Plaster: half a water; the "." of 0.5 is a decimal point beside a middle dot.
    {"CaSO4·0.5H2O", 40.078 + 32.06 + 4.5 * 15.999 + 1.0080,
     std::sqrt(std::pow(0.004, 2) + std::pow(0.02, 2) + std::pow(4.5 * 0.001, 2) + std::pow(0.0002, 2))},
    {"Fe0.95O", 0.95 * 55.845 + 15.999, std::sqrt(std::pow(0.95 * 0.002, 2) + std::pow(0.001, 2))},
    // Technetium has only its mass number, without uncertainty.
    {"Tc2O7", 2 * 97 + 7 * 15.999, 7 * 0.001},
};

TEST(MolarMass, IsApproximateWithAnElementCountedAtItsMassNumber) {
    for (const char* formula : {"Tc2O7", "Tc", "PuO2", "Po", "UO2(NO3)2·Pm", "Og"})
        EXPECT_TRUE(mass_of(formula).approximate()) << formula;
    for (const char* formula : {"H2O", "ThO2", "Pa", "UF6", "Bi"})
        EXPECT_FALSE(mass_of(formula).approximate()) << formula;
}

TEST(MolarMass, SumsTheWeightsAndPropagatesTheirUncertainties) {
    for (const MassCase& c : mass_cases) {
        MolarMass mass = mass_of(c.formula);
        EXPECT_NEAR(mass.grams, c.grams, 1e-9) << c.formula;
        EXPECT_NEAR(mass.uncertainty, c.uncertainty, 1e-12) << c.formula;
    }
}

TEST(MolarMass, CountsEachElementOnceInTheOrderItFirstAppears) {
    std::string order;
    for (const ElementShare& s : mass_of("K4[Fe(CN)6]·3H2O").shares)
        order += s.atoms.element->symbol + std::to_string(static_cast<int>(s.atoms.count)) + " ";
    EXPECT_EQ(order, "K4 Fe1 C6 N6 H6 O3 ");
    EXPECT_EQ(mass_of("2H2O·H2O2").shares.at(0).atoms.count, 6);  // 2 x 2 + 2
}

struct BadCase {
    const char* formula;
    int column;
    const char* message;
};

const BadCase bad_cases[] = {
    {"", 1, "empty formula"},
    {"NaXy", 3, "no element \"Xy\""},
    {"h2o", 1, "an element symbol begins with a capital letter"},
    {"Ca(OH2", 3, "\"(\" is not closed"},
    {"K4[Fe(CN)6", 3, "\"[\" is not closed"},
    {"Ca(OH]2", 6, "\"]\" does not close \"(\""},
    {"CaOH)2", 5, "\")\" without its opening bracket"},
    {"H2O#", 4, "\"#\" not expected here"},
    {"H2O→H2", 4, "\"→\" not expected here"},  // a column is a character, not a byte
    {"H₂O→H₂", 4, "\"→\" not expected here"},
    // The digits of a count are of one kind.
    {"H₂2O", 3, "\"2\" not expected here"},
    {"H2₂O", 3, "\"₂\" not expected here"},
    {"H₀", 2, "a count of 0"},
    {"CuSO₄••5H₂O", 7, "element or group expected"},
    {"CuSO4⋅", 7, "element or group expected"},
    // A charge or an isotope's mass number makes no formula of a compound.
    {"SO₄²⁻", 4, "\"²⁻\" is a charge: only neutral compounds are taken"},
    {"Fe³⁺", 3, "\"³⁺\" is a charge: only neutral compounds are taken"},
    {"NH₄⁺", 4, "\"⁺\" is a charge: only neutral compounds are taken"},
    {"[Fe(CN)₆]⁴⁻", 10, "\"⁴⁻\" is a charge: only neutral compounds are taken"},
    {"OH⁻·H₂O", 3, "\"⁻\" is a charge: only neutral compounds are taken"},
    {"¹³CO₂", 1, "\"¹³\" is a superscript, not a count (isotopes are not taken)"},
    {"H₂¹⁸O", 3, "\"¹⁸\" is a superscript, not a count (isotopes are not taken)"},
    {"H²O", 2, "\"²\" is a superscript, not a count (isotopes are not taken)"},
    {"CuSO4··5H2O", 7, "element or group expected"},
    {"H2O·", 5, "element or group expected"},
    {"Ca()2", 4, "element or group expected"},
    {"5", 2, "element or group expected"},
    {"H0", 2, "a count of 0"},
    {"C12345678901", 2, "a count too large"},
    // An element's count in the whole formula is bounded too, so no sum runs to infinity.
    {"(H)999999999(H)2", 16, "a count too large"},
    {"((H)999999999)2", 15, "a count too large"},
    {"H999999999HH", 12, "a count too large"},
    {"CuSO4·999999999H2O", 7, "a count too large"},
    // A blank anywhere but around the dot or after the adduct's count is stray.
    {"   ", 1, "empty formula"},
    {"H 2O", 2, "\" \" not expected here"},
    {"Na Cl", 3, "\" \" not expected here"},
    {" H2O", 1, "\" \" not expected here"},
    {"H2O ", 4, "\" \" not expected here"},
    {"Ca( OH)2", 4, "\" \" not expected here"},
    {"Ca(OH) 2", 7, "\" \" not expected here"},
    {"CuSO4 · 5H2 O", 12, "\" \" not expected here"},
    {"CuSO4 · 5 ", 11, "element or group expected"},
};

TEST(Formula, ABadOneNamesTheColumnAndTheFault) {
    for (const BadCase& c : bad_cases) {
        try {
            parse_formula(c.formula, shipped_weights());
            ADD_FAILURE() << c.formula << " was read";
        } catch (const FormulaError& error) {
            EXPECT_EQ(error.column, c.column) << c.formula;
            EXPECT_EQ(error.message, c.message) << c.formula;
        }
    }
}

TEST(Formula, NestingDeeperThanAnyCompoundIsRefusedNotRecursedInto) {
    std::string deep = std::string(100000, '(') + "H" + std::string(100000, ')');
    try {
        parse_formula(deep, shipped_weights());
        ADD_FAILURE();
    } catch (const FormulaError& error) {
        EXPECT_EQ(error.message, "brackets nested too deep");
    }
}

// The reagent files give molar masses as "CuSO4·5H2O (249.68 g/mol)": the program, weighing
// with the shipped table, must print the same digits.
TEST(MolarMass, AgreesWithEveryMolarMassTheDataFilesGive) {
    int checked = 0;
    for (const char* name : {"5.DTA", "6.DTA"}) {
        std::ifstream file(std::string(ALMANAC_DATA_DIR) + "/" + name, std::ios::binary);
        std::string text;
        for (std::string line; std::getline(file, line);) {
            for (char c : line)
                if (c != '\r') text += cp437_utf8(static_cast<std::uint8_t>(c));
            text += ' ';  // a formula may end one line and its molar mass begin the next
        }
        std::regex given(R"(([A-Z(\[][^ ,;:]*) +\(([0-9]+\.[0-9]{2}) g/mol\))");
        for (std::sregex_iterator m(text.begin(), text.end(), given), end; m != end; ++m) {
            std::string formula = (*m)[1], printed = (*m)[2];
            char computed[32];
            std::snprintf(computed, sizeof computed, "%.2f", mass_of(formula).grams);
            EXPECT_EQ(computed, printed) << name << ": " << formula;
            ++checked;
        }
    }
    EXPECT_GE(checked, 60);
}

}  // namespace
