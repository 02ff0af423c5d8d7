// A first start makes the high-score file from the default table and says so in the log, so a
// table that seems to have lost its scores can be traced to a file that was not there.
#include <gtest/gtest.h>

#include <string>

#include "kit/kit.h"
#include "scores/ranking.h"
#include "tests/support/test_env.h"

namespace {

class RankingLogTest : public GameTest {};

TEST_F(RankingLogTest, AMissingFileMadeFromTheDefaultTableIsLogged) {
  ASSERT_EQ(ReadFileText(WorkDir() + "/data/score.dat"), "");
  LoadRankingTable();
  EXPECT_EQ(ReadFileText(WorkDir() + "/data/score.dat"), ReadFileText(WorkDir() + "/data/default.dat"));
  const std::string log = ReadFileText(WorkDir() + "/Log.txt");
  EXPECT_NE(log.find("score.dat: missing; made from the default table"), std::string::npos) << log;
}

}  // namespace
