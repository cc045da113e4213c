#ifndef MOSSDEN_APP_STAMPEDOUTPUT_H
#define MOSSDEN_APP_STAMPEDOUTPUT_H

// Standard output stamped line by line (LineStamper) for as long as this
// lives; std::cout gets its own buffer back on destruction.
#include <iostream>

#include "app/LineStamper.h"

namespace Mossden {

class StampedOutput {
public:
    explicit StampedOutput(const GameClock& clock)
        : stamper(std::cout.rdbuf(), clock, LineStamper::RealClock::now()), plain(std::cout.rdbuf(&stamper)) {}
    ~StampedOutput() { std::cout.rdbuf(plain); }
    StampedOutput(const StampedOutput&) = delete;
    StampedOutput& operator=(const StampedOutput&) = delete;

private:
    LineStamper stamper;
    std::streambuf* plain;  // std::cout's own buffer
};

}  // namespace Mossden

#endif
