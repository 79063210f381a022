/*
 * Checks the station and runway tables as printed in CSV form. Each printer writes into a string
 * that is split into lines, and the tests then compare the header, the number of rows and a few
 * full rows.
 */
#include "nav/database_csv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "nav/runways.h"
#include "nav/stations.h"

namespace trijet {
namespace {

// Empty output gives no lines at all, so the tests assert on the size before they read the header.
std::vector<std::string> linesOf(void (*print)(std::ostream&)) {
    std::ostringstream out;
    print(out);
    std::istringstream in(out.str());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Compares whole lines, so a changed digit or a rounded coordinate counts as missing.
bool has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Every station of the table once (SPL sits in two rows), with its position as the record reads.
TEST(DatabaseCsv, StationsOnceEachAsTheirRecordsRead) {
    const auto lines = linesOf(printStationsCsv);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "kind,ident,latitude_deg,longitude_deg");
    // A set of the record texts folds repeated rows into one; the extra line in the count is the
    // header.
    std::set<std::string_view> records;
    for (const StationEntry& e : stationTable) records.insert(e.record);
    EXPECT_EQ(lines.size(), records.size() + 1);
    EXPECT_TRUE(has(lines, "ADF,GY,51.13,-0.31"));
    EXPECT_TRUE(has(lines, "ADF,EHN,51.4756,5.59056"));
    EXPECT_TRUE(has(lines, "VOR/DME,LON,51.4867,-0.465"));
    EXPECT_TRUE(has(lines, "VOR/DME,DET,51.3033,0.59833"));
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.find(",SPL,") != l.npos; }),
              1);
}

TEST(DatabaseCsv, RunwaysWithTheirTouchdownAndFarPoints) {
    const auto lines = linesOf(printRunwaysCsv);
    ASSERT_EQ(lines.size(), runwayTable.size() + 1);
    EXPECT_EQ(lines[0],
              "runway,heading_true_deg,length_nm,threshold_latitude_deg,threshold_longitude_deg,far_latitude_deg,"
              "far_longitude_deg");
    // With heading 90 both points share a latitude. They lie about 1.81 nm apart, less than the
    // length of 1.974.
    EXPECT_TRUE(has(lines, "LHR 10R,90,1.974,51.4686,-0.48,51.4686,-0.43153"));
    EXPECT_TRUE(has(lines, "ASD 24,238,1.971,52.3054,4.77387,52.2894,4.73212"));
}

}  // namespace
}  // namespace trijet
