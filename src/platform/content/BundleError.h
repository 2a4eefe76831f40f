#pragma once

#include <stdexcept>

namespace sr {

// A content bundle that cannot be used: the message names the bundle and,
// where one is to blame, the entry.
class BundleError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace sr
