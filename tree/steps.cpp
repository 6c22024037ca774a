/*
 * Turns the reports of a running insertion into lines of text and drawings of the tree. Each
 * report opens its phrase through part(), which begins a step in the log when no line is open. A
 * report that alters the tree ends in changed(), which marks the last drawing stale. finish()
 * closes the line and redraws a stale tree: at once with eachSwap, otherwise when called from
 * outside.
 */
#include "steps.h"

#include <unistd.h>

#include <cerrno>

// Climbs to the root, collecting one bit per link, lowest first: 1 for a right child. A leading 1
// then marks the depth. The left child of the root's right child gives 0, then 1, so 4 | 2 = 6.
// The path must stay under 64 links, the width of the shift.
std::uint64_t positionOf(const Node& node) {
    std::uint64_t below = 0;
    unsigned depth = 0;
    for (const Node* at = &node; at->parent != nullptr; at = at->parent) {
        below |= static_cast<std::uint64_t>(at == at->parent->right ? 1 : 0) << depth;
        ++depth;
    }
    return (std::uint64_t{1} << depth) | below;
}

std::string_view sideName(Side side) {
    return side == Side::left ? "left" : "right";
}

void StepLog::begin() {
    if (told_) {
        out_.write('\n');
    }
    told_ = true;
    if (options_.pause >= 0) {
        // What is held goes out first, so that the learner sees what the
        // last step showed; then up to the end of a line typed.
        out_.flush();
        char typed = 0;
        // Reading single bytes leaves what follows the newline for the next pause; a read
        // interrupted by a signal is tried again.
        for (;;) {
            const ssize_t got = ::read(options_.pause, &typed, 1);
            if (got == 1 && typed != '\n') {
                continue;
            }
            if (got < 0 && errno == EINTR) {
                continue;
            }
            break;  // Enter, or the terminal's end: go on without waiting
        }
    }
}

void StepLog::beginLine() {
    begin();
    if (options_.layout == Layout::dot) {
        out_.write("// ");
    }
}

void StepLog::draw(const Highlight& highlight) {
    const bool colour = options_.colour && options_.layout != Layout::dot;
    redraw_.draw(redraw_.tree, out_, options_.layout, colour ? &highlight : nullptr);
    current_ = true;
}

void StepTeller::named(const Node& node) {
    out_.writeNumber(node.value);
    out_.write(" (position ");
    out_.writeCount(positionOf(node));
    out_.write(")");
}

Output& StepTeller::part() {
    if (!open_) {
        log_.beginLine();
        open_ = true;
        fresh_ = false;
        if (!started_) {
            started_ = true;
            heading();
        }
        return out_;
    }
    out_.write(fresh_ ? "" : "; ");
    fresh_ = false;
    return out_;
}

void StepTeller::changed() {
    log_.changed();
    if (log_.options().eachSwap) {
        finish();
    }
}

// May be called with no line open, as when eachSwap has already ended it; then it only draws, and
// only a stale tree.
void StepTeller::finish() {
    if (open_) {
        out_.write('.');
        out_.endLine();
        open_ = false;
    }
    if (!log_.current()) {
        log_.draw(highlight_);
    }
    // A swap is shown once, in the drawing that follows it.
    highlight_.swapped[0] = highlight_.swapped[1] = nullptr;
}

void StepWriter::heading() {
    out_.write("Insert ");
    out_.writeNumber(value_);
    out_.write(": ");
}

void StepWriter::becameRoot(std::int32_t value) {
    part().writeNumber(value);
    out_.write(" goes in as the root");
    highlight_.restAtRoot = true;
    changed();
}

// Each comparison leads one level down, so depth_ ends as the new node's depth: 40 put below 50
// and its left child 30 passes twice and goes in at depth 2.
void StepWriter::passed(std::int32_t value, const Node& at, Side side) {
    part().writeNumber(value);
    out_.write(side == Side::left ? " < " : " >= ");
    out_.writeNumber(at.value);
    out_.write(", go ");
    out_.write(sideName(side));
    ++depth_;
    highlight_.pathValue = value;
    highlight_.pathLength = depth_;
}

void StepWriter::linked(std::int32_t value, const Node& parent, Side side) {
    part().writeNumber(value);
    const bool heap = program_ == Program::heap;
    out_.write(heap ? " goes in at position " : " goes in at depth ");
    out_.writeCount(heap ? 2 * positionOf(parent) + (side == Side::right ? 1 : 0)
                         : static_cast<std::uint64_t>(depth_));
    out_.write(", as the ");
    out_.write(sideName(side));
    out_.write(" child of ");
    if (heap) {
        named(parent);
    } else {
        out_.writeNumber(parent.value);
        out_.write(" (depth ");
        out_.writeCount(static_cast<std::uint64_t>(depth_ - 1));
        out_.write(")");
    }
    // Reads the parent's link, so the node must already hang there; set before changed(), which
    // may draw at once.
    highlight_.rest = side == Side::left ? parent.left : parent.right;
    changed();
}

// Leaves out changed(), since the swap is still to come: afterChange() follows it and shows the
// pair marked here.
void StepWriter::swapped(const Node& node, const Node& parent) {
    part().writeNumber(node.value);
    out_.write(" < ");
    named(parent);
    out_.write(", so they swap");
    swapping(highlight_, node, parent);
}

void StepWriter::stayed(const Node& node, const Node& parent) {
    part().writeNumber(node.value);
    out_.write(" >= ");
    named(parent);
    out_.write(", so it stays at position ");
    out_.writeCount(positionOf(node));
}

void StepWriter::reachedRoot(std::int32_t value) {
    part().writeNumber(value);
    out_.write(" is now the root");
}
