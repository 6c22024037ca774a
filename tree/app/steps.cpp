#include "steps.h"

#include <cstdlib>

namespace trees {

std::string_view sideName(Side side) {
    return side == Side::left ? "left" : "right";
}

std::uint64_t pageStepAsked() {
#ifdef __wasi__
    const char* const asked = std::getenv("TREES_PAGE_STEP");
    return asked != nullptr ? std::strtoull(asked, nullptr, 10) : 0;
#else
    return 0;
#endif
}

bool StepLog::pageDraws() {
    ++pageSteps_;
    return onlyPageStep_ != 0 ? pageSteps_ == onlyPageStep_
                              : options_.engine.empty() || pageSteps_ <= pageDrawnSteps;
}

void StepLog::leaveToEngine(std::string_view caption) {
    if (onlyPageStep_ != 0) {
        writeUndrawnStep(streams_.out, caption);
    } else if (pageSteps_ == pageDrawnSteps + 1) {
        writeStepsLeft(streams_.out);
    }
}

void StepLog::closeCaption() {
    if (!caption_.empty() && options_.layout == Layout::html && !quit_) {
        streams_.endText();
        if (pageDraws()) {
            writeUndrawnStep(streams_.out, caption_);
        } else {
            leaveToEngine(caption_);
        }
    } else if (!caption_.empty() && options_.layout == Layout::forest && !quit_) {
        // Held back for the tree's comment and caption, it is a comment
        // of its own with none.
        out_.write(caption_);
        out_.endLine();
    }
    caption_ = {};
}

void StepLog::finish() {
    closeCaption();
    if (quit_) {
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
    if (captioned_) {
        // In forest, the picture writes it as its comment and its caption.
        streams_.comments->beginCaption(options_.layout == Layout::dot);
    }
    lineStart_ = columns_ > 0 ? out_.heldInBuffer() : SIZE_MAX;
}

void StepLog::endLine() {
    if (lineStart_ != SIZE_MAX) {
        out_.wrapHeld(lineStart_, columns_, 2);
        lineStart_ = SIZE_MAX;
    }
    out_.endLine();
    if (captioned_) {
        caption_ = streams_.comments->endCaption();
    }
}

void StepLog::draw(const Highlight& highlight) {
    if (quit_) {
        current_ = true;  // as far as anyone is to see
        return;
    }
    const bool marked = isPicture(options_.layout) ? options_.marks : options_.colour;
    const std::string_view caption =
        !caption_.empty() || options_.layout == Layout::html ? caption_ : options_.caption;
    // In forest, each step's tree is a beamer overlay of its own, through a
    // command that is beamer's \only in a beamer document, and elsewhere
    // shows every step, one under the other.
    const bool overlay = options_.layout == Layout::forest && options_.steps;
    if (overlay) {
        streams_.endText();
        if (drawings_ == 0) {
            streams_.out.write(
                "\\makeatletter\\@ifundefined{only}{\\long\\def\\treestep<#1>#2{#2}}"
                "{\\let\\treestep\\only}\\makeatother");
            streams_.out.endLine();
        }
        streams_.out.write("\\treestep<");
        streams_.out.writeCount(drawings_ + 1);
        streams_.out.write(">{%");
        streams_.out.endLine();
    }
    ++drawings_;
    if (options_.layout != Layout::html || pageDraws()) {
        redraw_.draw(redraw_.tree, redraw_.hooks, streams_, options_, marked ? &highlight : nullptr,
                     caption);
    } else {
        streams_.endText();
        leaveToEngine(caption);
    }
    if (overlay) {
        streams_.out.write("}");
        streams_.out.endLine();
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

void InsertionTeller::becameRoot(std::int32_t value) {
    part().writeNumber(value);
    out_.write(" goes in as the root");
    highlight_.restAtRoot = true;
    changed();
}

}  // namespace trees
