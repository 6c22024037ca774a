#include "program.h"

namespace trees {

Console standardConsole(std::string_view name) {
    static Input in(0);
    static Output out(1);
    static Output err(2);
    return Console{in, out, err, name};
}

}  // namespace trees
