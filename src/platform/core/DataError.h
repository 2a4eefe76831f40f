#pragma once

#include <stdexcept>

namespace sr {

// Bad game data: a scene, template or configuration file that cannot be used.
// The message names the file and, where it applies, the object, component
// and field. The command line turns it into exit status 2.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace sr
