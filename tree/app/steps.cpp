/*
 * Tells the steps of tree operations as sentences and redraws the tree after a change. A teller
 * opens a line at its first part; finishing it closes the line and draws if the tree is no longer
 * current. The log parts steps with one blank line and, when pausing, waits for a key first. A
 * caption kept at the end of a line goes to the drawing or, when none follows, out alone before
 * the next step. After q, output is discarded until the log finishes.
 */
#include "steps.h"

namespace trees {

std::string_view sideName(Side side) {
    return side == Side::left ? "left" : "right";
}

void StepLog::closeCaption() {
    if (!caption_.empty() && !quit_) {
        document_.captionAlone(caption_);
    }
    caption_ = {};
}

void StepLog::finish() {
    closeCaption();
    if (quit_) {
        // Flushed while still discarding, so that what the buffer holds of the unseen steps does
        // not appear once output shows again.
        out_.flush();
        out_.discard(false);
    }
}

void StepLog::separate() {
    if (echo_ != nullptr) {
        echo_->end(out_);
    }
    if (told_ && !separated_) {
        out_.write('\n');
        separated_ = true;
    }
}

void StepLog::wait() {
    if (pause_ == nullptr || quit_) {
        return;
    }
    // What is held goes out first, so that the learner sees what the last
    // step showed.
    out_.flush();
    switch (pause_->wait()) {
        case PauseTerminal::Key::next:
            break;
        case PauseTerminal::Key::quit:
            quit_ = true;
            out_.discard(true);
            break;
        case PauseTerminal::Key::end:
            pause_ = nullptr;  // no more waiting
            break;
    }
}

void StepLog::waitBefore() {
    closeCaption();
    separate();
    wait();
    // Keeps begin() from asking for a second key for the same step, as separated_ keeps it from
    // adding a second blank line.
    waited_ = true;
}

void StepLog::begin() {
    closeCaption();
    separate();
    told_ = true;
    separated_ = false;
    if (!waited_) {
        wait();
    }
    waited_ = false;
}

void StepLog::beginQuestion() {
    closeCaption();
    separate();
    told_ = false;
    separated_ = false;
}

void StepLog::beginLine() {
    begin();
    document_.beginStepLine();
    // SIZE_MAX stands for a line that is not to be wrapped.
    lineStart_ = columns_ > 0 ? out_.heldInBuffer() : SIZE_MAX;
}

void StepLog::endLine() {
    if (lineStart_ != SIZE_MAX) {
        out_.wrapHeld(lineStart_, columns_, 2);
        lineStart_ = SIZE_MAX;
    }
    out_.endLine();
    caption_ = document_.endStepLine();
}

void StepLog::draw(const Highlight& highlight) {
    if (quit_) {
        current_ = true;  // as far as anyone is to see
        return;
    }
    const bool marked = document_.marks(options_.colour, options_.marks);
    const std::string_view caption = document_.stepCaption(caption_, options_.caption);
    if (document_.beginStepDrawing(caption)) {
        redraw_.draw(redraw_.tree, redraw_.hooks, document_, options_,
                     marked ? &highlight : nullptr, caption);
        document_.endStepDrawing();
    }
    caption_ = {};
    current_ = true;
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
    // With eachSwap the open line ends here, so the next part() begins a new step.
    if (log_.options().eachSwap) {
        finish();
    }
}

void StepTeller::finish() {
    if (open_) {
        out_.write('.');
        log_.endLine();
        open_ = false;
    }
    if (!log_.current()) {
        log_.draw(highlight_);
    }
    // A swap is shown once, in the drawing that follows it.
    highlight_.swapped[0] = highlight_.swapped[1] = nullptr;
}

void InsertionTeller::heading() {
    out_.write("Insert ");
    out_.writeNumber(value_);
    out_.write(": ");
}

// For 5 as the first value, the line reads "Insert 5: 5 goes in as the root."
void InsertionTeller::becameRoot(std::int32_t value) {
    part().writeNumber(value);
    out_.write(" goes in as the root");
    highlight_.restAtRoot = true;
    changed();
}

}  // namespace trees
