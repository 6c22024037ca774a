// The caption of the last graph in a run's DOT output, read back as the
// text it stands for: its pieces joined and its line breaks spaces.
#pragma once

#include <string>

inline std::string lastDotCaption(const std::string& out) {
    const std::size_t graph = out.rfind("digraph tree {");
    const std::size_t start = out.find("label=\"", graph) + 7;
    std::string caption = out.substr(start, out.find("\"]", start) - start);
    for (std::size_t at; (at = caption.find(R"(" + ")")) != std::string::npos;) {
        caption.erase(at, 5);
    }
    for (std::size_t at; (at = caption.find(R"(\n)")) != std::string::npos;) {
        caption.replace(at, 2, " ");
    }
    return caption;
}
