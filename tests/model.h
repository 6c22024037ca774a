#ifndef TESTS_MODEL_H
#define TESTS_MODEL_H

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

// Generated inputs for model checks of the containers: many sizes, and
// values drawn so that duplicates, negatives and both 32-bit extremes occur.
struct GeneratedInput {
    std::string kind;
    std::vector<std::int32_t> values;
};

inline std::vector<GeneratedInput> generatedInputs() {
    std::mt19937 random(20261222);
    constexpr std::int32_t lowest = INT32_MIN;
    constexpr std::int32_t highest = INT32_MAX;
    auto between = [&random](std::int32_t low, std::int32_t high) {
        return std::uniform_int_distribution<std::int32_t>(low, high)(random);
    };
    // Each kind gives the value at position i of its input.
    const std::pair<const char*, std::function<std::int32_t(std::int32_t)>> kinds[] = {
        {"any", [&](std::int32_t) { return between(lowest, highest); }},
        {"few", [&](std::int32_t) { return between(-3, 3); }},  // many equal values
        {"extremes",
         [&](std::int32_t) {
             const std::int32_t choices[] = {lowest, lowest + 1, -1, 0, highest - 1, highest};
             return choices[between(0, 5)];
         }},
        {"ascending", [](std::int32_t i) { return i - 30; }},
        {"descending", [](std::int32_t i) { return 30 - i; }},
    };
    std::vector<GeneratedInput> inputs{{"empty", {}}};
    for (std::int32_t size = 1; size < 70; ++size) {
        for (const auto& [kind, valueAt] : kinds) {
            GeneratedInput input{kind, {}};
            for (std::int32_t i = 0; i < size; ++i) {
                input.values.push_back(valueAt(i));
            }
            inputs.push_back(std::move(input));
        }
    }
    GeneratedInput large{"large", {}};
    for (int i = 0; i < 5000; ++i) {
        large.values.push_back(between(-1000, 1000));
    }
    inputs.push_back(std::move(large));
    return inputs;
}

// Runs `check` on the values of every generated input, naming the input in
// each failure and stopping at the first fatal one.
template <typename Check>
void checkGeneratedInputs(Check check) {
    for (const GeneratedInput& input : generatedInputs()) {
        SCOPED_TRACE(input.kind + " input of " + std::to_string(input.values.size()));
        check(input.values);
        if (testing::Test::HasFatalFailure()) {
            return;
        }
    }
}

#endif
