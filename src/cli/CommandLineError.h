// An error in how kirafu-cli was called (an unknown option, a bad drive, a log on no drive).
//
// Its message is UTF-8, ready for the terminal, and may hold what the user typed, shown with
// HostToDisplayUtf8. A Failure's message stays Shift-JIS, since the window shows it too.
#pragma once

#include <stdexcept>
#include <string>

namespace kirafu::cli {

class CommandLineError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace kirafu::cli
