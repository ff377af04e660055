// Names for the cases of parameterised tests, so that the test list reads
// "Keys/Editing.KeysEditTheText/3_abc_LEFT_LEFT_x_ENTER" the same in every build, where the
// default would dump each case's bytes, pointers included.
#pragma once
#include <gtest/gtest.h>
#include <cctype>
#include <string>
#include <string_view>

// The case's number, then the letters and digits of the text that tells it apart, each run
// of other characters as one '_' (a test name holds nothing else). The number keeps names
// apart when their texts differ only in punctuation.
inline std::string case_name(std::size_t index, std::string_view text) {
    std::string name = std::to_string(index);
    bool gap = true;
    for (char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            gap = true;
            continue;
        }
        if (gap) name += '_';
        name += c;
        gap = false;
    }
    return name;
}

// The name generator of INSTANTIATE_TEST_SUITE_P for cases told apart by one text member:
// NamedBy<&EditCase::keys>{}.
template <auto member>
struct NamedBy {
    template <class Case>
    std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return case_name(info.index, info.param.*member);
    }
};
