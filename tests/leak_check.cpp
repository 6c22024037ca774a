// Every test of the containers must leave no node behind: a node that is
// never freed fails the test that leaked it, in every build, with or
// without LeakSanitizer.
#include <gtest/gtest.h>

#include "node.h"

using namespace trees;

namespace {

class NodeLeakCheck : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { before_ = liveNodes(); }
    void OnTestEnd(const testing::TestInfo&) override {
        EXPECT_EQ(liveNodes(), before_) << "nodes left behind";
    }
    std::size_t before_ = 0;
};

const bool installed = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new NodeLeakCheck);
    return true;
}();

}  // namespace
