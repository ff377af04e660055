// The prime search by key script: the prompt, the listing with its separators, the summary.
#include <gtest/gtest.h>
#include <algorithm>
#include <sstream>
#include <vector>
#include "primes/prime_search.h"
#include "support/screen_test.h"
#include "support/case_name.h"

namespace {

class PrimeSearch : public ScreenTest {
protected:
    // The numbers shown in rows first..last, in reading order.
    std::vector<int> numbers_in_rows(int first, int last) const {
        std::vector<int> numbers;
        for (int r = first; r <= last; ++r) {
            std::istringstream words(row(r));
            for (int n; words >> n;) numbers.push_back(n);
        }
        return numbers;
    }

    // The row that holds the summary, searched from the bottom.
    int summary_row() const {
        for (int r = 24; r >= 1; --r)
            if (row(r).starts_with("There are")) return r;
        return 0;
    }
};

std::vector<int> expected_listing(int limit) {
    std::vector<int> values{1, 2, 3};
    for (int k = 5; k < limit; k += 2) {
        bool prime = true;
        for (int d = 3; d * d <= k; d += 2)
            if (k % d == 0) prime = false;
        if (prime) values.push_back(k);
    }
    return values;
}

TEST_F(PrimeSearch, LimitTenShowsTheWorkedExampleRowByRow) {
    EXPECT_EQ(run(run_prime_search, "10{ENTER}"), -1);
    EXPECT_EQ(trimmed_row(1), "");
    expect_text(2, 1, " PRIMES FROM 1 TO ? 10", 12);
    expect_text(3, 1, " 1    2    3    5     7    ", 14);
    expect_text(4, 1, "There are 5 prime numbers less than 10 ", 11);
    expect_text(5, 1, "Press any key to return to main menu . . . . .", 11);
    EXPECT_EQ(trimmed_row(6), "");
    EXPECT_EQ(console.screen().cursor_row, 6);
}

struct LimitCase {
    const char* typed;
    int limit;
    int count;
};

void PrintTo(const LimitCase& c, std::ostream* out) { *out << "limit " << c.typed; }

class PrimeLimits : public PrimeSearch, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(PrimeLimits, ListsOneTwoThreeAndThePrimesBelowTheLimit) {
    const LimitCase& c = GetParam();
    run(run_prime_search, std::string(c.typed) + "{ENTER}");
    const int summary = summary_row();
    ASSERT_GT(summary, 0);
    std::string expected = "There are" + number_text(c.count) + "prime numbers less than" +
                           number_text(c.limit);
    EXPECT_EQ(row(summary).substr(0, expected.size()), expected);
    EXPECT_EQ(trimmed_row(summary + 1), "Press any key to return to main menu . . . . .");
    std::vector<int> listing = expected_listing(c.limit);
    ASSERT_EQ(static_cast<int>(listing.size()), c.count);
    // Whatever has not scrolled away is the end of the listing, in order.
    std::vector<int> shown = numbers_in_rows(c.limit <= 1000 ? 3 : 1, summary - 1);
    ASSERT_LE(shown.size(), listing.size());
    EXPECT_TRUE(std::equal(shown.begin(), shown.end(), listing.end() - shown.size()));
    if (c.limit <= 1000) {
        EXPECT_EQ(shown, listing);
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, PrimeLimits,
                         ::testing::Values(LimitCase{"0", 0, 3}, LimitCase{"", 0, 3},
                                           LimitCase{"-5", -5, 3}, LimitCase{"5", 5, 3},
                                           LimitCase{"6", 6, 4}, LimitCase{"7", 7, 4},
                                           LimitCase{"100", 100, 26}, LimitCase{"1000", 1000, 169},
                                           LimitCase{"7919", 7919, 1000},
                                           LimitCase{"7920", 7920, 1001},
                                           LimitCase{"32767", 32767, 3513}),
    NamedBy<&LimitCase::typed>{});

TEST_F(PrimeSearch, TheTableFilledExactlyEndsWith7907) {
    run(run_prime_search, "7919{ENTER}");
    std::vector<int> shown = numbers_in_rows(1, summary_row() - 1);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 7907);
}

TEST_F(PrimeSearch, TheLargestLimitEndsWith32749AndScrollsTheListing) {
    run(run_prime_search, "32767{ENTER}");
    // The scrolled screen: the listing down to row 21, the summary and the key prompt, and
    // the empty row 24 where the cursor waits.
    EXPECT_EQ(summary_row(), 22);
    EXPECT_EQ(trimmed_row(24), "");
    std::vector<int> shown = numbers_in_rows(1, 21);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), 32749);
}

TEST_F(PrimeSearch, SquaresOfPrimesAreRejected) {
    run(run_prime_search, "200{ENTER}");
    std::vector<int> shown = numbers_in_rows(3, summary_row() - 1);
    for (int square : {9, 25, 49, 121, 169})
        EXPECT_EQ(std::count(shown.begin(), shown.end(), square), 0) << square;
    EXPECT_EQ(shown, expected_listing(200));
}

TEST_F(PrimeSearch, ANumberIsNeverSplitOverTwoRows) {
    run(run_prime_search, "1000{ENTER}");
    for (int r = 3; r < summary_row(); ++r) {
        std::string text = row(r);
        // A row starts and ends with a blank: a number text starts with its sign position and
        // ends with its trailing blank.
        EXPECT_EQ(text.front(), ' ') << "row " << r << ": [" << text << "]";
        EXPECT_EQ(text.back(), ' ') << "row " << r << ": [" << text << "]";
    }
}

TEST_F(PrimeSearch, MalformedEntryIsAskedForAgain) {
    run(run_prime_search, "12abc{ENTER}10{ENTER}");
    EXPECT_EQ(trimmed_row(2), " PRIMES FROM 1 TO ? 12abc");
    EXPECT_EQ(trimmed_row(3), "");
    EXPECT_EQ(trimmed_row(4), "Redo from start");
    EXPECT_EQ(trimmed_row(5), " PRIMES FROM 1 TO ? 10");
    expect_text(6, 1, " 1    2    3    5     7", 14);
    EXPECT_EQ(trimmed_row(7), "There are 5 prime numbers less than 10");
}

TEST_F(PrimeSearch, OutOfRangeEntryShowsOverflowAndIsAskedForAgain) {
    run(run_prime_search, "40000{ENTER}6{ENTER}");
    std::vector<std::string> rows;
    for (int r = 2; r <= 10; ++r) rows.push_back(trimmed_row(r));
    const auto overflow = std::find(rows.begin(), rows.end(), "Overflow");
    const auto redo = std::find(rows.begin(), rows.end(), "Redo from start");
    ASSERT_NE(overflow, rows.end());
    ASSERT_NE(redo, rows.end());
    EXPECT_LT(overflow, redo);
    EXPECT_EQ(*(redo + 1), " PRIMES FROM 1 TO ? 6");
    EXPECT_EQ(*(redo + 3), "There are 4 prime numbers less than 6");
}

TEST_F(PrimeSearch, EscAtThePromptErasesTheEntryAndAnyKeyAfterTheSummaryLeaves) {
    run(run_prime_search, "99{ESC}7{ENTER}x");
    // The key after the summary leads to the main menu.
    EXPECT_NE(row(4).find("MAIN SELECTION MENU"), std::string::npos);
    ASSERT_GE(terminal.screens_at_waits.size(), 2u);
    const Screen& summary = terminal.screens_at_waits[terminal.screens_at_waits.size() - 2];
    EXPECT_EQ(trimmed_row_of(summary, 2), " PRIMES FROM 1 TO ? 7");
    EXPECT_EQ(trimmed_row_of(summary, 4), "There are 4 prime numbers less than 7");
}

}  // namespace
