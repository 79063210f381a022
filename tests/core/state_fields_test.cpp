/*
 * Tests the table that gives FlightState members their names, and the text made from their values.
 * Names and members must be unique, lookup must return the table's own entry, and printed reals
 * must survive reading back.
 */
#include "core/state_fields.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace trijet {
namespace {

TEST(StateFields, EachFieldOnceUnderItsOwnName) {
    const auto fields = stateFields();
    std::set<std::string_view> names;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_TRUE(names.insert(fields[i].name).second) << fields[i].name;
        // Compares addresses, so both functions must refer to the same stored table.
        EXPECT_EQ(findStateField(fields[i].name), &fields[i]);
        for (std::size_t j = 0; j < i; ++j) {
            // Two names for one member would pass the name check, hence the comparison of each
            // pair.
            EXPECT_NE(fields[i].member, fields[j].member) << fields[i].name << " and " << fields[j].name;
        }
    }
    EXPECT_EQ(findStateField("altitude"), nullptr);
}

TEST(StateFields, RealsReadBackToTheSameValue) {
    FlightState s{};
    const StateField& single = *findStateField("altitudeFt");
    // Includes the largest float and 16777215, which needs all 24 bits of the mantissa; too few
    // printed digits would change such values.
    for (float value : {0.1f, -1e-7f, 3.4028235e38f, 16777215.0f, 35000.0f, 1.0f / 3.0f}) {
        s.altitudeFt = value;
        const std::string text = fieldValue(single, s);
        EXPECT_EQ(std::strtof(text.c_str(), nullptr), value) << text;
    }
    const StateField& twice = *findStateField("longitude");
    for (double value : {0.1, -0.48410000000000003, 52.306699999999999, 1e300, 2.0 / 3.0}) {
        s.longitude = value;
        const std::string text = fieldValue(twice, s);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), value) << text;
    }
}

TEST(StateFields, IntegersAndTextsAsTheyStand) {
    FlightState s{};
    s.overheatTotal = -32768;
    s.vor1Station = " SPL 52.3317 4.75083 ";
    EXPECT_EQ(fieldValue(*findStateField("overheatTotal"), s), "-32768");
    // The outer spaces must stay, as texts are not trimmed.
    EXPECT_EQ(fieldValue(*findStateField("vor1Station"), s), " SPL 52.3317 4.75083 ");
    EXPECT_EQ(fieldValue(*findStateField("adfStation"), s), "");
}

}  // namespace
}  // namespace trijet
