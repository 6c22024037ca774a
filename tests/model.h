#ifndef TESTS_MODEL_H
#define TESTS_MODEL_H

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// Generated inputs for model checks of the containers: many sizes, and
// values drawn so that duplicates, negatives and both 32-bit extremes occur.
struct Input {
    std::string kind;
    std::vector<std::int32_t> values;
};

inline std::vector<Input> generatedInputs() {
    std::mt19937 random(20261222);
    constexpr std::int32_t lowest = INT32_MIN;
    constexpr std::int32_t highest = INT32_MAX;
    std::vector<Input> inputs;
    for (std::size_t size = 0; size < 70; ++size) {
        for (int kind = 0; kind < 5; ++kind) {
            Input input;
            for (std::size_t i = 0; i < size; ++i) {
                switch (kind) {
                    case 0:  // anywhere in range
                        input.kind = "any";
                        input.values.push_back(
                            std::uniform_int_distribution<std::int32_t>(lowest, highest)(random));
                        break;
                    case 1:  // few distinct values, many equal
                        input.kind = "few";
                        input.values.push_back(
                            std::uniform_int_distribution<std::int32_t>(-3, 3)(random));
                        break;
                    case 2:  // extremes and their neighbours
                    {
                        input.kind = "extremes";
                        const std::int32_t choices[] = {lowest, lowest + 1,  -1,
                                                        0,      highest - 1, highest};
                        input.values.push_back(choices[random() % 6]);
                        break;
                    }
                    case 3:
                        input.kind = "ascending";
                        input.values.push_back(static_cast<std::int32_t>(i) - 30);
                        break;
                    default:
                        input.kind = "descending";
                        input.values.push_back(30 - static_cast<std::int32_t>(i));
                        break;
                }
            }
            if (size == 0) {
                input.kind = "empty";
            }
            inputs.push_back(std::move(input));
        }
    }
    Input large{"large", {}};
    for (int i = 0; i < 5000; ++i) {
        large.values.push_back(std::uniform_int_distribution<std::int32_t>(-1000, 1000)(random));
    }
    inputs.push_back(std::move(large));
    return inputs;
}

// Runs `check` on the values of every generated input, naming the input in
// each failure and stopping at the first fatal one.
template <typename Check>
void checkGeneratedInputs(Check check) {
    for (const Input& input : generatedInputs()) {
        SCOPED_TRACE(input.kind + " input of " + std::to_string(input.values.size()));
        check(input.values);
        if (testing::Test::HasFatalFailure()) {
            return;
        }
    }
}

#endif
