/*
 * Checks the engine's own printing and reading of floating-point numbers, a replacement for
 * std::to_chars and std::from_chars. Fixed tables pin down the text, the error code and how far
 * reading went. Where the standard library has its own version, both also run side by side on
 * random values and on values around the limits of double, and must agree exactly.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <version>

#include "engine/util/CharConv.h"
#include "engine/util/PortableCharConv.h"

namespace engine {
namespace {

// The string ends at r.ptr, so no terminator is needed in the buffer. The check is an EXPECT
// because a failing ASSERT returns without a value, which does not compile in a function that
// returns a string.
template <typename T>
std::string Portable(T v) {
    char buf[64];
    const auto r = portable::ToChars(buf, buf + sizeof buf, v);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buf, r.ptr);
}

TEST(PortableCharConvTest, PrintsTheShortestFormThatReadsBack) {
    struct Case {
        double value;
        const char* text;
    };
    // The shorter of plain and exponent form wins, and plain wins a tie: 200 beats 2e+02, 1e-05
    // beats 0.00001, and 0.001 is as long as 1e-03.
    const Case cases[] = {
        {200.0, "200"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {1e16, "1e+16"},
        {123456.0, "123456"},
        {1e-5, "1e-05"},
        {0.001, "0.001"},
        {1.5e300, "1.5e+300"},
        {0.0, "0"},
        {-0.0, "-0"},
        {1e22, "1e+22"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const Case& c : cases) EXPECT_EQ(Portable(c.value), c.text) << c.value;
    // A float needs only the digits that tell it from other floats; printed as a double, 0.1f
    // would be 0.10000000149011612.
    EXPECT_EQ(Portable(0.1f), "0.1");
    EXPECT_EQ(Portable(16777216.f), "16777216");
    EXPECT_EQ(Portable(3.4028235e38f), "3.4028235e+38");
}

TEST(PortableCharConvTest, ReportsATooSmallBuffer) {
    char buf[3];
    // Even the shortest form, 12345, needs five characters.
    EXPECT_EQ(portable::ToChars(buf, buf + sizeof buf, 12345.0).ec, std::errc::value_too_large);
}

TEST(PortableCharConvTest, ReadsTheGeneralFormatAndStopsWhereItEnds) {
    struct Case {
        const char* text;
        std::errc ec;
        // Characters consumed; 0 means that the returned pointer is still at the start.
        std::size_t used;
        double value;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"1.5", std::errc(), 3, 1.5},
        {"-0.25e2x", std::errc(), 7, -25.0},
        {"3e", std::errc(), 1, 3.0},  // an exponent without digits is not part of the number
        {"7.", std::errc(), 2, 7.0},
        {".5", std::errc(), 2, 0.5},
        {"0x10", std::errc(), 1, 0.0},  // no hexadecimal in the general format
        {"inf", std::errc(), 3, inf},
        {"-Infinity", std::errc(), 9, -inf},
        {"+1", std::errc::invalid_argument, 0, 99.0},
        {" 1", std::errc::invalid_argument, 0, 99.0},
        {"-", std::errc::invalid_argument, 0, 99.0},
        {"1e999", std::errc::result_out_of_range, 5, 99.0},
        {"1e-999", std::errc::result_out_of_range, 6, 99.0},
        {"0e-999", std::errc(), 6, 0.0},
    };
    for (const Case& c : cases) {
        const std::string text = c.text;
        // Set again for each case: a failed read must leave it alone, so those cases expect 99.
        double value = 99.0;
        const auto r = portable::FromChars(text.data(), text.data() + text.size(), value);
        EXPECT_EQ(r.ec, c.ec) << text;
        EXPECT_EQ(static_cast<std::size_t>(r.ptr - text.data()), c.used) << text;
        EXPECT_EQ(value, c.value) << text;
    }
    // The bracketed part belongs to the NaN and is consumed with it. It is checked apart from the
    // table because a NaN does not equal itself.
    const std::string nan = "nan(x1)";
    double value = 0.0;
    const auto r = portable::FromChars(nan.data(), nan.data() + nan.size(), value);
    EXPECT_EQ(r.ptr, nan.data() + nan.size());
    EXPECT_TRUE(std::isnan(value));
}

#if defined(__cpp_lib_to_chars)
// Where the standard library has its own, the replacement must print and read exactly as it does.
template <typename T, typename Bits>
void MatchesTheStandardLibrary(std::uint64_t seed) {
    // A fixed seed makes a failing value turn up again on the next run.
    std::mt19937_64 random(seed);
    for (int i = 0; i < 20000; ++i) {
        // Every bit pattern, so every magnitude and the subnormals; plus short decimals like data files have.
        T v = i % 2 ? std::bit_cast<T>(static_cast<Bits>(random()))
                    : static_cast<T>(random() % 100000) / T(1000);
        // Random bits also form infinities and NaNs, and a NaN would fail the comparison below
        // even when read back correctly.
        if (!std::isfinite(v)) continue;
        char a[64], b[64];
        const auto ra = std::to_chars(a, a + sizeof a, v);
        const std::string expected(a, ra.ptr);
        const std::string got(b, portable::ToChars(b, b + sizeof b, v).ptr);
        // Stops at the first mismatch instead of reporting thousands. It leaves only this
        // function, so the caller still goes on to its next type.
        ASSERT_EQ(got, expected);
        T back{};
        const auto rb = portable::FromChars(got.data(), got.data() + got.size(), back);
        ASSERT_EQ(rb.ec, std::errc()) << got;
        ASSERT_EQ(back, v) << got;
    }
}

TEST(PortableCharConvTest, MatchesTheStandardLibraryOnRandomValues) {
    MatchesTheStandardLibrary<double, std::uint64_t>(1);
    MatchesTheStandardLibrary<float, std::uint32_t>(2);
}

TEST(PortableCharConvTest, ReadsOutOfRangeAsTheStandardLibraryDoes) {
    for (const std::string text :
         {"1e400", "1e-400", "2e-310", "4.9e-324", "1e-320", "1.7976931348623159e308"}) {
        // Both start at 7, so a value that only one side writes shows up as a difference. The
        // texts include subnormals such as 1e-320, and 1.7976931348623159e308, which lies just
        // beyond the largest double.
        double a = 7.0, b = 7.0;
        const auto ra = std::from_chars(text.data(), text.data() + text.size(), a);
        const auto rb = portable::FromChars(text.data(), text.data() + text.size(), b);
        EXPECT_EQ(rb.ec, ra.ec) << text;
        EXPECT_EQ(b, a) << text;
    }
}
#endif

}  // namespace
}  // namespace engine
