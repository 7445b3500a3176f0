#pragma once

#include <cstddef>
#include <functional>

namespace check {

// Runs a job for each of `count` items on as many threads as the machine has
// cores: a magazine's files are independent, and decoding and loading them
// is most of a check's time. Each thread calls `make_job` once for a job of
// its own (which may own what only that thread uses) and runs it on the items
// it takes. `progress`, when given, is called on the calling thread with how
// many items are done, at least once at the end.
void RunInParallel(std::size_t count, const std::function<std::function<void(std::size_t)>()>& make_job,
                   const std::function<void(std::size_t done)>& progress);

}  // namespace check
