/*
 * Reads MOSSDEN_DEBUG once into a function-local static, so both the answer and any refusal line
 * come from the first call alone.
 */
#include "scene/DebugLines.h"

#include <cstdlib>
#include <iostream>
#include <string>

namespace Mossden {

bool debugLines() {
    static const bool on = [] {
        const char* value = std::getenv("MOSSDEN_DEBUG");
        if (!value || !*value) return false;
        if (std::string(value) == "1") return true;
        std::cout << "Ignoring MOSSDEN_DEBUG '" << value << "': only 1 prints the debugging lines" << std::endl;
        return false;
    }();
    return on;
}

}  // namespace Mossden
