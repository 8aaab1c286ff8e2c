// The ordering of collected root lines, best first, with whole records exchanged.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "search.h"

namespace {

// A line is tagged by its root move; its other fields follow from the tag so that a record
// torn apart by the exchange shows.
root_line make_line(int score, packed_move tag, int length) {
  root_line line{};
  line.score = score;
  line.length = length;
  for (int i = 0; i < length; ++i) line.moves[i] = tag * 100 + i;
  line.time_ms = tag * 10;
  line.nodes = tag * 1000u;
  return line;
}

struct sort_case {
  const char* name;
  std::vector<int> scores;         // of the lines tagged 1, 2, 3, ... in this order
  std::vector<packed_move> order;  // the tags after sorting
  int count;                       // how many records the sort is told about
};

const sort_case sort_cases[] = {
    {"best first", {10, 30, 20}, {2, 3, 1}, 3},
    {"equal scores keep their order", {10, 20, 20}, {2, 3, 1}, 3},
    {"a better line exchanged past equal ones reverses them", {10, 10, 20}, {3, 2, 1}, 3},
    {"only the first count records", {10, 20, 30}, {2, 1, 3}, 2},
    {"one record stays", {10, 20}, {1, 2}, 1},
};

TEST(RootLines, SortIsBestFirstAndExchangesWholeRecords) {
  for (const sort_case& c : sort_cases) {
    std::vector<root_line> lines;
    for (std::size_t i = 0; i < c.scores.size(); ++i)
      lines.push_back(
          make_line(c.scores[i], static_cast<packed_move>(i + 1), static_cast<int>(i) + 2));
    sort_root_lines(c.count, lines.data());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const root_line& l = lines[i];
      const packed_move tag = c.order[i];
      EXPECT_EQ(l.moves[0], tag * 100) << c.name << " at " << i;
      EXPECT_EQ(l.score, c.scores[tag - 1]) << c.name << " at " << i;
      EXPECT_EQ(l.length, static_cast<int>(tag) + 1) << c.name << " at " << i;
      EXPECT_EQ(l.moves[l.length - 1], tag * 100 + l.length - 1) << c.name << " at " << i;
      EXPECT_EQ(l.time_ms, tag * 10) << c.name << " at " << i;
      EXPECT_EQ(l.nodes, tag * 1000u) << c.name << " at " << i;
    }
  }
}

}  // namespace
