// Cases of parameterised tests that carry their name. gtest prints such a
// case by its name (a failure's "GetParam() = ..."), and CaseName makes it
// the test's name, so test names read well and stay the same from build to
// build.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>

struct NamedCase {
    const char* name;   // letters, digits and '_' only: it is part of the test's name
};

inline std::ostream& operator<<(std::ostream& out, const NamedCase& c)
{
    return out << c.name;
}

// The name generator for INSTANTIATE_TEST_SUITE_P over named cases.
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return info.param.name;
    }
};
