// Tests whose names, and whose parameters' printouts, hold what a registration with ctest has to carry through as it
// stands: brackets, semicolons, backslashes, quotes, blanks and the rest. They pass wherever they run.

#include <ostream>
#include <string>

#include <gtest/gtest.h>

namespace {

/// Printed as it stands, so that a line of the listing may end with any character.
struct Raw {
    const char* text;
};

void PrintTo(const Raw& raw, std::ostream* out) {
    *out << raw.text;
}

class Printout : public testing::TestWithParam<Raw> {};

TEST_P(Printout, IsRegisteredOnce) {}

INSTANTIATE_TEST_SUITE_P(Br, Printout,
                         testing::Values(Raw{"[a"}, Raw{"b]"}, Raw{"c;d"}, Raw{"# e"}, Raw{"ends\\"}, Raw{"$g ${h}"},
                                         Raw{"\"i"}, Raw{"  j  "}, Raw{"k]==]l"}, Raw{"m\\;n"}, Raw{"[[o]]"}));

INSTANTIATE_TEST_SUITE_P(Quoted, Printout, testing::Values(Raw{"\\"}, Raw{"]"}));

/// Printed as GoogleTest prints a string, quoted and escaped.
class Texts : public testing::TestWithParam<std::string> {};

TEST_P(Texts, AreRegisteredOnce) {}

INSTANTIATE_TEST_SUITE_P(Strings, Texts, testing::Values(std::string("[p"), std::string("q\\"), std::string("\"r;")));

template <class T>
class Typed : public testing::Test {};

/// Names that GoogleTest takes for a typed suite as they are.
struct OddNames {
    template <class T>
    static std::string GetName(int index) {
        constexpr const char* kNames[] = {"a [b", "c;d", "e]=]f", "$g\\h\"i"};
        return kNames[index];
    }
};

using Types = testing::Types<int[2], char, long, short>;
TYPED_TEST_SUITE(Typed, Types, OddNames);

TYPED_TEST(Typed, IsRegisteredOnce) {}

}  // namespace
