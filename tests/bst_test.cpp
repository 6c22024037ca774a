#include "bst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "model.h"
#include "rendering.h"
#include "string_output.h"

using namespace trees;

namespace {

// The shape a search tree must have, built the plainest way: as indices.
struct Reference {
    struct Entry {
        std::int32_t value;
        int left = -1;
        int right = -1;
    };
    std::vector<Entry> entries;
    int root = -1;

    void insert(std::int32_t value) {
        entries.push_back({value});
        const int added = static_cast<int>(entries.size()) - 1;
        int* link = &root;
        while (*link >= 0) {
            link = value < entries[*link].value ? &entries[*link].left : &entries[*link].right;
        }
        *link = added;
    }

    // The link to the first entry on the search path that holds `value`,
    // and its depth; the link is -1 when none does.
    int* search(std::int32_t value, int& depth) {
        int* link = &root;
        depth = 0;
        while (*link >= 0 && entries[*link].value != value) {
            link = value < entries[*link].value ? &entries[*link].left : &entries[*link].right;
            ++depth;
        }
        return link;
    }

    // The textbook delete, with the successor for two children, or the
    // predecessor.
    bool remove(std::int32_t value, bool predecessor = false) {
        int depth = 0;
        int* link = search(value, depth);
        if (*link < 0) {
            return false;
        }
        Entry& gone = entries[*link];
        if (gone.left < 0 || gone.right < 0) {
            *link = gone.left >= 0 ? gone.left : gone.right;
            return true;
        }
        if (predecessor) {
            int* taken = &gone.left;
            while (entries[*taken].right >= 0) {
                taken = &entries[*taken].right;
            }
            gone.value = entries[*taken].value;
            *taken = entries[*taken].left;
            return true;
        }
        int* successor = &gone.right;
        while (entries[*successor].left >= 0) {
            successor = &entries[*successor].left;
        }
        gone.value = entries[*successor].value;
        *successor = entries[*successor].right;
        return true;
    }
};

// Walks both trees together, without recursion, and checks each node's
// bounds and parent link on the way. Returns the values in order.
// With `equalLeft`, a value equal to a node's may stand in its left
// subtree, as a delete that takes the predecessor may leave it.
std::vector<std::int32_t> compare(const Node* root, const Reference& reference,
                                  bool equalLeft = false) {
    struct Visit {
        const Node* node;
        int entry;
        std::int64_t low;   // every value is >= low
        std::int64_t high;  // and < high
        const Node* parent;
    };
    std::vector<std::int32_t> inOrder;
    std::vector<Visit> pending;
    const Visit start{root, reference.root, INT64_MIN, INT64_MAX, nullptr};
    // In order: go left as far as possible, then take the node, then go right.
    Visit current = start;
    while (current.node != nullptr || !pending.empty()) {
        while (current.node != nullptr) {
            EXPECT_GE(current.entry, 0);
            if (current.entry < 0) {
                return inOrder;
            }
            const Reference::Entry& entry = reference.entries[current.entry];
            EXPECT_EQ(current.node->value, entry.value);
            EXPECT_EQ(current.node->parent, current.parent);
            EXPECT_GE(current.node->value, current.low);
            if (equalLeft) {
                EXPECT_LE(current.node->value, current.high);
            } else {
                EXPECT_LT(current.node->value, current.high);
            }
            EXPECT_EQ(current.node->left == nullptr, entry.left < 0);
            EXPECT_EQ(current.node->right == nullptr, entry.right < 0);
            pending.push_back(current);
            current = {current.node->left, entry.left, current.low, current.node->value,
                       current.node};
        }
        const Visit visit = pending.back();
        pending.pop_back();
        inOrder.push_back(visit.node->value);
        current = {visit.node->right, reference.entries[visit.entry].right, visit.node->value,
                   visit.high, visit.node};
    }
    return inOrder;
}

void checkMatchesTheReferenceShape(const std::vector<std::int32_t>& values) {
    Bst tree;
    Reference reference;
    for (const std::int32_t value : values) {
        EXPECT_TRUE(tree.insert(value));
        reference.insert(value);
    }
    // Printing reads the parent links and changes none.
    StringOutput out;
    render(out, tree.rootNode(), Format::sideways);
    std::vector<std::int32_t> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(compare(tree.rootNode(), reference), sorted);
}

TEST(Bst, MatchesTheReferenceShape) {
    checkGeneratedInputs(checkMatchesTheReferenceShape);
}

// Inserted in groups of every size, starting empty and not, the tree is the
// one that single insertions make: so each search that stops where a value
// before it in its group went in goes on below that value.
void checkGroupsMatchTheReference(const std::vector<std::int32_t>& values) {
    for (std::size_t size = 1; size <= Bst::group; ++size) {
        SCOPED_TRACE("groups of " + std::to_string(size));
        const std::size_t live = liveNodes();
        {
            Bst tree;
            Reference reference;
            for (std::size_t start = 0; start < values.size(); start += size) {
                const std::size_t count = std::min(size, values.size() - start);
                ASSERT_EQ(tree.insertGroup(values.data() + start, count), count);
                for (std::size_t i = start; i < start + count; ++i) {
                    reference.insert(values[i]);
                }
            }
            std::vector<std::int32_t> sorted = values;
            std::sort(sorted.begin(), sorted.end());
            ASSERT_EQ(compare(tree.rootNode(), reference), sorted);
            EXPECT_EQ(liveNodes(), live + values.size());
        }
        EXPECT_EQ(liveNodes(), live);
    }
}

TEST(Bst, InsertsInGroupsAsOneAtATime) {
    checkGeneratedInputs(checkGroupsMatchTheReference);
}

void checkDeletes(const std::vector<std::int32_t>& values, Replacement with) {
    const bool predecessor = with == Replacement::predecessor;
    Bst tree;
    Reference reference;
    for (const std::int32_t value : values) {
        ASSERT_TRUE(tree.insert(value));
        reference.insert(value);
    }
    // Every value once, in a scrambled order, with values that are not
    // there between them; duplicates go one node at a time.
    std::vector<std::int32_t> order = values;
    std::shuffle(order.begin(), order.end(), std::mt19937(static_cast<unsigned>(values.size())));
    std::vector<std::int32_t> left(values);
    std::sort(left.begin(), left.end());
    const std::size_t live = liveNodes();
    std::size_t deleted = 0;
    for (std::size_t i = 0; i < order.size(); ++i) {
        for (const std::int32_t value : {order[i], order[i] ^ 0x55}) {
            int depth = 0;
            const bool there = *reference.search(value, depth) >= 0;
            const std::optional<std::int64_t> found = tree.find(value);
            ASSERT_EQ(found.has_value(), there);
            if (there) {
                EXPECT_EQ(*found, depth);
            }
            ASSERT_EQ(tree.remove(value, NoSearchSteps{}, with),
                      reference.remove(value, predecessor));
            if (there) {
                ++deleted;
                left.erase(std::find(left.begin(), left.end(), value));
            }
            EXPECT_EQ(liveNodes(), live - deleted);
        }
        if (values.size() <= 100 || i % 97 == 0 || i + 1 == order.size()) {
            EXPECT_EQ(compare(tree.rootNode(), reference, predecessor), left);
        }
    }
    EXPECT_EQ(tree.rootNode(), nullptr);
}

// Insertions after deletes, ascending and descending runs among them, which
// go in at the ends that the deletes moved.
TEST(Bst, InsertionsAfterDeletesMatchTheReference) {
    checkGeneratedInputs([](const std::vector<std::int32_t>& values) {
        Bst tree;
        Reference reference;
        std::vector<std::int32_t> kept;
        auto add = [&](std::int32_t value) {
            ASSERT_TRUE(tree.insert(value));
            reference.insert(value);
            kept.push_back(value);
        };
        for (const std::int32_t value : values) {
            add(value);
        }
        for (std::size_t i = 0; i < values.size() / 3 + 1 && !kept.empty(); ++i) {
            // The largest and the smallest go first, then others.
            const auto at = i % 3 == 0 ? std::max_element(kept.begin(), kept.end())
                            : i % 3 == 1
                                ? std::min_element(kept.begin(), kept.end())
                                : kept.begin() + static_cast<std::ptrdiff_t>(i % kept.size());
            ASSERT_TRUE(tree.remove(*at));
            ASSERT_TRUE(reference.remove(*at, false));
            kept.erase(at);
            const std::int32_t high =
                kept.empty() ? 0 : *std::max_element(kept.begin(), kept.end());
            const std::int32_t low = kept.empty() ? 0 : *std::min_element(kept.begin(), kept.end());
            add(high);
            add(low > INT32_MIN ? low - 1 : low);
        }
        std::sort(kept.begin(), kept.end());
        EXPECT_EQ(compare(tree.rootNode(), reference), kept);
    });
}

TEST(Bst, FindsAndDeletesMatchTheReference) {
    checkGeneratedInputs([](const std::vector<std::int32_t>& values) {
        checkDeletes(values, Replacement::successor);
    });
}

// With the predecessor, the same model, and the values still in order with
// an equal one perhaps on the left.
TEST(Bst, DeletesWithThePredecessorMatchTheReference) {
    checkGeneratedInputs([](const std::vector<std::int32_t>& values) {
        checkDeletes(values, Replacement::predecessor);
    });
}

// The search and the delete walk down a chain in a loop, at any depth.
TEST(Bst, DeletesAlongAChainFarDeeperThanTheCallStack) {
    Bst tree;
    for (int value = 0; value < 20'000; ++value) {
        ASSERT_TRUE(tree.insert(value));
    }
    EXPECT_EQ(tree.find(19'999), std::optional<std::int64_t>(19'999));
    EXPECT_TRUE(tree.remove(19'999));
    EXPECT_TRUE(tree.remove(10'000));
    EXPECT_FALSE(tree.remove(10'000));
    EXPECT_EQ(tree.find(19'998), std::optional<std::int64_t>(19'997));
}

TEST(Bst, FirstValueIsRootAndSortedInputMakesAChain) {
    Bst tree;
    for (int value = 0; value < 20'000; ++value) {
        EXPECT_TRUE(tree.insert(value));
    }
    const Node* node = tree.rootNode();
    for (int value = 0; value < 20'000; ++value) {
        ASSERT_NE(node, nullptr);
        ASSERT_EQ(node->value, value);
        ASSERT_EQ(node->left, nullptr);
        node = node->right;
    }
    EXPECT_EQ(node, nullptr);
}

}  // namespace
