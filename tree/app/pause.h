#ifndef TREE_PAUSE_H
#define TREE_PAUSE_H

namespace trees {

// The terminal that --pause waits on, read a key at a time and without
// echo while the run lasts. Its settings are given back on every way out:
// when this ends, at an interrupt, a quit, a hang-up or a termination (the
// signal then takes its course), and while the program is stopped (Ctrl-Z),
// to be taken again when it goes on. One at a time in a process.
class PauseTerminal {
public:
    enum class Key {
        next,  // Enter: the next step
        quit,  // q: end the run as the last step left it
        end,   // Ctrl-D, or the terminal's end: no more waiting
    };

    // `fd` is the terminal, open for reading and writing.
    explicit PauseTerminal(int fd) : fd_(fd) {}
    ~PauseTerminal();
    PauseTerminal(const PauseTerminal&) = delete;
    PauseTerminal& operator=(const PauseTerminal&) = delete;
    PauseTerminal(PauseTerminal&&) = delete;
    PauseTerminal& operator=(PauseTerminal&&) = delete;

    // Waits for a key that says what to do. The first wait says, on the
    // terminal, which keys there are.
    Key wait();

private:
    int fd_;
    bool started_ = false;
};

}  // namespace trees

#endif
