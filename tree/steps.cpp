#include "steps.h"

#include <string_view>

std::string_view sideName(Side side) {
    return side == Side::left ? "left" : "right";
}

void StepWriter::part() {
    if (!line_.started()) {
        out_.write("Insert ");
        out_.writeNumber(value_);
        out_.write(": ");
    }
    line_.part();
}

void StepWriter::becameRoot(std::int32_t value) {
    part();
    out_.writeNumber(value);
    out_.write(" goes in as the root");
}

void StepWriter::passed(std::int32_t value, const Node& at, Side side) {
    part();
    out_.writeNumber(value);
    out_.write(side == Side::left ? " < " : " >= ");
    out_.writeNumber(at.value);
    out_.write(", go ");
    out_.write(sideName(side));
}

void StepWriter::linked(std::int32_t value, const Node& parent, Side side) {
    part();
    out_.writeNumber(value);
    out_.write(" goes in as the ");
    out_.write(sideName(side));
    out_.write(" child of ");
    out_.writeNumber(parent.value);
}

void StepWriter::swapped(std::int32_t value, std::int32_t parentValue) {
    part();
    out_.writeNumber(value);
    out_.write(" < ");
    out_.writeNumber(parentValue);
    out_.write(", so they swap");
}

void StepWriter::stayed(std::int32_t value, std::int32_t parentValue) {
    part();
    out_.writeNumber(value);
    out_.write(" >= ");
    out_.writeNumber(parentValue);
    out_.write(", so it stays");
}

void StepWriter::reachedRoot(std::int32_t value) {
    part();
    out_.writeNumber(value);
    out_.write(" is now the root");
}

void StepWriter::finish() {
    line_.finish();
}
