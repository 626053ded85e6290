#pragma once

#include <functional>

namespace Vessa {

/// A few threads for work that would hold up a frame, such as decoding. They start on first use.
class Workers {
public:
    /// Jobs start in the order given. They handle plain data only; an exception is logged. At shutdown the running
    /// ones are waited for and the rest are dropped. Main thread only.
    static void Run(std::function<void()> job);
};

}  // namespace Vessa
